#include "ui/app/UnitUserRight.h"

#include "ui/shared/CommandErrors.h"
#include "ui/app/UserIcons.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "core/session/Prompter.h"
#include "core/session/UserRights.h"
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

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildUsersTab(), QStringLiteral("【用户管理】"));
    PageControl1->addTab(buildRightsTab(), QStringLiteral("【权限管理】"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Showing the rights tab selects the first user.
        if (index != 1 || ListAccounts->count() == 0)
            return;
        const QSignalBlocker block(ListAccounts);
        ListAccounts->setCurrentRow(0);
        showRightsOf(0);
    });
}

QWidget* TFrmUserRight::buildUsersTab()
{
    auto* tab = named(new QWidget, "TabUsers");
    auto* toolBar = named(new QToolBar(tab), "ToolBar1");
    const auto toolButton = [&](const char* name, const char* caption) {
        QToolButton* b = velmora::toolButton(toolBar, QString::fromLatin1(name), QString::fromUtf8(caption));
        toolBar->addWidget(b);
        return b;
    };
    BtnNew = toolButton("BtnNew", "  新 增  ");
    BtnEdit = toolButton("BtnEdit", "  修 改  ");
    BtnDelete = toolButton("BtnDelete", "  删 除  ");
    BtnSave = toolButton("BtnSave", "  保 存  ");
    BtnCancel = toolButton("BtnCancel", "取 消");
    BtnExit = toolButton("BtnExit", "  退 出  ");

    ListUsers = named(new QListWidget, "ListUsers");
    ListUsers->setViewMode(QListView::IconMode);
    ListUsers->setResizeMode(QListView::Adjust);
    ListUsers->setIconSize(QSize(48, 48));
    ListUsers->setGridSize(QSize(110, 80));
    ListUsers->setMovement(QListView::Static);

    PageControl2 = named(new QTabWidget(tab), "PageControl2");
    PageControl2->addTab(ListUsers, QStringLiteral("用户列表"));
    PageControl2->addTab(buildEditPage(), QStringLiteral("编辑"));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl2);

    connect(BtnNew, &QToolButton::clicked, this, &TFrmUserRight::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TFrmUserRight::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TFrmUserRight::BtnDeleteClick);
    connect(BtnSave, &QToolButton::clicked, this, &TFrmUserRight::BtnSaveClick);
    connect(BtnCancel, &QToolButton::clicked, this, &TFrmUserRight::BtnCancelClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(ListUsers, &QListWidget::currentRowChanged, this, [this] { showUser(currentUser()); });
    connect(ListUsers, &QListWidget::itemDoubleClicked, this,
            [this] { PageControl2->setCurrentIndex(1); });
    return tab;
}

QWidget* TFrmUserRight::buildEditPage()
{
    auto* page = named(new QWidget, "TabEdit");
    EditAccountNO = named(new QLineEdit(page), "EditAccountNO");
    EditAccountNO->setMaxLength(50);
    EditUserName = named(new QLineEdit(page), "EditUserName");
    EditPassword = named(new QLineEdit(page), "EditPassword");
    CmbStatus = named(new QComboBox(page), "CmbStatus");
    CmbStatus->addItems({QStringLiteral("正常"), QStringLiteral("停用")});
    EditLastLogin = named(new QLineEdit(page), "EditLastLogin");
    EditLastLogin->setReadOnly(true);

    auto* form = new QFormLayout(page);
    form->addRow(label(page, "LblAccountNO", "登录帐号："), EditAccountNO);
    form->addRow(label(page, "LblUserName", "姓名："), EditUserName);
    form->addRow(label(page, "LblPassword", "密码："), EditPassword);
    form->addRow(label(page, "LblStatus", "帐号状态："), CmbStatus);
    form->addRow(label(page, "LblLastLogin", "最后登录时间："), EditLastLogin);
    form->addRow(label(page, "LblNote", "密码已经加密存放，如需要修改，请直接输入新的密码。"));

    for (QLineEdit* e : {EditAccountNO, EditUserName, EditPassword})
        connect(e, &QLineEdit::textEdited, this, &TFrmUserRight::FieldEdited);
    connect(CmbStatus, &QComboBox::activated, this, &TFrmUserRight::FieldEdited);
    return page;
}

QWidget* TFrmUserRight::buildRightsTab()
{
    auto* tab = named(new QWidget, "TabRights");
    ListAccounts = named(new QListWidget(tab), "ListAccounts");
    TreeRights = named(new QTreeWidget(tab), "TreeRights");
    TreeRights->setColumnCount(2);
    TreeRights->setHeaderLabels({QStringLiteral("功能"), QStringLiteral("模块")});
    TreeRights->setRootIsDecorated(false);
    TreeRights->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ChkAll = named(new QCheckBox(QStringLiteral("全选"), tab), "ChkAll");
    BtnSaveRight = named(new QPushButton(QStringLiteral("保存"), tab), "BtnSaveRight");
    BtnSaveRight->setEnabled(false);
    BtnExitRight = named(new QPushButton(QStringLiteral("退出"), tab), "BtnExitRight");
    for (QPushButton* b : {BtnSaveRight, BtnExitRight})
        b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(label(tab, "LblUsers", "系统用户"));
    left->addWidget(ListAccounts);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(tab, "LblRightNote", "选中后请记得按【保存】"));
    bottom->addStretch();
    bottom->addWidget(ChkAll);
    bottom->addWidget(BtnSaveRight);
    bottom->addWidget(BtnExitRight);
    auto* right = new QVBoxLayout;
    right->addWidget(label(tab, "LblRights", "权限设置"));
    right->addWidget(TreeRights);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);

    connect(ListAccounts, &QListWidget::currentRowChanged, this, &TFrmUserRight::showRightsOf);
    connect(TreeRights, &QTreeWidget::itemClicked, this, &TFrmUserRight::enableSaveRight);
    connect(TreeRights, &QTreeWidget::itemChanged, this, [this] {
        if (!fillingTicks_)
            enableSaveRight();
    });
    connect(ChkAll, &QCheckBox::toggled, this, &TFrmUserRight::ChkAllClick);
    connect(BtnSaveRight, &QPushButton::clicked, this, &TFrmUserRight::BtnSaveRightClick);
    connect(BtnExitRight, &QPushButton::clicked, this, &QDialog::reject);
    return tab;
}

void TFrmUserRight::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    state_ = EditState::Browsing;
    runShowingErrors(context_.prompter, [&] {
        loadCatalogue();
        reloadUsers(0);
    });
    SetTheButton();
}

// Users tab.

void TFrmUserRight::reloadUsers(int selectUserId)
{
    users_ = listUsers(context_.db);
    int selectRow = 0;
    {
        const QSignalBlocker blockUsers(ListUsers);
        const QSignalBlocker blockAccounts(ListAccounts);
        ListUsers->clear();
        ListAccounts->clear();
        for (int i = 0; i < int(users_.size()); ++i) {
            ListUsers->addItem(new QListWidgetItem(randomUserIcon(), users_[i].userName));
            ListAccounts->addItem(users_[i].accountNo);
            if (users_[i].userId == selectUserId)
                selectRow = i;
        }
        if (!users_.empty()) {
            ListUsers->setCurrentRow(selectRow);
            ListAccounts->setCurrentRow(0);
        }
    }
    showUser(currentUser());
    showRightsOf(ListAccounts->currentRow());
}

const UserAccount* TFrmUserRight::currentUser() const
{
    const int row = ListUsers->currentRow();
    return row >= 0 && row < int(users_.size()) ? &users_[row] : nullptr;
}

void TFrmUserRight::showUser(const UserAccount* user)
{
    const UserAccount blank;
    const UserAccount& u = user ? *user : blank;
    EditAccountNO->setText(u.accountNo);
    EditUserName->setText(u.userName);
    EditPassword->setText(u.password);
    CmbStatus->setCurrentIndex(u.status == 1 ? 1 : 0);
    EditLastLogin->setText(u.lastLogin.isValid()
                               ? u.lastLogin.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               : QString());
}

UserAccount TFrmUserRight::userFromFields() const
{
    UserAccount u;
    const UserAccount* current = currentUser();
    u.userId = state_ == EditState::Editing && current ? current->userId : 0;
    u.accountNo = EditAccountNO->text();
    u.userName = EditUserName->text();
    u.password = EditPassword->text();
    u.status = CmbStatus->currentIndex();
    return u;
}

void TFrmUserRight::BtnNewClick()
{
    state_ = EditState::Inserting;
    showUser(nullptr);
    PageControl2->setCurrentIndex(1);
    EditAccountNO->setFocus();
    SetTheButton();
}

void TFrmUserRight::BtnEditClick()
{
    showUser(currentUser());
    PageControl2->setCurrentIndex(1);
    state_ = EditState::Editing;
    SetTheButton();
}

void TFrmUserRight::BtnCancelClick()
{
    state_ = EditState::Browsing;
    showUser(currentUser());
    PageControl2->setCurrentIndex(0);
    SetTheButton();
}

void TFrmUserRight::BtnSaveClick()
{
    try {
        const int userId = saveUser(context_.db, userFromFields());
        state_ = EditState::Browsing;
        PageControl2->setCurrentIndex(0);
        context_.prompter.information(QStringLiteral("成功..."));
        reloadUsers(userId);
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        EditAccountNO->setFocus();
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
    }
    SetTheButton();
}

void TFrmUserRight::BtnDeleteClick()
{
    const UserAccount* user = currentUser();
    if (!user)
        return;
    runShowingErrors(context_.prompter, [&] {
        if (deleteUser(context_.db, context_.prompter, user->userId))
            reloadUsers(0);
    });
    SetTheButton();
}

// Typing into a field puts the shown user into editing; without the edit
// right the change is undone at once.
void TFrmUserRight::FieldEdited()
{
    if (state_ != EditState::Browsing)
        return;
    if (!currentUser()) {
        showUser(nullptr);
        return;
    }
    state_ = EditState::Editing;
    if (rightsTag(BtnEdit) == 0) {
        BtnCancelClick();
        return;
    }
    SetTheButton();
}

void TFrmUserRight::SetTheButton()
{
    const bool editing = state_ != EditState::Browsing;
    const bool browsingRows = !editing && !users_.empty();
    BtnNew->setEnabled(!editing && rightsTag(BtnNew) == 1);
    for (QToolButton* b : {BtnEdit, BtnDelete})
        b->setEnabled(browsingRows && rightsTag(b) == 1);
    BtnSave->setEnabled(editing);
    BtnCancel->setEnabled(editing);
    // Another user is chosen only after the pending edit is saved or cancelled.
    ListUsers->setEnabled(!editing);
}

// Rights tab.

void TFrmUserRight::loadCatalogue()
{
    const QSignalBlocker block(TreeRights);
    TreeRights->clear();
    for (const CatalogueLine& line : catalogueLines(context_.db)) {
        auto* item = new QTreeWidgetItem(TreeRights, {line.functionLabel, line.entry.modelName});
        item->setData(0, Qt::UserRole, line.entry.modelId);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TFrmUserRight::showRightsOf(int accountRow)
{
    QSet<int> granted;
    if (accountRow >= 0 && accountRow < int(users_.size())) {
        runShowingErrors(context_.prompter, [&] {
            granted = userRights(context_.db, users_[accountRow].userId);
        });
    }
    fillingTicks_ = true;
    for (int i = 0; i < TreeRights->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = TreeRights->topLevelItem(i);
        item->setCheckState(0, granted.contains(item->data(0, Qt::UserRole).toInt()) ? Qt::Checked
                                                                                       : Qt::Unchecked);
    }
    fillingTicks_ = false;
    BtnSaveRight->setEnabled(false);
}

void TFrmUserRight::ChkAllClick(bool checked)
{
    fillingTicks_ = true;
    for (int i = 0; i < TreeRights->topLevelItemCount(); ++i)
        TreeRights->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    fillingTicks_ = false;
    ChkAll->setText(checked ? QStringLiteral("全不选") : QStringLiteral("全选"));
    enableSaveRight();
}

void TFrmUserRight::BtnSaveRightClick()
{
    const int row = ListAccounts->currentRow();
    if (row < 0 || row >= int(users_.size()))
        return;
    QSet<int> ticked;
    for (int i = 0; i < TreeRights->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = TreeRights->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked.insert(item->data(0, Qt::UserRole).toInt());
    }
    if (!runShowingErrors(context_.prompter, [&] {
        saveUserRights(context_.db, users_[row].userId, ticked);
    }))
        return;
    context_.prompter.information(QStringLiteral("保存成功"), QStringLiteral("权限分配"));
    BtnSaveRight->setEnabled(false);
}

// Saving rights stays subject to the button's own right.
void TFrmUserRight::enableSaveRight()
{
    BtnSaveRight->setEnabled(rightsTag(BtnSaveRight) == 1);
}
