/*
 * Registers Qt font substitutions for the Chinese typeface names once per process, and turns a
 * report Font into a QFont through them.
 */
#include "core/report/Fonts.h"

#include <QStringList>

namespace velmora {

void installChineseFontAliases()
{
    // A function-local static runs the lambda only on the first call, so later calls, including
    // one from every qtFont, register nothing again.
    static const bool done = [] {
        const QStringList serif = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
        const QStringList sans = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
        QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
        QFont::insertSubstitutions(QStringLiteral("新宋体"), serif);
        QFont::insertSubstitutions(QStringLiteral("仿宋_GB2312"), serif);
        QFont::insertSubstitutions(QStringLiteral("黑体"), sans);
        return true;
    }();
    (void)done;
}

namespace report {

QFont qtFont(const Font& font)
{
    installChineseFontAliases();
    QFont f(font.family);
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    return f;
}

} // namespace report

} // namespace velmora
