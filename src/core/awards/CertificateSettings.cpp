/*
 * Loads and saves the three certificate windows' settings in one key-value file. Each load starts
 * from the struct's own defaults and overlays whatever lines the file holds. The fill-in and
 * full-text layouts read the top of the file, so they share one X/Y offset, while the blank
 * certificate reads and writes its own section. Each save passes only its own window's keys to
 * updateKeyValues.
 */
#include "core/awards/CertificateSettings.h"

#include "core/data/KeyValueFile.h"
#include "core/data/Db.h"
#include "core/data/Paths.h"
#include "core/reference/Meet.h"

namespace velmora {

namespace {

const QString kBlankSection = QStringLiteral("TFrmBlankCertificate");

// The key for a numbered free line: 1 gives "str1".
QString lineName(int index)
{
    return QStringLiteral("str%1").arg(index);
}

// An empty or unreadable number counts as 0.
PrintOffset offsetOf(const QHash<QString, QString>& values)
{
    // For example, "X= -3" trims to "-3" and gives -3, while a missing key yields empty text and
    // so 0.
    return {values.value(QStringLiteral("X")).trimmed().toInt(), values.value(QStringLiteral("Y")).trimmed().toInt()};
}

KeyValues offsetLines(const PrintOffset& offset)
{
    // Written as plain integers so that offsetOf reads them back unchanged.
    return {{QStringLiteral("X"), QString::number(offset.x)}, {QStringLiteral("Y"), QString::number(offset.y)}};
}

} // namespace

QString certificateSettingsPath()
{
    return dataFile(QStringLiteral("SPrinter.ini"));
}

FillInSettings loadFillInSettings()
{
    const auto values = readKeyValues(certificateSettingsPath());
    // The aggregate order is offset, competition, venue; a missing GN or GP gives empty text.
    return {offsetOf(values), values.value(QStringLiteral("GN")), values.value(QStringLiteral("GP"))};
}

void saveFillInSettings(const FillInSettings& settings)
{
    updateKeyValues(certificateSettingsPath(), offsetLines(settings.offset)
                                                   + KeyValues{{QStringLiteral("GN"), settings.competition},
                                                               {QStringLiteral("GP"), settings.venue}});
}

FullTextSettings fullTextDefaults(Db& db, int meetId)
{
    // Checked first, so an unknown meet is refused before any field is read.
    requireMeet(db, meetId);
    const Row meet = db.first(QStringLiteral("SELECT GameName, Caller, Actor FROM Game WHERE GameID=?"), {meetId});
    FullTextSettings s;
    s.opening = meet.text(QStringLiteral("GameName")).trimmed();
    // An empty Caller or Actor keeps the struct's default issuer line instead of printing a blank
    // one.
    if (const QString host = meet.text(QStringLiteral("Caller")).trimmed(); !host.isEmpty())
        s.issuer1 = host;
    if (const QString organiser = meet.text(QStringLiteral("Actor")).trimmed(); !organiser.isEmpty())
        s.issuer2 = organiser;
    return s;
}

FullTextSettings loadFullTextSettings(const FullTextSettings& initial)
{
    const auto values = readKeyValues(certificateSettingsPath());
    FullTextSettings s = initial;
    // With BorS absent the default "S" applies; any other stored value, such as "B", selects marks
    // with unit words.
    s.markAsStored = values.value(QStringLiteral("BorS"), QStringLiteral("S")) == QStringLiteral("S");
    s.opening = values.value(lineName(1), s.opening);
    s.closing = values.value(lineName(2), s.closing);
    s.achievement = values.value(lineName(4), s.achievement);
    s.issuer1 = values.value(lineName(5), s.issuer1);
    s.issuer2 = values.value(lineName(6), s.issuer2);
    // The offset is not taken from initial, so a missing X or Y line gives 0.
    s.offset = offsetOf(values);
    return s;
}

void saveFullTextSettings(const FullTextSettings& s)
{
    updateKeyValues(certificateSettingsPath(),
                    KeyValues{{QStringLiteral("BorS"), s.markAsStored ? QStringLiteral("S") : QStringLiteral("B")},
                              {lineName(1), s.opening},
                              {lineName(2), s.closing},
                              {lineName(4), s.achievement},
                              {lineName(5), s.issuer1},
                              {lineName(6), s.issuer2}}
                        + offsetLines(s.offset));
}

BlankCertificateSettings loadBlankCertificateSettings()
{
    const auto values = readKeyValues(certificateSettingsPath(), kBlankSection);
    BlankCertificateSettings s;
    // Runs over the six default lines, so only str1 to str6 of the section are read and any
    // further lines are ignored.
    for (int i = 0; i < s.lines.size(); ++i)
        s.lines[i] = values.value(lineName(i + 1), s.lines[i]);
    s.offset = offsetOf(values);
    return s;
}

void saveBlankCertificateSettings(const BlankCertificateSettings& s)
{
    KeyValues lines;
    for (int i = 0; i < s.lines.size(); ++i)
        lines.append({lineName(i + 1), s.lines[i]});
    // Passing the section keeps these str lines apart from the full-text layout's str lines at the
    // top of the file.
    updateKeyValues(certificateSettingsPath(), lines + offsetLines(s.offset), kBlankSection);
}

} // namespace velmora
