/*
 * A dialog that lists the athletes of one session whose marks reach the chosen grade, and prints
 * one certificate page per listed row. Query fills rows_ from gradeRows, then rebuilds the
 * nine-column model from those rows. Print needs rows_ to be non-empty and passes it, with the ten
 * certificate texts, to gradeCertificates. Export writes out the grid. The grid layout and the
 * texts are loaded on the first show and saved in done; opened_ keeps each open paired with one
 * save.
 */
#include "ui/awards/UnitSporterClass.h"

#include "core/awards/GradeCertificate.h"
#include "core/session/Prompter.h"
#include "ui/grid/GridServices.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The section under which the grid's column layout is restored and saved.
const QString kLayoutSection = QStringLiteral("FrmSporterClass");

} // namespace

// The model starts with no rows and 9 columns, matching the nine header labels and the nine fields
// Button1Click appends per GradeRow.
TFrmSporterClass::TFrmSporterClass(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), model_(new QStandardItemModel(0, 9, this))
{
    setObjectName(QStringLiteral("FrmSporterClass"));
    setWindowTitle(QStringLiteral("运动员等级证明"));
    model_->setHorizontalHeaderLabels({QStringLiteral("类别"), QStringLiteral("项目名称"),
                                       QStringLiteral("参赛体名称"), QStringLiteral("所属单位"),
                                       QStringLiteral("名次"), QStringLiteral("组"), QStringLiteral("道"),
                                       QStringLiteral("比赛成绩"), QStringLiteral("等级要求成绩")});
    DBGridEh1 = named(new QTableView(this), "DBGridEh1");
    DBGridEh1->setModel(model_);
    // The grid is read-only; rows change only when a query replaces them.
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    countLabel_ = named(new QLabel(this), "LblCount");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    layout->addWidget(buildTexts());
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(countLabel_);
    resize(960, 680);
}

QWidget* TFrmSporterClass::buildChoices()
{
    auto* panel = named(new QWidget(this), "Panel1");
    CmbScene = named(new QComboBox(panel), "CmbScene");
    CmbScene->setMinimumContentsLength(16);
    RadioButton1 = named(new QRadioButton(QStringLiteral("手计时"), panel), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("电计时"), panel), "RadioButton2");
    // Electronic timing is the default. Both radios share the panel as parent, so they are
    // mutually exclusive.
    RadioButton2->setChecked(true);
    CmbClassLevel = named(new QComboBox(panel), "CmbClassLevel");
    // Grade names are added in grades() order; gradeByName later maps the chosen text back to a
    // grade.
    for (const Grade& g : grades())
        CmbClassLevel->addItem(g.name);
    // On a non-editable combo this selects "二级" only if grades() contains it; otherwise the first
    // grade stays current.
    CmbClassLevel->setCurrentText(QStringLiteral("二级"));
    Button1 = named(new QPushButton(QStringLiteral("查询"), panel), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("打印"), panel), "Button2");
    Button4 = named(new QPushButton(QStringLiteral("导出"), panel), "Button4");
    Button3 = named(new QPushButton(QStringLiteral("退出"), panel), "Button3");

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("场次："), panel));
    layout->addWidget(CmbScene);
    layout->addWidget(new QLabel(QStringLiteral("计时方式："), panel));
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(new QLabel(QStringLiteral("等级："), panel));
    layout->addWidget(CmbClassLevel);
    layout->addStretch();
    // autoDefault is off, so Enter typed in a certificate text does not fire Query, Print, Export
    // or Exit.
    for (QPushButton* b : {Button1, Button2, Button4, Button3}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(Button1, &QPushButton::clicked, this, &TFrmSporterClass::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmSporterClass::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TFrmSporterClass::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TFrmSporterClass::Button3Click);
    return panel;
}

QWidget* TFrmSporterClass::buildTexts()
{
    auto* box = named(new QGroupBox(QStringLiteral("证明单内容"), this), "GroupBox1");
    auto* grid = new QGridLayout(box);
    const QStringList captions{QStringLiteral("竞赛名称："), QStringLiteral("竞赛地点："),
                               QStringLiteral("日期时间："), QStringLiteral("径赛裁判长："),
                               QStringLiteral("田赛裁判长："), QStringLiteral("全能裁判长：")};
    // The six edits go in two blocks of three rows. Items 0–2 go in columns 0/1, and items 3–5 in
    // columns 2/3 on rows 0–2. For example, i=4 (the field referee) lands on row 1, with its label
    // in column 2 and its edit in column 3.
    for (int i = 0; i < captions.size(); ++i) {
        auto* edit = named(new QLineEdit(box), QStringLiteral("EditT%1").arg(i + 1));
        textEdits_ << edit;
        const int row = i < 3 ? i : i - 3;
        const int column = i < 3 ? 0 : 2;
        grid->addWidget(new QLabel(captions[i], box), row, column);
        grid->addWidget(edit, row, column + 1);
    }
    // The first three combos sit in columns 4/5 on rows 0–2, beside the track, field and combined
    // referees, in the same order as their levels. The fourth, the chief level, takes row 3 in
    // columns 0/1.
    for (int i = 0; i < 4; ++i) {
        auto* combo = named(new QComboBox(box), QStringLiteral("CmbC%1").arg(i + 1));
        combo->setEditable(true);
        combo->addItems(refereeLevels());
        // Editable, with the edit text cleared, so no level is preselected and a level not in
        // refereeLevels() can be typed.
        combo->setCurrentText({});
        levelCombos_ << combo;
        if (i < 3) {
            grid->addWidget(new QLabel(QStringLiteral("级别："), box), i, 4);
            grid->addWidget(combo, i, 5);
        } else {
            grid->addWidget(new QLabel(QStringLiteral("总裁判长级别："), box), 3, 0);
            grid->addWidget(combo, 3, 1);
        }
    }
    return box;
}

void TFrmSporterClass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    // Query, Print and Export are enabled only when their rights tag is 1; Exit stays enabled
    // always.
    for (QPushButton* b : {Button1, Button2, Button4})
        b->setEnabled(rightsTag(b) == 1);
    restoreGridLayout(DBGridEh1, kLayoutSection);
    runShowingErrors(context_.prompter, [&] {
        // sessionIds_ is filled in step with the combo, so the combo index selects the session id
        // in Button1Click.
        for (const SessionChoice& s : allSessions(context_.db)) {
            CmbScene->addItem(s.name);
            sessionIds_ << s.id;
        }
        // This runs inside the same error guard, so if listing the sessions throws, the saved
        // texts are not shown either.
        showTexts(loadGradeCertificateTexts());
    });
    // Set outside the guard, so the count reads 0 even when loading failed.
    countLabel_->setText(QStringLiteral("记录数：0"));
}

void TFrmSporterClass::done(int result)
{
    // Saves only after a show has loaded the window. Resetting opened_ lets the next show load
    // again.
    if (opened_) {
        opened_ = false;
        saveGridLayout(DBGridEh1, kLayoutSection);
        runShowingErrors(context_.prompter, [&] { saveGradeCertificateTexts(texts()); });
    }
    QDialog::done(result);
}

GradeCertificateTexts TFrmSporterClass::texts() const
{
    // t and c index the edits and combos in build order. The brace list must follow
    // GradeCertificateTexts' member order: six texts, then four levels.
    auto t = [&](int i) { return textEdits_[i]->text(); };
    auto c = [&](int i) { return levelCombos_[i]->currentText(); };
    return {t(0), t(1), t(2), t(3), t(4), t(5), c(0), c(1), c(2), c(3)};
}

void TFrmSporterClass::showTexts(const GradeCertificateTexts& s)
{
    // The same order texts() reads in, so saving and loading round-trip each field to its own
    // control.
    const QStringList t{s.competition, s.venue, s.dates, s.trackReferee, s.fieldReferee, s.combinedReferee};
    for (int i = 0; i < t.size(); ++i)
        textEdits_[i]->setText(t[i]);
    const QStringList c{s.trackLevel, s.fieldLevel, s.combinedLevel, s.chiefLevel};
    for (int i = 0; i < c.size(); ++i)
        levelCombos_[i]->setCurrentText(c[i]);
}

void TFrmSporterClass::Button1Click()
{
    const int session = CmbScene->currentIndex();
    // Cleared first, so with no session chosen, or when gradeRows throws, the grid and count show
    // nothing and Print refuses.
    rows_.clear();
    if (session >= 0)
        runShowingErrors(context_.prompter, [&] {
            // Hand timing when RadioButton1 is checked, electronic otherwise.
            rows_ = gradeRows(context_.db, sessionIds_[session], gradeByName(CmbClassLevel->currentText()),
                              RadioButton1->isChecked() ? Timing::Hand : Timing::Electronic);
        });
    model_->setRowCount(0);
    for (const GradeRow& r : rows_) {
        QList<QStandardItem*> cells;
        // Cell order follows the header labels: itemKind under 类别 through standard under 等级要求成绩.
        for (const QString& text : {r.itemKind, r.playItem, r.unitName, r.shortName, r.place, r.heat, r.lane,
                                    r.record, r.standard})
            cells << new QStandardItem(text);
        model_->appendRow(cells);
    }
    // The count comes from rows_; for example, 12 qualifying athletes show "记录数：12".
    countLabel_->setText(QStringLiteral("记录数：%1").arg(rows_.size()));
}

void TFrmSporterClass::Button2Click()
{
    // Checks rows_, which always matches the grid after a query.
    if (rows_.empty()) {
        context_.prompter.information(QStringLiteral("列表中没有运动员，请先查询。"));
        return;
    }
    // Uses the texts as they are now, so edits made after the query are printed.
    previewReport(this, gradeCertificates(rows_, texts()), QStringLiteral("运动员技术等级成绩证明单"));
}

void TFrmSporterClass::Button4Click()
{
    exportGrid(this, DBGridEh1);
}

void TFrmSporterClass::Button3Click()
{
    close();
}
