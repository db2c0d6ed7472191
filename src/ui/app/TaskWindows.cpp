/*
 * Maps the window keys used as menu targets to factories that create the task windows. factories()
 * holds one entry per window class, built once on first use. taskWindowFactory() looks a key up
 * there, and the caller invokes the result with its WindowContext and parent to get a new dialog.
 * Each window target listed in the main menu has an entry here.
 */
#include "ui/app/TaskWindows.h"

#include "ui/app/UnitSystemSetting.h"
#include "ui/app/UnitUserRight.h"
#include "ui/awards/UnitBlankCertificate.h"
#include "ui/awards/UnitCertificate.h"
#include "ui/awards/UnitGameOver.h"
#include "ui/awards/UnitResults.h"
#include "ui/awards/UnitSporterClass.h"
#include "ui/documents/RecordSheetWindow.h"
#include "ui/documents/UnitCheckRecordCard.h"
#include "ui/reference/UnitGame.h"
#include "ui/reference/UnitPlayer.h"
#include "ui/reference/UnitSchool.h"
#include "ui/reference/UnitTrackFieldDic.h"
#include "ui/results/UnitFillRecord.h"
#include "ui/results/UnitItemOrder.h"
#include "ui/results/UnitNewRecord.h"
#include "ui/results/UnitScenePrint.h"
#include "ui/results/UnitSchoolGetRecord.h"
#include "ui/results/UnitSchoolStort.h"
#include "ui/results/UnitTiming.h"
#include "ui/scheduling/UnitGameSchedule.h"
#include "ui/scheduling/UnitRunOrder.h"
#include "ui/scheduling/UnitScene.h"
#include "ui/setup/UnitEnterforExport.h"
#include "ui/setup/UnitEnterforImport.h"
#include "ui/setup/UnitGameItems.h"
#include "ui/setup/UnitGamePlayer.h"

#include <QHash>

namespace velmora {

namespace {

// The lambda captures nothing; the template fixes the Window type, so each entry creates that
// class with new, passing context and parent to its constructor.
template <typename Window>
TaskWindowFactory make()
{
    return [](WindowContext& context, QWidget* parent) -> QDialog* {
        return new Window(context, parent);
    };
}

const QHash<QString, TaskWindowFactory>& factories()
{
    // Keys are matched exactly, case included, against the menu's target strings, so a window
    // added to the menu needs its own line here too.
    static const QHash<QString, TaskWindowFactory> table = {
        {QStringLiteral("TFrmSystemSetting"), make<TFrmSystemSetting>()},
        {QStringLiteral("TFrmUserRight"), make<TFrmUserRight>()},
        {QStringLiteral("TFrmTrackFieldDic"), make<TFrmTrackFieldDic>()},
        {QStringLiteral("TFrmGame"), make<TFrmGame>()},
        {QStringLiteral("TFrmSchool"), make<TFrmSchool>()},
        {QStringLiteral("TFrmPlayer"), make<TFrmPlayer>()},
        {QStringLiteral("TFrmGamePlayer"), make<TFrmGamePlayer>()},
        {QStringLiteral("TFrmGameItems"), make<TFrmGameItems>()},
        {QStringLiteral("TFrmScene"), make<TFrmScene>()},
        {QStringLiteral("TFrmGameSchedule"), make<TFrmGameSchedule>()},
        {QStringLiteral("TFrmRunOrder"), make<TFrmRunOrder>()},
        {QStringLiteral("TFrmCheckRecordCard"), make<TFrmCheckRecordCard>()},
        {QStringLiteral("TFrmRecordCard_HighJump"), make<TFrmRecordCard_HighJump>()},
        {QStringLiteral("TFrmRecordCard_LongJump"), make<TFrmRecordCard_LongJump>()},
        {QStringLiteral("TFrmTeamList"), make<TFrmTeamList>()},
        {QStringLiteral("TFrmSchoolStort"), make<TFrmSchoolStort>()},
        {QStringLiteral("TFrmNewRecord"), make<TFrmNewRecord>()},
        {QStringLiteral("TFrmFillRecord"), make<TFrmFillRecord>()},
        {QStringLiteral("TFrmScenePrint"), make<TFrmScenePrint>()},
        {QStringLiteral("TFrmItemOrder"), make<TFrmItemOrder>()},
        {QStringLiteral("TFrmSchoolGetRecord"), make<TFrmSchoolGetRecord>()},
        {QStringLiteral("TFrmResults"), make<TFrmResults>()},
        {QStringLiteral("TFrmCertificate"), make<TFrmCertificate>()},
        {QStringLiteral("TFrmBlankCertificate"), make<TFrmBlankCertificate>()},
        {QStringLiteral("TFrmSporterClass"), make<TFrmSporterClass>()},
        {QStringLiteral("TFrmEnterforExport"), make<TFrmEnterforExport>()},
        {QStringLiteral("TFrmEnterforImport"), make<TFrmEnterforImport>()},
        {QStringLiteral("TFrmGameOver"), make<TFrmGameOver>()},
        {QStringLiteral("TFrmTiming"), make<TFrmTiming>()},
    };
    return table;
}

} // namespace

TaskWindowFactory taskWindowFactory(const QString& key)
{
    // An unknown key yields a default-constructed TaskWindowFactory; nothing is thrown.
    return factories().value(key);
}

} // namespace velmora
