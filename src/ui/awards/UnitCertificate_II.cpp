#include "ui/awards/UnitCertificate_II.h"

#include "core/awards/CertificateLayouts.h"
#include "core/session/SessionContext.h"
#include "ui/awards/PrintOffsetBox.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmCertificate_II::TFrmCertificate_II(WindowContext& context, std::vector<CertificateRow> rows, QWidget* parent)
    : QDialog(parent), context_(context), rows_(std::move(rows))
{
    setObjectName(QStringLiteral("FrmCertificate_II"));
    setWindowTitle(QStringLiteral("证书打印"));
    const FillInSettings settings = loadFillInSettings();
    const QString competition
        = settings.competition.isEmpty() ? context.session.CurrentGameName : settings.competition;
    competitionEdit_ = named(new QLineEdit(competition, this),
                             "EditGN");
    venueEdit_ = named(new QLineEdit(settings.venue, this), "EditGP");
    dateEdit_ = named(new QDateEdit(QDate::currentDate(), this), "DateTimePicker1");
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    offsetBox_ = new PrintOffsetBox(QStringLiteral("X"), QStringLiteral("Y"), PrintOffsetBox::Buttons::Move, this);
    offsetBox_->setOffset(settings.offset);
    unitMarkCheck_ = named(new QCheckBox(QStringLiteral("证书右下角打印单位名称以便辨识"), this), "CheckBox1");
    unitMarkCheck_->setChecked(true);
    auto* ok = named(new QPushButton(QStringLiteral("确定"), this), "BtnOK");
    auto* exit = named(new QPushButton(QStringLiteral("退出"), this), "BtnExit");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("竞赛名称："), competitionEdit_);
    form->addRow(QStringLiteral("竞赛地点："), venueEdit_);
    form->addRow(QStringLiteral("打印日期："), dateEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(offsetBox_);
    layout->addWidget(unitMarkCheck_);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFrmCertificate_II::BtnOKClick);
    connect(exit, &QPushButton::clicked, this, &TFrmCertificate_II::BtnExitClick);
}

void TFrmCertificate_II::BtnOKClick()
{
    const FillInSettings settings{offsetBox_->offset(), competitionEdit_->text(), venueEdit_->text()};
    previewReport(this, fillInCertificates(rows_, settings, dateEdit_->date(), unitMarkCheck_->isChecked()),
                  QStringLiteral("证书"));
}

void TFrmCertificate_II::BtnExitClick()
{
    close();
}

void TFrmCertificate_II::done(int result)
{
    runShowingErrors(context_.prompter, [&] {
        saveFillInSettings({offsetBox_->offset(), competitionEdit_->text(), venueEdit_->text()});
    });
    QDialog::done(result);
}
