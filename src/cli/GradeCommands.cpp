// Athlete grades from a shell: the session's list and the grade standards
// file; their certificates are printed by velmora-print.
#include "cli/Commands.h"
#include "cli/ImportPrinting.h"
#include "cli/GradeOptions.h"
#include "core/awards/GradeStandardsImport.h"

namespace velmora::cli {

namespace {

// grades list uses this usage string; grades import has its own inline usage.
const QString kGradesListUsage = QStringLiteral("grades list --session ID --grade 二级 [--hand-timing]");

int listGrades(Db* db, const CliArgs& args, QTextStream& out)
{
    // The header columns follow the order of the GradeRow fields printed below.
    out << QStringList{QStringLiteral("类别"), QStringLiteral("项目名称"), QStringLiteral("参赛体名称"),
                       QStringLiteral("所属单位"), QStringLiteral("名次"), QStringLiteral("组"),
                       QStringLiteral("道"), QStringLiteral("比赛成绩"), QStringLiteral("等级要求成绩")}
               .join(u'\t')
        << '\n';
    // One tab-separated line per row from gradeRowsOf, which checks the session and grade first.
    for (const GradeRow& r : gradeRowsOf(*db, args))
        out << QStringList{r.itemKind, r.playItem, r.unitName, r.shortName, r.place, r.heat, r.lane, r.record,
                           r.standard}
                   .join(u'\t')
            << '\n';
    return 0;
}

int importGrades(Db* db, const CliArgs& args, QTextStream& out)
{
    const FileImport imported = importGradeStandardsFile(*db, args.required(QStringLiteral("file")));
    printImport(out, imported, QStringLiteral("条等级标准"));
    return 0;
}

} // namespace

// grades list accepts gradeOptions(), and hand-timing is its only flag.
std::vector<Command> gradeCommands()
{
    return {
        {QStringLiteral("grades list"), kGradesListUsage, DbNeed::Existing, gradeOptions(),
         {QStringLiteral("hand-timing")}, listGrades},
        {QStringLiteral("grades import"), QStringLiteral("grades import --file standards.csv"), DbNeed::Existing,
         {QStringLiteral("file")}, {}, importGrades},
    };
}

} // namespace velmora::cli
