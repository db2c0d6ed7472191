// Reference data from a shell: meets, units, athletes and dictionary events,
// added through the same core commands as their windows' Save, and listed.
#include "cli/Commands.h"
#include "cli/ImportPrinting.h"
#include "cli/RowPrinting.h"
#include "core/data/Db.h"
#include "core/reference/AthleteCommands.h"
#include "core/reference/DictionaryCommands.h"
#include "core/reference/DictionaryImport.h"
#include "core/reference/EventDictionary.h"
#include "core/reference/MeetsSave.h"
#include "core/reference/UnitCommands.h"
#include "core/reference/Units.h"

namespace velmora::cli {

namespace {

// An option whose value must be one of choices.
QString choiceOption(const CliArgs& args, const QString& name, const QStringList& choices)
{
    // The match is exact and case-sensitive. Any other value raises a usage error that names the
    // option, the allowed values joined with '|', and the value given.
    const QString value = args.required(name);
    if (!choices.contains(value))
        throw UsageError(QStringLiteral("选项 --%1 只能是 %2：%3")
                             .arg(name, choices.join(QLatin1Char('|')), value));
    return value;
}

// Prints only the new row's key on its own line, so a script can capture it. Always returns 0 as
// the exit code.
int printKey(QTextStream& out, int key)
{
    out << key << "\n";
    return 0;
}

// The column names must match the result's field names, because printRows looks up each cell with
// row.text(field).
int printList(Db& db, QTextStream& out, const QStringList& columns, const ListQuery& list)
{
    printRows(out, columns, db.query(list.sql, list.params));
    return 0;
}

// A new meet with the limits a new meet starts with, in progress.
int addMeet(Db* db, const CliArgs& args, QTextStream& out)
{
    // Only the name and the two dates come from the shell. The remaining fields keep MeetDraft's
    // starting values.
    MeetDraft meet;
    meet.name = args.required(QStringLiteral("name"));
    meet.fromDate = args.requiredDate(QStringLiteral("from"));
    meet.toDate = args.requiredDate(QStringLiteral("to"));
    // saveMeet returns the key of the saved meet, which is then printed.
    return printKey(out, saveMeet(*db, meet));
}

int listMeets(Db* db, const CliArgs&, QTextStream& out)
{
    return printList(*db, out,
                     {"GameID", "GameName", "FromDate", "ToDate", "GameStatus", "Limit1", "Limit2",
                      "Limit3"},
                     meetsSource().list);
}

int addUnit(Db* db, const CliArgs& args, QTextStream& out)
{
    UnitDraft unit;
    // --number is optional and is read with value rather than required, unlike the name and the
    // short name.
    unit.number = args.value(QStringLiteral("number"));
    unit.name = args.required(QStringLiteral("name"));
    unit.shortName = args.required(QStringLiteral("short"));
    return printKey(out, saveUnit(*db, unit));
}

int listUnits(Db* db, const CliArgs&, QTextStream& out)
{
    return printList(*db, out, {"SchoolID", "SchoolNO", "Name", "ShortName"}, unitsSource().list);
}

int addAthlete(Db* db, const CliArgs& args, QTextStream& out)
{
    AthleteDraft athlete;
    // Both keys are taken as integers. --sex must be one of athleteSexes().
    athlete.meetId = args.requiredInt(QStringLiteral("meet"));
    athlete.schoolId = args.requiredInt(QStringLiteral("unit"));
    athlete.name = args.required(QStringLiteral("name"));
    athlete.sex = choiceOption(args, QStringLiteral("sex"), athleteSexes());
    athlete.number = args.value(QStringLiteral("number"));
    return printKey(out, saveAthlete(*db, athlete));
}

int listAthletes(Db* db, const CliArgs& args, QTextStream& out)
{
    // The list is limited to the meet named by the required --meet.
    return printList(*db, out, {"PlayerID", "PlayerNO", "Name", "Sex", "SchoolID", "ShortName"},
                     meetAthletesList(args.requiredInt(QStringLiteral("meet"))));
}

// A new event as the dictionary window starts one in the given unit.
int addDictionaryEvent(Db* db, const CliArgs& args, QTextStream& out)
{
    // The three choice options are validated inside the call's arguments. C++ does not fix the
    // order in which arguments are evaluated, so when several are invalid, which usage error
    // appears first is not fixed either.
    DictionaryEventDraft event =
        newDictionaryEvent(choiceOption(args, QStringLiteral("kind"), dictionaryKinds()),
                           choiceOption(args, QStringLiteral("sex"), dictionarySexes()),
                           choiceOption(args, QStringLiteral("unit"), dictionaryUnitNames()));
    event.ageGroup = args.required(QStringLiteral("age-group"));
    event.playItem = args.required(QStringLiteral("name"));
    // --team is a switch: its presence alone makes the event a team event.
    event.isTeam = args.has(QStringLiteral("team"));
    return printKey(out, saveDictionaryEvent(*db, event));
}

int listDictionary(Db* db, const CliArgs&, QTextStream& out)
{
    return printList(*db, out,
                     {"SetItemsID", "Kind", "AgeGroup", "PlayItem", "Sex", "IsTeam", "RecordUnit",
                      "NewRecord", "OrderType", "MaskString", "DefaultValue"},
                     dictionaryList());
}

int importDictionary(Db* db, const CliArgs& args, QTextStream& out)
{
    // Reads the CSV file into the dictionary. printImport then reports the outcome, using the
    // given noun for the count.
    const FileImport imported = importDictionaryFile(*db, args.required(QStringLiteral("file")));
    printImport(out, imported, QStringLiteral("个竞赛项目"));
    return 0;
}

} // namespace

// The shared option names are built once and reused across the entries. Only `dictionary add`
// declares a switch, --team.
std::vector<Command> referenceCommands()
{
    const QString name = QStringLiteral("name");
    const QString number = QStringLiteral("number");
    const QString meet = QStringLiteral("meet");
    return {
        {QStringLiteral("meets add"),
         QStringLiteral("meets add --name N --from YYYY-MM-DD --to YYYY-MM-DD"),
         DbNeed::Existing, {name, QStringLiteral("from"), QStringLiteral("to")}, {}, addMeet},
        {QStringLiteral("meets list"), QStringLiteral("meets list"), DbNeed::Existing, {}, {},
         listMeets},
        {QStringLiteral("units add"), QStringLiteral("units add --name N --short S [--number NO]"),
         DbNeed::Existing, {name, QStringLiteral("short"), number}, {}, addUnit},
        {QStringLiteral("units list"), QStringLiteral("units list"), DbNeed::Existing, {}, {},
         listUnits},
        {QStringLiteral("athletes add"),
         QStringLiteral("athletes add --meet ID --unit ID --name N --sex 男子|女子 [--number NO]"),
         DbNeed::Existing, {meet, QStringLiteral("unit"), name, QStringLiteral("sex"), number}, {},
         addAthlete},
        {QStringLiteral("athletes list"), QStringLiteral("athletes list --meet ID"),
         DbNeed::Existing, {meet}, {}, listAthletes},
        {QStringLiteral("dictionary add"),
         QStringLiteral("dictionary add --kind 径赛|田赛|游泳 --age-group G --sex 男子|女子|混合 "
                        "--name N --unit 米|(分数)|秒.毫秒|分:秒.毫秒|小时:分:秒.毫秒 [--team]"),
         DbNeed::Existing,
         {QStringLiteral("kind"), QStringLiteral("age-group"), QStringLiteral("sex"), name,
          QStringLiteral("unit"), QStringLiteral("team")},
         {QStringLiteral("team")}, addDictionaryEvent},
        {QStringLiteral("dictionary list"), QStringLiteral("dictionary list"), DbNeed::Existing,
         {}, {}, listDictionary},
        {QStringLiteral("dictionary import"), QStringLiteral("dictionary import --file F.csv"),
         DbNeed::Existing, {QStringLiteral("file")}, {}, importDictionary},
    };
}

} // namespace velmora::cli
