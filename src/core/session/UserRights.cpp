/*
 * Builds the rights catalogue from SystemModel, reads and replaces a user's granted ModelIDs in
 * UserRight, and turns the menus granted to a user into a case-folded caption set that is built
 * once and then queried per menu caption.
 */
#include "core/session/UserRights.h"

#include "core/data/Db.h"
#include "core/session/ButtonRights.h"

namespace velmora {

std::vector<CatalogueLine> catalogueLines(Db& db)
{
    std::vector<CatalogueLine> lines;
    QString previousMenu;
    for (const Row& r :
         db.query(QStringLiteral("SELECT * FROM SystemModel ORDER BY ParentMenu, ModelID"))) {
        RightEntry e{r.toInt(QStringLiteral("ModelID")), r.text(QStringLiteral("ParentMenu")),
                     r.text(QStringLiteral("ModelName")), r.text(QStringLiteral("ButtonName"))};
        // Rows arrive sorted by ParentMenu, so each menu's lines sit together and only the first
        // of each run carries the label; for example, menus A, A, B give labels A, empty, B.
        const bool firstOfMenu = lines.empty() || e.parentMenu != previousMenu;
        previousMenu = e.parentMenu;
        lines.push_back({e, firstOfMenu ? e.parentMenu : QString()});
    }
    return lines;
}

QSet<int> userRights(Db& db, int userId)
{
    QSet<int> ids;
    for (const Row& r : db.query(QStringLiteral("SELECT ModelID FROM UserRight WHERE UserID=?"), {userId}))
        ids.insert(r.toInt(QStringLiteral("ModelID")));
    return ids;
}

void saveUserRights(Db& db, int userId, const QSet<int>& modelIds)
{
    Transaction tx(db);
    // Delete-then-insert in one transaction leaves exactly modelIds stored; an empty set leaves
    // the user with no rights.
    db.exec(QStringLiteral("DELETE FROM UserRight WHERE UserID=?"), {userId});
    for (int modelId : modelIds)
        db.exec(QStringLiteral("INSERT INTO UserRight(ModelID,UserID) VALUES(?,?)"), {modelId, userId});
    tx.commit();
}

MenuRights MenuRights::forUser(Db& db, int userId)
{
    MenuRights rights;
    for (const QString& menu : grantedMenus(db, userId))
        rights.folded_.insert(menu.toCaseFolded());
    return rights;
}

bool MenuRights::enables(const QString& menuCaption) const
{
    return folded_.contains(menuCaption.toCaseFolded());
}

} // namespace velmora
