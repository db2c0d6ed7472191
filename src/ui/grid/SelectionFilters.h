#pragma once

#include "core/records/LocalFilter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace velmora {

class RecordSet;

// Drop-downs (or text fields) that filter a selection list: the base filter,
// then for each one not empty a term keeping the rows whose field begins
// with its text. Any change re-filters.
class SelectionFilters : public QObject {
    Q_OBJECT
public:
    SelectionFilters(RecordSet* set, const LocalFilter& baseFilter, QObject* parent = nullptr);

    void setBaseFilter(const LocalFilter& baseFilter);
    // A QComboBox or a QLineEdit whose text filters field.
    void add(QWidget* editor, const QString& field);

    LocalFilter filter() const;
    void apply();

private:
    struct Choice {
        QWidget* editor;
        QString field;
    };

    RecordSet* set_;
    LocalFilter base_;
    QList<Choice> choices_;
};

// An empty first entry (meaning all), then values; the empty entry chosen.
void fillChoices(QComboBox* box, const QStringList& values);

} // namespace velmora
