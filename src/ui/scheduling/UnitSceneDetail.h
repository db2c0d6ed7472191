#pragma once

#include <QDialog>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace velmora {
struct SessionRecord;
struct WindowContext;
} // namespace velmora

// The session editor: a session's name and start, for a new session (no
// id) or an existing one.
class TFrmSceneDetail : public QDialog {
    Q_OBJECT
public:
    TFrmSceneDetail(velmora::WindowContext& context, std::optional<int> sceneId,
                    QWidget* parent = nullptr);

    // The session being edited; none while a new one is being entered.
    std::optional<int> sceneId() const { return sceneId_; }

public slots:
    void BtnSaveNewClick();
    void BtnSaveReturnClick();

private:
    bool save();
    void startNew();
    void showSession(const velmora::SessionRecord& session);
    void showStart(const QDate& date, int hour, int minute);

    velmora::WindowContext& context_;
    std::optional<int> sceneId_;

    QLabel* sceneNameLabel_;
    QComboBox* sceneNameCombo_;
    QLabel* runTimeLabel_;
    QDateEdit* runTimeEdit_;
    QComboBox* hourCombo_;
    QLabel* hourLabel_;
    QComboBox* minuteCombo_;
    QLabel* minuteLabel_;
    QPushButton* saveNewButton_; // "保存/ 新增"
    QPushButton* saveReturnButton_; // "保存 / 返回"
    QPushButton* returnButton_; // "返回"
};
