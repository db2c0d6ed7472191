#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace velmora {
struct WindowContext;
}

// Unit points ranking ("参赛单位得分排名表"): the age groups and sex to
// count, the computation of every unit's points, records and places, and the
// ranked list with its printed report, export and column filter.
class TFrmSchoolStort : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSchoolStort(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnStatClick();
    void BtnPrintClick();
    void BtnExportClick();
    void BtnFilterClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildChoices();
    QWidget* buildButtons();
    void buildGrid();
    void fillAgeGroups();
    QStringList tickedAgeGroups() const;
    void showRanking();
    int meetId() const;

    velmora::WindowContext& context_;
    QStandardItemModel* ranking_;
    bool opened_ = false;

    QListWidget* ageGroupList_;
    QComboBox* sexCombo_;
    QLabel* hintLabel_;
    QPushButton* statButton_;
    QPushButton* printButton_;
    QPushButton* exportButton_;
    QPushButton* filterButton_;
    QPushButton* medalsButton_;
    QPushButton* unitTotalButton_;
    QPushButton* exitButton_;
    QTableView* standingsGrid_;
    QLabel* countLabel_;
};
