#pragma once

#include <QString>

namespace velmora {

// "?,?,…": one bound value per key of an IN list.
QString bindMarks(qsizetype count);

} // namespace velmora
