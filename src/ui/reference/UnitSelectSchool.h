#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QPushButton;

namespace velmora {
class RecordSet;
class SelectionGrid;
struct WindowContext;
} // namespace velmora

// A unit picked in the unit selection.
struct TSelectedSchool {
    int SchoolID = -1;
    QString ShortName;
};

// The unit selection "单位选择": every unit with a tick column of its own.
// The list is read when the window is created and again on "刷新" only, so
// ticks and the current row stay between uses. Callers take the unit under
// the cursor (SchoolID, ShortName) or, when they take several, the ticked
// ones:
//
//     TFrmSelectSchool& select = TFrmSelectSchool::shared(context, this);
//     if (select.choose())
//         use(select.SchoolID(), select.ShortName(), select.tickedSchools());
class TFrmSelectSchool : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectSchool(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The one instance of the run: a child of the top window above caller
    // (the main window in the program), created at the first use.
    static TFrmSelectSchool& shared(velmora::WindowContext& context, QWidget* caller);

    // Shows the window modally; true when it closed with "选中" or a double
    // click while a unit was current.
    bool choose();
    // The unit of the row last moved to; -1 and empty when there is none.
    int SchoolID() const { return chosen_.SchoolID; }
    QString ShortName() const { return chosen_.ShortName; }
    // The ticked units, in list order.
    QList<TSelectedSchool> tickedSchools() const;

public slots:
    void BtnRefreshClick();
    virtual void BtnSelectClick();

protected:
    // A window over the same list under its own name (also its layout
    // section) and caption.
    struct Names {
        QString objectName;
        QString caption;
    };
    TFrmSelectSchool(velmora::WindowContext& context, QWidget* parent, const Names& names);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    velmora::WindowContext& context_;
    velmora::RecordSet* set_;
    velmora::SelectionGrid* unitsGrid_;
    QPushButton* refreshButton_; // "刷新"
    QPushButton* selectButton_;  // "选中"
    QPushButton* cancelButton_;  // "取消"

private:
    void rememberRow(int row);
    TSelectedSchool schoolAt(int row) const;

    QString layoutSection_;
    TSelectedSchool chosen_;
    QCheckBox* selectAllCheck_; // "全选" / "全不选"
};
