/*
 * Group box holding an X/Y print offset in two text fields and, with Buttons::Move, four nudge
 * buttons. offset() parses the fields and setOffset() writes them back. Each nudge reads the
 * current offset, adds its step and writes the sum, so typed values and nudges share the same two
 * fields.
 */
#include "ui/awards/PrintOffsetBox.h"

#include "ui/shared/Named.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace velmora {

PrintOffsetBox::PrintOffsetBox(const QString& xLabel, const QString& yLabel, Buttons buttons, QWidget* parent)
    : QGroupBox(QStringLiteral("打印位移微调"), parent)
{
    setObjectName(QStringLiteral("GroupBox1"));
    // One validator serves both fields: an optional minus and up to four digits, so values stay
    // within -9999..9999, and an empty field or a lone "-" is accepted while typing.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), this);
    xEdit_ = named(new QLineEdit(QStringLiteral("0"), this), "EditX");
    yEdit_ = named(new QLineEdit(QStringLiteral("0"), this), "EditY");
    for (QLineEdit* e : {xEdit_, yEdit_}) {
        e->setValidator(validator);
        e->setMaximumWidth(80);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(xLabel, this), 0, 0);
    layout->addWidget(xEdit_, 0, 1);
    layout->addWidget(new QLabel(yLabel, this), 1, 0);
    layout->addWidget(yEdit_, 1, 1);
    if (buttons == Buttons::None)
        return;
    struct Move {
        const char* name;
        QString caption;
        int dx, dy;
    };
    const Move moves[] = {{"BtnLeft", QStringLiteral("整体左移"), -1, 0},
                          {"BtnRight", QStringLiteral("整体右移"), 1, 0},
                          {"BtnUp", QStringLiteral("整体上移"), 0, -1},
                          {"BtnDown", QStringLiteral("整体下移"), 0, 1}};
    int i = 0;
    for (const Move& m : moves) {
        auto* button = named(new QPushButton(m.caption, this), m.name);
        // Not auto-default, so pressing Enter in an X or Y field does not fire a nudge.
        button->setAutoDefault(false);
        // i/2 picks the row and 2+i%2 the column right of the edits; for example, i=3 (down) lands
        // at row 1, column 3.
        layout->addWidget(button, i / 2, 2 + i % 2);
        connect(button, &QPushButton::clicked, this, [this, m] { move(m.dx, m.dy); });
        ++i;
    }
}

PrintOffset PrintOffsetBox::offset() const
{
    // toInt() gives 0 for empty or "-" text.
    return {xEdit_->text().toInt(), yEdit_->text().toInt()};
}

void PrintOffsetBox::setOffset(const PrintOffset& offset)
{
    xEdit_->setText(QString::number(offset.x));
    yEdit_->setText(QString::number(offset.y));
}

void PrintOffsetBox::move(int dx, int dy)
{
    const PrintOffset now = offset();
    setOffset({now.x + dx, now.y + dy});
}

} // namespace velmora
