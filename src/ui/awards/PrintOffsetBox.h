#pragma once

#include "core/awards/CertificateSettings.h"

#include <QGroupBox>

class QLineEdit;

namespace velmora {

// The print offset of a certificate window: X and Y fields taking whole
// numbers (a "-" in front moves left or up; empty counts as 0) and, when
// asked for, the buttons moving the whole print one unit.
class PrintOffsetBox : public QGroupBox {
    Q_OBJECT
public:
    enum class Buttons { None, Move };
    PrintOffsetBox(const QString& xLabel, const QString& yLabel, Buttons buttons, QWidget* parent);

    PrintOffset offset() const;
    void setOffset(const PrintOffset& offset);

private:
    void move(int dx, int dy);

    QLineEdit* xEdit_;
    QLineEdit* yEdit_;
};

} // namespace velmora
