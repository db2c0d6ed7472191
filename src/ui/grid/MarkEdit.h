#pragma once

#include "core/marks/Mask.h"

#include <QLineEdit>

#include <optional>

namespace velmora {

// The entry-mark field under its event's input mask: typed digits fill the
// mask's positions from the right, separators stay in place, Backspace takes
// the last character back and Delete clears. A typed ":" or "." lines the
// digits up as an official writes the mark ("1:05.3"). Text set from
// outside (the stored mark) is shown as it is; the first character typed
// then starts a new mark. Without a usable mask it is a plain text field.
class MarkEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MarkEdit(QWidget* parent = nullptr);

    // The event's MaskString ("!90.00;1;_").
    void setMarkMask(const QString& maskText);
    bool hasMarkMask() const { return mask_.has_value(); }
    // The mark to store: the text as set when nothing was typed since, else
    // what was typed in the mask's stored form. Throws velmora::Error when
    // it does not fit the mask.
    QString storedMark() const;
    // The text as set when nothing was typed since, else the characters
    // typed, for a core command that reads the mark itself.
    QString typedMark() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void adoptText();
    int roomFor(QChar c) const;
    void showTyped();
    QString typedDisplay() const;

    std::optional<Mask> mask_;
    QString typed_; // digits, ":" and "."
    bool edited_ = false;
    bool rendering_ = false;
};

} // namespace velmora
