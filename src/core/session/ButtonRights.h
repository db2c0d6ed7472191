#pragma once

#include <QSet>
#include <QString>

namespace velmora {

class Db;

// Upper-cased names of the buttons the catalogue governs in a menu's window.
QSet<QString> catalogueButtons(Db& db, const QString& parentMenu);
// Upper-cased names of those buttons the user holds a right for.
QSet<QString> grantedButtons(Db& db, const QString& parentMenu, int userId);
// Menu captions the user holds at least one right under.
QSet<QString> grantedMenus(Db& db, int userId);

} // namespace velmora
