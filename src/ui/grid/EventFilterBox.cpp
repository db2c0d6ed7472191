/*
 * Builds the row of filter drop-downs for an event list. Each of the three combo boxes is
 * labelled, named after its field and registered with a SelectionFilters bound to the events; the
 * filtering itself is left to that object. setChoices fills the boxes later, chooseKind sets the
 * first one from code, and a select-all check box is added only when Ticks::SelectAll is asked
 * for.
 */
#include "ui/grid/EventFilterBox.h"

#include "ui/grid/SelectionFilters.h"
#include "ui/shared/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

EventFilterBox::EventFilterBox(RecordSet* events, Ticks ticks, QWidget* parent)
    : QGroupBox(QStringLiteral("简单过滤查找"), parent), filters_(new SelectionFilters(events, {}, this))
{
    setObjectName(QStringLiteral("GroupFilter"));
    auto* row = new QHBoxLayout(this);
    // Object names are built from the field, e.g. "Kind" gives LblKind and CmbKind. The same field
    // text is the one handed to the filters.
    const auto addChoice = [&](const char* field, const QString& caption) {
        auto* label = named(new QLabel(caption, this), QStringLiteral("Lbl") + QLatin1String(field));
        auto* box = named(new QComboBox(this), QStringLiteral("Cmb") + QLatin1String(field));
        row->addWidget(label);
        row->addWidget(box);
        filters_->add(box, QLatin1String(field));
        return box;
    };
    kindCombo_ = addChoice("Kind", QStringLiteral("类别："));
    ageGroupCombo_ = addChoice("AgeGroup", QStringLiteral("组别："));
    sexCombo_ = addChoice("Sex", QStringLiteral("性别："));
    row->addStretch();
    // Otherwise selectAll_ stays null.
    if (ticks == Ticks::SelectAll) {
        selectAll_ = named(new QCheckBox(this), "CBAll");
        row->addWidget(selectAll_);
    }
}

void EventFilterBox::chooseKind(const QString& kind)
{
    // For a non-editable box, a kind not among its items leaves the current choice unchanged.
    kindCombo_->setCurrentText(kind);
}

void EventFilterBox::setChoices(const QStringList& kinds, const QStringList& ageGroups, const QStringList& sexes)
{
    fillChoices(kindCombo_, kinds);
    fillChoices(ageGroupCombo_, ageGroups);
    fillChoices(sexCombo_, sexes);
}

} // namespace velmora
