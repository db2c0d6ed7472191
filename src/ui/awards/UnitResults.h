#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora {
struct WindowContext;
} // namespace velmora

// The results book ("成绩册导出"): the book of an age group (every event,
// optionally heat by heat) or of one unit, written as a workbook.
class TFrmResults : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResults(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnOKClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildButtons();
    void fillLists();

    velmora::WindowContext& context_;
    bool opened_ = false;
    QList<int> unitIds_; // parallel to the unit list

    QRadioButton* byAgeGroup_;
    QComboBox* ageGroups_;
    QRadioButton* byUnit_;
    QComboBox* units_;
    QCheckBox* byHeat_;
    QCheckBox* showTime_;
    QCheckBox* oneFewer_;
    QProgressBar* progress_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
