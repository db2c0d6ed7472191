#pragma once

#include <QString>

namespace velmora {

// A system library opened when first needed instead of at start-up, so a
// process that never needs it never maps it (nor what it pulls in). Every
// failure is an Error naming the library.
class LateLibrary {
public:
    // what: the library as the operator would call it ("PostgreSQL 客户端库").
    LateLibrary(const char* soname, const QString& what);

    template <typename Function>
    void resolve(Function& function, const char* name) const
    {
        function = reinterpret_cast<Function>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    const char* soname_;
    QString what_;
    void* handle_;
};

} // namespace velmora
