/*
 * Builds the main-window caption, supplies the fixed product and site strings, and converts
 * between stored text and optional numbers. loadDefaults sets three numeric defaults of the
 * SessionContext to their built-in values, then replaces each one found in SystemSetting.
 */
#include "core/session/SessionContext.h"

#include "core/data/Db.h"

namespace velmora {

QString SessionContext::mainCaption() const
{
    return ProductTitle + QStringLiteral(" *** ") + SiteTag;
}

QString productTitle()
{
    return QStringLiteral("Tavrin运动会管理系统");
}

QString siteTag()
{
    return QStringLiteral("Velmora网上报名");
}

std::optional<int> storedNumber(const QString& text)
{
    bool ok = false;
    // Whitespace is trimmed and the text is read in base 10: " 12 " gives 12, while "" or "abc"
    // gives nullopt.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString defaultText(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

void loadDefaults(Db& db, SessionContext& session)
{
    const struct {
        const char* key;
        std::optional<int> SessionContext::*member;
    } defaults[] = {
        {"DefaultRunWay", &SessionContext::DefaultRunWay},
        {"DefaultConfig", &SessionContext::DefaultConfig},
        {"DefaultBreakGet", &SessionContext::DefaultBreakGet},
    };
    // A default-constructed SessionContext supplies the built-in values.
    const SessionContext builtIn;
    for (const auto& d : defaults) {
        session.*d.member = builtIn.*d.member;
        const Row row = db.first(QStringLiteral("SELECT TheValue FROM SystemSetting WHERE TheKey=?"),
                                 {QString::fromLatin1(d.key)});
        // A stored value that cannot be read as a number becomes nullopt instead of keeping the
        // built-in value.
        if (row.count() > 0)
            session.*d.member = storedNumber(row.text(QStringLiteral("TheValue")));
    }
}

} // namespace velmora
