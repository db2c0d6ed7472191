/*
 * Dialog for the full-text certificate layout. It keeps a copy of the print rows and the honorific
 * chosen in the main dialog, and loads the saved text settings using defaults drawn from the
 * current meet. On OK it previews certificates built from the rows, the current fields, the date
 * style and the date. The text, mark style and offset are saved on close, while the date and date
 * style start afresh each time.
 */
#include "ui/awards/UnitCertificate_II_STX.h"

#include "core/session/SessionContext.h"
#include "ui/awards/PrintAndExitRow.h"
#include "ui/awards/PrintOffsetBox.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The date styles in the order the drop-down offers them.
const CertificateDateStyle kDateStyles[] = {CertificateDateStyle::YearMonthDay, CertificateDateStyle::YearMonth,
                                            CertificateDateStyle::None};

} // namespace

TFrmCertificate_II_STX::TFrmCertificate_II_STX(WindowContext& context, std::vector<CertificateRow> rows,
                                               Honorific honorific, QWidget* parent)
    : QDialog(parent), context_(context), rows_(std::move(rows)), honorific_(honorific)
{
    setObjectName(QStringLiteral("FrmCertificate_II_STX"));
    setWindowTitle(QStringLiteral("证书打印"));
    FullTextSettings s;
    // If loading fails, the error is shown and s stays default-constructed, so the fields start
    // from FullTextSettings' own defaults.
    runShowingErrors(context_.prompter, [&] {
        s = loadFullTextSettings(fullTextDefaults(context_.db, context_.session.CurrentGameID));
    });
    openingEdit_ = named(new QLineEdit(s.opening, this), "Edit1");
    achievementEdit_ = named(new QLineEdit(s.achievement, this), "Edit4");
    closingEdit_ = named(new QLineEdit(s.closing, this), "Edit2");
    issuer1Edit_ = named(new QLineEdit(s.issuer1, this), "Edit5");
    issuer2Edit_ = named(new QLineEdit(s.issuer2, this), "Edit6");
    dateEdit_ = named(new QDateEdit(QDate::currentDate(), this), "DateTimePicker1");
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateStyleCombo_ = named(new QComboBox(this), "CmbDateStyle");
    dateStyleCombo_->addItems({QStringLiteral("年月日"), QStringLiteral("年月"), QStringLiteral("(无日期)")});
    // Index 2 is the no-date style in kDateStyles' order; certificates() maps the combo index
    // through that array.
    dateStyleCombo_->setCurrentIndex(2);

    auto* markBox = named(new QGroupBox(QStringLiteral("成绩表示方式"), this), "RadioGroup1");
    asStoredRadio_ = named(new QRadioButton(QStringLiteral("3:18.65"), markBox), "RadioButton1");
    wordedRadio_ = named(new QRadioButton(QStringLiteral("3分18秒65"), markBox), "RadioButton2");
    (s.markAsStored ? asStoredRadio_ : wordedRadio_)->setChecked(true);
    // The radio checked above comes from the saved mark style; settings() reads it back from
    // asStoredRadio_ alone.
    auto* markLayout = new QHBoxLayout(markBox);
    markLayout->addWidget(asStoredRadio_);
    markLayout->addWidget(wordedRadio_);

    // Offset with nudge buttons, loaded from the saved settings.
    offsetBox_ = new PrintOffsetBox(QStringLiteral("X"), QStringLiteral("Y"), PrintOffsetBox::Buttons::Move, this);
    offsetBox_->setOffset(s.offset);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("称呼后的文字："), openingEdit_);
    form->addRow(QStringLiteral("成绩前的文字："), achievementEdit_);
    form->addRow(QStringLiteral("结束语："), closingEdit_);
    form->addRow(QStringLiteral("落款一："), issuer1Edit_);
    form->addRow(QStringLiteral("落款二："), issuer2Edit_);
    auto* date = new QHBoxLayout;
    date->addWidget(dateEdit_);
    date->addWidget(dateStyleCombo_);
    form->addRow(QStringLiteral("日期："), date);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(markBox);
    layout->addWidget(offsetBox_);
    layout->addLayout(printAndExitRow(this, "BtnOK", QStringLiteral("确定"), [this] { BtnOKClick(); }));
}

FullTextSettings TFrmCertificate_II_STX::settings() const
{
    // The date and date style are not stored here; certificates() passes them separately.
    FullTextSettings s;
    s.markAsStored = asStoredRadio_->isChecked();
    s.opening = openingEdit_->text();
    s.closing = closingEdit_->text();
    s.achievement = achievementEdit_->text();
    s.issuer1 = issuer1Edit_->text();
    s.issuer2 = issuer2Edit_->text();
    s.offset = offsetBox_->offset();
    return s;
}

report::Report TFrmCertificate_II_STX::certificates() const
{
    // The date style comes from the combo index through kDateStyles; for example, index 1 gives
    // YearMonth.
    return fullTextCertificates(rows_, settings(), honorific_, kDateStyles[dateStyleCombo_->currentIndex()],
                                dateEdit_->date());
}

void TFrmCertificate_II_STX::BtnOKClick()
{
    previewReport(this, certificates(), QStringLiteral("证书"));
}

void TFrmCertificate_II_STX::done(int result)
{
    // Settings are saved on every close path; an error is reported, and the dialog closes anyway.
    runShowingErrors(context_.prompter, [&] { saveFullTextSettings(settings()); });
    QDialog::done(result);
}
