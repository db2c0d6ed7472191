/*
 * Builds the shared body of the exchange dialogs: instruction lines with a site link read from a
 * system setting, an empty layout for a subclass's own panel, and a footer with progress bar, step
 * label, action and cancel buttons. Subclasses implement actionClicked and do their work through
 * runCopy, which disables the window and routes the copy's progress callbacks to the bar and
 * label.
 */
#include "ui/setup/ExchangeWindow.h"

#include "core/session/SystemSettings.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCoreApplication>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace velmora {

ExchangeWindow::ExchangeWindow(WindowContext& context, const Texts& texts, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    // A failure to read the setting is handled by runShowingErrors and leaves siteAddress_ empty,
    // which hides the link below.
    runShowingErrors(context_.prompter, [&] { siteAddress_ = systemSetting(context_.db, texts.siteSetting); });

    auto* layout = new QVBoxLayout(this);
    auto* plain = named(new QLabel(texts.plainLine, this), "Label1");
    auto* second = new QHBoxLayout;
    second->addWidget(named(new QLabel(texts.linkBefore, this), "Label2"));
    auto* link = named(new QLabel(this), "LabelSite");
    // The escaped address is both the href and the visible text; the label opens it externally
    // when clicked.
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(siteAddress_.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    link->setVisible(!siteAddress_.isEmpty());
    second->addWidget(link);
    second->addWidget(named(new QLabel(texts.linkAfter, this), "Label3"));
    second->addStretch();
    // linkLineFirst only decides which of the two instruction lines comes first.
    if (texts.linkLineFirst) {
        layout->addLayout(second);
        layout->addWidget(plain);
    } else {
        layout->addWidget(plain);
        layout->addLayout(second);
    }

    // Subclasses add their controls here through body(), between the instructions and the footer.
    body_ = new QVBoxLayout;
    layout->addLayout(body_);

    auto* foot = new QHBoxLayout;
    progress_ = named(new QProgressBar(this), "ProgressBar1");
    progress_->hide();
    stepLabel_ = named(new QLabel(this), "LabelStep");
    stepLabel_->setMinimumWidth(24);
    auto* action = named(new QPushButton(texts.action, this), "BtnAction");
    auto* cancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    // Neither button is auto-default, so Enter does not fire whichever button last had focus.
    action->setAutoDefault(false);
    cancel->setAutoDefault(false);
    foot->addWidget(progress_, 1);
    foot->addWidget(stepLabel_);
    foot->addStretch();
    foot->addWidget(action);
    foot->addWidget(cancel);
    layout->addLayout(foot);
    connect(action, &QPushButton::clicked, this, [this] { actionClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ExchangeWindow::runCopy(const std::function<void(const ExchangeProgress&)>& copy)
{
    // The whole dialog is disabled because processEvents below still delivers input, which would
    // otherwise allow a second click during the copy.
    setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    // total is clamped to at least 1 so a zero total gives a 0..1 range instead of Qt's busy
    // indicator; total 0 with done 0 shows an empty bar.
    const ExchangeProgress follow = [this](int step, int done, int total) {
        stepLabel_->setText(QString::number(step));
        progress_->setMaximum(std::max(total, 1));
        progress_->setValue(done);
        // Lets the bar and label repaint while the copy runs on the GUI thread.
        QCoreApplication::processEvents();
    };
    // Errors thrown by copy are shown by runShowingErrors, whose result the caller uses to skip
    // its success steps.
    const bool done = runShowingErrors(context_.prompter, [&] { copy(follow); });
    // The footer is reset whether or not the copy succeeded.
    stepLabel_->clear();
    progress_->hide();
    setEnabled(true);
    return done;
}

} // namespace velmora
