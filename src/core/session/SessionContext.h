#pragma once

#include <QString>

#include <optional>

namespace velmora {

class Db;

// CurrentGameID before a meet is chosen; athletes created then belong to it.
inline constexpr int kNoMeet = -1;

// What the main window holds for the whole run and every task window reads.
struct SessionContext {
    int CurrentGameID = kNoMeet;
    QString CurrentGameName;
    QString CurrentUserID;
    QString OperatorName;
    QString AccountNO;
    QString SiteTag;
    QString ProductTitle;
    // Working defaults; no value when the stored setting is not a whole number.
    std::optional<int> DefaultRunWay = 6;
    std::optional<int> DefaultConfig = 8;
    std::optional<int> DefaultBreakGet = 10;
    bool Connected = false;
    bool LoggedIn = false;

    // Main-window caption: product title, " *** ", site tag.
    QString mainCaption() const;
};

// Fixed texts of the product.
QString productTitle();
QString siteTag();

// A stored setting as a number: a decimal whole number with blanks around it
// ignored, as the windows read typed counts. Anything else, the empty text
// included, has no number; settings are stored without validation.
std::optional<int> storedNumber(const QString& text);

// A default as a field offers it: the number, or empty text when it has none
// (the operator then types one).
QString defaultText(const std::optional<int>& value);

// Working defaults: 6, 8, 10, each replaced by its SystemSetting row's value
// whenever that row exists, even when the value is empty or not a number
// (the default then has no number).
void loadDefaults(Db& db, SessionContext& session);

} // namespace velmora
