#include "TaskWindows.h"

#include "app/UnitSystemSetting.h"
#include "app/UnitUserRight.h"
#include "reference/UnitGame.h"
#include "reference/UnitPlayer.h"
#include "reference/UnitSchool.h"
#include "reference/UnitTrackFieldDic.h"
#include "results/UnitFillRecord.h"
#include "results/UnitNewRecord.h"
#include "results/UnitSchoolStort.h"
#include "scheduling/UnitRunOrder.h"
#include "scheduling/UnitScene.h"
#include "setup/UnitGameItems.h"
#include "setup/UnitGamePlayer.h"

#include <QHash>

namespace velmora {

namespace {

template <typename Window>
TaskWindowFactory make()
{
    return [](WindowContext& context, QWidget* parent) -> QDialog* {
        return new Window(context, parent);
    };
}

const QHash<QString, TaskWindowFactory>& factories()
{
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
        {QStringLiteral("TFrmRunOrder"), make<TFrmRunOrder>()},
        {QStringLiteral("TFrmSchoolStort"), make<TFrmSchoolStort>()},
        {QStringLiteral("TFrmNewRecord"), make<TFrmNewRecord>()},
        {QStringLiteral("TFrmFillRecord"), make<TFrmFillRecord>()},
    };
    return table;
}

} // namespace

TaskWindowFactory taskWindowFactory(const QString& key)
{
    return factories().value(key);
}

} // namespace velmora
