#include "ui/grid/MarkEdit.h"

#include "core/Error.h"
#include "core/marks/MarkDigits.h"

#include <QKeyEvent>

#include <algorithm>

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
    edited_ = false;
    typed_.clear();
    if (!mask_)
        return;
    try {
        typed_ = mask_->digitsOf(text());
    } catch (const Error&) {
        for (QChar c : text())
            if (isMarkDigit(c) && typed_.size() < mask_->digitPositions())
                typed_ += c;
    }
}

QString MarkEdit::storedMark() const
{
    if (!mask_ || !edited_)
        return text();
    return mask_->storeTyped(typed_);
}

QString MarkEdit::typedMark() const
{
    return mask_ && edited_ ? typed_ : text();
}

void MarkEdit::keyPressEvent(QKeyEvent* event)
{
    if (!mask_ || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && (isMarkDigit(typed[0]) || typed[0] == u':' || typed[0] == u'.')) {
        // The first character typed replaces the mark shown.
        if (!edited_)
            typed_.clear();
        if (typed_.size() < roomFor(typed[0]))
            typed_ += typed[0];
    } else if (event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
    } else if (event->key() == Qt::Key_Delete) {
        typed_.clear();
    } else if (changesTextAround(event) || (!typed.isEmpty() && typed[0].isPrint())) {
        // Letters, pasted text and undo would bypass the mask.
        event->accept();
        return;
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    showTyped();
}

// Digits alone fill the mask's digit positions; with separators the text
// is as long as the stored form at most.
int MarkEdit::roomFor(QChar c) const
{
    const bool separators = c == u':' || c == u'.' || typed_.contains(u':') || typed_.contains(u'.');
    return separators ? mask_->storedWidth() : mask_->digitPositions();
}

void MarkEdit::showTyped()
{
    edited_ = true;
    rendering_ = true;
    setText(typedDisplay());
    setCursorPosition(text().size());
    rendering_ = false;
    emit textEdited(text());
}

// Required positions still untyped show the mask's placeholder; typed
// separators show the mark in its stored form once it fits, else as typed.
QString MarkEdit::typedDisplay() const
{
    if (std::any_of(typed_.begin(), typed_.end(), [](QChar c) { return !isMarkDigit(c); })) {
        try {
            return mask_->storeTyped(typed_);
        } catch (const Error&) {
            return typed_;
        }
    }
    const int missing = mask_->requiredDigits() - int(typed_.size());
    if (missing <= 0)
        return mask_->store(typed_);
    QString shown = mask_->store(QString(missing, u'0') + typed_);
    int digitFromRight = 0;
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown[i].isDigit())
            continue;
        if (digitFromRight >= typed_.size() && digitFromRight < typed_.size() + missing)
            shown[i] = mask_->placeholder();
        ++digitFromRight;
    }
    return shown;
}

} // namespace velmora
