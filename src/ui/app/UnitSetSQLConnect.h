#pragma once

#include "core/data/ConnectionTarget.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace velmora {
class Prompter;
struct ConnectionSettings;
} // namespace velmora

// Connection settings: the embedded database file or a PostgreSQL server.
// It opens on the settings in use (or those that just failed), never on a
// password, and asks before the program is moved to another database.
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
    void showSettings(const velmora::ConnectionSettings& settings);
    velmora::ConnectionSettings typedSettings() const;

    velmora::Prompter& prompter_;
    QString connectionFilePath_;
    // The database named when the window opened: in use, or just failed.
    std::optional<velmora::ConnectionTarget> recorded_;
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
