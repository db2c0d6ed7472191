#pragma once

#include "core/awards/CertificateLayouts.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace velmora {
class PrintOffsetBox;
struct WindowContext;
} // namespace velmora

// The full-text layout ("证书打印"): the wordings around the name and the
// mark, the closing sentence, the two issuers, the date and its style, the
// mark as stored or with unit words, and the print offset; previews one A4
// certificate per print-list row. Its settings are read when it opens and
// kept in "SPrinter.ini" when it closes.
class TFrmCertificate_II_STX : public QDialog {
    Q_OBJECT
public:
    TFrmCertificate_II_STX(velmora::WindowContext& context, std::vector<velmora::CertificateRow> rows,
                           velmora::Honorific honorific, QWidget* parent = nullptr);

    // The report the preview shows.
    velmora::report::Report certificates() const;

public slots:
    void BtnOKClick();

protected:
    void done(int result) override;

private:
    velmora::FullTextSettings settings() const;

    velmora::WindowContext& context_;
    std::vector<velmora::CertificateRow> rows_;
    velmora::Honorific honorific_;
    QLineEdit* openingEdit_;
    QLineEdit* achievementEdit_;
    QLineEdit* closingEdit_;
    QLineEdit* issuer1Edit_;
    QLineEdit* issuer2Edit_;
    QDateEdit* dateEdit_;
    QComboBox* dateStyleCombo_;
    QRadioButton* asStoredRadio_;
    QRadioButton* wordedRadio_;
    velmora::PrintOffsetBox* offsetBox_;
};
