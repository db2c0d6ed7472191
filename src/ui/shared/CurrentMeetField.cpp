/*
 * Adds a caption label and a read-only field holding the meet's name to a row layout.
 */
#include "ui/shared/CurrentMeetField.h"

#include "ui/shared/Named.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmora {

QLineEdit* addCurrentMeetField(QBoxLayout* row, QWidget* parent, const QString& meetName)
{
    row->addWidget(named(new QLabel(QStringLiteral("当前操作的运动会是："), parent), "LblGameName"));
    auto* name = named(new QLineEdit(meetName, parent), "EditGameName");
    name->setReadOnly(true);
    // Stretch factor 1 gives the name field the row's spare width.
    row->addWidget(name, 1);
    return name;
}

} // namespace velmora
