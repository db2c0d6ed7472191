/*
 * Reads and rewrites settings files line by line. fileLines loads the whole file as UTF-8 lines.
 * readKeyValues walks those lines, tracking the current header, and keeps the first value of each
 * name in the requested section. updateKeyValues copies every line through unchanged, except that
 * it rewrites the requested section's lines for names being set and drops their repeats. Names not
 * yet present are inserted before the section's trailing blank lines, or under a new header
 * appended at the end of the file. The result is written through QSaveFile, so the old file is
 * replaced only on a successful commit.
 */
#include "core/data/KeyValueFile.h"

#include "core/Error.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

namespace velmora {

namespace {

QStringList fileLines(const QString& path)
{
    QFile file(path);
    // An unreadable file is treated the same as a missing one and yields no lines.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // A final newline leaves one empty element after the split. It is dropped so that each rewrite
    // does not add another blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isHeader(const QString& line)
{
    const QString t = line.trimmed();
    // Headers are matched after trimming, so "  [Main] " is a header, but headerName keeps any
    // spaces inside the brackets.
    return t.startsWith(u'[') && t.endsWith(u']');
}

QString headerName(const QString& line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2);
}

QString nameOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    // A line without '=' gets an empty name: it is copied through on update but never read or
    // replaced.
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// A value is one line: a line break typed into it becomes a space.
QString settingLine(const QString& name, QString value)
{
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    return name + u'=' + value;
}

} // namespace

QHash<QString, QString> readKeyValues(const QString& path, const QString& section)
{
    QHash<QString, QString> values;
    QString current;
    for (const QString& line : fileLines(path)) {
        if (isHeader(line)) {
            current = headerName(line);
            continue;
        }
        const QString name = nameOf(line);
        // The first occurrence wins, and the value is everything after the first '=' with no
        // trimming: "a = b=c" gives name "a" and value " b=c".
        if (current == section && !name.isEmpty() && !values.contains(name))
            values.insert(name, line.mid(line.indexOf(u'=') + 1));
    }
    return values;
}

void updateKeyValues(const QString& path, const KeyValues& values, const QString& section)
{
    QHash<QString, QString> pending;
    for (const auto& [name, value] : values)
        pending.insert(name, value);
    // ours fixes which names belong to this write, while pending shrinks as each name is written,
    // so later lines with the same name are recognised as repeats.
    const QSet<QString> ours(pending.keyBegin(), pending.keyEnd());
    QStringList out;
    QString current;
    // An empty section name is found from the start, because lines before the first header already
    // belong to it.
    bool found = section.isEmpty();
    // The section's new names go after its last line.
    auto flush = [&] {
        qsizetype at = out.size();
        // The position steps back over trailing blank lines, so new names stay in the section,
        // ahead of the blank line that separates it from the next header.
        while (at > 0 && out.at(at - 1).trimmed().isEmpty())
            --at;
        for (const auto& [name, value] : values)
            if (pending.remove(name))
                out.insert(at++, settingLine(name, value));
    };
    for (const QString& line : fileLines(path)) {
        if (isHeader(line)) {
            // When the file leaves the target section, its new names are added before the next
            // header.
            if (current == section && found)
                flush();
            current = headerName(line);
            found = found || current == section;
            out << line;
            continue;
        }
        const QString name = nameOf(line);
        if (current == section && ours.contains(name)) {
            // The first line with this name takes the new value, and any later line with the same
            // name is dropped.
            if (pending.contains(name))
                out << settingLine(name, pending.take(name));
            continue; // a repeated line of ours goes
        }
        out << line;
    }
    if (!found)
        out << u'[' + section + u']';
    // This flush handles a section that is the file's last, a section that was just appended, and
    // an empty section in a file that has no headers.
    flush();

    QSaveFile file(path);
    // write() returns −1 on failure, and commit() replaces the target only if every step
    // succeeded. The Error carries QSaveFile's own error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || file.write(out.join(u'\n').toUtf8() + '\n') < 0 || !file.commit())
        throw Error(QStringLiteral("无法写入设置文件：%1").arg(path), QStringLiteral("提示"), file.errorString());
}

} // namespace velmora
