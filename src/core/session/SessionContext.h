#pragma once

#include <QString>

namespace velmora {

class Db;

// What the main window holds for the whole run and every task window reads.
struct SessionContext {
    QString CurrentGameID = QStringLiteral("-1");
    QString CurrentGameName;
    QString CurrentUserID;
    QString OperatorName;
    QString AccountNO;
    QString SiteTag;
    QString ProductTitle;
    QString DefaultRunWay = QStringLiteral("6");
    QString DefaultConfig = QStringLiteral("8");
    QString DefaultBreakGet = QStringLiteral("10");
    bool Connected = false;
    bool LoggedIn = false;

    // Main-window caption: product title, " *** ", site tag.
    QString mainCaption() const;
};

// Fixed texts of the product.
QString productTitle();
QString siteTag();

// Working defaults: "6", "8", "10", each replaced by its SystemSetting row's
// value whenever that row exists, even when the value is empty.
void loadDefaults(Db& db, SessionContext& session);

} // namespace velmora
