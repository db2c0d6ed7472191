#pragma once

// Finding the texts of a laid-out page, for the tests of printed documents.
#include "core/report/ReportLayout.h"

#include <vector>

namespace velmora::test {

// Every text of the page, in the order it was placed.
inline std::vector<const report::TextItem*> pageTexts(const report::LaidOutPage& page)
{
    std::vector<const report::TextItem*> list;
    for (const report::Item& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            list.push_back(t);
    return list;
}

// The first text of the page that reads content; null when none does.
inline const report::TextItem* pageText(const report::LaidOutPage& page, const QString& content)
{
    for (const report::TextItem* t : pageTexts(page))
        if (t->text == content)
            return t;
    return nullptr;
}

} // namespace velmora::test
