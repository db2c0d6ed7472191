#pragma once

#include "core/exchange/ExchangeProgress.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace velmora {
struct WindowContext;
} // namespace velmora

namespace velmora {

// What the exchange windows share: numbered instructions, one of which
// links to a web site (the address comes from a setting, and the link is
// hidden while it is empty), a progress bar shown while rows are copied, the
// step counter, and the action button beside "取消".
class ExchangeWindow : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString caption;
        QString plainLine;
        QString linkBefore; // the line with the link: text, link, text
        QString linkAfter;
        QString siteSetting; // SystemSetting key of the site's address
        QString action;      // "生成" / "接收"
        bool linkLineFirst = false;
    };

    ExchangeWindow(WindowContext& context, const Texts& texts, QWidget* parent);

    // The site's address as linked; empty when none is set.
    QString siteAddress() const { return siteAddress_; }

protected:
    virtual void actionClicked() = 0;

    // The layout below the instructions, for a window's own panel.
    QVBoxLayout* body() const { return body_; }
    // Runs a copy with the window disabled and the bar following it.
    bool runCopy(const std::function<void(const ExchangeProgress&)>& copy);

    WindowContext& context_;

private:
    QString siteAddress_;
    QVBoxLayout* body_;
    QProgressBar* progress_;
    QLabel* stepLabel_;
};

} // namespace velmora
