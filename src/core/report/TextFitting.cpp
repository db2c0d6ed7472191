#include "core/report/TextFitting.h"

#include "core/report/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QTextLayout>

namespace velmora::report {

namespace {

constexpr double kMinPoints = 4.0;
constexpr double kStep = 0.5;
constexpr double kTolerance = 0.01; // mm
// Texts are measured at printer resolution, so a fit holds on paper.
constexpr double kMeasureDpi = 1200.0;
constexpr double kMmPerDot = 25.4 / kMeasureDpi;

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// A paragraph broken where it reaches width (anywhere for Chinese, at word
// boundaries for Latin words that fit).
QStringList wrapped(const QString& paragraph, const QFont& font, double widthMm)
{
    if (paragraph.isEmpty())
        return {QString()};
    QTextLayout layout(paragraph, font, &measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthMm / kMmPerDot);
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList linesAt(const QString& text, const QFont& font, Fit fit, double widthMm)
{
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (fit == Fit::Shrink)
        return paragraphs;
    QStringList lines;
    for (const QString& paragraph : paragraphs)
        lines << wrapped(paragraph, font, widthMm);
    return lines;
}

bool fits(const QStringList& lines, const QFont& font, const QSizeF& box)
{
    const QFontMetricsF metrics(font, &measuringDevice());
    const double height = (lines.size() * metrics.height()
                           + (lines.size() - 1) * qMax(0.0, metrics.leading()))
                          * kMmPerDot;
    if (height > box.height() + kTolerance)
        return false;
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) * kMmPerDot > box.width() + kTolerance)
            return false;
    return true;
}

TextItem fittedAnew(const TextItem& item)
{
    TextItem result = item;
    for (double points = item.font.points;; points -= kStep) {
        result.font.points = qMax(points, kMinPoints);
        const QFont font = qtFont(result.font);
        const QStringList lines = linesAt(item.text, font, item.fit, item.box.width());
        result.text = lines.join(QLatin1Char('\n'));
        if (result.font.points <= kMinPoints || fits(lines, font, item.box.size()))
            return result;
    }
}

// What decides a fit: the text, its font and rule, and the box's size (not
// its place).
struct FitKey {
    QString text;
    Font font;
    Fit fit;
    QSizeF size;

    bool operator==(const FitKey&) const = default;
};

size_t qHash(const FitKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font.family, k.font.points, k.font.bold, int(k.fit), k.size.width(),
                      k.size.height());
}

} // namespace

// Documents repeat the same captions on every card and row, and measuring
// text is the dear part of laying out, so fits are remembered.
TextItem fitted(const TextItem& item)
{
    if (item.text.isEmpty())
        return item;
    constexpr qsizetype kRemembered = 20000;
    thread_local QHash<FitKey, std::pair<QString, double>> known;
    const FitKey key{item.text, item.font, item.fit, item.box.size()};
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        if (known.size() >= kRemembered)
            known.clear();
        const TextItem fit = fittedAnew(item);
        found = known.insert(key, {fit.text, fit.font.points});
    }
    TextItem result = item;
    result.text = found->first;
    result.font.points = found->second;
    return result;
}

} // namespace velmora::report
