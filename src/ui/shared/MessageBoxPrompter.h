#pragma once

#include "core/session/Prompter.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

// The desktop's answers to core questions: modal message boxes over the
// given window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void information(const QString& text, const QString& caption) override;
    void warning(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption, Buttons buttons) override;
    Answer yesNoCancel(const QString& text, const QString& caption) override;
    int choose(const QString& text, const QStringList& options, const QString& caption) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace velmora
