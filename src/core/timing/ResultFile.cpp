/*
 * Parses a timing system's heat result file. The raw bytes must end with a newline; they are then
 * decoded and split into data lines. The first data line is the heat header and each later one a
 * finish line. A bad header, a short line or bad bytes throw and stop the whole parse. An unknown
 * place code or an unreadable time is only stored as that line's problem, so the line can still be
 * reviewed.
 */
#include "core/timing/ResultFile.h"

#include "core/Error.h"
#include "core/timing/LynxText.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

// Place, ID, lane, last name, first name, affiliation: a line without them
// was cut short. The time after them may be missing on a status line.
constexpr int kFirstFields = 6;
// Indexes the fields in file order; Time is the optional seventh field.
enum Field { Place, Id, Lane, LastName, FirstName, Affiliation, Time };

// Only ASCII digits count; an empty text is not a number.
bool isNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

HeatHeader headerOf(const LynxLine& line)
{
    const QStringList f = lynxFields(line.text);
    // The first three fields must be all digits and a fourth must exist; a later wind field is
    // optional.
    if (f.size() < 4 || !isNumber(f[0]) || !isNumber(f[1]) || !isNumber(f[2]))
        throw Error(QStringLiteral("第%1行：不是计时成绩文件（首行应为项目号、轮次、组次、名称）。").arg(line.number));
    HeatHeader h{f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3], std::nullopt};
    if (f.size() > 4) {
        bool ok = false;
        const double wind = f[4].toDouble(&ok);
        // A system without a wind gauge writes nothing or a word there.
        if (ok)
            h.wind = wind;
    }
    return h;
}

FinishLine finishLineOf(const LynxLine& line)
{
    const QStringList f = lynxFields(line.text);
    // A line with fewer than six fields stops the whole file, not just that line.
    if (f.size() < kFirstFields)
        throw Error(QStringLiteral("第%1行：应至少有%2个字段，实际只有%3个，文件不完整。")
                        .arg(line.number)
                        .arg(kFirstFields)
                        .arg(f.size()));
    FinishLine r;
    r.line = line.number;
    r.place = f[Place];
    r.id = f[Id];
    r.lane = f[Lane];
    r.lastName = f[LastName];
    r.firstName = f[FirstName];
    r.affiliation = f[Affiliation];
    // A missing seventh field gives an empty time, which only a finish reports as a problem.
    const QString time = f.size() > Time ? f[Time] : QString();
    const std::optional<FinishStatus> status = finishStatusOf(r.place);
    // The line is returned with its problem and without reading its time.
    if (!status) {
        r.problem = QStringLiteral("无法识别的名次“%1”").arg(r.place);
        return r;
    }
    r.status = *status;
    // Status lines ignore any time they carry.
    if (r.status != FinishStatus::Finished)
        return r;
    r.time = parseRaceTime(time);
    // An empty time and an unreadable one get different messages.
    if (!r.time)
        r.problem = time.isEmpty() ? QStringLiteral("有名次而没有时间")
                                   : QStringLiteral("无法识别的时间“%1”").arg(time);
    return r;
}

} // namespace

std::optional<FinishStatus> finishStatusOf(const QString& place)
{
    // Compared after trimming and uppercasing, so "dns" is DNS. The Q test runs after DNS and DNF,
    // so any other code holding a Q (such as "dq") counts as disqualified.
    const QString code = place.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("NT"))
        return FinishStatus::NoMark;
    if (isNumber(code))
        return FinishStatus::Finished;
    if (code == QLatin1String("DNS"))
        return FinishStatus::DidNotStart;
    if (code == QLatin1String("DNF"))
        return FinishStatus::DidNotFinish;
    if (code.contains(u'Q'))
        return FinishStatus::Disqualified;
    return std::nullopt;
}

ResultFile parseResultFile(const QByteArray& bytes)
{
    // A timing system ends every line; a last line without its end is a
    // file still being written, or cut off.
    if (bytes.isEmpty())
        throw Error(QStringLiteral("文件是空的。"));
    // Checked on the raw bytes, so files with LF or CRLF line ends both pass.
    if (!bytes.endsWith('\n'))
        throw Error(QStringLiteral("文件不完整：最后一行没有结束（文件可能还在写入或被截断）。"));
    const LynxText text = decodeLynxText(bytes);
    const QList<LynxLine> lines = lynxDataLines(text.text);
    if (lines.isEmpty())
        throw Error(QStringLiteral("文件中没有数据行，不是计时成绩文件。"));
    ResultFile file;
    file.encoding = text.encoding;
    // Blank and comment lines before the header are skipped by lynxDataLines.
    file.header = headerOf(lines.front());
    for (qsizetype i = 1; i < lines.size(); ++i)
        file.lines << finishLineOf(lines[i]);
    return file;
}

} // namespace velmora
