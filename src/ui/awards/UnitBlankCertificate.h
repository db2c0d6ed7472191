#pragma once

#include "core/awards/CertificateSettings.h"

#include <QDialog>
#include <QList>

class QDateEdit;
class QLineEdit;

namespace velmora {
class PrintOffsetBox;
struct WindowContext;
} // namespace velmora

// "空白证书打印": six free lines and a date on one certificate, moved by the
// offset. The lines and the offset are kept in "SPrinter.ini".
class TFrmBlankCertificate : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBlankCertificate(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnPrintClick();

protected:
    void done(int result) override;

private:
    velmora::BlankCertificateSettings settings() const;

    velmora::WindowContext& context_;
    QList<QLineEdit*> lineEdits_;
    QDateEdit* dateEdit_;
    velmora::PrintOffsetBox* offsetBox_;
};
