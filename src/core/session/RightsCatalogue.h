#pragma once

#include <QString>

#include <vector>

namespace velmora {

// One function of the rights catalogue (SystemModel): the menu caption whose
// window it belongs to, the name shown to the administrator, and the object
// name of the button it governs ("BtnNone" for a menu-level entry).
struct RightEntry {
    int modelId;
    QString parentMenu;
    QString modelName;
    QString buttonName;
};

// The catalogue written into a new database. Windows look their governed
// buttons up here too, so catalogue and windows cannot drift apart.
const std::vector<RightEntry>& rightsCatalogue();

// The catalogue entries of one menu caption (in catalogue order).
std::vector<RightEntry> rightsOfMenu(const QString& parentMenu);

// The entry the start-up repair adds when the fun-event record-card window
// has none (ModelID 70).
const RightEntry& funEventCardRight();

} // namespace velmora
