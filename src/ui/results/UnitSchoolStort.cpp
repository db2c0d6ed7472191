/*
 * Shows the meet's unit standings in a read-only table. The operator can recompute them for the
 * ticked age groups and chosen sex, print, export, filter columns and list medals. The table is a
 * QStandardItemModel whose columns come from kColumns, with each header carrying its field name
 * under FieldNameRole. `showRanking` rebuilds the rows from the stored standings. On first show
 * the saved layout is restored, the age groups are listed and the stored ranking is shown. The
 * statistics button computes first and then shows, and `done` saves the layout.
 */
#include "ui/results/UnitSchoolStort.h"

#include "core/documents/Listing.h"
#include "core/results/MedalTable.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"
#include "core/results/StandingsReport.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/grid/GridRoles.h"
#include "ui/grid/GridServices.h"
#include "ui/report/ListingMenu.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Settings section for the table's column layout.
const QString kLayoutSection = QStringLiteral("FrmSchoolStort");

// One table column: the field name put on the header under FieldNameRole, and the title shown.
struct RankColumn {
    const char* field;
    const char16_t* title;
};

// `rankingRow` fills six fixed cells and then one cell per places count. These columns line up
// with a row only in this order, with NO1..NO8 matching the places counts.
const RankColumn kColumns[] = {
    {"Rank", u"名次"},        {"Name", u"单位名称"}, {"Master", u"领队"},
    {"Contact", u"教练员"},   {"RunTotal", u"总得分"}, {"Breaks", u"破记录人次"},
    {"NO1", u"第一名"},       {"NO2", u"第二名"},     {"NO3", u"第三名"},
    {"NO4", u"第四名"},       {"NO5", u"第五名"},     {"NO6", u"第六名"},
    {"NO7", u"第七名"},       {"NO8", u"第八名"},
};

// Read-only item; numbers are right-aligned.
QStandardItem* cell(const QString& text, bool number)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// For example, rank 1 with runTotal 42 and breaks 3 gives "1", name, master, contact, "42", "3",
// then one cell per places count.
QList<QStandardItem*> rankingRow(const StandingLine& line)
{
    QList<QStandardItem*> row{cell(QString::number(line.rank), true), cell(line.name, false),
                              cell(line.master, false), cell(line.contact, false),
                              cell(QString::number(line.runTotal), true),
                              cell(QString::number(line.breaks), true)};
    for (int count : line.places)
        row << cell(QString::number(count), true);
    return row;
}

} // namespace

TFrmSchoolStort::TFrmSchoolStort(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), ranking_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FrmSchoolStort"));
    setWindowTitle(QStringLiteral("参赛单位得分排名表"));

    buildGrid();
    countLabel_ = named(new QLabel(this), "LblCount");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    layout->addWidget(standingsGrid_, 1);
    layout->addWidget(countLabel_);
    layout->addWidget(buildButtons());
    // The window covers the main window's work area.
    resize(parent ? parent->window()->size() : QSize(1000, 700));

    // Runs after every button exists. With autoDefault off, Enter does not press a focused button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// --- Building the window ---

QWidget* TFrmSchoolStort::buildChoices()
{
    auto* panel = named(new QWidget(this), "PanelChoices");
    ageGroupList_ = named(new QListWidget(panel), "CLBAgeGroup");
    ageGroupList_->setMaximumHeight(120);
    sexCombo_ = named(new QComboBox(panel), "CmbSex");
    // The combo index is cast to StandingsSex elsewhere, so these four items must keep the enum's
    // order.
    sexCombo_->addItems({QStringLiteral("总分"), QStringLiteral("男子总分"), QStringLiteral("女子总分"),
                      QStringLiteral("混合总分")});
    hintLabel_ = named(new QLabel(QStringLiteral("请选择组别，性别，再点击统计按钮   "), panel), "LblHint");
    auto* row = new QHBoxLayout(panel);
    row->addWidget(ageGroupList_, 1);
    row->addWidget(sexCombo_, 0, Qt::AlignTop);
    row->addWidget(hintLabel_, 0, Qt::AlignTop);
    row->addStretch();
    return panel;
}

QWidget* TFrmSchoolStort::buildButtons()
{
    auto* panel = named(new QWidget(this), "PanelButtons");
    statButton_ = named(new QPushButton(QStringLiteral("统计"), panel), "BtnStat");
    unitTotalButton_ = named(new QPushButton(QStringLiteral("单位总分"), panel), "BtnUnitTotal");
    printButton_ = named(new QPushButton(QStringLiteral("打印报表"), panel), "BtnPrint");
    exportButton_ = named(new QPushButton(QStringLiteral("导出报表"), panel), "BtnExport");
    filterButton_ = named(new QPushButton(QStringLiteral("过滤表列"), panel), "BtnFilter");
    medalsButton_ = named(new QPushButton(QStringLiteral("奖牌榜"), panel), "BtnMedals");
    medalsButton_->setToolTip(QStringLiteral("按所选组别和性别统计各单位的金、银、铜牌"));
    // The lambda reads the ticked groups and the sex each time the listing is asked for, not when
    // the menu is attached.
    attachListingMenu(medalsButton_, context_.prompter, [this] {
        return medalListing(context_.db, meetId(), tickedAgeGroups(),
                            static_cast<StandingsSex>(sexCombo_->currentIndex()));
    });
    exitButton_ = named(new QPushButton(QStringLiteral("退出"), panel), "BtnExit");
    // "单位总分" has no command.
    unitTotalButton_->setEnabled(false);
    auto* row = new QHBoxLayout(panel);
    for (QPushButton* b : {statButton_, unitTotalButton_, printButton_, exportButton_, filterButton_, medalsButton_})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(exitButton_);
    connect(statButton_, &QPushButton::clicked, this, &TFrmSchoolStort::BtnStatClick);
    connect(printButton_, &QPushButton::clicked, this, &TFrmSchoolStort::BtnPrintClick);
    connect(exportButton_, &QPushButton::clicked, this, &TFrmSchoolStort::BtnExportClick);
    connect(filterButton_, &QPushButton::clicked, this, &TFrmSchoolStort::BtnFilterClick);
    connect(exitButton_, &QPushButton::clicked, this, &TFrmSchoolStort::BtnExitClick);
    return panel;
}

void TFrmSchoolStort::buildGrid()
{
    standingsGrid_ = named(new QTableView(this), "DBGridEh1");
    // The column count is fixed from kColumns before any header is set.
    ranking_->setColumnCount(int(std::size(kColumns)));
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        ranking_->setHeaderData(c, Qt::Horizontal, QString::fromUtf16(kColumns[c].title));
        // The field name is stored beside the title under FieldNameRole.
        ranking_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kColumns[c].field),
                                FieldNameRole);
    }
    standingsGrid_->setModel(ranking_);
    standingsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    standingsGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    standingsGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    standingsGrid_->verticalHeader()->hide();
}

// --- Life cycle ---

void TFrmSchoolStort::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    // The layout is restored before any rows are filled.
    restoreGridLayout(standingsGrid_, kLayoutSection);
    fillAgeGroups();
    showRanking();
}

void TFrmSchoolStort::done(int result)
{
    // Paired with `showEvent`, so the layout is saved only for a window that was shown.
    if (opened_) {
        opened_ = false;
        saveGridLayout(standingsGrid_, kLayoutSection);
    }
    QDialog::done(result);
}

int TFrmSchoolStort::meetId() const
{
    return context_.session.CurrentGameID;
}

void TFrmSchoolStort::fillAgeGroups()
{
    ageGroupList_->clear();
    runShowingErrors(context_.prompter, [this] {
        // Only the first group is checked, because `count()` is 1 right after the first item is
        // added. With no groups, nothing is ticked.
        for (const QString& group : standingsAgeGroups(context_.db, meetId())) {
            auto* item = new QListWidgetItem(group, ageGroupList_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(ageGroupList_->count() == 1 ? Qt::Checked : Qt::Unchecked);
        }
    });
}

QStringList TFrmSchoolStort::tickedAgeGroups() const
{
    QStringList groups;
    // Groups are collected in list order.
    for (int i = 0; i < ageGroupList_->count(); ++i)
        if (ageGroupList_->item(i)->checkState() == Qt::Checked)
            groups << ageGroupList_->item(i)->text();
    return groups;
}

void TFrmSchoolStort::showRanking()
{
    // Rows are cleared first, so a failed read leaves an empty table with a count of 0.
    ranking_->removeRows(0, ranking_->rowCount());
    runShowingErrors(context_.prompter, [this] {
        for (const StandingLine& line : standingsRanking(context_.db, meetId()))
            ranking_->appendRow(rankingRow(line));
    });
    // Counted after filling; for example, 12 standings lines show "记录数：12".
    countLabel_->setText(QStringLiteral("记录数：") + QString::number(ranking_->rowCount()));
}

// --- Handlers ---

void TFrmSchoolStort::BtnStatClick()
{
    // `computeStandings` stores the standings. They are shown again only on success, and on error
    // the table keeps its old rows.
    if (runShowingErrors(context_.prompter, [this] {
            computeStandings(context_.db, meetId(), tickedAgeGroups(),
                             static_cast<StandingsSex>(sexCombo_->currentIndex()));
        }))
        showRanking();
}

void TFrmSchoolStort::BtnPrintClick()
{
    const SessionContext& s = context_.session;
    const QString subtitle
        = standingsSubtitle(tickedAgeGroups(), static_cast<StandingsSex>(sexCombo_->currentIndex()));
    report::Report document;
    if (runShowingErrors(context_.prompter, [&] {
            document = standingsReport(s.CurrentGameName, subtitle, standingsRanking(context_.db, meetId()),
                                       s.SiteTag, QDateTime::currentDateTime());
        }))
        previewReport(this, document, subtitle);
}

void TFrmSchoolStort::BtnExportClick()
{
    exportGrid(this, standingsGrid_);
}

void TFrmSchoolStort::BtnFilterClick()
{
    openColumnFilter(this, standingsGrid_);
}

void TFrmSchoolStort::BtnExitClick()
{
    // `reject` goes through `done`, which saves the layout.
    reject();
}
