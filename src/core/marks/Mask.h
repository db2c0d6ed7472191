#pragma once

#include <QString>

#include <optional>

namespace velmora {

// An input mask such as "!90:00.00;1;_": the pattern, "1" (literals are
// stored), and the character shown for an untyped position. In the pattern
// "!" right-aligns the digits, "9" is an optional digit, "0" a required one,
// ":" and "." are literals. A stored mark has one character per pattern
// character after the "!", an empty optional position holding a blank.
class Mask {
public:
    // Throws Error for text that is not such a mask.
    static Mask parse(const QString& text);

    const QString& text() const { return text_; }
    int storedWidth() const { return int(pattern_.size()); }
    QChar placeholder() const { return placeholder_; }
    int digitPositions() const;
    // Fewest digits that fill every required position.
    int requiredDigits() const;

    // The stored text for the digits typed, right-aligned. Throws Error when
    // required digits are missing, too many are typed, or one is not a digit.
    QString store(const QString& typedDigits) const;
    // The stored text for a mark as an official types it: digits alone are
    // read as store() reads them ("985" is 9.85); with ":" or "." the typed
    // groups line up with the pattern's last groups ("9.85", "1:05.3"), each
    // right-aligned, the decimals filled with zeros on the right, untyped
    // groups on the left empty (0 where required). Blanks around the text
    // are ignored; empty text stays empty (no mark). Throws Error for text
    // that does not fit, or whose minutes or seconds after a ":" pass 59.
    QString storeTyped(const QString& text) const;
    // The digits of a stored mark, for editing it again. Throws Error when the
    // text does not have this mask's layout.
    QString digitsOf(const QString& stored) const;
    // Whether a stored mark has this mask's layout.
    bool fits(const QString& stored) const;

private:
    std::optional<QString> layoutDigits(const QString& stored) const;

    Mask(QString text, QString pattern, QChar placeholder);

    QString text_;
    QString pattern_; // without the "!"
    QChar placeholder_;
};

} // namespace velmora
