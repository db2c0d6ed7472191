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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnOKClick();

    velmora::WindowContext& context_;

    QLineEdit* accountEdit_;
    QLineEdit* oldPasswordEdit_;
    QLineEdit* newPasswordEdit_;
    QLineEdit* confirmPasswordEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
