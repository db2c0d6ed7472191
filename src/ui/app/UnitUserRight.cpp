/*
 * Runs user management in two tabs that share one users_ vector, filled by reloadUsers. On the
 * users tab, an icon list and an edit page follow the state in state_, which SetTheButton turns
 * into enabled buttons; saving calls saveUser and reloads the list with the saved user selected.
 * On the rights tab, accountsList_ rows match users_ index for index, and the ticks in rightsTree_
 * come from userRights for the chosen account. fillingTicks_ stops ticks set by code from enabling
 * the save button, and buttons whose rightsTag is not 1 stay disabled.
 */
#include "ui/app/UnitUserRight.h"

#include "core/session/Prompter.h"
#include "core/session/UserRights.h"
#include "ui/app/UserIcons.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Creates a label with an object name, from UTF-8 text.
QLabel* label(QWidget* parent, const char* name, const char* text)
{
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

} // namespace

TFrmUserRight::TFrmUserRight(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmUserRight"));
    setWindowTitle(QStringLiteral("用户权限设置"));

    tabs_ = named(new QTabWidget(this), "PageControl1");
    tabs_->addTab(buildUsersTab(), QStringLiteral("【用户管理】"));
    tabs_->addTab(buildRightsTab(), QStringLiteral("【权限管理】"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    // Index 1 is the rights tab. The blocker stops currentRowChanged from calling showRightsOf a
    // second time for the same row.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Showing the rights tab selects the first user.
        if (index != 1 || accountsList_->count() == 0)
            return;
        const QSignalBlocker block(accountsList_);
        accountsList_->setCurrentRow(0);
        showRightsOf(0);
    });
}

QWidget* TFrmUserRight::buildUsersTab()
{
    auto* tab = named(new QWidget, "TabUsers");
    auto* toolBar = named(new QToolBar(tab), "ToolBar1");
    // Creates a named tool button and adds it to toolBar in the order of the calls.
    const auto toolButton = [&](const char* name, const char* caption) {
        QToolButton* b = velmora::toolButton(toolBar, QString::fromLatin1(name), QString::fromUtf8(caption));
        toolBar->addWidget(b);
        return b;
    };
    newButton_ = toolButton("BtnNew", "  新 增  ");
    editButton_ = toolButton("BtnEdit", "  修 改  ");
    deleteButton_ = toolButton("BtnDelete", "  删 除  ");
    saveButton_ = toolButton("BtnSave", "  保 存  ");
    cancelButton_ = toolButton("BtnCancel", "取 消");
    exitButton_ = toolButton("BtnExit", "  退 出  ");

    // Created without a parent; addTab below reparents it into userPages_.
    usersList_ = named(new QListWidget, "ListUsers");
    usersList_->setViewMode(QListView::IconMode);
    usersList_->setResizeMode(QListView::Adjust);
    usersList_->setIconSize(QSize(48, 48));
    usersList_->setGridSize(QSize(110, 80));
    usersList_->setMovement(QListView::Static);

    userPages_ = named(new QTabWidget(tab), "PageControl2");
    userPages_->addTab(usersList_, QStringLiteral("用户列表"));
    userPages_->addTab(buildEditPage(), QStringLiteral("编辑"));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(toolBar);
    layout->addWidget(userPages_);

    connect(newButton_, &QToolButton::clicked, this, &TFrmUserRight::BtnNewClick);
    connect(editButton_, &QToolButton::clicked, this, &TFrmUserRight::BtnEditClick);
    connect(deleteButton_, &QToolButton::clicked, this, &TFrmUserRight::BtnDeleteClick);
    connect(saveButton_, &QToolButton::clicked, this, &TFrmUserRight::BtnSaveClick);
    connect(cancelButton_, &QToolButton::clicked, this, &TFrmUserRight::BtnCancelClick);
    connect(exitButton_, &QToolButton::clicked, this, &QDialog::reject);
    // Any change of selection refills the edit page; SetTheButton disables the list during an
    // edit, so a pending edit cannot be overwritten this way.
    connect(usersList_, &QListWidget::currentRowChanged, this, [this] { showUser(currentUser()); });
    // A double click only shows the edit page; state_ stays Browsing until a field is typed into.
    connect(usersList_, &QListWidget::itemDoubleClicked, this,
            [this] { userPages_->setCurrentIndex(1); });
    return tab;
}

QWidget* TFrmUserRight::buildEditPage()
{
    auto* page = named(new QWidget, "TabEdit");
    accountNoEdit_ = named(new QLineEdit(page), "EditAccountNO");
    accountNoEdit_->setMaxLength(50);
    userNameEdit_ = named(new QLineEdit(page), "EditUserName");
    passwordEdit_ = named(new QLineEdit(page), "EditPassword");
    statusCombo_ = named(new QComboBox(page), "CmbStatus");
    statusCombo_->addItems({QStringLiteral("正常"), QStringLiteral("停用")});
    lastLoginEdit_ = named(new QLineEdit(page), "EditLastLogin");
    lastLoginEdit_->setReadOnly(true);

    auto* form = new QFormLayout(page);
    form->addRow(label(page, "LblAccountNO", "登录帐号："), accountNoEdit_);
    form->addRow(label(page, "LblUserName", "姓名："), userNameEdit_);
    form->addRow(label(page, "LblPassword", "密码："), passwordEdit_);
    form->addRow(label(page, "LblStatus", "帐号状态："), statusCombo_);
    form->addRow(label(page, "LblLastLogin", "最后登录时间："), lastLoginEdit_);
    form->addRow(label(page, "LblNote", "密码已经加密存放，如需要修改，请直接输入新的密码。"));

    // textEdited fires only when the user types, not on setText, so showUser filling the fields
    // does not call FieldEdited.
    for (QLineEdit* e : {accountNoEdit_, userNameEdit_, passwordEdit_})
        connect(e, &QLineEdit::textEdited, this, &TFrmUserRight::FieldEdited);
    // activated likewise fires only on a user's choice, not on setCurrentIndex.
    connect(statusCombo_, &QComboBox::activated, this, &TFrmUserRight::FieldEdited);
    return page;
}

QWidget* TFrmUserRight::buildRightsTab()
{
    auto* tab = named(new QWidget, "TabRights");
    accountsList_ = named(new QListWidget(tab), "ListAccounts");
    // Column 0 holds the function and its tick box, with the model id under Qt::UserRole; column 1
    // holds the module.
    rightsTree_ = named(new QTreeWidget(tab), "TreeRights");
    rightsTree_->setColumnCount(2);
    rightsTree_->setHeaderLabels({QStringLiteral("功能"), QStringLiteral("模块")});
    rightsTree_->setRootIsDecorated(false);
    rightsTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    allRightsCheck_ = named(new QCheckBox(QStringLiteral("全选"), tab), "ChkAll");
    saveRightsButton_ = named(new QPushButton(QStringLiteral("保存"), tab), "BtnSaveRight");
    // Stays disabled until a tick changes.
    saveRightsButton_->setEnabled(false);
    exitRightsButton_ = named(new QPushButton(QStringLiteral("退出"), tab), "BtnExitRight");
    for (QPushButton* b : {saveRightsButton_, exitRightsButton_})
        b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(label(tab, "LblUsers", "系统用户"));
    left->addWidget(accountsList_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(tab, "LblRightNote", "选中后请记得按【保存】"));
    bottom->addStretch();
    bottom->addWidget(allRightsCheck_);
    bottom->addWidget(saveRightsButton_);
    bottom->addWidget(exitRightsButton_);
    auto* right = new QVBoxLayout;
    right->addWidget(label(tab, "LblRights", "权限设置"));
    right->addWidget(rightsTree_);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);

    connect(accountsList_, &QListWidget::currentRowChanged, this, &TFrmUserRight::showRightsOf);
    // Clicking a row enables saving even if its tick did not change.
    connect(rightsTree_, &QTreeWidget::itemClicked, this, &TFrmUserRight::enableSaveRight);
    // Ticks set by showRightsOf or ChkAllClick are skipped here through fillingTicks_.
    connect(rightsTree_, &QTreeWidget::itemChanged, this, [this] {
        if (!fillingTicks_)
            enableSaveRight();
    });
    connect(allRightsCheck_, &QCheckBox::toggled, this, &TFrmUserRight::ChkAllClick);
    connect(saveRightsButton_, &QPushButton::clicked, this, &TFrmUserRight::BtnSaveRightClick);
    connect(exitRightsButton_, &QPushButton::clicked, this, &QDialog::reject);
    return tab;
}

void TFrmUserRight::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts on the users tab, on the list page, in browsing state.
    tabs_->setCurrentIndex(0);
    userPages_->setCurrentIndex(0);
    state_ = EditState::Browsing;
    runShowingErrors(context_.prompter, [&] {
        // The catalogue is loaded before the users because reloadUsers calls showRightsOf, which
        // ticks the catalogue items.
        loadCatalogue();
        reloadUsers(0);
    });
    // Runs outside the error handler, so the buttons are set even when loading failed.
    SetTheButton();
}

// Users tab.

void TFrmUserRight::reloadUsers(int selectUserId)
{
    // Replacing users_ invalidates any pointer from currentUser.
    users_ = listUsers(context_.db);
    int selectRow = 0;
    {
        // Clearing and refilling would emit currentRowChanged for every row; both lists are
        // blocked, and showUser and showRightsOf run once afterwards.
        const QSignalBlocker blockUsers(usersList_);
        const QSignalBlocker blockAccounts(accountsList_);
        usersList_->clear();
        accountsList_->clear();
        for (int i = 0; i < int(users_.size()); ++i) {
            usersList_->addItem(new QListWidgetItem(randomUserIcon(), users_[i].userName));
            accountsList_->addItem(users_[i].accountNo);
            // For example, selectUserId 7 held by the third user selects row 2; 0 or an unknown id
            // keeps row 0.
            if (users_[i].userId == selectUserId)
                selectRow = i;
        }
        if (!users_.empty()) {
            usersList_->setCurrentRow(selectRow);
            // The accounts list always starts on its first row, whatever selectUserId is.
            accountsList_->setCurrentRow(0);
        }
    }
    showUser(currentUser());
    // With no users the current row is -1, and showRightsOf clears every tick.
    showRightsOf(accountsList_->currentRow());
}

const UserAccount* TFrmUserRight::currentUser() const
{
    const int row = usersList_->currentRow();
    // Returns a pointer into users_, or null when nothing is selected or the row is out of range.
    return row >= 0 && row < int(users_.size()) ? &users_[row] : nullptr;
}

void TFrmUserRight::showUser(const UserAccount* user)
{
    // A default UserAccount, so a null user empties every field.
    const UserAccount blank;
    const UserAccount& u = user ? *user : blank;
    accountNoEdit_->setText(u.accountNo);
    userNameEdit_->setText(u.userName);
    // The stored password text is shown, and saveUser gets it back unchanged unless it is retyped.
    passwordEdit_->setText(u.password);
    // Status 1 selects the second entry; any other status selects the first.
    statusCombo_->setCurrentIndex(u.status == 1 ? 1 : 0);
    // An invalid time shows as an empty field.
    lastLoginEdit_->setText(u.lastLogin.isValid()
                               ? u.lastLogin.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               : QString());
}

UserAccount TFrmUserRight::userFromFields() const
{
    UserAccount u;
    const UserAccount* current = currentUser();
    // Only Editing with a selected user keeps its id; Inserting always gives 0.
    u.userId = state_ == EditState::Editing && current ? current->userId : 0;
    u.accountNo = accountNoEdit_->text();
    u.userName = userNameEdit_->text();
    u.password = passwordEdit_->text();
    // The combo index, 0 or 1, is the same mapping that showUser uses.
    u.status = statusCombo_->currentIndex();
    return u;
}

void TFrmUserRight::BtnNewClick()
{
    state_ = EditState::Inserting;
    showUser(nullptr);
    userPages_->setCurrentIndex(1);
    accountNoEdit_->setFocus();
    SetTheButton();
}

// The fields are refilled from users_ first, which drops any stray text left on the page.
void TFrmUserRight::BtnEditClick()
{
    showUser(currentUser());
    userPages_->setCurrentIndex(1);
    state_ = EditState::Editing;
    SetTheButton();
}

void TFrmUserRight::BtnCancelClick()
{
    state_ = EditState::Browsing;
    showUser(currentUser());
    userPages_->setCurrentIndex(0);
    SetTheButton();
}

void TFrmUserRight::BtnSaveClick()
{
    try {
        const int userId = saveUser(context_.db, userFromFields());
        state_ = EditState::Browsing;
        userPages_->setCurrentIndex(0);
        // The message is shown before the reload that selects the saved user.
        context_.prompter.information(QStringLiteral("成功..."));
        reloadUsers(userId);
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        accountNoEdit_->setFocus();
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
    }
    // Runs on success and on failure alike.
    SetTheButton();
}

void TFrmUserRight::BtnDeleteClick()
{
    const UserAccount* user = currentUser();
    if (!user)
        return;
    runShowingErrors(context_.prompter, [&] {
        // deleteUser is handed the prompter, and the list is reloaded only when it returns true.
        if (deleteUser(context_.db, context_.prompter, user->userId))
            reloadUsers(0);
    });
    SetTheButton();
}

// Typing into a field puts the shown user into editing; without the edit
// right the change is undone at once.
void TFrmUserRight::FieldEdited()
{
    // Only the first edit out of browsing matters; later typing changes nothing here.
    if (state_ != EditState::Browsing)
        return;
    // With no user selected, for example an empty list, the typed text is wiped.
    if (!currentUser()) {
        showUser(nullptr);
        return;
    }
    state_ = EditState::Editing;
    // Without the edit right, BtnCancelClick restores the fields and returns to the list page.
    if (rightsTag(editButton_) == 0) {
        BtnCancelClick();
        return;
    }
    SetTheButton();
}

void TFrmUserRight::SetTheButton()
{
    // Inserting and Editing both count as editing: only save and cancel are usable then.
    const bool editing = state_ != EditState::Browsing;
    // Edit and delete also need at least one user to act on.
    const bool browsingRows = !editing && !users_.empty();
    newButton_->setEnabled(!editing && rightsTag(newButton_) == 1);
    for (QToolButton* b : {editButton_, deleteButton_})
        b->setEnabled(browsingRows && rightsTag(b) == 1);
    saveButton_->setEnabled(editing);
    cancelButton_->setEnabled(editing);
    // Another user is chosen only after the pending edit is saved or cancelled.
    usersList_->setEnabled(!editing);
}

// Rights tab.

void TFrmUserRight::loadCatalogue()
{
    // Blocked so that setCheckState on each new item does not emit itemChanged.
    const QSignalBlocker block(rightsTree_);
    rightsTree_->clear();
    for (const CatalogueLine& line : catalogueLines(context_.db)) {
        auto* item = new QTreeWidgetItem(rightsTree_, {line.functionLabel, line.entry.modelName});
        // The model id is read back by showRightsOf and BtnSaveRightClick.
        item->setData(0, Qt::UserRole, line.entry.modelId);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TFrmUserRight::showRightsOf(int accountRow)
{
    QSet<int> granted;
    // A row out of range, such as -1, leaves granted empty, so every tick is cleared; a load error
    // has the same result.
    if (accountRow >= 0 && accountRow < int(users_.size())) {
        runShowingErrors(context_.prompter, [&] {
            granted = userRights(context_.db, users_[accountRow].userId);
        });
    }
    // Set around the loop so itemChanged does not enable saving for ticks that merely show stored
    // rights.
    fillingTicks_ = true;
    for (int i = 0; i < rightsTree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = rightsTree_->topLevelItem(i);
        item->setCheckState(0, granted.contains(item->data(0, Qt::UserRole).toInt()) ? Qt::Checked
                                                                                       : Qt::Unchecked);
    }
    fillingTicks_ = false;
    // Showing stored rights leaves nothing to save.
    saveRightsButton_->setEnabled(false);
}

// The check box is not reset when another account is chosen, so its caption can differ from the
// ticks shown.
void TFrmUserRight::ChkAllClick(bool checked)
{
    fillingTicks_ = true;
    for (int i = 0; i < rightsTree_->topLevelItemCount(); ++i)
        rightsTree_->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    fillingTicks_ = false;
    allRightsCheck_->setText(checked ? QStringLiteral("全不选") : QStringLiteral("全选"));
    // Unlike the loop above, this is a real change and may be saved, subject to the button's
    // right.
    enableSaveRight();
}

void TFrmUserRight::BtnSaveRightClick()
{
    // The account row indexes users_ directly, since both lists are filled in the same order.
    const int row = accountsList_->currentRow();
    if (row < 0 || row >= int(users_.size()))
        return;
    QSet<int> ticked;
    for (int i = 0; i < rightsTree_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = rightsTree_->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked.insert(item->data(0, Qt::UserRole).toInt());
    }
    // On failure the button stays enabled so the save can be tried again.
    if (!runShowingErrors(context_.prompter, [&] {
        saveUserRights(context_.db, users_[row].userId, ticked);
    }))
        return;
    context_.prompter.information(QStringLiteral("保存成功"), QStringLiteral("权限分配"));
    saveRightsButton_->setEnabled(false);
}

// Saving rights stays subject to the button's own right.
void TFrmUserRight::enableSaveRight()
{
    saveRightsButton_->setEnabled(rightsTag(saveRightsButton_) == 1);
}
