#pragma once

#include <QString>
#include <QTemporaryFile>

namespace velmora {

// A backup being written: a file beside the chosen one, moved over it only
// when complete, so a failed copy neither leaves half a backup under the
// chosen name nor removes the older backup there.
class PendingBackupFile {
public:
    // failure: the operator's message should the file not be written.
    PendingBackupFile(const QString& target, const QString& failure);

    QString path() const { return part_.fileName(); }
    // Replaces the chosen file by the written one in one step.
    void complete();

private:
    QTemporaryFile part_;
    QString target_;
    QString failure_;
};

} // namespace velmora
