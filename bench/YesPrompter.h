#pragma once

#include "core/session/Prompter.h"

namespace velmora::bench {

// Answers every question with yes and shows nothing, as a timed run needs.
class YesPrompter : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    bool confirm(const QString&, const QString&, Buttons) override { return true; }
    Answer yesNoCancel(const QString&, const QString&) override { return Answer::Yes; }
    int choose(const QString&, const QStringList&, const QString&) override { return 0; }
};

} // namespace velmora::bench
