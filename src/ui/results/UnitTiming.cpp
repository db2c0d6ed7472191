/*
 * Connects a meet's sessions to a timing system through two folders. Export writes the chosen
 * session's start files, in the chosen encoding, into the start folder. Watching the result folder
 * makes the ResultFolderWatch emit fileReady, which goes to takeFile. takeFile enters the heat,
 * adds a row to the files grid, and lists any doubtful lines in the review grid. waiting_ is kept
 * parallel to the review grid's rows, so the accept button can use the grid's current row as an
 * index into it. Folder texts are restored from the remembered values at construction and saved
 * again only after a successful export or watch.
 */
#include "ui/results/UnitTiming.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/scheduling/Sessions.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/timing/ResultFolderWatch.h"
#include "core/timing/StartFiles.h"
#include "core/timing/TimingFolders.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/CurrentMeetField.h"
#include "ui/shared/Named.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kTitle = QStringLiteral("计时接口");

// Builds a table the operator can only read, selected by whole rows, with no row header and the
// last column stretched. Its column count is the number of captions.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* table = named(new QTableWidget(0, int(captions.size()), parent), name);
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Adds the cells at the bottom of the table, one per column from the left. Fewer cells than
// columns leave the rest empty.
void appendRow(QTableWidget* table, const QStringList& cells)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        table->setItem(row, c, new QTableWidgetItem(cells[c]));
    // Column widths are refit after every append, so each column tracks the widest cell shown so
    // far.
    table->resizeColumnsToContents();
}

// A folder line with its browse button.
QLineEdit* folderRow(QHBoxLayout* row, QWidget* parent, const char* editName, const char* buttonName,
                     QToolButton** button)
{
    auto* edit = named(new QLineEdit(parent), editName);
    row->addWidget(edit, 1);
    *button = toolButton(parent, QString::fromLatin1(buttonName), QStringLiteral("选择..."));
    row->addWidget(*button);
    return edit;
}

} // namespace

// watch_ is parented to the dialog, so it lives and dies with it.
TFrmTiming::TFrmTiming(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), watch_(new ResultFolderWatch(this))
{
    setObjectName(QStringLiteral("FrmTiming"));
    // The title reads "计时接口@" followed by the current meet's name.
    setWindowTitle(kTitle + QLatin1Char('@') + context.session.CurrentGameName);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    addCurrentMeetField(top, this, context.session.CurrentGameName);
    auto* exitButton = toolButton(this, QStringLiteral("BtnExit"), QStringLiteral(" 退 出 "));
    top->addWidget(exitButton);
    layout->addLayout(top);
    layout->addWidget(buildStartFiles());
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(buildResultFiles());
    splitter->addWidget(buildReview());
    layout->addWidget(splitter, 1);
    connect(exitButton, &QToolButton::clicked, this, &TFrmTiming::BtnExitClick);
    connect(watch_, &ResultFolderWatch::fileReady, this, &TFrmTiming::takeFile);

    // This must come after buildStartFiles and buildResultFiles, because those create the edits
    // being filled here.
    startFolderEdit_->setText(rememberedTimingFolder(context.db.spec(), TimingFolder::StartFiles));
    resultFolderEdit_->setText(rememberedTimingFolder(context.db.spec(), TimingFolder::ResultFiles));
    // This runs after sessionCombo_ exists, and it loads the meet's sessions once at construction.
    fillSessions();
    resize(900, 640);
}

QWidget* TFrmTiming::buildStartFiles()
{
    auto* box = named(new QGroupBox(QStringLiteral("起点文件（送计时系统）"), this), "GroupStartFiles");
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(QStringLiteral("场次："), box));
    sessionCombo_ = named(new QComboBox(box), "CmbScene");
    row->addWidget(sessionCombo_);
    row->addWidget(new QLabel(QStringLiteral("编码："), box));
    encodingCombo_ = named(new QComboBox(box), "CmbEncoding");
    // The index order matters: BtnExportClick maps index 0 to GBK and any other index to UTF-8.
    encodingCombo_->addItems({QStringLiteral("GBK"), QStringLiteral("UTF-8")});
    row->addWidget(encodingCombo_);
    row->addWidget(new QLabel(QStringLiteral("文件夹："), box));
    QToolButton* browse = nullptr;
    // folderRow hands back the browse button through the out pointer, so the button is connected
    // only after this call.
    startFolderEdit_ = folderRow(row, box, "EditStartFolder", "BtnStartFolder", &browse);
    exportButton_ = toolButton(box, QStringLiteral("BtnExport"), QStringLiteral("导出起点文件"));
    row->addWidget(exportButton_);
    connect(browse, &QToolButton::clicked, this, &TFrmTiming::BtnStartFolderClick);
    connect(exportButton_, &QToolButton::clicked, this, &TFrmTiming::BtnExportClick);
    return box;
}

QWidget* TFrmTiming::buildResultFiles()
{
    auto* box = named(new QGroupBox(QStringLiteral("成绩文件（计时系统写入）"), this), "GroupResultFiles");
    auto* column = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("文件夹："), box));
    QToolButton* browse = nullptr;
    resultFolderEdit_ = folderRow(row, box, "EditResultFolder", "BtnResultFolder", &browse);
    watchButton_ = toolButton(box, QStringLiteral("BtnWatch"), QStringLiteral("开始监视"));
    row->addWidget(watchButton_);
    column->addLayout(row);
    // Eight columns. listFile must pass eight cells in this order, with the remark last.
    filesGrid_ = grid(box, "GridFiles",
                      {QStringLiteral("时间"), QStringLiteral("文件"), QStringLiteral("项目"), QStringLiteral("组次"),
                       QStringLiteral("风速"), QStringLiteral("已录入"), QStringLiteral("待审核"),
                       QStringLiteral("说明")});
    column->addWidget(filesGrid_, 1);
    connect(browse, &QToolButton::clicked, this, &TFrmTiming::BtnResultFolderClick);
    connect(watchButton_, &QToolButton::clicked, this, &TFrmTiming::BtnWatchClick);
    return box;
}

QWidget* TFrmTiming::buildReview()
{
    auto* box = named(new QGroupBox(QStringLiteral("待审核"), this), "GroupReview");
    auto* column = new QVBoxLayout(box);
    // Seven columns, matching the cells listReview appends for each review line.
    reviewGrid_ = grid(box, "GridReview",
                       {QStringLiteral("文件"), QStringLiteral("行"), QStringLiteral("编号"), QStringLiteral("姓名"),
                        QStringLiteral("文件成绩"), QStringLiteral("已有成绩"), QStringLiteral("原因")});
    column->addWidget(reviewGrid_, 1);
    auto* row = new QHBoxLayout;
    acceptButton_ = toolButton(box, QStringLiteral("BtnAccept"), QStringLiteral("接 受"));
    rejectButton_ = toolButton(box, QStringLiteral("BtnReject"), QStringLiteral("拒 绝"));
    row->addWidget(acceptButton_);
    row->addWidget(rejectButton_);
    row->addStretch();
    column->addLayout(row);
    connect(acceptButton_, &QToolButton::clicked, this, &TFrmTiming::BtnAcceptClick);
    connect(rejectButton_, &QToolButton::clicked, this, &TFrmTiming::BtnRejectClick);
    return box;
}

// Clearing first lets a refill avoid duplicate entries. Each item carries its SceneID as data,
// which BtnExportClick reads back through currentData.
void TFrmTiming::fillSessions()
{
    sessionCombo_->clear();
    runShowingErrors(context_.prompter, [&] {
        for (const Row& r : context_.db.query(meetSessionsSql(), {context_.session.CurrentGameID}))
            sessionCombo_->addItem(r.text(QStringLiteral("SceneName")), r.toInt(QStringLiteral("SceneID")));
    });
}

void TFrmTiming::BtnStartFolderClick()
{
    // A cancelled dialog returns an empty string, so the edit keeps its old text.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("起点文件夹"), startFolderEdit_->text());
    if (!folder.isEmpty())
        startFolderEdit_->setText(folder);
}

void TFrmTiming::BtnResultFolderClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("成绩文件夹"), resultFolderEdit_->text());
    if (!folder.isEmpty())
        resultFolderEdit_->setText(folder);
}

void TFrmTiming::BtnExportClick()
{
    // An empty combo has current index -1, so there is no session to export.
    if (sessionCombo_->currentIndex() < 0) {
        context_.prompter.information(QStringLiteral("本运动会还没有场次。"), QStringLiteral("提示"));
        return;
    }
    // The trimmed text is used both for writing and for remembering, so surrounding spaces are
    // never saved.
    const QString folder = startFolderEdit_->text().trimmed();
    const StartFileEncoding encoding
        = encodingCombo_->currentIndex() == 0 ? StartFileEncoding::Gbk : StartFileEncoding::Utf8;
    QStringList written;
    // The folder is remembered and the files listed only when writeStartFiles completes. A failure
    // is shown as a warning and leaves the remembered folder as it was.
    const bool done = runShowingErrors(context_.prompter, [&] {
        written = writeStartFiles(context_.db,
                                  {.meetId = context_.session.CurrentGameID,
                                   .sessionId = sessionCombo_->currentData().toInt()},
                                  folder, encoding);
    }, ErrorDisplay::Warning);
    if (!done)
        return;
    rememberTimingFolder(context_.db.spec(), TimingFolder::StartFiles, folder);
    // The written paths are shown one per line.
    context_.prompter.information(QStringLiteral("起点文件已写入：\n") + written.join(u'\n'), QStringLiteral("提示"));
}

void TFrmTiming::BtnWatchClick()
{
    const QString folder = resultFolderEdit_->text().trimmed();
    // The label changes and the folder is remembered only when watch completes. Another click
    // calls watch again with whatever folder the edit then holds.
    if (!runShowingErrors(context_.prompter, [&] { watch_->watch(folder); }, ErrorDisplay::Warning))
        return;
    rememberTimingFolder(context_.db.spec(), TimingFolder::ResultFiles, folder);
    watchButton_->setText(QStringLiteral("监视中"));
}

// A heat file as it comes: entered, its doubtful lines listed for review;
// a file that cannot be read, or that the database refuses, is listed with
// the reason and changes nothing.
void TFrmTiming::takeFile(const QString& path, const QByteArray& bytes)
{
    try {
        const HeatReading reading
            = enterHeat(context_.db, parseResultFile(bytes), {.meetId = context_.session.CurrentGameID});
        // An eventId of 0 means no timing event has the header's event number. For example, header
        // event 12 gives the remark "没有编号为12的计时项目，未录入", though the file still gets its row.
        listFile(path, &reading,
                 reading.eventId == 0 ? QStringLiteral("没有编号为%1的计时项目，未录入").arg(reading.header.event)
                                      : QString());
        // Review lines are listed even when the remark says nothing was entered.
        listReview(path, reading);
    } catch (const Error& e) {
        listFile(path, nullptr, e.message());
    }
}

// With no reading, only the time, the file name and the remark are filled. Otherwise the event
// column shows the event title, falling back to the header's event number. Wind is shown to one
// decimal (2 gives "2.0"), or left blank when the header has none. The counts show how many lines
// were entered and how many wait for review.
void TFrmTiming::listFile(const QString& path, const HeatReading* r, const QString& remark)
{
    // The time stamp is the local clock when the file was taken, not a time read from the file.
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString name = QFileInfo(path).fileName();
    if (!r) {
        appendRow(filesGrid_, {time, name, QString(), QString(), QString(), QString(), QString(), remark});
        return;
    }
    appendRow(filesGrid_, {time, name, r->eventTitle.isEmpty() ? QString::number(r->header.event) : r->eventTitle,
                           QString::number(r->header.heat),
                           r->header.wind ? QString::number(*r->header.wind, 'f', 1) : QString(),
                           QString::number(r->entered), QString::number(r->review.size()), remark});
}

// Each line goes into waiting_ and the review grid in the same order. That keeps row i of the grid
// and entry i of waiting_ the same line.
void TFrmTiming::listReview(const QString& path, const HeatReading& reading)
{
    for (const HeatLine& l : reading.review) {
        waiting_.append({reading.eventId, l});
        appendRow(reviewGrid_, {QFileInfo(path).fileName(), QString::number(l.line), l.id, l.name, l.incoming,
                                l.stored, l.why});
    }
}

// The same index is removed from both, which keeps the grid and waiting_ aligned.
void TFrmTiming::dropReviewRow(int row)
{
    reviewGrid_->removeRow(row);
    waiting_.removeAt(row);
}

void TFrmTiming::BtnAcceptClick()
{
    // currentRow is -1 when nothing is selected.
    const int row = reviewGrid_->currentRow();
    if (row < 0)
        return;
    // w refers into waiting_, so it must be used before dropReviewRow removes that entry.
    const Waiting& w = waiting_[row];
    // The row is dropped only when acceptHeatLine succeeds. On failure it stays, so the operator
    // can retry or reject it.
    if (runShowingErrors(context_.prompter, [&] { acceptHeatLine(context_.db, w.eventId, w.line); },
                         ErrorDisplay::Warning))
        dropReviewRow(row);
}

void TFrmTiming::BtnRejectClick()
{
    // Rejecting only removes the line from the list and from waiting_. Nothing is written to the
    // database here.
    const int row = reviewGrid_->currentRow();
    if (row >= 0)
        dropReviewRow(row);
}

void TFrmTiming::BtnExitClick()
{
    close();
}
