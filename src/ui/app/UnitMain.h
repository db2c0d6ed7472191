#pragma once

#include "session/SessionContext.h"

#include <QMainWindow>

namespace velmora {
class Db;
}

// The frame of the program; holds the session context for the whole run.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(velmora::Db& db, QWidget* parent = nullptr);

    velmora::SessionContext& session() { return session_; }
    velmora::Db& db() { return db_; }

private:
    velmora::Db& db_;
    velmora::SessionContext session_;
};
