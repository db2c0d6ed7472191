/*
 * Writes test Jet files with the program's own jetDatabase writer over exchangeTemplate(), and
 * reports how many pages that template spans.
 */
#include "support/JetWriter.h"

#include "core/exchange/JetPages.h"
#include "core/exchange/JetWriter.h"

#include <QFile>

#include <stdexcept>

namespace velmora::test {

void writeJetFile(const QString& path, const std::vector<JetTable>& tables, const QString& password)
{
    const QByteArray bytes = jetDatabase(exchangeTemplate(), tables, password);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
}

int templatePages()
{
    // Integer division: a trailing partial page would not be counted.
    return int(exchangeTemplate().size() / jet::PageSize);
}

} // namespace velmora::test
