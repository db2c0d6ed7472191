#include "ui/setup/ProduceFileWindow.h"

#include "core/exchange/ExchangeExport.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/shared/WindowContext.h"

#include <QDir>
#include <QFileDialog>

namespace velmora {

ProduceFileWindow::ProduceFileWindow(WindowContext& context, const Texts& texts, const FileTexts& file,
                                     QWidget* parent)
    : ExchangeWindow(context, texts, parent), file_(file)
{
}

void ProduceFileWindow::actionClicked()
{
    // The meet's name proposes the file's; a refill of an existing file is wanted.
    const QString path = QFileDialog::getSaveFileName(this, windowTitle(), context_.session.CurrentGameName,
                                                      file_.filter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        produce(path);
}

void ProduceFileWindow::produce(const QString& path)
{
    const QString file = path.endsWith(file_.suffix, Qt::CaseInsensitive) ? path : path + file_.suffix;
    const int meet = context_.session.CurrentGameID;
    if (!runCopy([&](const ExchangeProgress& progress) {
            writeExchangeFile(context_.db, meet, file, file_.kind, progress);
        }))
        return;
    context_.prompter.information(
        QStringLiteral("已经完成数据生成，请把") + QDir::toNativeSeparators(file) + file_.uploadAdvice,
        QStringLiteral("成功"));
    accept();
}

} // namespace velmora
