// The backup program the main menu starts beside velmora: backs up or
// restores the database the connection file names, then may start velmora
// again.
#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/Db.h"
#include "core/data/PrivateTempFiles.h"
#include "core/database/DatabaseOpener.h"
#include "ui/app/UnitBackup.h"
#include "ui/shared/ChineseTranslations.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    velmora::installChineseTranslations(app);

    velmora::MessageBoxPrompter prompter;
    // Files a killed backup or restore left behind, a password among them.
    velmora::removeStalePrivateTempFiles();
    std::unique_ptr<velmora::Db> db;
    try {
        db = velmora::openConfiguredDatabase(velmora::ConnectionFile::defaultPath());
    } catch (const velmora::Error& e) {
        prompter.warning(e.fullText(), e.caption());
        return 1;
    }
    TFrmBackup window(*db, prompter, [] {
        const QString folder = QCoreApplication::applicationDirPath();
        QProcess::startDetached(folder + QStringLiteral("/velmora"), {}, folder);
    });
    window.exec();
    return 0;
}
