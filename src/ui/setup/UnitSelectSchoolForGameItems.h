#pragma once

#include "ui/reference/UnitSelectSchool.h"

// "参赛单位选择": ticks units and joins them to the current meet. The list
// is read when the window is created and on "刷新" only, so ticks stay
// between uses of the one instance of the run.
class TFrmSelectSchoolForGameItems : public TFrmSelectSchool {
    Q_OBJECT
public:
    explicit TFrmSelectSchoolForGameItems(velmora::WindowContext& context, QWidget* parent = nullptr);

    static TFrmSelectSchoolForGameItems& shared(velmora::WindowContext& context, QWidget* caller);

public slots:
    // Joins the ticked units to the meet, then closes.
    void BtnSelectClick() override;
};
