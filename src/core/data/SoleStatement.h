#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The one statement in `sql`, without the semicolons, blanks and comments
// that may close it; nullopt when another statement follows. Quotes,
// comments, E'…' escape strings and $tag$…$tag$ dollar quotes follow
// PostgreSQL's rules, which cover SQLite's for this purpose: where SQLite
// reads a second statement that these rules miss, its prepare refuses it.
std::optional<QString> soleStatement(const QString& sql);

} // namespace velmora
