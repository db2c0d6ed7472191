/*
 * Adds a file-format choice to the exchange window and produces the current meet's exchange file:
 * the action asks for a save path, then produce writes the file through runCopy and reports where
 * it went before accepting.
 */
#include "ui/setup/ProduceFileWindow.h"

#include "core/exchange/ExchangeExport.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

ProduceFileWindow::ProduceFileWindow(WindowContext& context, const Texts& texts, const FileTexts& file,
                                     QWidget* parent)
    : ExchangeWindow(context, texts, parent), file_(file)
{
    // The sites made for these files open Access databases; SQLite is for
    // sites of the organiser's own.
    auto* row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("文件格式："), this), "LabelFormat"));
    format_ = named(new QComboBox(this), "CmbFormat");
    // Item data holds the ExchangeFormat value that produce() reads back; Access is added first
    // and so is preselected.
    format_->addItem(QStringLiteral("Access 数据库（网站使用）"), int(ExchangeFormat::Jet));
    format_->addItem(QStringLiteral("SQLite 数据库（自建网站使用）"), int(ExchangeFormat::Sqlite));
    row->addWidget(format_);
    row->addStretch();
    body()->addLayout(row);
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
    // The suffix test ignores case: with suffix ".ddb", "A.DDB" is kept and "a" becomes "a.ddb".
    const QString file = path.endsWith(file_.suffix, Qt::CaseInsensitive) ? path : path + file_.suffix;
    const int meet = context_.session.CurrentGameID;
    const auto format = ExchangeFormat(format_->currentData().toInt());
    // On failure runCopy has already shown the error, and the window stays open for another try.
    if (!runCopy([&](const ExchangeProgress& progress) {
            writeExchangeFile(context_.db, meet, file, file_.kind, format, progress);
        }))
        return;
    // The path is shown with native separators, followed by the upload advice.
    context_.prompter.information(
        QStringLiteral("已经完成数据生成，请把") + QDir::toNativeSeparators(file) + file_.uploadAdvice,
        QStringLiteral("成功"));
    accept();
}

} // namespace velmora
