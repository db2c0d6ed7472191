/*
 * Implements the prompter for runs without a user: every caption is ignored, notices are written
 * to stderr, and questions are answered from the --yes flag alone.
 */
#include "cli/CliPrompter.h"

#include "core/Error.h"

namespace velmora::cli {

namespace {
void toStderr(const QString& text)
{
    QTextStream err(stderr);
    err << text << "\n";
}
} // namespace

void CliPrompter::information(const QString& text, const QString&)
{
    toStderr(text);
}

void CliPrompter::warning(const QString& text, const QString&)
{
    toStderr(text);
}

bool CliPrompter::confirm(const QString& text, const QString&, Buttons)
{
    if (!yes_)
        throw Error(text + QStringLiteral("（需要 --yes 确认）"));
    return true;
}

// confirm either returns true or throws, so the answer is always Yes and never Cancel.
Prompter::Answer CliPrompter::yesNoCancel(const QString& text, const QString& caption)
{
    return confirm(text, caption, Buttons::YesNo) ? Answer::Yes : Answer::No;
}

int CliPrompter::choose(const QString&, const QStringList& options, const QString&)
{
    // -1 only when there is nothing to choose from.
    return options.isEmpty() ? -1 : 0;
}

} // namespace velmora::cli
