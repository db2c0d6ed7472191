#pragma once

// Helpers of the offscreen window tests.
#include "core/data/Db.h"
#include "core/session/SessionContext.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "ui/shared/WindowContext.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace velmora::test {

// A fresh database with the session and the scripted answers a window
// works with.
struct WindowFixture {
    // A database of the test's own choosing, or a fresh one of the run.
    explicit WindowFixture(std::unique_ptr<Db> given = freshDb()) : db(std::move(given)) {}

    std::unique_ptr<Db> db;
    MeetBuilder build{*db};
    SessionContext session;
    ScriptedPrompter prompter;
    WindowContext context{*db, session, prompter};
};

// The control of type T named name in window (not in a dialog it keeps).
// Windows keep their controls private; tests reach them by the object names
// the rights tags use. A missing or doubled name stops the test program with
// the name, so a renamed control never passes silently.
template <typename T>
T* control(const QObject* window, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    QList<T*> found = window->findChildren<T*>(objectName);
    // A dialog the window opened and keeps as its child is another window:
    // its controls are not this window's.
    if constexpr (std::is_base_of_v<QWidget, T>) {
        found.removeIf([&](const T* c) {
            for (const QWidget* up = c->parentWidget(); up && up != window; up = up->parentWidget())
                if (qobject_cast<const QDialog*>(up))
                    return true;
            return false;
        });
    }
    if (found.size() != 1)
        qFatal("%lld controls %s named \"%s\" in %s", static_cast<long long>(found.size()),
               T::staticMetaObject.className(), name, window->metaObject()->className());
    return found.first();
}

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

// The text a window shows where the documented captions are: "" is the
// window's title; a name finds the control (a label's or button's text, a
// group box's title, an action's text); "Name#i" is the i-th tab, drop-down
// entry or column title of the named control.
inline QString shownText(const QWidget* window, const QString& what)
{
    if (what.isEmpty())
        return window->windowTitle();
    const QStringList parts = what.split(QLatin1Char('#'));
    QObject* control = window->findChild<QObject*>(parts[0]);
    if (parts.size() == 2) {
        const int i = parts[1].toInt();
        if (auto* tabs = qobject_cast<QTabWidget*>(control))
            return tabs->tabText(i);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->itemText(i);
        if (auto* view = qobject_cast<QAbstractItemView*>(control))
            return view->model()->headerData(i, Qt::Horizontal).toString();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        return box->title();
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        return action->text();
    }
    return QStringLiteral("<no text for %1>").arg(what);
}

// The body of a captions test: the window the row names, made by make (a
// smart pointer back), shows the row's text at the row's control.
template <typename Make>
void compareCaption(Make make)
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    const auto w = make(window);
    QCOMPARE(shownText(w.get(), control), text);
}

struct CaptionRow {
    const char* window;
    const char* control; // as shownText takes it
    const char* text;
};

// The _data() table of a captions test: columns window, control and text.
inline void captionRows(std::initializer_list<CaptionRow> rows)
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const CaptionRow& r : rows)
        QTest::addRow("%s %s", r.window, r.control)
            << QString::fromUtf8(r.window) << QString::fromUtf8(r.control) << QString::fromUtf8(r.text);
}

} // namespace velmora::test
