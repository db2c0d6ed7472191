#pragma once

namespace velmora {

class Db;

// Rows every new database starts with: key counters 'A' to 'L', the three
// settings, the rights catalogue and the administrator with every right.
void writeInitialContent(Db& db);

} // namespace velmora
