/*
 * Saves and restores a table view's column layout in an INI file, one group per section name. Each
 * column is keyed by its FieldNameRole header data, or by its display title when that is empty,
 * and stores its visual position, width and hidden flag; the sort column, sort order and default
 * row height are stored beside them. Keys, not column indices, tie saved entries to columns, so
 * added or reordered model columns still get their own sizes. restoreGridLayout first reorders the
 * known columns, then applies widths and visibility, and marks the header with a dynamic property
 * that isLaidOutBySavedLayout reads.
 */
#include "core/data/Paths.h"
#include "ui/grid/GridRoles.h"
#include "ui/grid/GridServices.h"

#include <QHash>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

#include <algorithm>

namespace velmora {

namespace {

// Marks a header whose widths came from the saved layout.
constexpr char kSizedByLayout[] = "velmoraSizedByLayout";

// The same bound applies to both column widths and the row height read back.
constexpr int kMaxSize = 4000; // pixels; larger saved values are not trusted

struct SavedColumn {
    int position = 0;
    int width = -1; // -1: not known (the column was hidden when saved)
    bool hidden = false;
};

QString layoutFile()
{
    return dataFile(QStringLiteral("Velmora.ini"));
}

// Example: a column with no field name is keyed by its title, so two untitled, unnamed columns
// share the empty key.
QString columnKey(const QAbstractItemModel* model, int column)
{
    const QString field = model->headerData(column, Qt::Horizontal, FieldNameRole).toString();
    return field.isEmpty() ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                           : field;
}

int columnOf(const QAbstractItemModel* model, const QString& key)
{
    // An empty key never matches, so a missing SortField restores no sort.
    if (key.isEmpty())
        return -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (columnKey(model, c) == key)
            return c;
    return -1;
}

QHash<QString, SavedColumn> readColumns(QSettings& ini)
{
    QHash<QString, SavedColumn> saved;
    // beginReadArray returns the saved size entry, which is 0 when the array is absent.
    const int count = ini.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < count; ++i) {
        ini.setArrayIndex(i);
        const QString key = ini.value(QStringLiteral("Field")).toString();
        bool ok = false;
        SavedColumn column;
        column.position = ini.value(QStringLiteral("Position")).toInt(&ok);
        // Entries with no field, with an unreadable position, or repeating an earlier field are
        // skipped; the first entry for a key wins.
        if (key.isEmpty() || !ok || saved.contains(key))
            continue;
        const int width = ini.value(QStringLiteral("Width")).toInt(&ok);
        // Example: a width of 0, of 5000, or a missing width all read back as -1, "not known".
        column.width = ok && width > 0 && width <= kMaxSize ? width : -1;
        column.hidden = ini.value(QStringLiteral("Hidden")).toBool();
        saved.insert(key, column);
    }
    ini.endArray();
    return saved;
}

// Columns the layout knows take their saved order among the places they
// occupy now; the others stay where they are.
void applyOrder(QHeaderView* header, const QAbstractItemModel* model,
                const QHash<QString, SavedColumn>& saved)
{
    // order lists the logical columns by their current visual place. places holds the visual slots
    // the known columns now fill, and known holds those columns, which are then sorted by saved
    // position.
    QList<int> order;
    QList<int> places;
    QList<int> known;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        order << column;
        if (saved.contains(columnKey(model, column))) {
            places << visual;
            known << column;
        }
    }
    // The stable sort keeps the current relative order of columns whose saved positions are equal.
    std::stable_sort(known.begin(), known.end(), [&](int a, int b) {
        return saved.value(columnKey(model, a)).position
            < saved.value(columnKey(model, b)).position;
    });
    // Example: the current order is A X B, where A was saved at position 5, B at 1, and X is
    // unknown. Then places is [0,2] and sorted known is [B,A], so the target becomes B X A.
    for (int i = 0; i < places.size(); ++i)
        order[places.at(i)] = known.at(i);
    // Moving each target column into its slot from left to right leaves the earlier slots settled.
    // visualIndex is looked up afresh because each move shifts the other sections.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order.at(visual)), visual);
}

} // namespace

void saveGridLayout(QTableView* grid, const QString& section)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const QHeaderView* header = grid->horizontalHeader();
    // QSettings writes the changes back to the file when ini goes out of scope.
    QSettings ini(layoutFile(), QSettings::IniFormat);
    ini.beginGroup(section);
    // A hidden column reports no width; keep the one saved before.
    const QHash<QString, SavedColumn> before = readColumns(ini);
    // The old array is removed whole, so no stale entries remain when the grid now has fewer
    // columns.
    ini.remove(QStringLiteral("Columns"));
    ini.beginWriteArray(QStringLiteral("Columns"), header->count());
    // Entries go out in logical order with the visual place as Position; readColumns and
    // applyOrder turn that back into an order.
    for (int column = 0; column < header->count(); ++column) {
        const QString key = columnKey(model, column);
        const bool hidden = header->isSectionHidden(column);
        ini.setArrayIndex(column);
        ini.setValue(QStringLiteral("Field"), key);
        ini.setValue(QStringLiteral("Position"), header->visualIndex(column));
        ini.setValue(QStringLiteral("Hidden"), hidden);
        // Example: a column that is hidden now and was saved earlier at 120 pixels keeps Width
        // 120. Hidden with no earlier width, it gets no Width key and reads back as -1.
        const int width = hidden ? before.value(key).width : header->sectionSize(column);
        if (width > 0)
            ini.setValue(QStringLiteral("Width"), width);
    }
    ini.endArray();

    const int sorted = header->sortIndicatorSection();
    // A sort indicator that is hidden or out of range clears any saved sort, so a restore then
    // sets none.
    if (header->isSortIndicatorShown() && sorted >= 0 && sorted < header->count()) {
        ini.setValue(QStringLiteral("SortField"), columnKey(model, sorted));
        ini.setValue(QStringLiteral("SortOrder"), header->sortIndicatorOrder() == Qt::DescendingOrder
                                                      ? QStringLiteral("DESC")
                                                      : QStringLiteral("ASC"));
    } else {
        ini.remove(QStringLiteral("SortField"));
        ini.remove(QStringLiteral("SortOrder"));
    }
    ini.setValue(QStringLiteral("RowHeight"), grid->verticalHeader()->defaultSectionSize());
    ini.endGroup();
}

bool isLaidOutBySavedLayout(const QHeaderView* header)
{
    return header->property(kSizedByLayout).toBool();
}

void restoreGridLayout(QTableView* grid, const QString& section)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    QSettings ini(layoutFile(), QSettings::IniFormat);
    // A grid never saved under this section keeps its defaults and is not marked as laid out by a
    // saved layout.
    if (!ini.childGroups().contains(section))
        return;
    ini.beginGroup(section);
    const QHash<QString, SavedColumn> saved = readColumns(ini);
    QHeaderView* header = grid->horizontalHeader();

    applyOrder(header, model, saved);
    for (int column = 0; column < header->count(); ++column) {
        const auto it = saved.constFind(columnKey(model, column));
        if (it == saved.cend())
            continue;
        // The resize is done with the section shown, and the saved hidden flag is applied after it
        // in either case. An entry without a known width changes only the visibility.
        if (it->width > 0) {
            header->setSectionHidden(column, false);
            // The saved width is raised to the header's minimum section size.
            header->resizeSection(column, qMax(it->width, header->minimumSectionSize()));
            // The mark is set only when at least one saved width was applied.
            header->setProperty(kSizedByLayout, true);
        }
        header->setSectionHidden(column, it->hidden);
    }

    // A sort field the model no longer has gives -1, and no sort is set.
    const int sorted = columnOf(model, ini.value(QStringLiteral("SortField")).toString());
    if (sorted >= 0) {
        header->setSortIndicatorShown(true);
        // Anything other than "DESC", a missing value included, restores ascending order.
        header->setSortIndicator(sorted, ini.value(QStringLiteral("SortOrder")).toString()
                                                 == QLatin1String("DESC")
                                             ? Qt::DescendingOrder
                                             : Qt::AscendingOrder);
    }
    bool ok = false;
    const int rowHeight = ini.value(QStringLiteral("RowHeight")).toInt(&ok);
    // Row heights that cannot be read, or fall outside 1 to 4000, are ignored.
    if (ok && rowHeight > 0 && rowHeight <= kMaxSize)
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    ini.endGroup();
}

} // namespace velmora
