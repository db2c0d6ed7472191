/*
 * Builds the About dialog: a title in an enlarged bold font, version and maker lines, two link
 * labels, a block of credits and an OK button, stacked top to bottom. Each link label opens its
 * address through the desktop's URL handler when clicked. Both the OK button and a mouse press on
 * the panel itself accept the dialog.
 */
#include "ui/app/UnitAbout.h"

#include <QDesktopServices>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const kMakerUrl = "https://velmora.example.org";
const char* const kManualUrl = "https://velmora.example.org/manual";

// A label whose click opens its address in the browser.
QLabel* linkLabel(const QString& text, const char* url, QWidget* parent)
{
    // The first arg() fills %1 with the address used as the href and the second fills %2 with the
    // visible text, so the link signal later carries the address, not the caption.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(url), text),
                             parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The handler does the opening itself, turning the activated href back into a QUrl for
    // QDesktopServices.
    QObject::connect(label, &QLabel::linkActivated,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

} // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("关于"));

    auto* title = new QLabel(QStringLiteral("Tavrin田径运动会管理系统"), this);
    QFont big = title->font();
    // The size is relative to the label's default font, so a 9-point default becomes a 15-point
    // title.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(QStringLiteral("版本：2.0"), this);
    auto* maker = new QLabel(QStringLiteral("Velmora 开发组"), this);
    auto* thanks = new QLabel(QStringLiteral("特别感谢：\n    各参赛学校与体育教师\n    区中小学生体育协会\n"
                                             "    历届运动会裁判组"),
                              this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(maker);
    layout->addWidget(linkLabel(QStringLiteral("velmora.example.org"), kMakerUrl, this));
    layout->addWidget(linkLabel(QStringLiteral("在线帮助"), kManualUrl, this));
    layout->addWidget(thanks);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// The base handler sees the press before accept() ends the dialog with the Accepted result.
void TFrmAbout::mousePressEvent(QMouseEvent* event)
{
    // A click on the panel closes the box, as OK does.
    QDialog::mousePressEvent(event);
    accept();
}
