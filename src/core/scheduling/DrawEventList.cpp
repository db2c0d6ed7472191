#include "scheduling/DrawEventList.h"

#include "Error.h"
#include "data/Db.h"

namespace velmora {

QString drawEventListSql()
{
    return QStringLiteral("SELECT * FROM GameItems WHERE GameID=? ORDER BY Kind, PlayItem, AgeGroup");
}

QStringList drawEventChoices(Db& db, int meetId, const QString& column)
{
    static const QStringList known{QStringLiteral("Kind"), QStringLiteral("AgeGroup"), QStringLiteral("Sex")};
    if (!known.contains(column))
        throw Error(QStringLiteral("不能按“%1”过滤比赛项目。").arg(column));
    QStringList values;
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT %1 FROM GameItems WHERE GameID=? "
                                                "ORDER BY %1")
                                     .arg(column),
                                 {meetId}))
        values << r.text(column);
    values.removeAll(QString());
    return values;
}

} // namespace velmora
