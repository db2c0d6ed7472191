#pragma once

#include "ui/results/EventOrderWindow.h"

class QSpinBox;

// Ranking lists ("各项目参赛体名次列表"): how many places to write, the order
// of the events, and the workbook.
class TFrmItemOrder : public velmora::EventOrderWindow {
    Q_OBJECT
public:
    explicit TFrmItemOrder(velmora::WindowContext& context, QWidget* parent = nullptr);

protected:
    velmora::Sheet workbook(const velmora::WorkbookProgress& progress) override;

private:
    QWidget* buildPlaces();

    QSpinBox* placesEdit_;
};
