/*
 * Gives the fixed list of session names and a name's position in it.
 */
#include "core/scheduling/SceneNames.h"

namespace velmora {

const QStringList& sceneNames()
{
    // Built once, on the first call.
    static const QStringList names = {
        QStringLiteral("第一场"),   QStringLiteral("第二场"),   QStringLiteral("第三场"),
        QStringLiteral("第四场"),   QStringLiteral("第五场"),   QStringLiteral("第六场"),
        QStringLiteral("第七场"),   QStringLiteral("第八场"),   QStringLiteral("第九场"),
        QStringLiteral("第十场"),   QStringLiteral("第十一场"), QStringLiteral("第十二场"),
        QStringLiteral("第十三场"), QStringLiteral("第十四场"), QStringLiteral("第十五场"),
        QStringLiteral("第十六场"), QStringLiteral("第十七场"), QStringLiteral("第十八场"),
        QStringLiteral("第十九场"), QStringLiteral("第二十场"),
    };
    return names;
}

int sceneOrderIndex(const QString& name)
{
    // An exact, whole-string match. Any name past the twentieth, or one spelt differently, gives
    // -1.
    return int(sceneNames().indexOf(name));
}

} // namespace velmora
