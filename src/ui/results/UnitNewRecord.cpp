/*
 * Shows the current meet's broken records in a grid, listed either by performances or by events
 * according to a radio choice. The operator can also update the records, print, report and export.
 * The query gets its SQL and opens only on first show, after the saved grid layout is restored.
 * Switching the radio re-runs the query with the other list's SQL. `done` saves the layout and
 * closes the query, and `opened_` keeps the show and close steps paired. Print and report titles
 * follow the chosen list.
 */
#include "ui/results/UnitNewRecord.h"

#include "core/records/RecordSet.h"
#include "core/results/RecordReport.h"
#include "core/results/RecordsBroken.h"
#include "core/results/RecordsUpdate.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/CurrentMeetField.h"
#include "ui/shared/Named.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Prefix of the window title, joined with "@" and the meet name.
const QString kTitle = QStringLiteral("破记录情况列表");
// Settings section under which the grid's column layout is saved and restored.
const QString kLayoutSection = QStringLiteral("FrmNewRecord");
// Shared by the column list and the width lookup, so both name the same column.
const QString kRunDate = QStringLiteral("RunDate");

} // namespace

// The record set starts with an empty RecordTarget; `openList` gives it its SQL later.
TFrmNewRecord::TFrmNewRecord(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), Query1(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmNewRecord"));
    setWindowTitle(kTitle + QLatin1Char('@') + context.session.CurrentGameName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildHeader());
    buildGrid();
    layout->addWidget(recordsGrid_, 1);
    resize(960, 600);
}

// --- Building the window ---

QWidget* TFrmNewRecord::buildToolBar()
{
    auto* bar = named(new QWidget(this), "ToolBar1");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each call creates a button in the bar and appends it to the row, so the call order is the
    // toolbar order.
    auto button = [&](const char* name, const QString& text) {
        QToolButton* b = toolButton(bar, QString::fromLatin1(name), text);
        row->addWidget(b);
        return b;
    };
    updateButton_ = button("BtnUpdate", QStringLiteral(" 更新记录 "));
    printButton_ = button("BtnPrint", QStringLiteral("打 印"));
    reportButton_ = button("BtnReport", QStringLiteral("记录报告"));
    exportButton_ = button("BtnExport", QStringLiteral("导 出"));
    exitButton_ = button("BtnExit", QStringLiteral("退 出"));
    row->addStretch();
    connect(updateButton_, &QToolButton::clicked, this, &TFrmNewRecord::BtnUpdateClick);
    connect(printButton_, &QToolButton::clicked, this, &TFrmNewRecord::BtnPrintClick);
    connect(reportButton_, &QToolButton::clicked, this, &TFrmNewRecord::BtnReportClick);
    connect(exportButton_, &QToolButton::clicked, this, &TFrmNewRecord::BtnExportClick);
    connect(exitButton_, &QToolButton::clicked, this, &TFrmNewRecord::BtnExitClick);
    return bar;
}

QWidget* TFrmNewRecord::buildHeader()
{
    auto* header = named(new QWidget(this), "Panel1");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    meetNameEdit_ = addCurrentMeetField(row, header, context_.session.CurrentGameName);

    auto* choice = named(new QGroupBox(header), "RadioGroup1");
    auto* radios = new QHBoxLayout(choice);
    // Captions come from `recordsBrokenCaption`, the same text that print titles use.
    performancesRadio_ = named(new QRadioButton(recordsBrokenCaption(RecordsBrokenList::Performances), choice),
                           "RBPerformances");
    eventsRadio_ = named(new QRadioButton(recordsBrokenCaption(RecordsBrokenList::Events), choice), "RBEvents");
    performancesRadio_->setChecked(true);
    radios->addWidget(performancesRadio_);
    radios->addWidget(eventsRadio_);
    row->addWidget(choice);
    // Only one radio is connected. In the exclusive pair, any switch toggles this one once, so the
    // list is re-read once per switch rather than twice.
    connect(performancesRadio_, &QRadioButton::toggled, this, &TFrmNewRecord::RadioGroup1Click);
    return header;
}

void TFrmNewRecord::buildGrid()
{
    recordsGrid_ = named(new DataGrid(this), "DBGridEh1");
    recordsGrid_->setRecordSet(Query1, {{QStringLiteral("AgeGroup"), QStringLiteral("年龄组")},
                                     {QStringLiteral("Sex"), QStringLiteral("性别")},
                                     {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                     {QStringLiteral("UnitName"), QStringLiteral("参赛体名称")},
                                     {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
                                     {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
                                     {QStringLiteral("Record"), QStringLiteral("比赛成绩")},
                                     {kRunDate, QStringLiteral("破记录时间")},
                                     {QStringLiteral("RunGroup"), QStringLiteral("赛组")},
                                     {QStringLiteral("RunWay"), QStringLiteral("赛道")},
                                     {QStringLiteral("StortNO"), QStringLiteral("名次")}});
    // The column index is looked up after `setRecordSet`, from the grid's own model.
    const int runDate = recordsGrid_->recordModel()->columnOf(kRunDate);
    // Date-times with their time of day.
    recordsGrid_->setItemDelegate(new KeyedGridDelegate(recordsGrid_, nullptr, {}));
    // Widened to 130 pixels to fit date and time.
    recordsGrid_->setColumnWidth(runDate, 130);
}

// --- Life cycle ---

void TFrmNewRecord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // `done` clears `opened_`, so each new showing of the dialog restores the layout and reads the
    // list again.
    if (opened_)
        return;
    opened_ = true;
    restoreGridLayout(recordsGrid_, kLayoutSection);
    openList();
}

void TFrmNewRecord::done(int result)
{
    // A dialog closed before it was shown saves no layout and closes no query.
    if (opened_) {
        opened_ = false;
        saveGridLayout(recordsGrid_, kLayoutSection);
        Query1->close();
    }
    QDialog::done(result);
}

RecordsBrokenList TFrmNewRecord::chosenList() const
{
    // Performances unless events is checked.
    return eventsRadio_->isChecked() ? RecordsBrokenList::Events : RecordsBrokenList::Performances;
}

void TFrmNewRecord::openList()
{
    runShowingErrors(context_.prompter, [this] {
        // The current meet id is bound as the query's parameter.
        Query1->setBaseSql(recordsBrokenSql(chosenList()), {context_.session.CurrentGameID});
        Query1->open();
    });
}

// --- Handlers ---

void TFrmNewRecord::RadioGroup1Click()
{
    // Before the first show the list is not read; `showEvent` reads it with whatever radio is
    // checked then.
    if (opened_)
        openList();
}

void TFrmNewRecord::BtnUpdateClick()
{
    runShowingErrors(context_.prompter, [this] {
        // The message is shown only if `updateRecords` completes without error. The grid is not
        // re-read afterwards.
        const RecordsUpdateResult result = updateRecords(context_.db, context_.session.CurrentGameID);
        context_.prompter.information(result.message, QStringLiteral("成功"));
    });
}

void TFrmNewRecord::BtnPrintClick()
{
    const SessionContext& s = context_.session;
    // The title is the meet name followed by the chosen list's caption.
    printGrid(this, recordsGrid_,
              {s.CurrentGameName + recordsBrokenCaption(chosenList()), s.OperatorName, s.SiteTag, s.ProductTitle});
}

void TFrmNewRecord::BtnReportClick()
{
    const SessionContext& s = context_.session;
    report::Report document;
    // The preview opens only when the report was built without error.
    if (runShowingErrors(context_.prompter,
                         [&] { document = recordReport(context_.db, s.CurrentGameID, s.CurrentGameName, chosenList()); }))
        previewReport(this, document, QStringLiteral("记录报告"));
}

void TFrmNewRecord::BtnExportClick()
{
    exportGrid(this, recordsGrid_);
}

void TFrmNewRecord::BtnExitClick()
{
    // QDialog turns a close into `reject`, and so into `done`, which saves the layout.
    close();
}
