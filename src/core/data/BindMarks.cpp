#include "core/data/BindMarks.h"

#include <QStringList>

namespace velmora {

QString bindMarks(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

} // namespace velmora
