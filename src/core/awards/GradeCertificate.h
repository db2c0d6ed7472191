#pragma once

#include "core/awards/GradeList.h"
#include "core/report/Report.h"

#include <QString>

#include <vector>

namespace velmora {

// The certificate texts kept in "SporterClass.ini" in the data folder as
// "t1=" … "t6=", "c1=" … "c4=" lines.
struct GradeCertificateTexts {
    QString competition;     // t1
    QString venue;           // t2
    QString dates;           // t3
    QString trackReferee;    // t4
    QString fieldReferee;    // t5
    QString combinedReferee; // t6
    QString trackLevel;      // c1
    QString fieldLevel;      // c2
    QString combinedLevel;   // c3
    QString chiefLevel;      // c4
};

// A missing file gives empty texts.
GradeCertificateTexts loadGradeCertificateTexts();
// Keeps any other line of the file; creates it when missing.
void saveGradeCertificateTexts(const GradeCertificateTexts& texts);

// The referee levels offered; others may be typed.
QStringList refereeLevels();

// One A4 portrait page per listed athlete.
report::Report gradeCertificates(const std::vector<GradeRow>& rows, const GradeCertificateTexts& texts);

} // namespace velmora
