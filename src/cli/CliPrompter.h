#pragma once

#include "core/session/Prompter.h"

#include <QTextStream>

namespace velmora::cli {

// Answers a command's questions from its options: notices go to stderr,
// a confirmation is answered yes only with --yes (without it the command
// stops with the question as its message), a choice takes the first option.
class CliPrompter : public Prompter {
public:
    explicit CliPrompter(bool yes) : yes_(yes) {}

    void information(const QString& text, const QString& caption) override;
    void warning(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption, Buttons buttons) override;
    Answer yesNoCancel(const QString& text, const QString& caption) override;
    int choose(const QString& text, const QStringList& options, const QString& caption) override;

private:
    bool yes_;
};

} // namespace velmora::cli
