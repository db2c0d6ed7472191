#pragma once

#include "core/marks/Mask.h"

#include <QLineEdit>

#include <optional>

namespace velmora {

// The entry-mark field under its event's input mask: typed digits fill the
// mask's positions from the right, separators stay in place, Backspace takes
// the last digit back and Delete clears. Text set from outside (the stored
// mark) is shown as it is; the first digit typed then starts a new mark.
// Without a usable mask it is a plain text field.
class MarkEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MarkEdit(QWidget* parent = nullptr);

    // The event's MaskString ("!90.00;1;_").
    void setMarkMask(const QString& maskText);
    bool hasMarkMask() const { return mask_.has_value(); }
    // The mark to store: the text as set when nothing was typed since, else
    // the typed digits in the mask's stored form. Throws velmora::Error when
    // required digits are missing.
    QString storedMark() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void adoptText();
    void showTyped();
    QString typedDisplay() const;

    std::optional<Mask> mask_;
    QString digits_;
    bool typed_ = false;
    bool rendering_ = false;
};

} // namespace velmora
