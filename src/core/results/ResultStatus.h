#pragma once

#include "core/results/ResultEntry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// An entry's status as an official states it: one flag, or none.
enum class ResultStatus { Clear, Abandon, Foul, DroppedOut, Trial };

// The status's flag set and the other three cleared.
void setStatus(ResultDraft& draft, ResultStatus status);

// A status by its caption in the results grid ("弃权", "犯规", "中退",
// "测试") or its command-line word ("abandon", "foul", "dropped-out",
// "trial"); empty text is Clear. None for anything else.
std::optional<ResultStatus> statusNamed(const QString& name);

// The captions of the flags set, in the order above.
QStringList flagCaptions(bool abandon, bool fault, bool midOut, bool isTest);

} // namespace velmora
