/*
 * A dialog that sends one event's start list or results to the display board and then opens the
 * confirmation window. The radio buttons choose one heat, all heats or the top N places, and the
 * list kind. request() turns these choices into a PublicationRequest. The heat list is read once,
 * on the first show. Publish calls publishToDisplay with the operator's name and, on success,
 * opens the confirmation window and accepts. The confirm button only opens the confirmation
 * window.
 */
#include "ui/display/UnitLCD.h"

#include "core/display/Publication.h"
#include "core/scheduling/NextRoundList.h"
#include "core/session/SessionContext.h"
#include "ui/display/UnitLCDConfig.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The heat combo's first item. request() tells all heats from one named heat by comparing against
// this text.
const QString kAllHeats = QStringLiteral("(所有)");

} // namespace

TFrmLCD::TFrmLCD(WindowContext& context, int gameItemsId, const QString& eventTitle, QWidget* parent)
    : QDialog(parent), context_(context), eventId_(gameItemsId)
{
    setObjectName(QStringLiteral("FrmLCD"));
    setWindowTitle(QStringLiteral("数据送电子显示屏显示"));
    // Modal to the results window and those under it only, so that the
    // confirmation window stays usable beside it.
    setWindowModality(Qt::WindowModal);
    titleEdit_ = named(new QLineEdit(eventTitle, this), "EditPlayItem");

    heatRadio_ = named(new QRadioButton(QStringLiteral("第"), this), "RadioButton2");
    heatCombo_ = named(new QComboBox(this), "CBGroup");
    heatCombo_->addItem(kAllHeats);
    heatCombo_->setMinimumContentsLength(6);
    topRadio_ = named(new QRadioButton(QStringLiteral("前"), this), "RadioButton1");
    topSpin_ = named(new QSpinBox(this), "EditConfig");
    // The top-places count ranges from 1 to 999 and starts at 8.
    topSpin_->setRange(1, 999);
    topSpin_->setValue(8);
    // Heat scope and start list are the defaults. Each QButtonGroup is exclusive by default, so
    // each pair is one choice of its own.
    heatRadio_->setChecked(true);
    auto* scope = new QButtonGroup(this);
    scope->addButton(heatRadio_);
    scope->addButton(topRadio_);

    startRadio_ = named(new QRadioButton(QStringLiteral("名单"), this), "RadioButton4");
    resultRadio_ = named(new QRadioButton(QStringLiteral("成绩"), this), "RadioButton3");
    startRadio_->setChecked(true);
    auto* list = new QButtonGroup(this);
    list->addButton(startRadio_);
    list->addButton(resultRadio_);

    publishButton_ = named(new QPushButton(QStringLiteral("送显示"), this), "BitBtn1");
    confirmButton_ = named(new QPushButton(QStringLiteral("确认显示"), this), "BitBtn3");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BitBtn2");
    // Enter publishes.
    publishButton_->setDefault(true);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(named(new QLabel(QStringLiteral("项目名称："), this), "Label1"));
    titleRow->addWidget(titleEdit_, 1);

    auto* scopeBox = named(new QGroupBox(this), "GroupBox1");
    auto* scopeGrid = new QGridLayout(scopeBox);
    scopeGrid->addWidget(heatRadio_, 0, 0);
    scopeGrid->addWidget(heatCombo_, 0, 1);
    scopeGrid->addWidget(named(new QLabel(QStringLiteral("组"), this), "Label2"), 0, 2);
    scopeGrid->addWidget(topRadio_, 1, 0);
    scopeGrid->addWidget(topSpin_, 1, 1);
    scopeGrid->addWidget(named(new QLabel(QStringLiteral("名"), this), "Label3"), 1, 2);
    scopeGrid->setColumnStretch(3, 1);

    auto* listBox = named(new QGroupBox(this), "GroupBox2");
    auto* listRow = new QHBoxLayout(listBox);
    listRow->addWidget(startRadio_);
    listRow->addWidget(resultRadio_);
    listRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {publishButton_, confirmButton_, cancelButton_})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(scopeBox);
    layout->addWidget(listBox);
    layout->addLayout(buttons);

    connect(publishButton_, &QPushButton::clicked, this, &TFrmLCD::BitBtn1Click);
    connect(confirmButton_, &QPushButton::clicked, this, &TFrmLCD::BitBtn3Click);
    connect(cancelButton_, &QPushButton::clicked, this, &TFrmLCD::BitBtn2Click);
}

void TFrmLCD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    // Heats are appended after "(所有)", which keeps index 0.
    runShowingErrors(context_.prompter, [this] {
        for (const QString& heat : eventHeats(context_.db, eventId_))
            if (!heat.trimmed().isEmpty()) // an entrant without a heat makes no heat of its own
                heatCombo_->addItem(heat);
    });
}

PublicationRequest TFrmLCD::request() const
{
    PublicationRequest r;
    r.eventId = eventId_;
    r.eventTitle = titleEdit_->text();
    // The top-places radio takes priority; otherwise the heat text decides. For example, "(所有)"
    // gives AllHeats, while "2" gives OneHeat with heat "2". topPlaces is set only for TopPlaces
    // and heat only for OneHeat.
    if (topRadio_->isChecked()) {
        r.scope = DisplayScope::TopPlaces;
        r.topPlaces = topSpin_->value();
    } else if (heatCombo_->currentText() == kAllHeats) {
        r.scope = DisplayScope::AllHeats;
    } else {
        r.scope = DisplayScope::OneHeat;
        r.heat = heatCombo_->currentText();
    }
    // Anything but the results radio counts as the start list.
    r.list = resultRadio_->isChecked() ? DisplayList::Results : DisplayList::StartList;
    return r;
}

void TFrmLCD::showConfirmation()
{
    // open finds or creates the run's single confirmation window, tied to this dialog's outermost
    // window.
    TFrmLCDConfig::open(context_, this);
}

void TFrmLCD::BitBtn1Click()
{
    // The request is read from the controls before publishing, so the call works on one fixed
    // snapshot.
    const PublicationRequest r = request();
    // On failure the prompter shows the error and the dialog stays open for another try. On
    // success the confirmation window comes up first, then this dialog closes as Accepted.
    if (!runShowingErrors(context_.prompter,
                          [&] { publishToDisplay(context_.db, r, context_.session.OperatorName); }))
        return;
    showConfirmation();
    accept();
}

void TFrmLCD::BitBtn3Click()
{
    // Opens the confirmation window without publishing, to change what the board shows.
    showConfirmation();
}

void TFrmLCD::BitBtn2Click()
{
    reject();
}
