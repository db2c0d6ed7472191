/*
 * Creates a named tool button that shows only its caption and is drawn flat until hovered.
 */
#include "ui/shared/ToolButtons.h"

#include "ui/shared/Named.h"

#include <QToolButton>

namespace velmora {

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace velmora
