// Certificates and athlete grade certificates from a shell: the same print
// list and pages the windows preview, written as PDF files.
#include "cli/GradeOptions.h"
#include "cli/print/PrintCommands.h"
#include "core/Error.h"
#include "core/awards/CertificateLayouts.h"
#include "core/awards/GradeCertificate.h"
#include "core/setup/MeetEvent.h"

#include <QDate>

namespace velmora::cli {

namespace {

// The usage line is registered with the command in certificateCommands. The option names it shows
// must match the accepted option set listed there, or the help would offer options the parser
// refuses.
const QString kCertificatesUsage = QStringLiteral(
    "print certificates --event ID[,ID…] --top N --layout a4|fill-in [--team-style members|team|member|blank] "
    "[--honorific 同学|同志|none] --pdf FILE");
const QString kGradeCertificatesUsage
    = QStringLiteral("print grade-certificates --session ID --grade 二级 [--hand-timing] --pdf FILE");

// When --team-style is absent the value defaults to "member", so Member is the default style. Any
// other word, a misspelling included, is a usage error rather than a fallback.
TeamStyle teamStyleOption(const CliArgs& args)
{
    const QString style = args.value(QStringLiteral("team-style"), QStringLiteral("member"));
    if (style == QStringLiteral("members"))
        return TeamStyle::Members;
    if (style == QStringLiteral("team"))
        return TeamStyle::Team;
    if (style == QStringLiteral("member"))
        return TeamStyle::Member;
    if (style == QStringLiteral("blank"))
        return TeamStyle::BlankNames;
    throw UsageError(QStringLiteral("--team-style 只能是 members、team、member 或 blank"));
}

// As the window: "同学" unless the first event is a team event.
Honorific honorificOption(const CliArgs& args, const MeetEvent& first)
{
    // Without --honorific, only the first event given decides. With --event 7,9 and event 7 a team
    // event, no honorific is printed, even if event 9 is an individual one.
    if (!args.has(QStringLiteral("honorific")))
        return first.isTeam ? Honorific::None : Honorific::Student;
    const QString h = args.value(QStringLiteral("honorific"));
    if (h == QStringLiteral("同学"))
        return Honorific::Student;
    if (h == QStringLiteral("同志"))
        return Honorific::Comrade;
    if (h == QStringLiteral("none"))
        return Honorific::None;
    throw UsageError(QStringLiteral("--honorific 只能是 同学、同志 或 none"));
}

// The print list of the events in turn, laid out with the saved settings
// and today's date.
int printCertificates(Db* db, const CliArgs& args, QTextStream& out)
{
    // Layout and --top are checked before the database is read, so bad arguments fail before any
    // event is loaded.
    const QString layout = args.required(QStringLiteral("layout"));
    if (layout != QStringLiteral("a4") && layout != QStringLiteral("fill-in"))
        throw UsageError(QStringLiteral("--layout 只能是 a4 或 fill-in"));
    const int top = args.requiredInt(QStringLiteral("top"));
    if (top < 1)
        throw UsageError(QStringLiteral("--top 至少是1"));
    const TeamStyle style = teamStyleOption(args);
    std::vector<CertificateRow> rows;
    std::optional<MeetEvent> first;
    // Events are taken in the order given and their rows appended in turn, so the certificates
    // come out event by event in that order.
    for (const int id : args.requiredKeys(QStringLiteral("event"))) {
        const MeetEvent event = loadMeetEvent(*db, id);
        // Only the first event is kept. It decides the default honorific, and its meetId picks the
        // meet whose full-text defaults seed the a4 settings.
        if (!first)
            first = event;
        for (CertificateRow& row : certificateRows(*db, id, event.title(), top, style))
            rows.push_back(std::move(row));
    }
    const Honorific honorific = honorificOption(args, *first);
    // The arguments were valid but nothing qualifies, so this is an Error rather than a
    // UsageError. The message names the --top value, for example "前3名".
    if (rows.empty())
        throw Error(QStringLiteral("所选项目前%1名没有可打印证书的运动员。").arg(top));
    const QDate today = QDate::currentDate();
    // With a4, the full-text layout uses the saved full-text settings, seeded from the meet's
    // defaults, with CertificateDateStyle::None, so no date text is printed even though today is
    // passed. With fill-in, the pre-printed form is used with today's date and the unit mark
    // switched on.
    const report::Report document
        = layout == QStringLiteral("a4")
              ? fullTextCertificates(rows, loadFullTextSettings(fullTextDefaults(*db, first->meetId)), honorific, CertificateDateStyle::None, today)
              : fillInCertificates(rows, loadFillInSettings(), today, true);
    writeDocument(document, args, QStringLiteral("证书"), out);
    return 0;
}

// The database pointer is unused; the command is registered with DbNeed::None, so it runs without
// a database.
int printBlankCertificate(Db*, const CliArgs& args, QTextStream& out)
{
    writeDocument(blankCertificate(loadBlankCertificateSettings(), QDate::currentDate()), args,
                  QStringLiteral("空白证书"), out);
    return 0;
}

int printGradeCertificates(Db* db, const CliArgs& args, QTextStream& out)
{
    // gradeRowsOf reads the session and grade options itself. An empty result becomes an Error,
    // and no PDF is written.
    const std::vector<GradeRow> rows = gradeRowsOf(*db, args);
    if (rows.empty())
        throw Error(QStringLiteral("该场次没有达到所选等级的运动员。"));
    writeDocument(gradeCertificates(rows, loadGradeCertificateTexts()), args,
                  QStringLiteral("运动员技术等级成绩证明单"), out);
    return 0;
}

} // namespace

// In each entry, the first option set lists every option the command accepts. The second set holds
// the ones its usage line writes without a value, here --hand-timing.
std::vector<Command> certificateCommands()
{
    const QString pdf = QStringLiteral("pdf");
    return {
        {QStringLiteral("print certificates"), kCertificatesUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("top"), QStringLiteral("layout"), QStringLiteral("team-style"),
          QStringLiteral("honorific"), pdf},
         {}, printCertificates},
        {QStringLiteral("print blank-certificate"), QStringLiteral("print blank-certificate --pdf FILE"),
         DbNeed::None, {pdf}, {}, printBlankCertificate},
        {QStringLiteral("print grade-certificates"), kGradeCertificatesUsage, DbNeed::Existing,
         gradeOptions() + QSet<QString>{pdf}, {QStringLiteral("hand-timing")}, printGradeCertificates},
    };
}

} // namespace velmora::cli
