#pragma once

#include "core/awards/CertificateList.h"
#include "core/awards/CertificateSettings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace velmora {
class PrintOffsetBox;
struct WindowContext;
} // namespace velmora

// The fill-in layout ("证书打印"): the competition's name and venue, the
// printing date, the print offset and the unit mark; previews one
// pre-printed certificate per print-list row. Its settings are read when it
// opens and kept in "SPrinter.ini" when it closes.
class TFrmCertificate_II : public QDialog {
    Q_OBJECT
public:
    TFrmCertificate_II(velmora::WindowContext& context, std::vector<velmora::CertificateRow> rows,
                       QWidget* parent = nullptr);

public slots:
    void BtnOKClick();

protected:
    void done(int result) override;

private:
    velmora::FillInSettings settings() const;

    velmora::WindowContext& context_;
    std::vector<velmora::CertificateRow> rows_;
    QLineEdit* competitionEdit_;
    QLineEdit* venueEdit_;
    QDateEdit* dateEdit_;
    velmora::PrintOffsetBox* offsetBox_;
    QCheckBox* unitMarkCheck_;
};
