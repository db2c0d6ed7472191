/*
 * Builds the call-room dialog that lists a meet's events from the record set Query1, filtered
 * through an EventFilterBox, with a tick column, a panel for the card title and its font size, and
 * the action buttons. The list is opened on the first show, which loads the filter choices and
 * sets the base query, and done() saves the grid layout and closes the set; opened_ pairs the two.
 * Moving the current row refreshes the entry count below the grid. The GameItemsID keys of the
 * ticked rows feed both the previewed check-in card report and the check-in sheets workbook. The
 * workbook export drives two progress bars that are shown only while it runs.
 */
#include "ui/documents/UnitCheckRecordCard.h"

#include "core/documents/CardTexts.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/documents/CheckInSheets.h"
#include "core/spreadsheet/Sheet.h"
#include "core/records/RecordSet.h"
#include "core/session/SessionContext.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/grid/EventFilterBox.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Section under which the grid layout is restored in showEvent and saved in done; both must use
// the same name.
const QString kLayoutSection = QStringLiteral("FrmCheckRecordCard");
// Key field of GameItems. It serves as the record set's key, the source of the ticked keys and the
// event id for the entry count.
const QString kKey = QStringLiteral("GameItemsID");
// EditFontSizeChange sizes the title box for this many lines.
constexpr int kTitleLines = 2;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

TFrmCheckRecordCard::TFrmCheckRecordCard(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      Query1(new RecordSet(context.db, RecordTarget{QStringLiteral("GameItems"), kKey, {}}, this))
{
    setObjectName(QStringLiteral("FrmCheckRecordCard"));
    setWindowTitle(QStringLiteral("检录卡/纸"));

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildCardSettings(), 1);
    lower->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    // The filter box must exist before buildEventList runs, because that method binds the filter
    // box's select-all control to the grid.
    filterBox_ = new EventFilterBox(Query1, EventFilterBox::Ticks::SelectAll, this);
    layout->addWidget(filterBox_);
    layout->addWidget(buildEventList(), 1);
    layout->addLayout(lower);
    resize(900, 640);

    // Runs after all the builders so that it reaches every button. With auto-default off, no
    // button becomes the dialog's default, so Enter does not press one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(Query1, &RecordSet::currentChanged, this, &TFrmCheckRecordCard::Query1AfterScroll);
}

// --- Building the window ---

QWidget* TFrmCheckRecordCard::buildEventList()
{
    auto* panel = new QWidget(this);
    eventsGrid_ = named(new SelectionGrid(panel), "DBGridEh1");
    eventsGrid_->setRecordSet(Query1,
                              {{QStringLiteral("HasOrder"), QStringLiteral("已排秩序")},
                               {QStringLiteral("Kind"), QStringLiteral("类别")},
                               {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                               {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                               {QStringLiteral("Sex"), QStringLiteral("性别")},
                               {QStringLiteral("RunWay"), QStringLiteral("赛道数目")},
                               {QStringLiteral("RunDate"), QStringLiteral("比赛时间"), false,
                                QStringLiteral("MM-dd hh:mm")},
                               {QStringLiteral("IsTeam"), QStringLiteral("团体")}},
                              QStringLiteral("选中操作"));
    // Ties the filter box's select-all control to the grid's tick column.
    bindSelectAll(filterBox_->selectAll(), eventsGrid_);
    eventsGrid_->setMinimumHeight(160);
    // Title clicks sort the list through DBGridEh1TitleClick.
    connect(eventsGrid_, &DataGrid::titleClicked, this, &TFrmCheckRecordCard::DBGridEh1TitleClick);
    countLabel_ = named(new QLabel(panel), "LblManCount");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(eventsGrid_, 1);
    layout->addWidget(countLabel_);
    return panel;
}

QWidget* TFrmCheckRecordCard::buildCardSettings()
{
    auto* panel = named(new QWidget(this), "PanelCard");
    titleEdit_ = named(new QPlainTextEdit(panel), "EditNowGameName");
    titleEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    fontSizeEdit_ = named(new QSpinBox(panel), "EditFontSize");
    fontSizeEdit_->setRange(8, 20);
    // Starts at CardTitle's default size, and the spin box clamps that value into 8..20.
    fontSizeEdit_->setValue(CardTitle{}.points);
    // Only the arrows change the size.
    fontSizeEdit_->findChild<QLineEdit*>()->setReadOnly(true);
    relayCheck_ = named(new QCheckBox(QStringLiteral("接力榜次"), panel), "CheckBox1");

    auto* size = new QHBoxLayout;
    size->addWidget(label(panel, "LblFontSize", QStringLiteral("字体：")));
    size->addWidget(fontSizeEdit_);
    size->addSpacing(16);
    size->addWidget(relayCheck_);
    size->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(panel, "LblNowGameName", QStringLiteral("检录卡标题（运动会名称）：")));
    layout->addWidget(titleEdit_);
    layout->addLayout(size);
    // Called once before connecting so the title box already fits the starting size before any
    // change.
    EditFontSizeChange(fontSizeEdit_->value());
    connect(fontSizeEdit_, &QSpinBox::valueChanged, this, &TFrmCheckRecordCard::EditFontSizeChange);
    return panel;
}

QWidget* TFrmCheckRecordCard::buildButtons()
{
    auto* panel = named(new QWidget(this), "PanelButtons");
    cardsButton_ = named(new QPushButton(QStringLiteral("检录卡（游泳常用，选中项目直接打印）"), panel),
                         "BtnBlankCard");
    sheetsButton_ = named(new QPushButton(QStringLiteral("检录纸（田径常用，导出到Excel打印）"), panel),
                          "BtnCard");
    exitButton_ = named(new QPushButton(QStringLiteral("返回"), panel), "BtnExit");
    eventsProgress_ = named(new QProgressBar(panel), "ProgressBar1");
    entrantsProgress_ = named(new QProgressBar(panel), "ProgressBar2");

    cardsMenu_ = named(new QMenu(this), "PopupMenu1");
    cardsAction_ = named(cardsMenu_->addAction(QStringLiteral("检录卡")), "N2");
    blankCardsAction_ = named(cardsMenu_->addAction(QStringLiteral("空白检录卡")), "N3");

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cardsButton_);
    layout->addWidget(sheetsButton_);
    // Both bars stay hidden until BtnCardClick shows them for an export.
    for (QProgressBar* bar : {eventsProgress_, entrantsProgress_}) {
        bar->hide();
        layout->addWidget(bar);
    }
    layout->addStretch();
    layout->addWidget(exitButton_);

    // The cards button only pops up the menu; the two menu actions produce the cards.
    connect(cardsButton_, &QPushButton::clicked, this, &TFrmCheckRecordCard::BtnBlankCardClick);
    connect(sheetsButton_, &QPushButton::clicked, this, &TFrmCheckRecordCard::BtnCardClick);
    connect(cardsAction_, &QAction::triggered, this, &TFrmCheckRecordCard::N2Click);
    connect(blankCardsAction_, &QAction::triggered, this, &TFrmCheckRecordCard::N3Click);
    connect(exitButton_, &QPushButton::clicked, this, &TFrmCheckRecordCard::BtnExitClick);
    return panel;
}

// --- Life cycle ---

void TFrmCheckRecordCard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, so the flag confines the setup to the first show after
    // construction or after done.
    if (opened_)
        return;
    opened_ = true;
    // Each button is enabled only when its rights tag is 1.
    cardsButton_->setEnabled(rightsTag(cardsButton_) == 1);
    sheetsButton_->setEnabled(rightsTag(sheetsButton_) == 1);
    // Refills the title from the current meet's name on every opening, replacing any edit left
    // from an earlier one.
    titleEdit_->setPlainText(checkInCardTitle(context_.session.CurrentGameName));
    restoreGridLayout(eventsGrid_, kLayoutSection);
    openList();
}

void TFrmCheckRecordCard::done(int result)
{
    // done can come without a show. The flag limits saving and closing to a list that was opened,
    // and clearing it lets the next show reopen the list.
    if (opened_) {
        opened_ = false;
        saveGridLayout(eventsGrid_, kLayoutSection);
        Query1->close();
    }
    QDialog::done(result);
}

void TFrmCheckRecordCard::openList()
{
    // Any error from the choice queries or the open is shown through the prompter instead of
    // leaving this method.
    runShowingErrors(context_.prompter, [&] {
        const int meetId = context_.session.CurrentGameID;
        filterBox_->setChoices(checkInKinds(context_.db, meetId),
                               meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("Sex")));
        // The filter choices and the list both use the meet id read at the moment of opening.
        const ListQuery list = checkInEventsQuery(meetId);
        Query1->setBaseSql(list.sql, list.params);
        Query1->open();
    });
}

// --- Handlers ---

void TFrmCheckRecordCard::Query1AfterScroll()
{
    const int row = Query1->currentRow();
    // A negative row means there is no current row, as with an empty list, so the count is
    // cleared.
    if (row < 0) {
        countLabel_->clear();
        return;
    }
    runShowingErrors(context_.prompter, [&] {
        // Counts the entries of the current row's event, looked up by its GameItemsID.
        const int entries = entryCount(context_.db, Query1->value(row, kKey).toInt());
        countLabel_->setText(QStringLiteral("报名参赛体数量：%1").arg(entries));
    });
}

void TFrmCheckRecordCard::DBGridEh1TitleClick(const QString& field)
{
    // A click on the tick column's title is ignored, so that column never sorts the list.
    if (field == eventsGrid_->tickField())
        return;
    runShowingErrors(context_.prompter, [&] {
        Query1->sortBy(field);
        // The marker takes its direction from the record set after sortBy, so repeated clicks show
        // whatever order the set chose.
        eventsGrid_->setSortMark(field, Query1->sort().direction);
    });
}

// The title shows at the size it will print; the box keeps room for its two
// lines.
void TFrmCheckRecordCard::EditFontSizeChange(int points)
{
    QFont font = titleEdit_->font();
    font.setPointSize(points);
    titleEdit_->setFont(font);
    const QMargins m = titleEdit_->contentsMargins();
    // Worked example: a line spacing of 20 with contents margins of 1 and 1 and a document margin
    // of 4 gives 2×20 + 2 + 2×4 = 50 pixels.
    titleEdit_->setFixedHeight(kTitleLines * QFontMetrics(font).lineSpacing() + m.top() + m.bottom()
                               + 2 * int(titleEdit_->document()->documentMargin()));
}

void TFrmCheckRecordCard::BtnBlankCardClick()
{
    // The menu opens at the mouse position rather than under the button.
    cardsMenu_->popup(QCursor::pos());
}

void TFrmCheckRecordCard::N2Click()
{
    std::vector<CheckInCard> cards;
    // runShowingErrors tells whether the read finished without error; only then is the preview
    // opened, so a failed read shows no report.
    const bool read = runShowingErrors(context_.prompter, [&] {
        cards = checkInCards(context_.db, eventsGrid_->tickedKeys(kKey));
    });
    if (read)
        previewReport(this, checkInCardReport(cards, cardTitle()), QStringLiteral("检录卡"));
}

void TFrmCheckRecordCard::N3Click()
{
    // Blank cards read nothing from the database; they need only the title and its size.
    previewReport(this, blankCardReport(cardTitle()), QStringLiteral("空白检录卡"));
}

void TFrmCheckRecordCard::BtnCardClick()
{
    // follow resets a bar and shows it, then returns a callback that sets the maximum to total and
    // the value to done. For example, (3, 10) shows 3 of 10.
    const auto follow = [](QProgressBar* bar) {
        bar->setValue(0);
        bar->show();
        return [bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
        };
    };
    const CheckInSheetsProgress progress{follow(eventsProgress_), follow(entrantsProgress_)};
    // The sheets are built inside saveAndOpenWorkbook's callback from the ticked keys, the relay
    // setting and the two progress callbacks.
    saveAndOpenWorkbook(this, context_.prompter, [&] {
        return std::optional(checkInSheets(context_.db, eventsGrid_->tickedKeys(kKey),
                                           relayCheck_->isChecked(), progress));
    });
    // The bars are hidden again once saveAndOpenWorkbook returns.
    eventsProgress_->hide();
    entrantsProgress_->hide();
}

void TFrmCheckRecordCard::BtnExitClick()
{
    // For a dialog, close leads to reject and then done, so the layout is saved and the list
    // closed.
    close();
}

CardTitle TFrmCheckRecordCard::cardTitle() const
{
    // Both card reports take the text and point size exactly as they stand in the settings panel.
    return {titleEdit_->toPlainText(), fontSizeEdit_->value()};
}
