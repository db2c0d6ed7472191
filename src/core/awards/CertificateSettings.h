#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// Print offsets added to every field, in layout units; negative moves left
// or up.
struct PrintOffset {
    int x = 0;
    int y = 0;
};

// The fill-in layout's settings: "X=", "Y=", "GN=", "GP=".
struct FillInSettings {
    PrintOffset offset;
    QString competition; // GN
    QString venue;       // GP
};

// The full-text layout's settings: "BorS=", "str1=", "str2=", "str4=",
// "str5=", "str6=", "X=", "Y=".
struct FullTextSettings {
    bool markAsStored = true; // BorS=S; otherwise with unit words
    QString opening;                                       // str1, after the honorific: the meet
    QString closing = QStringLiteral("特发此状，以资鼓励。"); // str2
    QString achievement = QStringLiteral("在比赛中");       // str4, before the mark
    QString issuer1 = QStringLiteral("大会组织委员会");      // str5
    QString issuer2 = QStringLiteral("大会竞赛委员会");      // str6
    PrintOffset offset;
};

// The lines a meet's full-text certificates start with: its name after
// "参加", and as issuers its host and organising units (主办单位, 承办单位)
// where they are filed. Refuses an unknown meet.
FullTextSettings fullTextDefaults(Db& db, int meetId);

// The blank certificate's six free lines and its offset.
struct BlankCertificateSettings {
    QStringList lines{QStringLiteral("同学："), QStringLiteral("在本届运动会中荣获"), QStringLiteral("第  名"),
                      QStringLiteral("特发此状，以资鼓励。"), QStringLiteral("运动会组织委员会"),
                      QStringLiteral("运动会竞赛委员会")};
    PrintOffset offset;
};

// "SPrinter.ini" in the data folder. The two certificate layouts keep their
// lines at the top of the file (sharing "X=" and "Y="); the blank
// certificate, whose "str" lines would clash with the full-text layout's,
// keeps its own under "[TFrmBlankCertificate]". Saving one window's settings
// keeps every other line. A value not in the file keeps its initial value.
QString certificateSettingsPath();

FillInSettings loadFillInSettings();
void saveFillInSettings(const FillInSettings& settings);
// Lines the file does not hold keep those of initial.
FullTextSettings loadFullTextSettings(const FullTextSettings& initial);
void saveFullTextSettings(const FullTextSettings& settings);
BlankCertificateSettings loadBlankCertificateSettings();
void saveBlankCertificateSettings(const BlankCertificateSettings& settings);

} // namespace velmora
