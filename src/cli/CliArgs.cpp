/*
 * Splits a command's tokens once into positional arguments and a multimap of options; every later
 * accessor reads that map, converting values and throwing UsageError on a missing or malformed
 * one.
 */
#include "cli/CliArgs.h"

namespace velmora::cli {

CliArgs CliArgs::parse(const QStringList& tokens, const QSet<QString>& flags)
{
    CliArgs a;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        // Any token not starting with "--" is positional, "-x" included; a bare "--" becomes an
        // option with an empty name.
        if (!t.startsWith(QLatin1String("--"))) {
            a.positional_ << t;
            continue;
        }
        const QString name = t.mid(2);
        if (flags.contains(name)) {
            a.options_.insert(name, QString());
            continue;
        }
        // A valued option as the last token has nothing to take, so it is a usage error.
        if (i + 1 >= tokens.size())
            throw UsageError(QStringLiteral("选项 %1 缺少取值").arg(t));
        // A repeated option is inserted again, so values() sees every occurrence.
        a.options_.insert(name, tokens[++i]);
    }
    return a;
}

QString CliArgs::value(const QString& name, const QString& fallback) const
{
    return options_.contains(name) ? options_.value(name) : fallback;
}

QString CliArgs::required(const QString& name) const
{
    if (!options_.contains(name))
        throw UsageError(QStringLiteral("缺少选项 --%1").arg(name));
    return options_.value(name);
}

QStringList CliArgs::values(const QString& name) const
{
    QStringList v = options_.values(name);
    std::reverse(v.begin(), v.end()); // QMultiMap keeps the newest first
    return v;
}

int CliArgs::intValue(const QString& name, int fallback) const
{
    if (!options_.contains(name))
        return fallback;
    bool ok = false;
    const int v = options_.value(name).toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("选项 --%1 需要整数：%2").arg(name, options_.value(name)));
    return v;
}

int CliArgs::requiredInt(const QString& name) const
{
    // Called only for its throw when the option is missing.
    required(name);
    return intValue(name, 0);
}

QList<int> CliArgs::requiredKeys(const QString& name) const
{
    required(name);
    QList<int> keys;
    for (const QString& value : values(name)) {
        // "3, 5,7" gives 3, 5, 7; an empty part, as in "3,,5" or an empty value, fails toInt and
        // is a usage error.
        for (const QString& part : value.split(QLatin1Char(','))) {
            bool ok = false;
            keys << part.trimmed().toInt(&ok);
            if (!ok)
                throw UsageError(QStringLiteral("选项 --%1 需要整数编号：%2").arg(name, part));
        }
    }
    return keys;
}

QDate CliArgs::requiredDate(const QString& name) const
{
    const QString text = required(name);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("选项 --%1 需要日期 YYYY-MM-DD：%2").arg(name, text));
    return date;
}

void CliArgs::allowOnly(const QSet<QString>& names) const
{
    // The first option not in names ends the command.
    for (auto it = options_.keyBegin(); it != options_.keyEnd(); ++it)
        if (!names.contains(*it))
            throw UsageError(QStringLiteral("未知选项 --%1").arg(*it));
}

} // namespace velmora::cli
