#include "core/data/ConnectionTarget.h"

#include "core/Error.h"

#include <QUrl>

namespace velmora {

ConnectionTarget ConnectionTarget::parse(const QString& text)
{
    ConnectionTarget spec;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://"))) {
        const QUrl url(t);
        if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2)
            throw Error(QStringLiteral("数据库地址格式不正确：%1").arg(t));
        spec.backend = Backend::Postgres;
        spec.host = url.host();
        spec.port = url.port(5432);
        spec.database = url.path().mid(1);
        spec.user = url.userName();
        spec.password = url.password();
        return spec;
    }
    if (t.isEmpty())
        throw Error(QStringLiteral("没有指定数据库。"));
    spec.backend = Backend::Sqlite;
    spec.file = t;
    return spec;
}

QString ConnectionTarget::describe() const
{
    if (backend == Backend::Sqlite)
        return file;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

} // namespace velmora
