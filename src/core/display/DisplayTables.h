#pragma once

#include "core/data/RecordTarget.h"

namespace velmora {

// The two tables the display board reads. Title keys are one above the
// largest (no counter); a line names its title by the same column.
inline const RecordTarget displayTitles{QStringLiteral("LCDTitle"), QStringLiteral("LCDTitleID"), QChar()};
inline const RecordTarget displayLines{QStringLiteral("LCDDisplay"), QStringLiteral("LCDTitleID"), QChar()};

// The notification channel a confirmation announces itself on.
inline const QString kDisplayChannel = QStringLiteral("velmora_display");

} // namespace velmora
