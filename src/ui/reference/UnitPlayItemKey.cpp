/*
 * A modal dialog that asks for one scoring standard from the names supplied by
 * scoringStandardNames and reports the chosen combo index. chooseStandard builds the dialog on the
 * stack, runs it with exec, and reads selectedIndex only when the user accepted. showEvent puts
 * the combo back on its first entry every time the window appears, so each use starts from index 0
 * whatever was picked before.
 */
#include "ui/reference/UnitPlayItemKey.h"

#include "core/reference/ScoringStandards.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPlayItemKey::TFrmPlayItemKey(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPlayItemKey"));
    setWindowTitle(QStringLiteral("全能评分标准"));

    auto* label = new QLabel(QStringLiteral("评分标准："), this);
    label->setObjectName(QStringLiteral("Label1"));
    playItemKeyCombo_ = new QComboBox(this);
    playItemKeyCombo_->setObjectName(QStringLiteral("CmbPlayItemKey"));
    // The combo's indices follow the order of scoringStandardNames, so the returned index is a
    // position in that list.
    playItemKeyCombo_->addItems(velmora::scoringStandardNames());
    label->setBuddy(playItemKeyCombo_);
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("BtnOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(playItemKeyCombo_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPlayItemKey::showEvent(QShowEvent* event)
{
    playItemKeyCombo_->setCurrentIndex(0);
    QDialog::showEvent(event);
}

int TFrmPlayItemKey::selectedIndex() const
{
    return playItemKeyCombo_->currentIndex();
}

std::optional<int> TFrmPlayItemKey::chooseStandard(QWidget* parent)
{
    TFrmPlayItemKey window(parent);
    // Any close other than OK, including the title bar's close button, yields no value.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // The index is read while the dialog still exists; it is destroyed when this function returns.
    return window.selectedIndex();
}
