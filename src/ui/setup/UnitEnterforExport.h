#pragma once

#include "ui/setup/ProduceFileWindow.h"

// "生成网络报名数据库": the current meet's entry database for the online-entry
// site, with the warning to change nothing until it comes back.
class TFrmEnterforExport : public velmora::ProduceFileWindow {
    Q_OBJECT
public:
    explicit TFrmEnterforExport(velmora::WindowContext& context, QWidget* parent = nullptr);
};
