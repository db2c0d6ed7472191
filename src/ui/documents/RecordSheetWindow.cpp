/*
 * One window class serves three record-sheet kinds: height, distance and fun. They differ only in
 * object name, caption, button text and report. Query1 is a RecordSet over GameItems keyed by
 * GameItemsID; the filter box narrows it and the DataGrid shows it. Each change of the current row
 * refreshes the entry count. The first show fills the filter choices, opens the query and selects
 * the field kind. Print reads the record sheet for the current event and previews it at the chosen
 * row height. The grid layout is kept under the object name, so each kind has its own.
 */
#include "ui/documents/RecordSheetWindow.h"

#include "core/documents/RecordSheetReport.h"
#include "core/records/RecordSet.h"
#include "core/session/SessionContext.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/EventFilterBox.h"
#include "ui/grid/GridServices.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The key column. It is both the RecordSet key and where the current event's id is read.
const QString kKey = QStringLiteral("GameItemsID");
// The kind chosen when the list opens.
const QString kFieldKind = QStringLiteral("田赛");

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

// The window's own name, caption and print button caption.
struct WindowTexts {
    const char* name;
    QString caption;
    QString button;
};

// Height and Distance have their own texts. Fun falls through the break to the final return, as
// would any value outside the enum. For example, Fun gives the object name "FrmTeamList".
WindowTexts textsOf(RecordSheetKind kind)
{
    switch (kind) {
    case RecordSheetKind::Height:
        return {"FrmRecordCard_HighJump", QStringLiteral("高度成绩记录表"), QStringLiteral("高度成绩记录表")};
    case RecordSheetKind::Distance:
        return {"FrmRecordCard_LongJump", QStringLiteral("远度成绩记录表"), QStringLiteral("远度成绩记录表")};
    case RecordSheetKind::Fun:
        break;
    }
    return {"FrmTeamList", QStringLiteral("趣味项目成绩记录卡"), QStringLiteral("竞赛成绩记录卡")};
}

} // namespace

RecordSheetWindow::RecordSheetWindow(WindowContext& context, RecordSheetKind kind, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind),
      Query1(new RecordSet(context.db, RecordTarget{QStringLiteral("GameItems"), kKey, {}}, this))
{
    const WindowTexts texts = textsOf(kind);
    // The object name also serves as the layout section, so the three kinds keep separate grid
    // layouts.
    setObjectName(QString::fromLatin1(texts.name));
    setWindowTitle(texts.caption);

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildSettings(), 1);
    lower->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    // The filter box works directly on Query1, the same record set the grid shows.
    filterBox_ = new EventFilterBox(Query1, EventFilterBox::Ticks::None, this);
    layout->addWidget(filterBox_);
    layout->addWidget(buildEventList(), 1);
    layout->addLayout(lower);
    resize(860, 560);

    // Runs after everything is built, and findChildren searches recursively. Every button, the
    // filter box's included, loses autoDefault, so Enter fires neither print nor exit.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Each move of the current row reruns the entry count.
    connect(Query1, &RecordSet::currentChanged, this, &RecordSheetWindow::Query1AfterScroll);
}

// --- Building the window ---

QWidget* RecordSheetWindow::buildEventList()
{
    auto* panel = new QWidget(this);
    eventsGrid_ = named(new DataGrid(panel), "DBGridEh1");
    // Each column pairs a field with its header; RunDate is shown as month-day hour:minute.
    eventsGrid_->setRecordSet(Query1, {{QStringLiteral("HasOrder"), QStringLiteral("已排秩序")},
                                       {QStringLiteral("Kind"), QStringLiteral("类别")},
                                       {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                       {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                       {QStringLiteral("Sex"), QStringLiteral("性别")},
                                       {QStringLiteral("RunWay"), QStringLiteral("赛道数目")},
                                       {QStringLiteral("RunDate"), QStringLiteral("比赛日期"), false,
                                        QStringLiteral("MM-dd hh:mm")},
                                       {QStringLiteral("IsTeam"), QStringLiteral("团体")}});
    eventsGrid_->setMinimumHeight(160);
    countLabel_ = named(new QLabel(panel), "LblManCount");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(eventsGrid_, 1);
    layout->addWidget(countLabel_);
    return panel;
}

QWidget* RecordSheetWindow::buildSettings()
{
    auto* panel = named(new QWidget(this), "PanelSettings");
    meetLabel_ = named(new QLabel(panel), "LblGameName");
    lineHeightEdit_ = named(new QSpinBox(panel), "EditLineHeight");
    // The row height is kept between kMinRowHeight and kMaxRowHeight, starting at
    // kDefaultRowHeight. The value goes straight to recordSheetReport.
    lineHeightEdit_->setRange(kMinRowHeight, kMaxRowHeight);
    lineHeightEdit_->setValue(kDefaultRowHeight);

    auto* meet = new QHBoxLayout;
    meet->addWidget(label(panel, "LblCurrentGame", QStringLiteral("当前操作的运动会是：")));
    meet->addWidget(meetLabel_, 1);
    auto* height = new QHBoxLayout;
    height->addWidget(label(panel, "LblLineHeight", QStringLiteral("调整表格行高")));
    height->addWidget(lineHeightEdit_);
    height->addWidget(label(panel, "LblLineHeightNote", QStringLiteral("获取最佳打印效果")));
    height->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(meet);
    layout->addLayout(height);
    return panel;
}

QWidget* RecordSheetWindow::buildButtons()
{
    auto* panel = named(new QWidget(this), "PanelButtons");
    printButton_ = named(new QPushButton(textsOf(kind_).button, panel), "BtnRecordCard");
    exitButton_ = named(new QPushButton(QStringLiteral("返回"), panel), "BtnExit");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(printButton_);
    layout->addStretch();
    layout->addWidget(exitButton_);
    connect(printButton_, &QPushButton::clicked, this, &RecordSheetWindow::BtnRecordCardClick);
    connect(exitButton_, &QPushButton::clicked, this, &RecordSheetWindow::BtnExitClick);
    return panel;
}

// --- Life cycle ---

void RecordSheetWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads on the first show only; later shows leave the open query and the layout as they are.
    if (opened_)
        return;
    opened_ = true;
    // Print is enabled only when its rights tag is 1; exit stays enabled.
    printButton_->setEnabled(rightsTag(printButton_) == 1);
    meetLabel_->setText(context_.session.CurrentGameName);
    // The layout is restored before the list opens.
    restoreGridLayout(eventsGrid_, layoutSection());
    openList();
}

void RecordSheetWindow::done(int result)
{
    // Paired with showEvent, so the layout is saved and Query1 closed once per open. The reset
    // lets a later show open the list again.
    if (opened_) {
        opened_ = false;
        saveGridLayout(eventsGrid_, layoutSection());
        Query1->close();
    }
    QDialog::done(result);
}

QString RecordSheetWindow::layoutSection() const
{
    // Differs by kind, because the constructor sets the object name from textsOf.
    return objectName();
}

// The list opens on the field events; clearing the kind shows them all.
void RecordSheetWindow::openList()
{
    runShowingErrors(context_.prompter, [&] {
        const int meetId = context_.session.CurrentGameID;
        // Each filter combo is offered the current meet's event choices for its own field.
        filterBox_->setChoices(meetEventChoices(context_.db, meetId, QStringLiteral("Kind")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("Sex")));
        // The event query is built for the current meet and installed as Query1's base before
        // opening.
        const ListQuery list = recordSheetEventsQuery(meetId);
        Query1->setBaseSql(list.sql, list.params);
        Query1->open();
        // Applied after open, so the list starts on field events. Everything here shares one error
        // guard, so a failure stops the remaining steps.
        filterBox_->chooseKind(kFieldKind);
    });
}

// --- Handlers ---

void RecordSheetWindow::Query1AfterScroll()
{
    const int row = Query1->currentRow();
    // With no current row, the count is blanked rather than left showing the previous event's
    // count.
    if (row < 0) {
        countLabel_->clear();
        return;
    }
    runShowingErrors(context_.prompter, [&] {
        // The entry count is read for the current event's id, taken from the key column.
        const int entries = entryCount(context_.db, Query1->value(row, kKey).toInt());
        countLabel_->setText(QStringLiteral("报名参赛体数量：%1").arg(entries));
    });
}

void RecordSheetWindow::BtnRecordCardClick()
{
    const int row = Query1->currentRow();
    // With no event selected, there is nothing to print.
    if (row < 0)
        return;
    const SessionContext& s = context_.session;
    RecordSheet sheet;
    // The sheet is previewed only when the read succeeded; after a failure the default-built sheet
    // is never used.
    const bool read = runShowingErrors(context_.prompter, [&] {
        sheet = recordSheet(context_.db, Query1->value(row, kKey).toInt(), kind_, s.CurrentGameName);
    });
    if (read)
        previewReport(this, recordSheetReport(sheet, kind_, lineHeightEdit_->value(), s.SiteTag),
                      recordSheetTitle(kind_));
}

void RecordSheetWindow::BtnExitClick()
{
    close();
}
