#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// Questions and notices in the middle of a command. Core never shows
// anything itself: the desktop answers with message boxes, tests and the
// command line with scripted answers.
class Prompter {
public:
    enum class Buttons { OkCancel, YesNo };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;
    virtual void information(const QString& text, const QString& caption = QStringLiteral("提示")) = 0;
    virtual void warning(const QString& text, const QString& caption = QStringLiteral("提示")) = 0;
    // True for OK or Yes.
    virtual bool confirm(const QString& text, const QString& caption = QStringLiteral("提示"),
                         Buttons buttons = Buttons::YesNo) = 0;
    // Yes, No or Cancel; closing the question is Cancel.
    virtual Answer yesNoCancel(const QString& text, const QString& caption = QStringLiteral("提示")) = 0;
    // Index of the chosen option, or -1 when cancelled.
    virtual int choose(const QString& text, const QStringList& options,
                       const QString& caption = QStringLiteral("提示")) = 0;
};

} // namespace velmora
