// The desktop program: opens the configured database (creating the embedded
// default on first start) and shows the main window.
#include "Error.h"
#include "app/UnitMain.h"
#include "data/ConnectionFile.h"
#include "data/DatabaseOpener.h"
#include "data/Migrations.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));

    std::unique_ptr<velmora::Db> db;
    try {
        const QString connectionFile = velmora::ConnectionFile::defaultPath();
        velmora::ensureDefaultConnection(connectionFile);
        db = velmora::openConfiguredDatabase(connectionFile);
        velmora::upgradeDatabase(*db);
    } catch (const velmora::Error& e) {
        QMessageBox::critical(nullptr, e.caption(), e.fullText());
        return 1;
    }

    TFrmMain main(*db);
    main.showMaximized();
    return app.exec();
}
