/*
 * Writes the input files for the kill trials' import commands into the scratch home folder.
 * writeImportFiles produces three generated CSV files through writeLines, then the received entry
 * database through writeReceivedFile. writeReceivedFile exports the prepared meet from base and
 * appends generated athletes and entries under the keys base would hand out next. It then writes
 * the result as an SQLite file whose path goes into ImportFiles::received.
 */
#include "ImportFiles.h"
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/exchange/ExchangeExport.h"
#include "support/ReceivedFiles.h"

#include <QFile>

namespace velmora::faults {

namespace {

// Writes the header, then count lines from line(0) to line(count-1), joined by newlines with a
// trailing one and encoded as UTF-8. It throws Error when the file cannot be opened or the write
// fails, so set-up stops rather than importing a truncated file.
void writeLines(const QString& path, const QString& header, int count, const std::function<QString(int)>& line)
{
    QStringList lines{header};
    for (int i = 0; i < count; ++i)
        lines << line(i);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0)
        throw Error(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

ImportFiles writeImportFiles(Scratch& scratch, const BaseMeet& meet)
{
    ImportFiles files{scratch.home() + QStringLiteral("/dictionary.csv"), scratch.home() + QStringLiteral("/grades.csv"),
                      scratch.home() + QStringLiteral("/numbers.csv"), QString()};
    writeLines(files.dictionary,
               QStringLiteral("类别,组别,项目名称,性别,团体,全能,成绩单位,排序,大会纪录,所属单位,保持者,纪录时间,全能分项,备注"),
               3000, [](int i) {
                   // i % 5 spreads the 3000 rows over five groups, and odd i takes the first sex
                   // value; for example, i=7 gives group 2 and item 7 with the first sex value.
                   return QStringLiteral("田赛,%1组,项目%2,%3,否,否,米,,,,,,,").arg(i % 5).arg(i).arg(i % 2 ? "男子" : "女子");
               });
    writeLines(files.grades, QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY"), 24000,
               [](int i) {
                   // Four rows per item: i/4 picks the item, i%2 picks the sex, (i/2)%2 alternates
                   // the timing type in pairs, and i%100 zero-padded gives the mark. For example,
                   // i=5 gives item 1, the first sex value, 电计 and 10.05.
                   return QStringLiteral("%1,项目%2,%3,,,,10.%4,,")
                       .arg(i % 2 ? "男子" : "女子")
                       .arg(i / 4)
                       .arg((i / 2) % 2 ? "手计" : "电计")
                       .arg(i % 100, 2, 10, QLatin1Char('0'));
               });
    writeLines(files.numbers, QStringLiteral("准考证,序号"), 20000,
               [](int i) { return QStringLiteral("%1,%2").arg(100000 + i).arg(i + 1); });

    files.received = writeReceivedFile(scratch, meet);
    return files;
}

QString writeReceivedFile(Scratch& scratch, const BaseMeet& meet)
{
    const QString produced = scratch.home() + QStringLiteral("/produced.ddb");
    const QString received = scratch.home() + QStringLiteral("/received.mdb");
    // The next keys are peeked while base is open, so the site's athletes and entries take the
    // keys a later insert into a clone of base would hand out.
    int nextAthlete = 0;
    int nextEntry = 0;
    {
        auto base = scratch.open(QStringLiteral("base"));
        writeExchangeFile(*base, meet.meet, produced, ExchangeKind::Entries);
        nextAthlete = Ids::peekNext(*base, QLatin1Char('E'));
        nextEntry = Ids::peekNext(*base, QLatin1Char('I'));
    }
    constexpr int kSiteAthletes = 2000;
    constexpr int kEventsEach = 4;
    test::ReceivedContent content = test::receivedFromProduced(produced);
    // Both are references into content, so the push_back calls below add rows to the tables
    // writeReceivedSqlite writes.
    auto& athletes = test::tableOf(content, QStringLiteral("Player")).rows;
    auto& entries = test::tableOf(content, QStringLiteral("GameUnit")).rows;
    // 2000 athletes with 4 entries each make 8000 entry rows. Athlete i enters events i to i+3,
    // taken modulo the number of the meet's events.
    for (int i = 0; i < kSiteAthletes; ++i) {
        const QString name = QStringLiteral("网报%1").arg(i);
        athletes.push_back({nextAthlete + i, meet.meet, meet.unit, QStringLiteral("W%1").arg(i), name,
                            QStringLiteral("男子"), QString(), QString(), QString(), 1, QStringLiteral("甲组")});
        for (int e = 0; e < kEventsEach; ++e)
            entries.push_back({nextEntry++, meet.meet, meet.unit, nextAthlete + i,
                               meet.events[(i + e) % meet.events.size()], name, QString()});
    }
    test::writeReceivedSqlite(received, content);
    return received;
}

} // namespace velmora::faults
