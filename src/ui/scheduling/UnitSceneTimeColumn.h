#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace velmora {

// Shows a grid's date-time cells in a shorter form ("HH:mm" for planned
// times); text that is no date-time is shown as it is.
class SceneTimeColumn : public QStyledItemDelegate {
public:
    SceneTimeColumn(const QString& format, QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    QString format_;
};

// Puts the form on the grid's column of field.
void showTimesAs(QTableView* grid, const QString& field, const QString& format);

} // namespace velmora
