#pragma once

#include "core/timing/HeatImport.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace velmora {
class ResultFolderWatch;
struct WindowContext;
} // namespace velmora

// "计时接口": the start files of a session go to the timing computer's
// folder; the result folder is watched, each heat file entered as it comes
// (clean lines at once, the others listed for review, where the operator
// accepts or rejects each). Both folders are remembered per database.
class TFrmTiming : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTiming(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnStartFolderClick();
    void BtnExportClick();
    void BtnResultFolderClick();
    void BtnWatchClick();
    void BtnAcceptClick();
    void BtnRejectClick();
    void BtnExitClick();

private:
    QWidget* buildStartFiles();
    QWidget* buildResultFiles();
    QWidget* buildReview();
    void fillSessions();
    void takeFile(const QString& path, const QByteArray& bytes);
    void listFile(const QString& path, const velmora::HeatReading* reading, const QString& remark);
    void listReview(const QString& path, const velmora::HeatReading& reading);
    void dropReviewRow(int row);

    velmora::WindowContext& context_;
    velmora::ResultFolderWatch* watch_;

    // A review line and the event it belongs to, by the review grid's row.
    struct Waiting {
        int eventId;
        velmora::HeatLine line;
    };
    QList<Waiting> waiting_;

    QComboBox* sessionCombo_;
    QComboBox* encodingCombo_;
    QLineEdit* startFolderEdit_;
    QLineEdit* resultFolderEdit_;
    QToolButton* exportButton_;
    QToolButton* watchButton_;
    QTableWidget* filesGrid_;
    QTableWidget* reviewGrid_;
    QToolButton* acceptButton_;
    QToolButton* rejectButton_;
};
