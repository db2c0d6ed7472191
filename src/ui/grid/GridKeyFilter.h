#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QAbstractItemView;

namespace velmora {

// The key rule of grids where marks and numbers are typed: of the keys that
// type something, only backspace, Enter, the apostrophe, the full stop, the
// digits and the colon get through; the others are dropped before the grid
// or its cell editor sees them. Keys that type nothing (arrows, Tab, Escape)
// keep their usual job.
class GridKeyFilter : public QObject {
    Q_OBJECT
public:
    // Watches view and every cell editor it opens; in the columns of
    // freeTextFields (field names, any case) every key gets through.
    static void install(QAbstractItemView* view, const QSet<QString>& freeTextFields = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridKeyFilter(QAbstractItemView* view, const QSet<QString>& freeTextFields);
    static bool passes(int key, const QString& text);
    bool inFreeTextColumn() const;

    QAbstractItemView* view_;
    QSet<QString> freeText_; // upper-cased
};

} // namespace velmora
