#include "core/setup/MeetEventsInput.h"

#include "core/Error.h"

namespace velmora {

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Error(QStringLiteral("“%1”不是有效的整数。").arg(text));
    return value;
}

std::optional<int> optionalWholeNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return wholeNumber(text);
}

} // namespace velmora
