/*
 * Dialog for printing a blank certificate. It loads the saved lines and offset, shows one edit per
 * saved line, a date and an offset box without nudge buttons, and previews the layout built from
 * the current fields when print is pressed. The fields are saved back whenever the dialog closes.
 */
#include "ui/awards/UnitBlankCertificate.h"

#include "core/awards/CertificateLayouts.h"
#include "ui/awards/PrintAndExitRow.h"
#include "ui/awards/PrintOffsetBox.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace velmora;

TFrmBlankCertificate::TFrmBlankCertificate(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmBlankCertificate"));
    setWindowTitle(QStringLiteral("空白证书打印"));
    const BlankCertificateSettings s = loadBlankCertificateSettings();
    auto* form = new QFormLayout;
    // The number of edit rows follows the loaded line count, and settings() writes back by the
    // same index.
    for (int i = 0; i < s.lines.size(); ++i) {
        auto* edit = named(new QLineEdit(s.lines[i], this), QStringLiteral("Edit%1").arg(i + 1));
        edit->setMinimumWidth(360);
        lineEdits_ << edit;
        form->addRow(QStringLiteral("第%1行：").arg(i + 1), edit);
    }
    dateEdit_ = named(new QDateEdit(QDate::currentDate(), this), "DateTimePicker1");
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(QStringLiteral("日期："), dateEdit_);
    offsetBox_ = new PrintOffsetBox(QStringLiteral("左右移："), QStringLiteral("上下移："),
                                    PrintOffsetBox::Buttons::None, this);
    offsetBox_->setOffset(s.offset);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(offsetBox_);
    layout->addLayout(printAndExitRow(this, "BtnPrint", QStringLiteral("打印"), [this] { BtnPrintClick(); }));
}

BlankCertificateSettings TFrmBlankCertificate::settings() const
{
    BlankCertificateSettings s;
    for (int i = 0; i < lineEdits_.size(); ++i)
        s.lines[i] = lineEdits_[i]->text();
    s.offset = offsetBox_->offset();
    return s;
}

void TFrmBlankCertificate::BtnPrintClick()
{
    // The date is passed separately and is not part of the saved settings, so it starts at today
    // each time.
    previewReport(this, blankCertificate(settings(), dateEdit_->date()), QStringLiteral("空白证书"));
}

void TFrmBlankCertificate::done(int result)
{
    // QDialog routes every close through done(), including the exit button's close(), so the
    // settings are saved on any exit. A save error is shown, and the dialog still closes.
    runShowingErrors(context_.prompter, [&] { saveBlankCertificateSettings(settings()); });
    QDialog::done(result);
}
