#pragma once

#include "core/awards/CertificateList.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace velmora {
class DataGrid;
class EventFilterBox;
class RecordSet;
struct WindowContext;
} // namespace velmora

// "证书打印": the meet's events, the chosen event's entries, and the print
// list the operator builds event by event from the first N places, turning
// team entries into certificates by the team style; then printed in the
// fill-in or the full-text layout.
class TFrmCertificate : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCertificate(velmora::WindowContext& context, QWidget* parent = nullptr);

    const std::vector<velmora::CertificateRow>& printList() const { return printList_; }

public slots:
    void Query1AfterScroll();
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnClearClick();
    void BtnPrintClick();
    void BtnExitClick();
    void N1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildEvents();
    QWidget* buildControls();
    QWidget* buildPrintList();
    void openList();
    void showPrintList();
    velmora::TeamStyle teamStyle() const;

    velmora::WindowContext& context_;
    velmora::RecordSet* Query1; // events
    velmora::RecordSet* Query2; // the chosen event's entries
    bool opened_ = false;
    std::vector<velmora::CertificateRow> printList_;

    QLabel* meetLabel_;
    velmora::EventFilterBox* filterBox_;
    velmora::DataGrid* eventsGrid_;
    velmora::DataGrid* entriesGrid_;
    QSpinBox* topEdit_;
    QLineEdit* playItemEdit_;
    QWidget* teamPanel_;
    QComboBox* teamStyleCombo_;
    QRadioButton* studentRadio_;
    QRadioButton* comradeRadio_;
    QRadioButton* noHonorificRadio_;
    QRadioButton* fillInRadio_;
    QRadioButton* a4Radio_;
    QLabel* listTitle_;
    QTableView* printGrid_;
    QStandardItemModel* printModel_;
};
