/*
 * Reads and writes the LCDTitle and LCDDisplay tables behind the display board. Shared helpers
 * turn result rows into PublishedTitle and DisplayLine values, so the operator's reads and the
 * board's read-only reads build the same shapes. confirmDisplay is the one writer here: it
 * switches which title is displayed and announces the change on kDisplayChannel inside its
 * transaction.
 */
#include "core/display/DisplayTitles.h"

#include "core/Error.h"
#include "core/data/ChangeWatch.h"
#include "core/data/Db.h"
#include "core/display/DisplayTables.h"

#include <QJsonArray>

namespace velmora {

namespace {

// Shared by titlesSql and displayedTitle, so titleOf finds by name every column it reads.
const QString kTitleColumns =
    QStringLiteral("LCDTitleID, LCDTitle, Displayable, IsNew, CreateTime, OperatorName");

PublishedTitle titleOf(const Row& r)
{
    return {r.toInt(QStringLiteral("LCDTitleID")),  r.text(QStringLiteral("LCDTitle")),
            r.toBool(QStringLiteral("Displayable")), r.toBool(QStringLiteral("IsNew")),
            r.text(QStringLiteral("CreateTime")),    r.text(QStringLiteral("OperatorName"))};
}

std::vector<PublishedTitle> titlesOf(const Rows& rows)
{
    std::vector<PublishedTitle> titles;
    titles.reserve(rows.size());
    for (const Row& r : rows)
        titles.push_back(titleOf(r));
    return titles;
}

DisplayLine lineOf(const Row& r)
{
    return {r.text(QStringLiteral("Runway")), r.text(QStringLiteral("UnitName")),
            r.text(QStringLiteral("ShortName")), r.text(QStringLiteral("Record")),
            r.text(QStringLiteral("StortNO")), r.text(QStringLiteral("Remark"))};
}

QString titlesSql()
{
    return QStringLiteral("SELECT %1 FROM LCDTitle ORDER BY LCDTitleID DESC").arg(kTitleColumns);
}

} // namespace

QJsonObject BoardContent::toJson() const
{
    QJsonArray rows;
    for (const DisplayLine& l : lines)
        rows.append(QJsonObject{{QStringLiteral("runway"), l.runway}, {QStringLiteral("name"), l.name},
                                {QStringLiteral("unit"), l.unit},     {QStringLiteral("mark"), l.mark},
                                {QStringLiteral("place"), l.place},   {QStringLiteral("remark"), l.remark}});
    // An empty optional becomes JSON null rather than a number.
    return {{QStringLiteral("id"), id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("title"), title},
            {QStringLiteral("lines"), rows}};
}

std::vector<PublishedTitle> publishedTitles(Db& db)
{
    return titlesOf(db.query(titlesSql()));
}

std::optional<PublishedTitle> displayedTitle(Db& db)
{
    const Row r = db.first(QStringLiteral("SELECT %1 FROM LCDTitle WHERE Displayable=1 "
                                          "ORDER BY LCDTitleID DESC LIMIT 1")
                               .arg(kTitleColumns));
    // A row with no columns is taken to mean that no title has Displayable=1.
    if (r.count() == 0)
        return std::nullopt;
    return titleOf(r);
}

QList<DisplayLine> titleLines(Db& db, int titleId)
{
    QList<DisplayLine> lines;
    for (const Row& r :
         db.query(QStringLiteral("SELECT * FROM LCDDisplay WHERE LCDTitleID=? ORDER BY LineNO"), {titleId}))
        lines.append(lineOf(r));
    return lines;
}

void confirmDisplay(Db& db, int titleId)
{
    Transaction tx(db);
    // Only rows that change are touched, so a long list of titles costs
    // nothing more; none is touched when the title does not exist.
    const int changed = db.exec(
        QStringLiteral("UPDATE LCDTitle SET Displayable=CASE WHEN LCDTitleID=? THEN 1 ELSE 0 END, "
                       "IsNew=CASE WHEN LCDTitleID=? THEN 1 ELSE 0 END "
                       "WHERE (LCDTitleID=? OR Displayable<>0 OR IsNew<>0) "
                       "AND EXISTS (SELECT 1 FROM LCDTitle t WHERE t.LCDTitleID=?)"),
        {titleId, titleId, titleId, titleId});
    // A zero count is taken as an unknown title. The throw skips both the announcement and the
    // commit.
    if (changed == 0)
        throw Error(QStringLiteral("要显示的项目（编号 %1）不存在，可能已被删除。").arg(titleId));
    // This is reached only after the update changed a row, so a refused title never produces an
    // announcement.
    announceChange(db, kDisplayChannel);
    tx.commit();
}

BoardContent readBoardContent(Db& db)
{
    // Title and lines in one statement, so they come from one moment.
    const Rows rows = db.queryReadOnly(
        QStringLiteral("SELECT t.LCDTitleID AS TitleID, t.LCDTitle AS TitleText, d.* FROM "
                       "(SELECT LCDTitleID, LCDTitle FROM LCDTitle WHERE Displayable=1 "
                       "ORDER BY LCDTitleID DESC LIMIT 1) t "
                       "LEFT JOIN LCDDisplay d ON d.LCDTitleID=t.LCDTitleID ORDER BY d.LineNO"));
    BoardContent content;
    // No rows means no displayed title. The default content has no id, an empty title and no
    // lines.
    if (rows.empty())
        return content;
    // The subquery yields at most one title, so every row carries the same TitleID and TitleText,
    // and the first row supplies them.
    content.id = rows.front().toInt(QStringLiteral("TitleID"));
    content.title = rows.front().text(QStringLiteral("TitleText"));
    // Through the LEFT JOIN, a displayed title without lines still yields one row whose LCDDisplay
    // columns are null. Testing d's LCDTitleID skips that row. For example, title 7 with no lines
    // gives id 7, its text and an empty list.
    for (const Row& r : rows)
        if (!r.value(QStringLiteral("LCDTitleID")).isNull())
            content.lines.append(lineOf(r));
    return content;
}

std::vector<PublishedTitle> readPublishedTitles(Db& db)
{
    return titlesOf(db.queryReadOnly(titlesSql()));
}

} // namespace velmora
