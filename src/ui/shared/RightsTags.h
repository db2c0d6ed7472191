#pragma once

#include <QSet>
#include <QString>

class QAbstractButton;
class QWidget;

namespace velmora {

class Db;

// A button's rights tag: 1 allowed, 0 not. A button that was never tagged
// counts as allowed (its design-time tag).
int rightsTag(const QAbstractButton* button);
void setRightsTag(QAbstractButton* button, int tag);

// Sets the tags of the window's buttons from the rights catalogue: catalogued
// buttons of the menu get 0, those the user holds a right for get 1; names
// are matched without regard to case, others keep their tag.
void SetButtons(QWidget* window, Db& db, const QString& menuCaption, int userId);

} // namespace velmora
