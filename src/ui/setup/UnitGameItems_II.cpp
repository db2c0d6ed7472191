/*
 * A dialog that copies events of an earlier meet into the current one. The combo holds the other
 * meets, each carrying its game id as item data. Choosing a meet re-reads that meet's events into
 * a selection grid with a tick column and resets the select-all check. OK passes the GameItemsID
 * keys of ticked rows and the chosen date to copyEventsFromMeet, reports success and accepts.
 * Every failure is shown as a warning, and the dialog stays open.
 */
#include "ui/setup/UnitGameItems_II.h"

#include "core/Error.h"
#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "core/setup/MeetEventsCreate.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace velmora;

TFrmGameItems_II::TFrmGameItems_II(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), set_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmGameItems_II"));
    setWindowTitle(QStringLiteral("往届运动会项目设置情况"));

    auto* note = named(new QLabel(QStringLiteral("说明：本操作实现的是【本届的项目设置跟上届一样或类似】"),
                                  this),
                       "LblNote");

    auto* step1 = named(new QGroupBox(QStringLiteral("1、选择过往的一个运动会"), this), "GroupBox1");
    meetCombo_ = named(new QComboBox(step1), "CmbGame");
    auto* row1 = new QHBoxLayout(step1);
    row1->addWidget(new QLabel(QStringLiteral("运动会选择："), step1));
    row1->addWidget(meetCombo_, 1);

    auto* step2 = named(new QGroupBox(QStringLiteral("2、选择过往运动会的项目"), this), "GroupBox2");
    // -1 stands in for the meet until CmbGameChange gives the chosen one.
    set_->setBaseSql(sourceEventsSql(), {-1});
    eventsGrid_ = named(new SelectionGrid(step2), "DBGridEh1");
    eventsGrid_->setRecordSet(set_,
                            {{QStringLiteral("OrderIndex"), QStringLiteral("显示次序")},
                             {QStringLiteral("Kind"), QStringLiteral("类别")},
                             {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                             {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                             {QStringLiteral("Sex"), QStringLiteral("性别")},
                             {QStringLiteral("IsTeam"), QStringLiteral("团体")},
                             {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")},
                             {QStringLiteral("IsPayItem"), QStringLiteral("派分")},
                             {QStringLiteral("IsPlayOver"), QStringLiteral("赛完")},
                             {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
                             {QStringLiteral("RunWay"), QStringLiteral("赛道数目")},
                             {QStringLiteral("Config"), QStringLiteral("派分名额")},
                             {QStringLiteral("RunDate"), QStringLiteral("比赛时间")}},
                            QStringLiteral("选中"));
    eventsGrid_->setItemDelegate(new KeyedGridDelegate(eventsGrid_, nullptr, {}));
    selectAllCheck_ = named(new QCheckBox(step2), "ChkAll");
    // The check ticks or clears every row of the grid at once.
    bindSelectAll(selectAllCheck_, eventsGrid_);
    auto* column2 = new QVBoxLayout(step2);
    column2->addWidget(eventsGrid_, 1);
    column2->addWidget(selectAllCheck_);

    auto* step3 = named(new QGroupBox(QStringLiteral("3、把选中的这些项目都【纳入】到本届运动会中来"), this),
                        "GroupBox3");
    // The new run date starts at today.
    newRunDateEdit_ = named(new QDateEdit(QDate::currentDate(), step3), "DateNewRunDate");
    newRunDateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    newRunDateEdit_->setCalendarPopup(true);
    okButton_ = named(new QPushButton(QStringLiteral("确定纳入选中的项目"), step3), "BtnOK");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), step3), "BtnCancel");
    for (QPushButton* b : {okButton_, cancelButton_})
        b->setAutoDefault(false);
    auto* row3 = new QHBoxLayout(step3);
    row3->addWidget(new QLabel(QStringLiteral("设定新的项目比赛日期："), step3));
    row3->addWidget(newRunDateEdit_);
    row3->addStretch();
    row3->addWidget(okButton_);
    row3->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(step1);
    layout->addWidget(step2, 1);
    layout->addWidget(step3);
    resize(860, 580);

    connect(meetCombo_, &QComboBox::currentIndexChanged, this, &TFrmGameItems_II::CmbGameChange);
    connect(okButton_, &QPushButton::clicked, this, &TFrmGameItems_II::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    runShowingErrors(context.prompter, [&] {
        // Signals are blocked while the combo fills, so CmbGameChange does not run once per item;
        // it runs once below instead.
        const QSignalBlocker quiet(meetCombo_);
        for (const MeetChoice& m : otherMeets(context.db, context.session))
            meetCombo_->addItem(m.name, m.gameId);
    }, ErrorDisplay::Warning);
    // The first meet is chosen when there is any; otherwise the index is -1.
    meetCombo_->setCurrentIndex(meetCombo_->count() > 0 ? 0 : -1);
    // An explicit call is needed because the index changed while signals were blocked; with no
    // meets it lists the events for -1.
    CmbGameChange();
}

// The chosen meet's events, every tick cleared.
void TFrmGameItems_II::CmbGameChange()
{
    // No selection gives -1, the same placeholder the constructor used.
    const int gameId = meetCombo_->currentIndex() >= 0 ? meetCombo_->currentData().toInt() : -1;
    set_->setBaseSql(sourceEventsSql(), {gameId});
    runShowingErrors(context_.prompter, [&] {
        set_->open();
    }, ErrorDisplay::Warning);
    // The check is reset to match the freshly loaded rows.
    resetSelectAll(selectAllCheck_);
}

void TFrmGameItems_II::BtnOKClick()
{
    // With no events listed, OK does nothing and shows no message.
    if (set_->isEmpty())
        return;
    // Only ticked rows are passed on, by their GameItemsID.
    const QList<int> chosen = eventsGrid_->tickedKeys(QStringLiteral("GameItemsID"));
    const bool done = runShowingErrors(context_.prompter, [&] {
        copyEventsFromMeet(context_.db, context_.session, chosen, newRunDateEdit_->date());
    }, ErrorDisplay::Warning);
    // After a failure the dialog stays open with its ticks kept, so the copy can be retried.
    if (!done)
        return;
    context_.prompter.information(QStringLiteral("成功加入项目！"), QStringLiteral("提示"));
    accept();
}
