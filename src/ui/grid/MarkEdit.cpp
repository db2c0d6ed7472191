#include "ui/grid/MarkEdit.h"

#include "core/Error.h"

#include <QKeyEvent>

namespace velmora {

namespace {

bool changesTextAround(QKeyEvent* event)
{
    for (QKeySequence::StandardKey key :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (event->matches(key))
            return true;
    return false;
}

} // namespace

MarkEdit::MarkEdit(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!rendering_)
            adoptText();
    });
}

void MarkEdit::setMarkMask(const QString& maskText)
{
    // No length limit: a mark stored under an earlier, wider mask is shown
    // whole, never cut.
    try {
        mask_ = Mask::parse(maskText);
    } catch (const Error&) {
        mask_.reset();
    }
    adoptText();
}

// A stored mark becomes the digits to go on typing from; text that does not
// fit the mask keeps only as many of its digits as the mask holds.
void MarkEdit::adoptText()
{
    typed_ = false;
    digits_.clear();
    if (!mask_)
        return;
    try {
        digits_ = mask_->digitsOf(text());
    } catch (const Error&) {
        for (QChar c : text())
            if (c.isDigit() && digits_.size() < mask_->digitPositions())
                digits_ += c;
    }
}

QString MarkEdit::storedMark() const
{
    if (!mask_ || !typed_)
        return text();
    return mask_->store(digits_);
}

void MarkEdit::keyPressEvent(QKeyEvent* event)
{
    if (!mask_ || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9') {
        // The first digit typed replaces the mark shown.
        if (!typed_)
            digits_.clear();
        if (digits_.size() < mask_->digitPositions())
            digits_ += typed[0];
    } else if (event->key() == Qt::Key_Backspace) {
        digits_.chop(1);
    } else if (event->key() == Qt::Key_Delete) {
        digits_.clear();
    } else if (changesTextAround(event) || (!typed.isEmpty() && typed[0].isPrint())) {
        // Letters, separators, pasted text and undo would bypass the mask.
        event->accept();
        return;
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    showTyped();
}

void MarkEdit::showTyped()
{
    typed_ = true;
    rendering_ = true;
    setText(typedDisplay());
    setCursorPosition(text().size());
    rendering_ = false;
    emit textEdited(text());
}

// Required positions still untyped show the mask's placeholder.
QString MarkEdit::typedDisplay() const
{
    const int missing = mask_->requiredDigits() - int(digits_.size());
    if (missing <= 0)
        return mask_->store(digits_);
    QString shown = mask_->store(QString(missing, u'0') + digits_);
    int digitFromRight = 0;
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown[i].isDigit())
            continue;
        if (digitFromRight >= digits_.size() && digitFromRight < digits_.size() + missing)
            shown[i] = mask_->placeholder();
        ++digitFromRight;
    }
    return shown;
}

} // namespace velmora
