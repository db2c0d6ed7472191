/*
 * Shows the rows returned by systemSettings in a two-column grid with read-only names and editable
 * values, and saves only the values the user changed. Each value cell carries its key and its
 * value as fetched, under KeyRole and FetchedRole, so BtnOKClick can compare the current text with
 * the fetched text without querying again. The rows are loaded anew on every show, and OK is
 * enabled only when rightsTag of the button is 1.
 */
#include "ui/app/UnitSystemSetting.h"

#include "core/Error.h"
#include "core/session/Prompter.h"
#include "core/session/SystemSettings.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmora;

namespace {

enum Column { NameColumn, ValueColumn };
// Key and value as fetched, kept on the value cell.
constexpr int KeyRole = Qt::UserRole + 1;
// Both roles lie above Qt::UserRole so they cannot clash with Qt's own roles.
constexpr int FetchedRole = Qt::UserRole + 2;

} // namespace

// The model starts with no rows and two columns and is owned by the dialog.
TFrmSystemSetting::TFrmSystemSetting(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), model_(new QStandardItemModel(0, 2, this))
{
    setObjectName(QStringLiteral("FrmSystemSetting"));
    setWindowTitle(QStringLiteral("系统参数"));

    auto* note = new QLabel(QStringLiteral("请直接在下表蓝色列里修改，按确定保存："), this);
    note->setObjectName(QStringLiteral("LblNote"));
    model_->setHorizontalHeaderLabels({QStringLiteral("项目名称"), QStringLiteral("默认的值")});
    settingsGrid_ = new QTableView(this);
    settingsGrid_->setObjectName(QStringLiteral("DBGridEh1"));
    settingsGrid_->setModel(model_);
    settingsGrid_->verticalHeader()->hide();
    settingsGrid_->horizontalHeader()->setStretchLastSection(true);
    settingsGrid_->setColumnWidth(NameColumn, 220);

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("BtnOK"));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
    // With no auto-default button, pressing Enter while editing a cell does not press OK.
    for (QPushButton* b : {okButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(settingsGrid_);
    layout->addLayout(buttons);
    resize(480, 300);

    connect(okButton_, &QPushButton::clicked, this, &TFrmSystemSetting::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSystemSetting::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Checked on every show, after the base showEvent.
    okButton_->setEnabled(rightsTag(okButton_) == 1);
    // A load error is reported through the prompter, and the grid is left as far as it got.
    runShowingErrors(context_.prompter, [&] { loadSettings(); });
}

void TFrmSystemSetting::loadSettings()
{
    // Emptied first so that reopening the dialog does not append the rows a second time.
    model_->setRowCount(0);
    const QColor editableBlue(0xBF, 0xDF, 0xFF);
    for (const SystemSettingRow& s : systemSettings(context_.db)) {
        auto* name = new QStandardItem(s.chineseName);
        // The flags leave out ItemIsEditable, so only the value column can be typed into.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* value = new QStandardItem(s.value);
        value->setData(s.key, KeyRole);
        value->setData(s.value, FetchedRole);
        value->setBackground(editableBlue);
        model_->appendRow({name, value});
    }
}

void TFrmSystemSetting::BtnOKClick()
{
    // A cell still being typed into is posted first, as leaving it would.
    if (QWidget* editor = QApplication::focusWidget(); editor && settingsGrid_->isAncestorOf(editor))
        editor->clearFocus();

    // For example, a value fetched as "5" and now reading "6" adds its key mapped to "6";
    // untouched rows are left out, and an empty map is still passed to saveSystemSettings.
    QMap<QString, QString> changed;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QStandardItem* value = model_->item(row, ValueColumn);
        if (value->text() != value->data(FetchedRole).toString())
            changed.insert(value->data(KeyRole).toString(), value->text());
    }
    // On failure the dialog stays open with the edits in place.
    if (!runShowingErrors(context_.prompter, [&] {
        saveSystemSettings(context_.db, context_.session, changed);
    }))
        return;
    context_.prompter.information(QStringLiteral("数据保存成功"));
    accept();
}
