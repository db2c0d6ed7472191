#pragma once

#include <QDate>
#include <QMultiMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velmora::cli {

// Wrong usage of the command line (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Options ("--name value", "--flag") and positional arguments of one command.
class CliArgs {
public:
    // flags: options that take no value.
    static CliArgs parse(const QStringList& tokens, const QSet<QString>& flags);

    const QStringList& positional() const { return positional_; }
    bool has(const QString& name) const { return options_.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const;
    QString required(const QString& name) const;
    QStringList values(const QString& name) const;
    int intValue(const QString& name, int fallback) const;
    int requiredInt(const QString& name) const;
    // Whole-number keys given as "3,5,7" (the option may also be repeated),
    // in the order given; at least one.
    QList<int> requiredKeys(const QString& name) const;
    // A date given as YYYY-MM-DD.
    QDate requiredDate(const QString& name) const;
    // Rejects options the command does not know.
    void allowOnly(const QSet<QString>& names) const;

private:
    QStringList positional_;
    QMultiMap<QString, QString> options_;
};

} // namespace velmora::cli
