#pragma once

// Helpers of the offscreen window tests.
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include "ui/shared/WindowContext.h"
#include "core/data/Db.h"
#include "core/session/SessionContext.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora::test {

// A fresh database with the session and the scripted answers a window
// works with.
struct WindowFixture {
    std::unique_ptr<Db> db = freshDb();
    MeetBuilder build{*db};
    SessionContext session;
    ScriptedPrompter prompter;
    WindowContext context{*db, session, prompter};
};

// Acts on the modal dialog of type D as soon as it is shown.
template <typename D>
void whenShown(std::function<void(D*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The column titles of a grid's model, in order.
inline QStringList titles(const QAbstractItemModel* model)
{
    QStringList t;
    for (int c = 0; c < model->columnCount(); ++c)
        t << model->headerData(c, Qt::Horizontal).toString();
    return t;
}

inline QStringList titles(const QTableView* grid)
{
    return titles(grid->model());
}

} // namespace velmora::test
