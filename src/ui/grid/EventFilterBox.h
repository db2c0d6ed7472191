#pragma once

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QComboBox;

namespace velmora {

class RecordSet;
class SelectionFilters;

// "简单过滤查找" over a ticked list of a meet's events: category, age group
// and sex drop-downs in a row (CmbKind, CmbAgeGroup, CmbSex), each keeping
// the events whose field begins with the choice, and at the row's end the
// tick that selects every listed event (CBAll).
class EventFilterBox : public QGroupBox {
    Q_OBJECT
public:
    EventFilterBox(RecordSet* events, QWidget* parent);

    // The values each drop-down offers after its empty "all" entry.
    void setChoices(const QStringList& kinds, const QStringList& ageGroups, const QStringList& sexes);
    QCheckBox* selectAll() const { return selectAll_; }

private:
    SelectionFilters* filters_;
    QComboBox* kindCombo_;
    QComboBox* ageGroupCombo_;
    QComboBox* sexCombo_;
    QCheckBox* selectAll_;
};

} // namespace velmora
