#pragma once

#include <QString>

#include <vector>

namespace velmora {

// How a task window is captioned when the menu opens it.
enum class CaptionRule {
    WithMeet,     // item caption + "@" + current meet
    Own,          // the window's own caption
    OwnWithMeet,  // the window's own caption + "@" + current meet
    ScheduleMeet, // "赛程表" + "@" + current meet
};

enum class MenuAction { Window, Exit, Companion, About, LoginAgain, ChangePassword, ConnectionSettings };

// One item of the main menu, in menu order.
struct MenuItemDef {
    QString menu;        // top-level caption
    QString caption;     // item caption ("-" never appears: separators follow groups)
    int group;           // 1 needs a right, 2 always available, 0 ungrouped
    bool hidden;
    MenuAction action;
    QString target;      // window key for Window, program name for Companion
    bool rights;         // buttons pass through SetButtons
    bool placed;         // laid over the main window's client area
    CaptionRule captionRule;
    QString rightsMenu;  // caption whose rights govern the buttons (usually caption)
};

const std::vector<MenuItemDef>& mainMenuItems();

// The timing equipment maker named in the two timing menu items.
QString timingVendor();

} // namespace velmora
