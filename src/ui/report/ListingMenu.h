#pragma once

#include <functional>

class QPushButton;

namespace velmora {

class Prompter;
struct Listing;

// Gives button the menu of a listing: "打印预览" opens it in the print
// preview, "导出到Excel" saves it as a workbook and opens it. build makes the
// listing when an entry is chosen; a refusal is shown through the prompter.
void attachListingMenu(QPushButton* button, Prompter& prompter, const std::function<Listing()>& build);

} // namespace velmora
