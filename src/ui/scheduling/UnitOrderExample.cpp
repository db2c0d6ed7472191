/*
 * A help dialog explaining the draw methods by example. For each of three methods it runs the real
 * drawPlaces and placeGrid on 16 ranked sample entrants over 6 lanes, and renders the result as an
 * HTML table of heats against lanes. The fourth method, random order, is described in text only.
 */
#include "ui/scheduling/UnitOrderExample.h"

#include "core/scheduling/RunOrder.h"
#include "core/scheduling/RunOrderLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// laneNames in layoutTable has exactly six headers, so kLanes and that list must change together.
constexpr int kLanes = 6;
constexpr int kEntrants = 16;

struct Example {
    DrawMethod method;
    const char* title;
    const char* rule;
};

const Example kExamples[] = {
    {DrawMethod::ByMarkColumns, "一、按成绩纵排",
     "按报名成绩依次排入各组的第1道，再依次排入各组的第2道，依此类推。"},
    {DrawMethod::ByMarkRows, "二、按成绩横排",
     "按报名成绩依次排满第1组，再排满第2组，依此类推，最后一组为剩余的参赛者。"},
    {DrawMethod::SeedsFavoured, "三、种子最有利",
     "报名成绩最好的参赛者分在最后几组，并从中间的道次向两边排。"},
};

QString layoutTable(DrawMethod method)
{
    // Each name labels one lane column in the table header.
    static const QStringList laneNames{"一", "二", "三", "四", "五", "六"};
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>组\\道</th>");
    for (const QString& lane : laneNames)
        html += QStringLiteral("<th>%1</th>").arg(lane);
    html += QStringLiteral("</tr>");
    // Six lanes hold at most six entrants per heat, so 16 entrants need at least three rows. Empty
    // lanes come back as 0.
    const PlaceGrid grid = placeGrid(drawPlaces(method, rankedEntrants(kEntrants), kLanes, {}), kLanes);
    for (size_t heat = 0; heat < grid.size(); ++heat) {
        html += QStringLiteral("<tr><td>第%1组</td>").arg(heat + 1);
        for (const int rank : grid[heat])
            html += QStringLiteral("<td align=\"center\">%1</td>")
                        .arg(rank ? QString::number(rank) : QStringLiteral("—"));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString exampleText()
{
    QString html = QStringLiteral("<p>以6条赛道、16名参赛者为例，表中的数字是按报名成绩排出的名次，"
                                  "横行为组，竖列为道：</p>");
    for (const Example& e : kExamples)
        html += QStringLiteral("<p><b>%1</b>：%2</p>").arg(QString::fromUtf8(e.title), QString::fromUtf8(e.rule))
                + layoutTable(e.method);
    // Random order has no fixed layout, so it gets a rule and no table.
    html += QStringLiteral("<p><b>四、随机排序</b>：不考虑报名成绩，随机安排各参赛者的组和道，"
                           "并尽可能遵守同一单位的参赛者不在同一组的原则。</p>");
    return html;
}

} // namespace

TFrmOrderExample::TFrmOrderExample(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOrderExample"));
    setWindowTitle(QStringLiteral("排序方式说明"));

    exampleText_ = new QTextEdit(this);
    exampleText_->setObjectName(QStringLiteral("Memo1"));
    exampleText_->setReadOnly(true);
    // White on black, so the table borders are set to white in the document's style sheet to stay
    // visible.
    exampleText_->setStyleSheet(QStringLiteral("QTextEdit { background: black; color: white; }"));
    exampleText_->document()->setDefaultStyleSheet(QStringLiteral("table { border-color: white; }"));
    exampleText_->setHtml(exampleText());

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName(QStringLiteral("BtnClose"));
    // Closing accepts the dialog, since there is nothing to choose or save.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exampleText_, 1);
    layout->addLayout(buttons);
    resize(520, 560);
}
