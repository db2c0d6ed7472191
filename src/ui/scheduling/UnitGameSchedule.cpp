/*
 * Shows the current meet's team list as plain text that can be copied. The header shows the meet.
 * Each click of 生成 replaces the whole text with the lines from teamList, joined by newlines. 返回
 * closes the dialog as rejected.
 */
#include "ui/scheduling/UnitGameSchedule.h"

#include "core/scheduling/TeamList.h"
#include "core/session/SessionContext.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/CurrentMeetField.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace velmora;

TFrmGameSchedule::TFrmGameSchedule(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmGameSchedule"));
    setWindowTitle(QStringLiteral("代表队名单"));

    listText_ = named(new QTextEdit(this), "RichEdit1");
    listText_->setReadOnly(true);
    listText_->setAcceptRichText(false);
    // The font is requested by name. If it is missing, Qt substitutes another.
    listText_->setFont(QFont(QStringLiteral("宋体")));
    // Names stay on their lines; long ones scroll sideways.
    listText_->setLineWrapMode(QTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(listText_, 1);
    layout->addWidget(buildButtons());
    resize(720, 560);
}

QWidget* TFrmGameSchedule::buildHeader()
{
    auto* header = named(new QWidget(this), "Panel1");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    addCurrentMeetField(row, header, context_.session.CurrentGameName);
    return header;
}

QWidget* TFrmGameSchedule::buildButtons()
{
    auto* panel = named(new QWidget(this), "PanelButtons");
    generateButton_ = named(new QPushButton(QStringLiteral("生成"), panel), "BtnGenerate");
    returnButton_ = named(new QPushButton(QStringLiteral("返回"), panel), "BtnReturn");
    auto* row = new QHBoxLayout(panel);
    row->addStretch();
    row->addWidget(generateButton_);
    row->addWidget(returnButton_);
    connect(generateButton_, &QPushButton::clicked, this, &TFrmGameSchedule::BtnGenerateClick);
    connect(returnButton_, &QPushButton::clicked, this, &TFrmGameSchedule::BtnReturnClick);
    // Without autoDefault, pressing Enter in the dialog does not click either button. This avoids
    // regenerating the list or closing the dialog by accident.
    for (QPushButton* b : {generateButton_, returnButton_})
        b->setAutoDefault(false);
    return panel;
}

void TFrmGameSchedule::BtnGenerateClick()
{
    // If teamList fails, setPlainText is not reached, and the earlier text stays in place.
    runShowingErrors(context_.prompter, [this] {
        listText_->setPlainText(teamList(context_.db, context_.session.CurrentGameID).join(u'\n'));
    });
}

void TFrmGameSchedule::BtnReturnClick()
{
    reject();
}
