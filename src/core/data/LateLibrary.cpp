/*
 * Opens a shared library with dlopen when constructed and looks up symbols in it, turning each
 * dlopen or dlsym failure into an Error that names the library.
 */
#include "core/data/LateLibrary.h"

#include "core/Error.h"

#include <dlfcn.h>

namespace velmora {

LateLibrary::LateLibrary(const char* soname, const QString& what)
    : soname_(soname), what_(what), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    // The dlerror text is read at once, before any later dl call can replace it.
    if (!handle_)
        throw Error(QStringLiteral("无法加载%1 %2").arg(what_, QLatin1String(soname_)), QStringLiteral("提示"),
                    QString::fromLocal8Bit(dlerror()));
}

void* LateLibrary::symbol(const char* name) const
{
    void* found = dlsym(handle_, name);
    if (!found)
        throw Error(QStringLiteral("%1 %2 缺少函数 %3").arg(what_, QLatin1String(soname_), QLatin1String(name)));
    return found;
}

} // namespace velmora
