/*
 * Reads button names and menu captions from the SystemModel catalogue, joined with UserRight to
 * get one user's grants, and returns them as sets. Button names are upper-cased, so a caller must
 * upper-case a name before looking it up; menu captions are kept exactly as stored.
 */
#include "core/session/ButtonRights.h"

#include "core/data/Db.h"

namespace velmora {

namespace {

// Because the result is a set, duplicate values, and after upper-casing names that differ only in
// case, become a single entry.
QSet<QString> column(const Rows& rows, const QString& field, bool upper)
{
    QSet<QString> out;
    for (const Row& r : rows)
        out.insert(upper ? r.text(field).toUpper() : r.text(field));
    return out;
}

} // namespace

QSet<QString> catalogueButtons(Db& db, const QString& parentMenu)
{
    return column(db.query(QStringLiteral("SELECT ButtonName FROM SystemModel WHERE ParentMenu=?"),
                           {parentMenu}),
                  QStringLiteral("ButtonName"), true);
}

QSet<QString> grantedButtons(Db& db, const QString& parentMenu, int userId)
{
    // a and b are joined through the WHERE clause on ModelID.
    return column(db.query(QStringLiteral("SELECT a.ButtonName FROM SystemModel a, UserRight b "
                                          "WHERE a.ModelID=b.ModelID AND a.ParentMenu=? AND b.UserID=?"),
                           {parentMenu, userId}),
                  QStringLiteral("ButtonName"), true);
}

QSet<QString> grantedMenus(Db& db, int userId)
{
    // Putting the UserID test in the ON clause of an inner join filters rows the same way a WHERE
    // clause would.
    return column(db.query(QStringLiteral("SELECT DISTINCT SystemModel.ParentMenu FROM UserRight "
                                          "INNER JOIN SystemModel ON UserRight.ModelID=SystemModel.ModelID "
                                          "AND UserRight.UserID=?"),
                           {userId}),
                  QStringLiteral("ParentMenu"), false);
}

} // namespace velmora
