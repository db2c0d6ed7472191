#pragma once

#include "ui/setup/ProduceFileWindow.h"

// "生成赛果网络发布": the current meet's results database for the results site.
class TFrmGameOver : public velmora::ProduceFileWindow {
    Q_OBJECT
public:
    explicit TFrmGameOver(velmora::WindowContext& context, QWidget* parent = nullptr);
};
