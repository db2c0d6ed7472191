#pragma once

// The catalogue's indexes: the keys Jet files its system tables' rows
// under, and adding entries to an index that is a single leaf page.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::jet {

// A whole number's key in an ascending index.
QByteArray longKey(qint32 value);
// A name's key in the General sort order, case not counting; none for a
// name holding a character other than the letters a–j, l–v and y and the
// digits, the ones whose place in that order is known here.
std::optional<QByteArray> textKey(const QString& text);

// An entry: a row's key, then the row's page (3 bytes, high first) and its
// number on that page.
QByteArray indexEntry(const QByteArray& key, quint32 rowPointer);

// The index leaf page with the entries added in key order; false when the
// page is not a lone leaf without shared prefixes, or has no room left.
bool addToLeaf(QByteArray& page, const std::vector<QByteArray>& entries);

} // namespace velmora::jet
