#pragma once

#include "ui/setup/ExchangeWindow.h"

// "接收网络报名数据库": replaces the meets of the database by a completed
// entry database, after showing what goes and what comes.
class TFrmEnterforImport : public velmora::ExchangeWindow {
    Q_OBJECT
public:
    explicit TFrmEnterforImport(velmora::WindowContext& context, QWidget* parent = nullptr);

    // Reads the file, asks to go on with what it replaces and brings, and
    // receives it; on success says so and closes the window.
    void receive(const QString& path);

protected:
    void actionClicked() override;
};
