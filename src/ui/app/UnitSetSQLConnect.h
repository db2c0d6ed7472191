#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace velmora {
class Prompter;
}

// Connection settings: the embedded database file or a PostgreSQL server.
class TFrmSetSQLConnect : public QDialog {
    Q_OBJECT
public:
    TFrmSetSQLConnect(velmora::Prompter& prompter, const QString& connectionFilePath,
                      QWidget* parent = nullptr);

    // Why the last connection attempt failed, shown above the buttons.
    void setFailure(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BtnOKClick();
    void BtnBrowseClick();
    void updateEnabled();

private:
    velmora::Prompter& prompter_;
    QString connectionFilePath_;
    QGroupBox* serverBox_;
    QWidget* fileRow_;
    class QLabel* failure_;

    QRadioButton* localRadio_;
    QRadioButton* serverRadio_;
    QLineEdit* fileEdit_;
    QLineEdit* serverEdit_;
    QLineEdit* databaseEdit_;
    QLineEdit* userNameEdit_;
    QLineEdit* passwordEdit_;
};
