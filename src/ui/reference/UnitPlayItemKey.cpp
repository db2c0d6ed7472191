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
    CmbPlayItemKey = new QComboBox(this);
    CmbPlayItemKey->setObjectName(QStringLiteral("CmbPlayItemKey"));
    CmbPlayItemKey->addItems(velmora::scoringStandardNames());
    label->setBuddy(CmbPlayItemKey);
    BtnOK = new QPushButton(QStringLiteral("确定"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(CmbPlayItemKey, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPlayItemKey::showEvent(QShowEvent* event)
{
    CmbPlayItemKey->setCurrentIndex(0);
    QDialog::showEvent(event);
}

int TFrmPlayItemKey::selectedIndex() const
{
    return CmbPlayItemKey->currentIndex();
}

std::optional<int> TFrmPlayItemKey::chooseStandard(QWidget* parent)
{
    TFrmPlayItemKey window(parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.selectedIndex();
}
