#pragma once

#include "RawDb.h"

#include <string>

namespace velmora::bench {

// The floor of the age-group results book written to a file: the tables
// and rows the book reads, one statement per kind of read with every value
// fetched, and the book's cells, texts and numbers written through
// libxlsxwriter directly. What it leaves out: merges, row heights, the
// borders of the title rows and wrapping of team names (one format per
// kind of cell: title, header, result), cells the product writes empty,
// and the temporary file renamed into place.
class ResultsBookFloor {
public:
    explicit ResultsBookFloor(const ConnectionTarget& target);

    // The book of every age group of the meet, with "分组成绩" when byHeat;
    // returns the cells written.
    int write(int meetId, bool byHeat, const std::string& path);

private:
    RawDb raw_;
    int meet_;
    int events_;
    int entries_;
    int heats_;
    int components_;
    int componentResults_;
    int members_;
};

} // namespace velmora::bench
