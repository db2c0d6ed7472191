#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {
struct WindowContext;
}

// The login window: one instance serves the start-up login and "重新登录".
// A successful login emits loggedIn() and closes with OK; a failed or
// cancelled one leaves the session as it was.
class TFrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLogin(velmora::WindowContext& context, QWidget* parent = nullptr);

signals:
    void loggedIn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnLoginClick();

    velmora::WindowContext& context_;

    QLabel* accountLabel_;
    QLabel* passwordLabel_;
    QLineEdit* accountEdit_;
    QLineEdit* passwordEdit_;
    QPushButton* loginButton_;
    QPushButton* cancelButton_;
};
