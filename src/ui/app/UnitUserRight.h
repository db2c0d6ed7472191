/*
 * Declares the user management dialog. Both of its tabs read users_, state_ steers the users tab
 * buttons, and fillingTicks_ separates ticks set by code from the user's own.
 */
#pragma once

#include "core/session/Accounts.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {
struct WindowContext;
}

// Users and their rights: a users tab with its own edit page, and a rights
// tab where each user's catalogue functions are ticked.
class TFrmUserRight : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserRight(velmora::WindowContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Browsing shows the list; Inserting builds a new user with id 0; Editing changes the selected
    // user.
    enum class EditState { Browsing, Inserting, Editing };

    QWidget* buildUsersTab();
    QWidget* buildEditPage();
    QWidget* buildRightsTab();

    void BtnNewClick();
    void BtnEditClick();
    void BtnSaveClick();
    void BtnCancelClick();
    void BtnDeleteClick();
    void FieldEdited();
    void SetTheButton();

    // An id of 0, or one not in the list, selects the first user.
    void reloadUsers(int selectUserId);
    // The pointer is valid only until the next reloadUsers.
    const velmora::UserAccount* currentUser() const;
    void showUser(const velmora::UserAccount* user);
    velmora::UserAccount userFromFields() const;

    void loadCatalogue();
    // Takes a row of accountsList_, which is also an index into users_.
    void showRightsOf(int accountRow);
    void ChkAllClick(bool checked);
    void BtnSaveRightClick();
    void enableSaveRight();


    velmora::WindowContext& context_;
    // In the same order as the rows of both usersList_ and accountsList_.
    std::vector<velmora::UserAccount> users_;
    EditState state_ = EditState::Browsing;
    // True only while code sets ticks in rightsTree_.
    bool fillingTicks_ = false;

    QTabWidget* tabs_;
    // Users tab.
    QToolButton* newButton_;
    QToolButton* editButton_;
    QToolButton* deleteButton_;
    QToolButton* saveButton_;
    QToolButton* cancelButton_;
    QToolButton* exitButton_;
    QTabWidget* userPages_;
    QListWidget* usersList_;
    QLineEdit* accountNoEdit_;
    QLineEdit* userNameEdit_;
    QLineEdit* passwordEdit_;
    QComboBox* statusCombo_;
    QLineEdit* lastLoginEdit_;
    // Rights tab.
    QListWidget* accountsList_;
    QTreeWidget* rightsTree_;
    QCheckBox* allRightsCheck_;
    QPushButton* saveRightsButton_;
    QPushButton* exitRightsButton_;
};
