// Certificates and athlete grade certificates from a shell: the same print
// list and pages the windows preview, written as PDF files.
#include "cli/Commands.h"
#include "core/Error.h"
#include "core/awards/CertificateLayouts.h"
#include "core/awards/GradeCertificate.h"
#include "core/awards/GradeList.h"
#include "core/awards/GradeStandardsImport.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "core/setup/MeetEvent.h"

#include <QDate>

namespace velmora::cli {

namespace {

const QString kCertificatesUsage = QStringLiteral(
    "print certificates --event ID[,ID…] --top N --layout a4|fill-in [--team-style members|team|member|blank] "
    "[--honorific 同学|同志|none] --pdf FILE");
const QString kGradeCertificatesUsage
    = QStringLiteral("print grade-certificates --session ID --grade 二级 [--hand-timing] --pdf FILE");
const QString kGradesListUsage = QStringLiteral("grades list --session ID --grade 二级 [--hand-timing]");

// Lays the report out once, so that the page count printed is that of the PDF just written.
void writeDocument(const report::Report& document, const QString& path, const QString& title, QTextStream& out)
{
    const report::LaidOutReport pages = report::layOut(document);
    report::writePdf(pages, path, title);
    out << QStringLiteral("%1：%2 页，已写入 %3\n").arg(title).arg(pages.pages.size()).arg(path);
}

// Without --team-style the style is member; any value outside the four names is a usage error.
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
    // A given --honorific wins whatever the first event is.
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
    // The options are checked before any event is loaded, so a bad --layout or --top fails without
    // touching the database.
    const QString layout = args.required(QStringLiteral("layout"));
    if (layout != QStringLiteral("a4") && layout != QStringLiteral("fill-in"))
        throw UsageError(QStringLiteral("--layout 只能是 a4 或 fill-in"));
    const int top = args.requiredInt(QStringLiteral("top"));
    if (top < 1)
        throw UsageError(QStringLiteral("--top 至少是1"));
    const TeamStyle style = teamStyleOption(args);
    const QString path = args.required(QStringLiteral("pdf"));
    std::vector<CertificateRow> rows;
    std::optional<MeetEvent> first;
    // Rows are appended event by event in the order the keys were given, so the print list follows
    // that order.
    for (const int id : args.requiredKeys(QStringLiteral("event"))) {
        const MeetEvent event = loadMeetEvent(*db, id);
        // Only the first event listed decides the default honorific.
        if (!first)
            first = event;
        for (CertificateRow& row : certificateRows(*db, id, event.title(), top, style))
            rows.push_back(std::move(row));
    }
    // requiredKeys yields at least one key, so once the loop is done first holds an event.
    const Honorific honorific = honorificOption(args, *first);
    // The honorific is settled before this check, so a bad --honorific is reported even when no
    // row would be printed.
    if (rows.empty())
        throw Error(QStringLiteral("所选项目前%1名没有可打印证书的运动员。").arg(top));
    const QDate today = QDate::currentDate();
    // A4 takes the full-text settings with no date style; fill-in takes its own settings; both are
    // dated today.
    const report::Report document
        = layout == QStringLiteral("a4")
              ? fullTextCertificates(rows, loadFullTextSettings(), honorific, CertificateDateStyle::None, today)
              : fillInCertificates(rows, loadFillInSettings(), today, true);
    writeDocument(document, path, QStringLiteral("证书"), out);
    return 0;
}

// Needs no database (DbNeed::None in the table), only the saved blank-certificate settings.
int printBlankCertificate(Db*, const CliArgs& args, QTextStream& out)
{
    writeDocument(blankCertificate(loadBlankCertificateSettings(), QDate::currentDate()),
                  args.required(QStringLiteral("pdf")), QStringLiteral("空白证书"), out);
    return 0;
}

std::vector<GradeRow> gradeRowsOf(Db& db, const CliArgs& args)
{
    const int session = args.requiredInt(QStringLiteral("session"));
    // An unknown session is an error here rather than an empty list, which the callers would
    // report as no athlete reaching the grade.
    bool known = false;
    for (const SessionChoice& s : allSessions(db))
        known = known || s.id == session;
    if (!known)
        throw Error(QStringLiteral("场次 %1 不存在。").arg(session));
    const Grade grade = gradeByName(args.required(QStringLiteral("grade")));
    // The presence of --hand-timing alone selects hand timing; electronic is used otherwise.
    return gradeRows(db, session, grade,
                     args.has(QStringLiteral("hand-timing")) ? Timing::Hand : Timing::Electronic);
}

int printGradeCertificates(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = args.required(QStringLiteral("pdf"));
    const std::vector<GradeRow> rows = gradeRowsOf(*db, args);
    if (rows.empty())
        throw Error(QStringLiteral("该场次没有达到所选等级的运动员。"));
    writeDocument(gradeCertificates(rows, loadGradeCertificateTexts()), path,
                  QStringLiteral("运动员技术等级成绩证明单"), out);
    return 0;
}

int listGrades(Db* db, const CliArgs& args, QTextStream& out)
{
    // Tab-separated text: this header line, then one line per row. The header is written before
    // the session is checked, so an unknown session ends the command after it.
    out << QStringList{QStringLiteral("类别"), QStringLiteral("项目名称"), QStringLiteral("参赛体名称"),
                       QStringLiteral("所属单位"), QStringLiteral("名次"), QStringLiteral("组"),
                       QStringLiteral("道"), QStringLiteral("比赛成绩"), QStringLiteral("等级要求成绩")}
               .join(u'\t')
        << '\n';
    for (const GradeRow& r : gradeRowsOf(*db, args))
        out << QStringList{r.itemKind, r.playItem, r.unitName, r.shortName, r.place, r.heat, r.lane, r.record,
                           r.standard}
                   .join(u'\t')
            << '\n';
    return 0;
}

int importGrades(Db* db, const CliArgs& args, QTextStream& out)
{
    // The count printed is the number importGradeStandardsFile returns.
    const int count = importGradeStandardsFile(*db, args.required(QStringLiteral("file")));
    out << "已导入 " << count << " 条等级标准\n";
    return 0;
}

} // namespace

// Each entry gives the command words, its usage, the database it needs, the options it accepts,
// those among them that take no value (hand-timing here) and its handler.
std::vector<Command> awardCommands()
{
    const QString pdf = QStringLiteral("pdf");
    // Shared by grade-certificates, which adds --pdf, and grades list.
    const QSet<QString> gradeOptions{QStringLiteral("session"), QStringLiteral("grade"),
                                     QStringLiteral("hand-timing")};
    return {
        {QStringLiteral("print certificates"), kCertificatesUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("top"), QStringLiteral("layout"), QStringLiteral("team-style"),
          QStringLiteral("honorific"), pdf},
         {}, printCertificates},
        {QStringLiteral("print blank-certificate"), QStringLiteral("print blank-certificate --pdf FILE"),
         DbNeed::None, {pdf}, {}, printBlankCertificate},
        {QStringLiteral("print grade-certificates"), kGradeCertificatesUsage, DbNeed::Existing,
         gradeOptions + QSet<QString>{pdf}, {QStringLiteral("hand-timing")}, printGradeCertificates},
        {QStringLiteral("grades list"), kGradesListUsage, DbNeed::Existing, gradeOptions,
         {QStringLiteral("hand-timing")}, listGrades},
        {QStringLiteral("grades import"), QStringLiteral("grades import --file standards.csv"), DbNeed::Existing,
         {QStringLiteral("file")}, {}, importGrades},
    };
}

} // namespace velmora::cli
