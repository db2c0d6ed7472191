#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// A column of a listing: its caption and its printed width in millimetres
// (the workbook widens its columns to their content).
struct ListingColumn {
    QString caption;
    double width = 20;
};

// A run of rows under a heading, such as one heat.
struct ListingSection {
    QString heading;               // "第 1 组  09:00"; empty for none
    std::vector<QStringList> rows; // one text a column; "\n" breaks a line
    QString footer;                // a line closing the section; empty for none
};

// One event of a listing: its title, lines under it, its sections.
struct ListingBlock {
    QString title;
    QStringList notes; // the record, the time …
    std::vector<ListingSection> sections;
};

// A document for officials and coaches, printed or as a workbook from the
// same description: the meet's name and a line of venue and dates head
// every page, then the document's name, the column captions and the events.
struct Listing {
    QString name; // "出场名单", "成绩公告" …: the document's and the sheet's name
    QString meetName;
    QString meetLine; // venue and dates
    std::vector<ListingColumn> columns;
    std::vector<ListingBlock> blocks;
};

} // namespace velmora
