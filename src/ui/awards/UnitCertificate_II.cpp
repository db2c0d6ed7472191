/*
 * Dialog for the fill-in certificate layout. It owns a copy of the print rows and fills its fields
 * from the saved fill-in settings. On OK it previews the certificates built from those rows and
 * the current fields. The fields are saved whenever it closes.
 */
#include "ui/awards/UnitCertificate_II.h"

#include "core/awards/CertificateLayouts.h"
#include "core/session/SessionContext.h"
#include "ui/awards/PrintAndExitRow.h"
#include "ui/awards/PrintOffsetBox.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace velmora;

TFrmCertificate_II::TFrmCertificate_II(WindowContext& context, std::vector<CertificateRow> rows, QWidget* parent)
    : QDialog(parent), context_(context), rows_(std::move(rows))
{
    setObjectName(QStringLiteral("FrmCertificate_II"));
    setWindowTitle(QStringLiteral("证书打印"));
    const FillInSettings saved = loadFillInSettings();
    // An empty saved competition name falls back to the current meet's name, as on first use; once
    // a non-empty name is saved, that name is used instead.
    const QString competition = saved.competition.isEmpty() ? context.session.CurrentGameName : saved.competition;
    competitionEdit_ = named(new QLineEdit(competition, this), "EditGN");
    venueEdit_ = named(new QLineEdit(saved.venue, this), "EditGP");
    dateEdit_ = named(new QDateEdit(QDate::currentDate(), this), "DateTimePicker1");
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    offsetBox_ = new PrintOffsetBox(QStringLiteral("X"), QStringLiteral("Y"), PrintOffsetBox::Buttons::Move, this);
    offsetBox_->setOffset(saved.offset);
    // The unit mark and the date are passed per preview and not saved, so the mark starts checked
    // and the date at today each time.
    unitMarkCheck_ = named(new QCheckBox(QStringLiteral("证书右下角打印单位名称以便辨识"), this), "CheckBox1");
    unitMarkCheck_->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("竞赛名称："), competitionEdit_);
    form->addRow(QStringLiteral("竞赛地点："), venueEdit_);
    form->addRow(QStringLiteral("打印日期："), dateEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(offsetBox_);
    layout->addWidget(unitMarkCheck_);
    layout->addLayout(printAndExitRow(this, "BtnOK", QStringLiteral("确定"), [this] { BtnOKClick(); }));
}

FillInSettings TFrmCertificate_II::settings() const
{
    // The brace order must follow FillInSettings' member order: offset, competition, venue.
    return {offsetBox_->offset(), competitionEdit_->text(), venueEdit_->text()};
}

void TFrmCertificate_II::BtnOKClick()
{
    previewReport(this, fillInCertificates(rows_, settings(), dateEdit_->date(), unitMarkCheck_->isChecked()),
                  QStringLiteral("证书"));
}

void TFrmCertificate_II::done(int result)
{
    // Save errors are shown, but the dialog still closes.
    runShowingErrors(context_.prompter, [&] { saveFillInSettings(settings()); });
    QDialog::done(result);
}
