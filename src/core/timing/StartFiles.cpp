/*
 * Builds the three start-file texts for the timing computer from the database and writes them.
 * startFiles() takes the events chosenEvents() picks, numbers each one's round with roundOf() and
 * groups its entrants by heat with heatsOf(). It then adds a header line per heat plus entrant
 * lines to the events text, and one line per heat to the schedule; peopleOf() adds the meet's
 * athletes last. writeStartFiles() builds all text, checks it against GBK when that encoding is
 * chosen, and only then writes, so a refusal leaves the folder untouched.
 */
#include "core/timing/StartFiles.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/scheduling/Sessions.h"
#include "core/setup/EntrantNumber.h"
#include "core/setup/MeetEvent.h"
#include "core/timing/LynxText.h"
#include "core/timing/RaceTime.h"

#include <QDir>
#include <QMap>
#include <QSaveFile>
#include <QStringEncoder>

namespace velmora {

namespace {

// Every line of all three texts ends with CRLF; requireGbk() splits on the same ending.
const QString kLineEnd = QStringLiteral("\r\n");

std::vector<MeetEvent> chosenEvents(Db& db, const StartFilesChoice& choice)
{
    std::vector<MeetEvent> events;
    // A session choice ignores eventIds. Its non-timed events are skipped silently, whereas a
    // named non-timed event is refused below.
    if (choice.sessionId) {
        if (loadSession(db, *choice.sessionId).gameId != choice.meetId)
            throw Error(QStringLiteral("场次 %1 不属于本运动会。").arg(*choice.sessionId));
        // Events with a begin time come first in time order, then those without one; ItemID breaks
        // ties so the order is repeatable.
        for (const Row& r : db.query(QStringLiteral("SELECT ItemID FROM SceneItems WHERE SceneID=? "
                                                    "ORDER BY CASE WHEN BeginTime IS NULL THEN 1 ELSE 0 END, "
                                                    "BeginTime, ItemID"),
                                     {*choice.sessionId})) {
            const MeetEvent event = loadMeetEvent(db, r.toInt(QStringLiteral("ItemID")));
            if (isTimeUnit(event.recordUnit))
                events.push_back(event);
        }
        return events;
    }
    for (const int id : choice.eventIds) {
        const MeetEvent event = requireMeetEvent(db, choice.meetId, id);
        if (!isTimeUnit(event.recordUnit))
            throw Error(QStringLiteral("“%1”的成绩不是时间（%2），不送计时系统。").arg(event.title(), event.recordUnit));
        events.push_back(event);
    }
    return events;
}

// The round: which of the meet's events of the same dictionary event, age
// group and sex this one is, counted by key (a next round is made later).
int roundOf(Db& db, const MeetEvent& event)
{
    // Example: events 12 and 30 share dictionary event, age group and sex. Event 12 counts one key
    // up to itself (round 1); event 30 counts two (round 2).
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GameItems WHERE GameID=? AND OldItemID=? AND AgeGroup=? "
                                    "AND Sex=? AND GameItemsID<=?"),
                     {event.meetId, event.dictionaryId, event.ageGroup, event.sex, event.id})
        .toInt();
}

struct Entrant {
    QString id;
    QString lane;
    QString name;
    QString unit;
};

// The event's entrants by heat, each heat in lane order.
QMap<int, QList<Entrant>> heatsOf(Db& db, const MeetEvent& event)
{
    QMap<int, QList<Entrant>> heats;
    // Rows come ordered by to_num of group, then of lane, then GameUnitID, which gives each heat's
    // list the order the file is written in.
    for (const Row& r : db.query(QStringLiteral("SELECT TRIM(%1) AS Number, u.RunGroup, u.RunWay, u.UnitName, s.ShortName "
                                                "FROM GameUnit u LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                                                "LEFT JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? "
                                                "ORDER BY to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID")
                                     .arg(entrantNumberSql(event.isTeam)),
                                 {event.id})) {
        // A blank or non-numeric RunGroup reads as 0 and stops the whole export, naming the event
        // and the entry.
        const int heat = r.text(QStringLiteral("RunGroup")).trimmed().toInt();
        if (heat <= 0)
            throw Error(QStringLiteral("“%1”的“%2”还没有编排组次，请先编排。")
                            .arg(event.title(), r.text(QStringLiteral("UnitName"))));
        // QMap keeps heats in ascending number, so heat 2 is written before heat 10.
        heats[heat] << Entrant{r.text(QStringLiteral("Number")), r.text(QStringLiteral("RunWay")).trimmed(),
                               r.text(QStringLiteral("UnitName")), r.text(QStringLiteral("ShortName"))};
    }
    return heats;
}

QString peopleOf(Db& db, int meetId)
{
    QString text;
    // Lists every athlete of the meet, not only those chosen, with the first-name field left
    // empty.
    for (const Row& r : db.query(QStringLiteral("SELECT TRIM(p.PlayerNO) AS Number, p.Name, s.ShortName FROM Player p "
                                                "LEFT JOIN School s ON p.SchoolID=s.SchoolID WHERE p.GameID=? "
                                                "ORDER BY p.PlayerNO, p.PlayerID"),
                                 {meetId}))
        text += lynxLine({r.text(QStringLiteral("Number")), r.text(QStringLiteral("Name")), QString(),
                          r.text(QStringLiteral("ShortName"))})
                + kLineEnd;
    return text;
}

// The first character of the text that GBK cannot hold; none when it holds all.
std::optional<QChar> outsideGbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one character; a lone high surrogate at the end is tried
        // alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // encode() is lazy: only turning its result into bytes encodes.
        const QByteArray bytes = gbk.encode(QStringView(text).mid(i, length));
        // An encoder error or no bytes for a non-empty piece means GBK has no code for it. The
        // first such character is returned and the rest are not checked.
        if (gbk.hasError() || bytes.isEmpty())
            return text[i];
        i += length - 1;
    }
    return std::nullopt;
}

// Refuses the first line holding what GBK cannot write, naming its fields.
void requireGbk(const QString& text)
{
    // The error names each field of the offending line that holds the character, joined with a
    // Chinese comma, and the character itself.
    for (const QString& line : text.split(kLineEnd))
        if (const std::optional<QChar> c = outsideGbk(line))
            throw Error(QStringLiteral("“%1”中的“%2”无法用GBK编码写出。请改正名称，或改用UTF-8编码导出。")
                            .arg(lynxFields(line).filter(QString(*c)).join(u'，'), QString(*c)));
}

QByteArray encoded(const QString& text, StartFileEncoding encoding)
{
    if (encoding == StartFileEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

} // namespace

StartFiles startFiles(Db& db, const StartFilesChoice& choice)
{
    StartFiles files;
    for (const MeetEvent& event : chosenEvents(db, choice)) {
        const QString number = QString::number(event.id);
        const QString round = QString::number(roundOf(db, event));
        // An event with no entrants yields no heats and so adds no lines at all, not even a
        // header.
        const QMap<int, QList<Entrant>> heats = heatsOf(db, event);
        for (auto heat = heats.cbegin(); heat != heats.cend(); ++heat) {
            const QString heatNumber = QString::number(heat.key());
            // Heat header: event key, round, heat number, title. The entrant lines after it leave
            // the place and first-name fields empty.
            files.events += lynxLine({number, round, heatNumber, event.title()}) + kLineEnd;
            for (const Entrant& e : heat.value())
                files.events += lynxLine({QString(), e.id, e.lane, e.name, QString(), e.unit}) + kLineEnd;
            files.schedule += lynxLine({number, round, heatNumber}) + kLineEnd;
            ++files.heats;
            files.entrants += int(heat.value().size());
        }
    }
    // Checked over all chosen events together: one event with entrants is enough.
    if (files.entrants == 0)
        throw Error(QStringLiteral("所选项目中没有已编排的径赛参赛者，没有可导出的内容。"));
    files.people = peopleOf(db, choice.meetId);
    return files;
}

QStringList writeStartFiles(Db& db, const StartFilesChoice& choice, const QString& folder, StartFileEncoding encoding)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        throw Error(QStringLiteral("文件夹“%1”不存在。").arg(folder));
    // All text is built before any file is opened, so a refusal from the database writes nothing.
    const StartFiles files = startFiles(db, choice);
    const std::pair<QString, const QString*> named[] = {{QStringLiteral("lynx.evt"), &files.events},
                                                        {QStringLiteral("lynx.sch"), &files.schedule},
                                                        {QStringLiteral("lynx.ppl"), &files.people}};
    // All three texts are checked before the first write, so a GBK refusal leaves every file
    // untouched.
    if (encoding == StartFileEncoding::Gbk)
        for (const auto& [name, text] : named)
            requireGbk(*text);
    QStringList paths;
    for (const auto& [name, text] : named) {
        const QString path = dir.filePath(name);
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed write leaves that file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded(*text, encoding)) < 0 || !file.commit())
            throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, file.errorString()));
        paths << path;
    }
    return paths;
}

std::optional<StartFileEncoding> startFileEncodingNamed(const QString& word)
{
    // Case and surrounding spaces are ignored: " UTF8 " and "Gbk" are both accepted.
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("gbk"))
        return StartFileEncoding::Gbk;
    if (w == QLatin1String("utf-8") || w == QLatin1String("utf8"))
        return StartFileEncoding::Utf8;
    return std::nullopt;
}

} // namespace velmora
