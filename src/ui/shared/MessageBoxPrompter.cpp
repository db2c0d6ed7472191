#include "ui/shared/MessageBoxPrompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace velmora {

void MessageBoxPrompter::information(const QString& text, const QString& caption)
{
    QMessageBox::information(parent_, caption, text);
}

void MessageBoxPrompter::warning(const QString& text, const QString& caption)
{
    QMessageBox::warning(parent_, caption, text);
}

bool MessageBoxPrompter::confirm(const QString& text, const QString& caption, Buttons buttons)
{
    const bool yesNo = buttons == Buttons::YesNo;
    const QMessageBox::StandardButton accept = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
    const QMessageBox::StandardButton reject = yesNo ? QMessageBox::No : QMessageBox::Cancel;
    return QMessageBox::question(parent_, caption, text, accept | reject, reject) == accept;
}

int MessageBoxPrompter::choose(const QString& text, const QStringList& options,
                               const QString& caption)
{
    if (options.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent_, caption, text, options, 0, false, &ok);
    return ok ? static_cast<int>(options.indexOf(chosen)) : -1;
}

} // namespace velmora
