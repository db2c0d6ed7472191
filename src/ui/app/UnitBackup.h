#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace velmora {
class Db;
class Prompter;
} // namespace velmora

// The backup program's window: backs the configured database up to a file
// the operator chooses, or restores it from one, and after a restore offers
// to start the main program again through startMain.
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    TFrmBackup(velmora::Db& db, velmora::Prompter& prompter, std::function<void()> startMain,
               QWidget* parent = nullptr);

private slots:
    void BtnBrowseClick();
    void BtnBackupClick();
    void BtnRestoreClick();

private:
    QString chosenFile() const;
    // Shown at once: the copy that follows keeps the window busy.
    void showProgress(const QString& text);

    velmora::Db& db_;
    velmora::Prompter& prompter_;
    std::function<void()> startMain_;
    QLineEdit* fileEdit_;
    QLabel* progress_;
};
