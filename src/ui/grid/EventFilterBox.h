#pragma once

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QComboBox;

namespace velmora {

class RecordSet;
class SelectionFilters;

// "简单过滤查找" over a list of a meet's events: category, age group and sex
// drop-downs in a row (CmbKind, CmbAgeGroup, CmbSex), each keeping the
// events whose field begins with the choice, and, over a ticked list, at the
// row's end the tick that selects every listed event (CBAll).
class EventFilterBox : public QGroupBox {
    Q_OBJECT
public:
    enum class Ticks { None, SelectAll };
    EventFilterBox(RecordSet* events, Ticks ticks, QWidget* parent);

    // The values each drop-down offers after its empty "all" entry.
    void setChoices(const QStringList& kinds, const QStringList& ageGroups, const QStringList& sexes);
    // Narrows the list to one category, as if the operator chose it.
    void chooseKind(const QString& kind);
    // Null without ticks.
    QCheckBox* selectAll() const { return selectAll_; }

private:
    SelectionFilters* filters_;
    QComboBox* kindCombo_;
    QComboBox* ageGroupCombo_;
    QComboBox* sexCombo_;
    QCheckBox* selectAll_ = nullptr;
};

} // namespace velmora
