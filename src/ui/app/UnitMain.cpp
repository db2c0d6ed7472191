#include "UnitMain.h"

#include "data/Db.h"

TFrmMain::TFrmMain(velmora::Db& db, QWidget* parent) : QMainWindow(parent), db_(db)
{
    setObjectName(QStringLiteral("FrmMain"));
    session_.Connected = true;
    session_.ProductTitle = velmora::productTitle();
    session_.SiteTag = velmora::siteTag();
    setWindowTitle(session_.mainCaption());
    setCentralWidget(new QWidget(this));
}
