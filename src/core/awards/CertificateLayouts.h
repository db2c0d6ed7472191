#pragma once

#include "core/awards/CertificateList.h"
#include "core/awards/CertificateSettings.h"
#include "core/report/Report.h"

#include <QDate>

namespace velmora {

// One layout unit in millimetres: the layouts' positions are given in these
// units, and so are the print offsets.
inline constexpr double kCertificateUnitMm = 0.33;

// What the full-text layout writes after the name.
enum class Honorific {
    Student, // "同学"
    Comrade, // "同志"
    None,    // "(空)"
};

enum class CertificateDateStyle {
    YearMonthDay, // "年月日"
    YearMonth,    // "年月"
    None,         // "(无日期)"
};

// The date as the full-text layout prints it: the year digit by digit and
// month and day in Chinese words ("二O二六年五月四日").
QString fullTextDate(const QDate& date, CertificateDateStyle style);

// Pre-printed certificates, A4 portrait, one a page: only the variable words
// at their places, each moved by the offset. With unitMark the unit's short
// name goes at the lower right, to tell the certificates apart.
report::Report fillInCertificates(const std::vector<CertificateRow>& rows, const FillInSettings& settings,
                                  const QDate& printed, bool unitMark);

// Full-text certificates on plain A4 landscape paper, one a page.
report::Report fullTextCertificates(const std::vector<CertificateRow>& rows, const FullTextSettings& settings,
                                    Honorific honorific, CertificateDateStyle dateStyle, const QDate& date);

// One certificate of six free lines and the date ("2026年5月4日"), on
// 191 × 263.92 mm paper in landscape.
report::Report blankCertificate(const BlankCertificateSettings& settings, const QDate& date);

} // namespace velmora
