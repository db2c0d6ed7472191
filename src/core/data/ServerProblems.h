#pragma once

#include <QString>

namespace velmora {

// What went wrong, in the operator's words, when the database server or
// its client library refused a connection or cut one; empty when the
// server's own text is not one of the known kinds. The server's text itself
// stays in the error's detail for whoever looks further.
QString serverProblem(const QString& serverText);

} // namespace velmora
