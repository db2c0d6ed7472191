/*
 * Answers the core's questions with Qt's static modal message boxes and an item picker over the
 * parent window, held by a guarded pointer so a destroyed window leaves the boxes without a
 * parent.
 */
#include "ui/shared/MessageBoxPrompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace velmora {

namespace {

// A window without a title would show the program's name instead; a
// question whose caption is empty shows an empty caption.
QString shown(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

} // namespace

void MessageBoxPrompter::information(const QString& text, const QString& caption)
{
    QMessageBox::information(parent_, shown(caption), text);
}

void MessageBoxPrompter::warning(const QString& text, const QString& caption)
{
    QMessageBox::warning(parent_, shown(caption), text);
}

bool MessageBoxPrompter::confirm(const QString& text, const QString& caption, Buttons buttons)
{
    const bool yesNo = buttons == Buttons::YesNo;
    // Both button kinds map to one accepting and one rejecting button; the rejecting one is the
    // default, so Enter answers no.
    const QMessageBox::StandardButton accept = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
    const QMessageBox::StandardButton reject = yesNo ? QMessageBox::No : QMessageBox::Cancel;
    return QMessageBox::question(parent_, shown(caption), text, accept | reject, reject) == accept;
}

Prompter::Answer MessageBoxPrompter::yesNoCancel(const QString& text, const QString& caption)
{
    // Yes is the default; any other result, such as closing the box, falls to Cancel.
    switch (QMessageBox::question(parent_, shown(caption), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

int MessageBoxPrompter::choose(const QString& text, const QStringList& options,
                               const QString& caption)
{
    // An empty list asks nothing and reports no choice, just as a cancelled picker does.
    if (options.isEmpty())
        return -1;
    bool ok = false;
    // The list is not editable and starts on the first option, so the text returned is one of the
    // options; when two options share a text, indexOf gives the first.
    const QString chosen =
        QInputDialog::getItem(parent_, shown(caption), text, options, 0, false, &ok);
    return ok ? static_cast<int>(options.indexOf(chosen)) : -1;
}

} // namespace velmora
