#pragma once

#include "core/data/CommaFile.h"

#include <QString>

namespace velmora {

class Db;

// Adds every event of a dictionary file's text (DictionaryFile.h), with its
// combined-event components, in one transaction, and returns how many events
// it added. A malformed line refuses the whole file, naming the line, and
// nothing is written. Events already in the dictionary stay; the same event
// twice is added twice, as the dictionary window allows.
int importDictionaryEvents(Db& db, const QString& text);

// The same for a file, read as readCommaFile reads it (UTF-8, or wholly
// GBK with a notice); an unreadable file is refused.
FileImport importDictionaryFile(Db& db, const QString& path);

} // namespace velmora
