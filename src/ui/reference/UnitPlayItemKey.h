#pragma once

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

// Picks the scoring standard of a combined-event component whose name is
// none of the standard names: the 27 standards, the first one chosen.
class TFrmPlayItemKey : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPlayItemKey(QWidget* parent = nullptr);

    // The chosen standard's index (PlayItemKey).
    int selectedIndex() const;
    // Shows the window modally; the index on OK, none on cancel.
    static std::optional<int> chooseStandard(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* playItemKeyCombo_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
