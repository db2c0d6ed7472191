/*
 * Lists the current meet's sessions with their times and exports the results workbook of the
 * selected session. The session query gets the meet id in the constructor but opens only on first
 * show. The Excel button reads the current row's SceneID. It then hands building, saving and
 * opening the workbook to `saveAndOpenWorkbook`, together with the progress bar.
 */
#include "ui/results/UnitScenePrint.h"

#include "core/records/RecordSet.h"
#include "core/results/SessionResultsWorkbook.h"
#include "core/scheduling/Sessions.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/grid/DataGrid.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmScenePrint::TFrmScenePrint(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), sessions_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmScenePrint"));
    setWindowTitle(QStringLiteral("场次成绩报表"));
    hintLabel_ = named(
        new QLabel(QStringLiteral("操作方法：请先点击场次，再按【导出到Excel】"), this), "Label1");
    sessionsGrid_ = named(new DataGrid(this), "DBGridEh1");
    // Bound to the current meet at construction; the SQL runs only in `showEvent`.
    sessions_->setBaseSql(meetSessionsSql(), {context_.session.CurrentGameID});
    // RunTime is shown with date, hours and minutes.
    sessionsGrid_->setRecordSet(sessions_, {{QStringLiteral("SceneName"), QStringLiteral("场次")},
                                            {QStringLiteral("RunTime"), QStringLiteral("举行时间"), false,
                                             QStringLiteral("yyyy-MM-dd HH:mm")}});
    progress_ = named(new QProgressBar(this), "ProgressBar1");
    // Starts hidden; it is passed to `saveAndOpenWorkbook` on export.
    progress_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hintLabel_);
    layout->addWidget(sessionsGrid_, 1);
    layout->addWidget(progress_);
    layout->addWidget(buildButtons());
    resize(480, 400);
}

QWidget* TFrmScenePrint::buildButtons()
{
    auto* panel = named(new QWidget(this), "PanelButtons");
    excelButton_ = named(new QPushButton(QStringLiteral("导出到 Excel "), panel), "BtnExcel");
    returnButton_ = named(new QPushButton(QStringLiteral("返回"), panel), "BtnReturn");
    auto* row = new QHBoxLayout(panel);
    row->addStretch();
    row->addWidget(excelButton_);
    row->addWidget(returnButton_);
    connect(excelButton_, &QPushButton::clicked, this, &TFrmScenePrint::BtnExcelClick);
    connect(returnButton_, &QPushButton::clicked, this, &TFrmScenePrint::BtnReturnClick);
    // With autoDefault off, pressing Enter does not press whichever button has focus.
    for (QPushButton* b : {excelButton_, returnButton_})
        b->setAutoDefault(false);
    return panel;
}

void TFrmScenePrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    // `opened_` is never reset here, so later shows do not re-read the sessions.
    opened_ = true;
    runShowingErrors(context_.prompter, [this] { sessions_->open(); });
}

// Without a session there is nothing to write.
void TFrmScenePrint::BtnExcelClick()
{
    if (sessions_->currentRow() < 0)
        return;
    // The session id is taken from the selected row before the workbook is built.
    const int session = sessions_->value(sessions_->currentRow(), QStringLiteral("SceneID")).toInt();
    saveAndOpenWorkbook(this, context_.prompter, progress_, [&](const WorkbookProgress& progress) {
        // This builder always yields a workbook.
        return std::optional(sessionResultsWorkbook(context_.db, session, progress));
    });
}

void TFrmScenePrint::BtnReturnClick()
{
    // Closes the dialog with a Rejected result.
    reject();
}
