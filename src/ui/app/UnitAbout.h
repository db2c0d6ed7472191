/*
 * Declares the About dialog, which also closes on a panel click.
 */
#pragma once

#include <QDialog>

// The About box.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
