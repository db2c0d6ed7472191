#pragma once

#include "ui/results/EventOrderWindow.h"

// Points by event ("各项目参赛单位获得分数"): the order of the events, and the
// workbook of every unit's points in every event.
class TFrmSchoolGetRecord : public velmora::EventOrderWindow {
    Q_OBJECT
public:
    explicit TFrmSchoolGetRecord(velmora::WindowContext& context, QWidget* parent = nullptr);

protected:
    velmora::Sheet workbook(const velmora::WorkbookProgress& progress) override;
};
