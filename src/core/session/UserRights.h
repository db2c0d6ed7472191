#pragma once

#include "core/session/RightsCatalogue.h"

#include <QSet>
#include <QString>

#include <vector>

namespace velmora {

class Db;

// The catalogue as the rights list shows it: ordered by menu, with the menu
// caption given only on the first line of each menu.
struct CatalogueLine {
    RightEntry entry;
    QString functionLabel;
};
std::vector<CatalogueLine> catalogueLines(Db& db);

QSet<int> userRights(Db& db, int userId);
// Replaces the user's rights with exactly these catalogue entries.
void saveUserRights(Db& db, int userId, const QSet<int>& modelIds);

// The main-menu captions a user's rights open, compared without regard to case.
class MenuRights {
public:
    static MenuRights forUser(Db& db, int userId);
    bool enables(const QString& menuCaption) const;

private:
    QSet<QString> folded_;
};

} // namespace velmora
