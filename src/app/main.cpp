// The desktop program: connect (asking for settings until a connection works
// or the operator gives up; --connection-settings asks first), then the main window, which logs the operator
// in and runs the start-up repairs when first shown.
#include "core/data/ConnectionFile.h"
#include "core/data/Db.h"
#include "core/data/PrivateTempFiles.h"
#include "ui/app/StartSequence.h"
#include "ui/app/UnitMain.h"
#include "ui/app/UnitSetSQLConnect.h"
#include "ui/shared/ChineseTranslations.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    velmora::installChineseTranslations(app);

    velmora::MessageBoxPrompter prompter;
    const QString connectionFile = velmora::ConnectionFile::defaultPath();
    // Files a killed backup or restore left behind, a password among them.
    velmora::removeStalePrivateTempFiles();
    // The way to another database when the recorded one opens fine.
    if (QApplication::arguments().contains(QStringLiteral("--connection-settings"))) {
        TFrmSetSQLConnect settings(prompter, connectionFile);
        settings.exec();
    }
    std::unique_ptr<velmora::Db> db =
        velmora::connectWithSettings(connectionFile, prompter, [&](const QString& failure) {
            TFrmSetSQLConnect settings(prompter, connectionFile);
            settings.setFailure(failure);
            return settings.exec() == QDialog::Accepted;
        });
    if (!db)
        return 1;
    // A window never waits long on a server that hangs.
    db->boundReads(std::chrono::seconds(5));

    TFrmMain main(*db, prompter);
    main.showMaximized();
    return app.exec();
}
