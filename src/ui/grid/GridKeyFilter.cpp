/*
 * Filters key presses on an item view and its cell editors. install creates a filter parented to
 * the view and attaches it to the view and its viewport. Every widget later added under a watched
 * object gets the same filter, so editors opened in cells are caught too. A printable key is eaten
 * unless passes accepts it or the current column's field is in the free-text set.
 */
#include "ui/grid/GridKeyFilter.h"

#include "ui/grid/GridRoles.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QKeyEvent>

namespace velmora {

GridKeyFilter::GridKeyFilter(QAbstractItemView* view, const QSet<QString>& freeTextFields)
    : QObject(view), view_(view)
{
    // Upper-casing here and in inFreeTextColumn makes the field-name match ignore case.
    for (const QString& f : freeTextFields)
        freeText_ << f.toUpper();
}

void GridKeyFilter::install(QAbstractItemView* view, const QSet<QString>& freeTextFields)
{
    auto* filter = new GridKeyFilter(view, freeTextFields);
    view->installEventFilter(filter);
    // Cell editors are children of the viewport.
    view->viewport()->installEventFilter(filter);
}

bool GridKeyFilter::passes(int key, const QString& text)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    // Keys with no text, or whose first character does not print (arrows, Tab, Escape, control
    // shortcuts), always pass.
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;
    static const QString allowed = QStringLiteral("'.0123456789:");
    // Only a single character counts, so longer text, such as a composed input, is dropped.
    // Example: "5" and ":" pass, "a" and "-" do not.
    return text.size() == 1 && allowed.contains(text.at(0));
}

// The cell being typed into is the current one, editor open or not.
bool GridKeyFilter::inFreeTextColumn() const
{
    if (freeText_.isEmpty() || !view_->model())
        return false;
    const QString field =
        view_->model()->headerData(view_->currentIndex().column(), Qt::Horizontal, FieldNameRole).toString();
    return freeText_.contains(field.toUpper());
}

bool GridKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Each watched object hands the filter on to its new child widgets, so editors and their own
    // inner widgets are watched at any depth as they appear.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the press, so neither the view nor the editor sees it.
        if (!passes(key->key(), key->text()) && !inFreeTextColumn())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
