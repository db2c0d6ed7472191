#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace velmora {
class DataGrid;
class RecordSet;
struct WindowContext;
} // namespace velmora

// Picks one dictionary event ("项目设置"); one instance serves the whole run.
// After OK, SetItemsID() and PlayItem() tell the chosen event.
class TFrmSelectTrackFieldDic : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectTrackFieldDic(velmora::WindowContext& context, QWidget* parent = nullptr);

    int SetItemsID() const { return setItemsId_; }
    const QString& PlayItem() const { return playItem_; }

public slots:
    void BtnRefreshClick();
    void BtnSelectClick();
    void FilterChange();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillFilters();
    void rememberCurrent();

    velmora::WindowContext& context_;
    velmora::RecordSet* set_;
    int setItemsId_ = -1;
    QString playItem_;

    QComboBox* kindCombo_;
    QComboBox* sexCombo_;
    QComboBox* ageGroupCombo_;
    QPushButton* refreshButton_;
    QPushButton* selectButton_;
    QPushButton* cancelButton_;
    velmora::DataGrid* eventsGrid_;
};
