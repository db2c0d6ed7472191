#pragma once

#include "core/session/Prompter.h"

#include <QList>
#include <QStringList>

namespace velmora::test {

// Answers questions from a script and records everything it was shown.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString kind; // "information", "warning", "confirm", "yesNoCancel", "choose"
        QString text;
        QString caption;
    };

    QList<bool> confirmAnswers; // taken from the front; empty means "yes"
    QList<int> choiceAnswers;   // taken from the front; empty means 0
    QList<Answer> threeWayAnswers; // taken from the front; empty means Yes
    QList<Shown> shown;

    void information(const QString& text, const QString& caption) override
    {
        shown.append({QStringLiteral("information"), text, caption});
    }
    void warning(const QString& text, const QString& caption) override
    {
        shown.append({QStringLiteral("warning"), text, caption});
    }
    bool confirm(const QString& text, const QString& caption, Buttons) override
    {
        shown.append({QStringLiteral("confirm"), text, caption});
        return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
    }
    Answer yesNoCancel(const QString& text, const QString& caption) override
    {
        shown.append({QStringLiteral("yesNoCancel"), text, caption});
        return threeWayAnswers.isEmpty() ? Answer::Yes : threeWayAnswers.takeFirst();
    }
    int choose(const QString& text, const QStringList&, const QString& caption) override
    {
        shown.append({QStringLiteral("choose"), text, caption});
        return choiceAnswers.isEmpty() ? 0 : choiceAnswers.takeFirst();
    }

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const
    {
        QStringList t;
        for (const Shown& s : shown)
            t << s.text;
        return t;
    }
};

} // namespace velmora::test
