#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {
struct WindowContext;
}

// Changes the logged-in user's account name and password; one instance
// serves the whole run.
class TFrmChangAccount : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChangAccount(velmora::WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* EditAccount;
    QLineEdit* EditOldPassword;
    QLineEdit* EditNewPassword;
    QLineEdit* EditConfirmPassword;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnOKClick();

    velmora::WindowContext& context_;
};
