/*
 * Builds the named button panel at the foot of a choice window, a leading stretch pushing both
 * buttons to the right.
 */
#include "ui/shared/OkCancelRow.h"

#include "ui/shared/Named.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

OkCancelRow okCancelRow(QWidget* parent)
{
    auto* panel = named(new QWidget(parent), "PanelButtons");
    auto* ok = named(new QPushButton(QStringLiteral("确定"), panel), "BtnOK");
    auto* cancel = named(new QPushButton(QStringLiteral("取消"), panel), "BtnCancel");
    auto* row = new QHBoxLayout(panel);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // With autoDefault off, a focused button does not become the default, so Enter is left to
    // other handlers such as chained fields.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    return {panel, ok, cancel};
}

} // namespace velmora
