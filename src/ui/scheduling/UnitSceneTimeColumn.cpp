/*
 * Formats date-time cells of a grid column with a Qt date-time format string, and attaches that
 * formatting to whichever columns carry a given field name in their header.
 */
#include "ui/scheduling/UnitSceneTimeColumn.h"

#include "core/data/DateText.h"
#include "ui/grid/GridRoles.h"

#include <QTableView>

namespace velmora {

SceneTimeColumn::SceneTimeColumn(const QString& format, QObject* parent)
    : QStyledItemDelegate(parent), format_(format)
{
}

QString SceneTimeColumn::displayText(const QVariant& value, const QLocale& locale) const
{
    // A QDateTime value is used as it is; any other value is read as text through fromDateText, so
    // stored strings can be reformatted too.
    const QDateTime when = value.metaType().id() == QMetaType::QDateTime
        ? value.toDateTime()
        : fromDateText(value.toString());
    // An invalid result falls back to the default rendering, so text that is no date-time shows
    // unchanged.
    return when.isValid() ? when.toString(format_)
                          : QStyledItemDelegate::displayText(value, locale);
}

void showTimesAs(QTableView* grid, const QString& field, const QString& format)
{
    QAbstractItemModel* model = grid->model();
    // Each column whose FieldNameRole header matches field, ignoring case, gets its own delegate
    // owned by the grid; only columns present now are covered.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, FieldNameRole)
                .toString()
                .compare(field, Qt::CaseInsensitive)
            == 0)
            grid->setItemDelegateForColumn(c, new SceneTimeColumn(format, grid));
}

} // namespace velmora
