/*
 * Builds a record set's filter from a base LocalFilter plus one (field, text) pair per added combo
 * box or line edit. Every text change in any added editor rebuilds the whole filter through
 * prefixFilter and hands it to the record set. fillChoices refills a combo box with an empty first
 * entry.
 */
#include "ui/grid/SelectionFilters.h"

#include "core/records/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>

namespace velmora {

namespace {

QString textOf(QWidget* editor)
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit->text();
    // Any other widget contributes empty text.
    return {};
}

} // namespace

SelectionFilters::SelectionFilters(RecordSet* set, const LocalFilter& baseFilter, QObject* parent)
    : QObject(parent), set_(set), base_(baseFilter)
{
}

void SelectionFilters::setBaseFilter(const LocalFilter& baseFilter)
{
    // The new base is not applied until the next apply runs.
    base_ = baseFilter;
}

void SelectionFilters::add(QWidget* editor, const QString& field)
{
    Q_ASSERT(qobject_cast<QComboBox*>(editor) || qobject_cast<QLineEdit*>(editor));
    // Editors are kept in the order added, and that order is the order of the pairs passed to
    // prefixFilter.
    choices_.append({editor, field});
    if (auto* box = qobject_cast<QComboBox*>(editor))
        connect(box, &QComboBox::currentTextChanged, this, &SelectionFilters::apply);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        connect(edit, &QLineEdit::textChanged, this, &SelectionFilters::apply);
}

LocalFilter SelectionFilters::filter() const
{
    QList<std::pair<QString, QString>> chosen;
    for (const Choice& c : choices_)
        chosen.append({c.field, textOf(c.editor)});
    return prefixFilter(base_, chosen);
}

void SelectionFilters::apply()
{
    set_->setFilter(filter());
}

void fillChoices(QComboBox* box, const QStringList& values)
{
    // The blocker stops clear, addItems and setCurrentIndex from emitting currentTextChanged, so
    // refilling does not reapply the filter. The box ends on the empty entry.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    box->addItems(values);
    box->setCurrentIndex(0);
}

} // namespace velmora
