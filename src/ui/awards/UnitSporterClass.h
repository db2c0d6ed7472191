#pragma once

#include "core/awards/GradeList.h"

#include <QDialog>
#include <QList>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace velmora {
struct GradeCertificateTexts;
struct WindowContext;
} // namespace velmora

// "运动员等级证明": for one session, the athletes whose marks reach the
// chosen grade's standard, and a certificate page for each. The certificate
// texts are kept in "SporterClass.ini".
class TFrmSporterClass : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSporterClass(velmora::WindowContext& context, QWidget* parent = nullptr);

    const std::vector<velmora::GradeRow>& listed() const { return rows_; }

public slots:
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildChoices();
    QWidget* buildTexts();
    velmora::GradeCertificateTexts texts() const;
    void showTexts(const velmora::GradeCertificateTexts& texts);

    velmora::WindowContext& context_;
    bool opened_ = false;
    std::vector<velmora::GradeRow> rows_;
    QList<int> sessionIds_; // parallel to the session list

    QComboBox* CmbScene;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QComboBox* CmbClassLevel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button4;
    QPushButton* Button3;
    QList<QLineEdit*> textEdits_;  // t1 … t6
    QList<QComboBox*> levelCombos_; // c1 … c4
    QTableView* DBGridEh1;
    QStandardItemModel* model_;
    QLabel* countLabel_;
};
