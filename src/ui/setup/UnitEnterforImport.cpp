/*
 * Lets the operator pick a downloaded entry database and receive it into the local database. First
 * the points, the file and a reception plan are gathered under error display. Then the operator
 * confirms the described plan. Finally the rows are copied with progress through the base exchange
 * window, and the window closes.
 */
#include "ui/setup/UnitEnterforImport.h"

#include "core/exchange/EntryReception.h"
#include "core/exchange/ReceivedEntries.h"
#include "core/session/Prompter.h"
#include "core/setup/PointsTable.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/WindowContext.h"

#include <QFileDialog>

#include <optional>
#include <utility>

using namespace velmora;

TFrmEnterforImport::TFrmEnterforImport(WindowContext& context, QWidget* parent)
    : ExchangeWindow(context,
                     {QStringLiteral("FrmEnterforImport"), QStringLiteral("接收网络报名数据库"),
                      QStringLiteral("2、再按【接收】按钮，将报名数据库(*.mdb)里的数据接收到本地的SQL Server数据库里。"),
                      QStringLiteral("1、先登录"), QStringLiteral("下载报名数据库到本地硬盘上(*.mdb)。"),
                      QStringLiteral("EntrySiteUrl"), QStringLiteral("接收"), true},
                     parent)
{
}

void TFrmEnterforImport::actionClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                      QStringLiteral("网络报名数据库 (*.mdb);;所有文件 (*)"));
    // A cancelled dialog gives an empty path, and then nothing is received.
    if (!path.isEmpty())
        receive(path);
}

void TFrmEnterforImport::receive(const QString& path)
{
    std::optional<ReceivedEntries> received;
    ReceptionPlan plan;
    int bonus = 0;
    // When runShowingErrors reports failure, the receive stops here, before anything is asked.
    if (!runShowingErrors(context_.prompter, [&] {
            bonus = recordPoints(context_.session);
            received = readReceivedEntries(path);
            // Dereferencing received is only reached once readReceivedEntries has returned and
            // filled it.
            plan = planReception(context_.db, *received);
        }))
        return;
    if (!context_.prompter.confirm(describe(plan) + QStringLiteral("\n\n继续接收吗？"), windowTitle(),
                                   Prompter::Buttons::OkCancel))
        return;
    const auto receiveRows = [&](const ExchangeProgress& progress) {
        // The entries are moved into receiveEntries, so received must not be read after runCopy.
        receiveEntries(context_.db, std::move(*received), bonus, progress);
    };
    // A failed or cancelled copy leaves the window open with no success message.
    if (!runCopy(receiveRows))
        return;
    context_.prompter.information(QStringLiteral("已经完成数据接收！"), QStringLiteral("成功"));
    accept();
}
