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

void loadDefaults(Db& db, SessionContext& session)
{
    const struct {
        const char* key;
        QString* target;
        const char* fallback;
    } defaults[] = {
        {"DefaultRunWay", &session.DefaultRunWay, "6"},
        {"DefaultConfig", &session.DefaultConfig, "8"},
        {"DefaultBreakGet", &session.DefaultBreakGet, "10"},
    };
    for (const auto& d : defaults) {
        *d.target = QString::fromLatin1(d.fallback);
        const Row row = db.first(QStringLiteral("SELECT TheValue FROM SystemSetting WHERE TheKey=?"),
                                 {QString::fromLatin1(d.key)});
        if (row.count() > 0)
            *d.target = row.text(QStringLiteral("TheValue"));
    }
}

} // namespace velmora
