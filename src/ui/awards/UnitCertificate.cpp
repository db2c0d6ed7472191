/*
 * Main certificate dialog. Query1 lists the current meet's events. Each change of its current row
 * reloads Query2 with that event's entries and resets the item title, team panel and list title.
 * Add turns the chosen event's top places into CertificateRows appended to printList_, and
 * showPrintList() mirrors that vector into a plain item model. Remove, clear and double-click edit
 * the vector. Print passes a copy of it to the fill-in or full-text dialog. The queries open on
 * first show; done() saves the grid layouts and closes them.
 */
#include "ui/awards/UnitCertificate.h"

#include "core/awards/CertificateLayouts.h"
#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/awards/UnitCertificate_II.h"
#include "ui/awards/UnitCertificate_II_STX.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/EventFilterBox.h"
#include "ui/grid/GridServices.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Key column of the events set, also used to read the chosen event's id from Query1.
const QString kEventKey = QStringLiteral("GameItemsID");
// Names under which each grid's column layout is saved and restored.
const QString kEventsLayout = QStringLiteral("FrmCertificate_1");
const QString kEntriesLayout = QStringLiteral("FrmCertificate_2");
const QString kPrintListLayout = QStringLiteral("FrmCertificate_3");
const QString kListTitle = QStringLiteral("参加本项目运动员列表");

// The styles in the drop-down's order.
const TeamStyle kTeamStyles[] = {TeamStyle::Members, TeamStyle::Team, TeamStyle::Member, TeamStyle::BlankNames};

// Buttons are made non-auto-default so Enter in an edit field does not fire add, print or exit.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Both record sets and the print model are parented to the dialog. The sets get their SQL later:
// Query1 in openList() and Query2 per chosen event.
TFrmCertificate::TFrmCertificate(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      Query1(new RecordSet(context.db, RecordTarget{QStringLiteral("GameItems"), kEventKey, {}}, this)),
      Query2(new RecordSet(context.db, RecordTarget{QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {}},
                           this)),
      printModel_(new QStandardItemModel(0, 5, this))
{
    setObjectName(QStringLiteral("FrmCertificate"));
    setWindowTitle(QStringLiteral("证书打印"));

    auto* meet = new QHBoxLayout;
    meet->addWidget(new QLabel(QStringLiteral("当前操作的运动会是："), this));
    meetLabel_ = named(new QLabel(this), "LblGameName");
    meet->addWidget(meetLabel_, 1);

    // A vertical splitter stacks events, entries and the print list so the operator can resize the
    // three lists.
    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(buildEvents());
    entriesGrid_ = named(new DataGrid(this), "DBGridEh2");
    entriesGrid_->setRecordSet(Query2, {{QStringLiteral("StortNO"), QStringLiteral("名次")},
                                        {QStringLiteral("UnitName"), QStringLiteral("参赛体名称")},
                                        {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
                                        {QStringLiteral("PlayNO"), QStringLiteral("比赛号码")},
                                        {QStringLiteral("RunGroup"), QStringLiteral("赛组")},
                                        {QStringLiteral("RunWay"), QStringLiteral("赛道")},
                                        {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
                                        {QStringLiteral("Record"), QStringLiteral("比赛成绩")},
                                        {QStringLiteral("GetPay"), QStringLiteral("得分")},
                                        {QStringLiteral("Fault"), QStringLiteral("作废")},
                                        {QStringLiteral("Abandon"), QStringLiteral("弃权")},
                                        {QStringLiteral("NewRecord"), QStringLiteral("破记录")}});
    lists->addWidget(entriesGrid_);
    lists->addWidget(buildPrintList());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(meet);
    layout->addWidget(lists, 1);
    layout->addWidget(buildControls());
    resize(960, 720);
    // Every change of the events' current row reloads the entries; the first load is triggered
    // explicitly from openList().
    connect(Query1, &RecordSet::currentChanged, this, &TFrmCertificate::Query1AfterScroll);
}

// --- Building the window ---

QWidget* TFrmCertificate::buildEvents()
{
    auto* box = named(new QGroupBox(QStringLiteral("运动会项目"), this), "GroupBox1");
    // The filter box acts on Query1 and shows no ticks; its choices are filled in openList().
    filterBox_ = new EventFilterBox(Query1, EventFilterBox::Ticks::None, box);
    eventsGrid_ = named(new DataGrid(box), "DBGridEh1");
    eventsGrid_->setRecordSet(Query1, {{QStringLiteral("IsPlayOver"), QStringLiteral("赛完")},
                                       {QStringLiteral("Kind"), QStringLiteral("类别")},
                                       {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                       {QStringLiteral("Sex"), QStringLiteral("性别")},
                                       {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                       {QStringLiteral("RunDate"), QStringLiteral("比赛时间"), false,
                                        QStringLiteral("MM-dd hh:mm")},
                                       {QStringLiteral("IsTeam"), QStringLiteral("团体")}});
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(filterBox_);
    layout->addWidget(eventsGrid_, 1);
    return box;
}

QWidget* TFrmCertificate::buildControls()
{
    auto* panel = named(new QWidget(this), "Panel2");
    topEdit_ = named(new QSpinBox(panel), "EditTop");
    // Number of places to certify, from 1 to 999, defaulting to the first 8.
    topEdit_->setRange(1, 999);
    topEdit_->setValue(8);
    playItemEdit_ = named(new QLineEdit(panel), "EditPlayItem");

    teamPanel_ = named(new QWidget(panel), "PanelTeam");
    teamStyleCombo_ = named(new QComboBox(teamPanel_), "CmbTeamStyle");
    for (const TeamStyle style : kTeamStyles)
        teamStyleCombo_->addItem(teamStyleCaption(style));
    // Index 2 is TeamStyle::Member, by kTeamStyles' order.
    teamStyleCombo_->setCurrentIndex(2);
    auto* team = new QHBoxLayout(teamPanel_);
    team->setContentsMargins(0, 0, 0, 0);
    team->addWidget(new QLabel(QStringLiteral("这是一个团体比赛，打印的证书为："), teamPanel_));
    team->addWidget(teamStyleCombo_);
    // Hidden until the chosen event is a team event (see Query1AfterScroll).
    teamPanel_->hide();

    auto* honorific = named(new QGroupBox(panel), "RadioGroup1");
    studentRadio_ = named(new QRadioButton(QStringLiteral("同学"), honorific), "RadioStudent");
    comradeRadio_ = named(new QRadioButton(QStringLiteral("同志"), honorific), "RadioComrade");
    noHonorificRadio_ = named(new QRadioButton(QStringLiteral("(空)"), honorific), "RadioNone");
    studentRadio_->setChecked(true);
    auto* honorificLayout = new QHBoxLayout(honorific);
    for (QRadioButton* r : {studentRadio_, comradeRadio_, noHonorificRadio_})
        honorificLayout->addWidget(r);

    auto* format = named(new QGroupBox(QStringLiteral("证书格式："), panel), "RadioGroup2");
    fillInRadio_ = named(new QRadioButton(QStringLiteral("区运会"), format), "RadioFillIn");
    a4Radio_ = named(new QRadioButton(QStringLiteral("A4"), format), "RadioA4");
    // A4 is the default, so print opens the full-text dialog unless the fill-in radio is chosen.
    a4Radio_->setChecked(true);
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(fillInRadio_);
    formatLayout->addWidget(a4Radio_);

    auto* add = button(panel, "BtnAdd", QStringLiteral("添加"));
    auto* remove = button(panel, "BtnRemove", QStringLiteral("移除"));
    auto* clear = button(panel, "BtnClear", QStringLiteral("清除"));
    auto* print = button(panel, "BtnPrint", QStringLiteral("打印"));
    auto* exit = button(panel, "BtnExit", QStringLiteral("退出"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("选择前"), panel));
    top->addWidget(topEdit_);
    top->addWidget(new QLabel(QStringLiteral("名打印证书，打印在证书上的项目名称（可修改）："), panel));
    top->addWidget(playItemEdit_, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(teamPanel_);
    choices->addWidget(honorific);
    choices->addWidget(format);
    choices->addStretch();
    for (QPushButton* b : {add, remove, clear, print, exit})
        choices->addWidget(b);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(choices);

    connect(add, &QPushButton::clicked, this, &TFrmCertificate::BtnAddClick);
    connect(remove, &QPushButton::clicked, this, &TFrmCertificate::BtnRemoveClick);
    connect(clear, &QPushButton::clicked, this, &TFrmCertificate::BtnClearClick);
    connect(print, &QPushButton::clicked, this, &TFrmCertificate::BtnPrintClick);
    connect(exit, &QPushButton::clicked, this, &TFrmCertificate::BtnExitClick);
    return panel;
}

QWidget* TFrmCertificate::buildPrintList()
{
    auto* panel = new QWidget(this);
    listTitle_ = named(new QLabel(kListTitle, panel), "LblListTitle");
    printModel_->setHorizontalHeaderLabels({QStringLiteral("项目名称"), QStringLiteral("参赛体名称"),
                                            QStringLiteral("所属单位"), QStringLiteral("比赛成绩"),
                                            QStringLiteral("名次")});
    printGrid_ = named(new QTableView(panel), "DBGridEh3");
    printGrid_->setModel(printModel_);
    // The print list is read-only and single-row, so the current index maps straight to a
    // printList_ element for remove.
    printGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    printGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    printGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    printGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = named(new QMenu(this), "PopupMenu1");
    named(menu->addAction(QStringLiteral("导出")), "N1");
    // The menu holds one action, so first() is the export action.
    connect(menu->actions().first(), &QAction::triggered, this, &TFrmCertificate::N1Click);
    connect(printGrid_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(printGrid_->viewport()->mapToGlobal(at)); });
    // Double-clicking a print-list row removes it, just like the remove button.
    connect(printGrid_, &QTableView::doubleClicked, this, &TFrmCertificate::BtnRemoveClick);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listTitle_);
    layout->addWidget(printGrid_, 1);
    return panel;
}

// --- Life cycle ---

void TFrmCertificate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show. opened_ limits the loading to once per opening, and done()
    // clears it so reopening the same dialog loads again.
    if (opened_)
        return;
    opened_ = true;
    meetLabel_->setText(context_.session.CurrentGameName);
    restoreGridLayout(eventsGrid_, kEventsLayout);
    restoreGridLayout(entriesGrid_, kEntriesLayout);
    restoreGridLayout(printGrid_, kPrintListLayout);
    openList();
}

void TFrmCertificate::done(int result)
{
    if (opened_) {
        opened_ = false;
        saveGridLayout(eventsGrid_, kEventsLayout);
        saveGridLayout(entriesGrid_, kEntriesLayout);
        saveGridLayout(printGrid_, kPrintListLayout);
        // Closing the sets here pairs with openList() opening them on first show.
        Query1->close();
        Query2->close();
    }
    QDialog::done(result);
}

void TFrmCertificate::openList()
{
    // Errors while filling the filters or opening the events are shown and swallowed, so the two
    // calls below still run. With no current event, Query1AfterScroll closes the entries and
    // resets the controls, and the print list starts empty.
    runShowingErrors(context_.prompter, [&] {
        const int meetId = context_.session.CurrentGameID;
        filterBox_->setChoices(meetEventChoices(context_.db, meetId, QStringLiteral("Kind")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("Sex")));
        const ListQuery list = certificateEventsQuery(meetId);
        Query1->setBaseSql(list.sql, list.params);
        Query1->open();
    });
    Query1AfterScroll();
    BtnClearClick();
}

// --- Handlers ---

void TFrmCertificate::Query1AfterScroll()
{
    // A negative row means Query1 has no current event, as with an empty list; the entries are
    // then closed and every dependent control reset.
    const int row = Query1->currentRow();
    runShowingErrors(context_.prompter, [&] {
        if (row < 0) {
            Query2->close();
            playItemEdit_->clear();
            teamPanel_->hide();
            listTitle_->setText(kListTitle);
            return;
        }
        const MeetEvent event = loadMeetEvent(context_.db, Query1->value(row, kEventKey).toInt());
        playItemEdit_->setText(event.title());
        // Team events show the style choice and switch the honorific to none; the operator can
        // still change it afterwards.
        teamPanel_->setVisible(event.isTeam);
        if (event.isTeam) {
            listTitle_->setText(QStringLiteral("参加") + event.title() + QStringLiteral("的运动员列表"));
            noHonorificRadio_->setChecked(true);
        } else {
            listTitle_->setText(kListTitle);
        }
        const ListQuery entries = certificateEntriesQuery(event.id);
        Query2->setBaseSql(entries.sql, entries.params);
        Query2->open();
    });
}

TeamStyle TFrmCertificate::teamStyle() const
{
    // Clamping to 0..3 keeps an index of -1 (nothing selected) inside kTeamStyles' four entries.
    return kTeamStyles[qBound(0, teamStyleCombo_->currentIndex(), 3)];
}

// Appends the chosen event's certificates, then moves on to the next event
// so that repeated presses add event after event.
void TFrmCertificate::BtnAddClick()
{
    const int row = Query1->currentRow();
    if (row < 0)
        return;
    // The range expression runs first, so all rows are fetched before any is appended. If fetching
    // fails, nothing is appended, the grid is not refreshed and the current event stays put.
    const bool added = runShowingErrors(context_.prompter, [&] {
        for (CertificateRow& r : certificateRows(context_.db, Query1->value(row, kEventKey).toInt(),
                                                 playItemEdit_->text(), topEdit_->value(), teamStyle()))
            printList_.push_back(std::move(r));
    });
    if (!added)
        return;
    showPrintList();
    // Stops at the last event. For example, with 5 events and row 4 current, the row stays 4, so
    // pressing add again appends that event's rows once more.
    if (row + 1 < Query1->rowCount())
        Query1->setCurrentRow(row + 1);
}

void TFrmCertificate::BtnRemoveClick()
{
    const int row = printGrid_->currentIndex().row();
    // Ignores the case of no selection (-1) and an index past the vector's end.
    if (row < 0 || row >= int(printList_.size()))
        return;
    printList_.erase(printList_.begin() + row);
    showPrintList();
    if (!printList_.empty())
        printGrid_->selectRow(qMin(row, int(printList_.size()) - 1));
}

void TFrmCertificate::BtnClearClick()
{
    printList_.clear();
    showPrintList();
}

void TFrmCertificate::showPrintList()
{
    // Rebuilds the whole model from printList_, so the vector is what gets printed and model row i
    // always shows element i.
    printModel_->setRowCount(0);
    for (const CertificateRow& r : printList_) {
        QList<QStandardItem*> cells;
        // Column order matches the header labels set in buildPrintList().
        for (const QString& text : {r.playItem, r.unitName, r.shortName, r.record, r.remark})
            cells << new QStandardItem(text);
        printModel_->appendRow(cells);
    }
}

void TFrmCertificate::BtnPrintClick()
{
    if (printList_.empty()) {
        context_.prompter.information(QStringLiteral("打印列表是空的，请先添加要打印证书的运动员。"));
        return;
    }
    // The fill-in layout takes no honorific. Both dialogs receive a copy of the list and run
    // modally, so printList_ does not change while they are open.
    if (fillInRadio_->isChecked()) {
        TFrmCertificate_II window(context_, printList_, this);
        window.exec();
        return;
    }
    // Honorific from whichever radio is checked, falling through to none.
    const Honorific honorific = studentRadio_->isChecked()   ? Honorific::Student
                                : comradeRadio_->isChecked() ? Honorific::Comrade
                                                             : Honorific::None;
    TFrmCertificate_II_STX window(context_, printList_, honorific, this);
    window.exec();
}

void TFrmCertificate::BtnExitClick()
{
    close();
}

void TFrmCertificate::N1Click()
{
    exportGrid(this, printGrid_, QStringLiteral("奖状打印资料"));
}
