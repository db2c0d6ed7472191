/*
 * Keeps each button's rights tag in a dynamic property, and sets the tags of a window's buttons
 * from the rights catalogue of one menu and user.
 */
#include "ui/shared/RightsTags.h"

#include "core/session/ButtonRights.h"

#include <QAbstractButton>
#include <QVariant>

namespace velmora {

namespace {
const char* const kTagProperty = "rightsTag";
}

int rightsTag(const QAbstractButton* button)
{
    const QVariant v = button->property(kTagProperty);
    return v.isValid() ? v.toInt() : 1;
}

void setRightsTag(QAbstractButton* button, int tag)
{
    button->setProperty(kTagProperty, tag);
}

void SetButtons(QWidget* window, Db& db, const QString& menuCaption, int userId)
{
    const QSet<QString> catalogued = catalogueButtons(db, menuCaption);
    const QSet<QString> granted = grantedButtons(db, menuCaption, userId);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Object names are upper-cased before the lookup; unnamed or uncatalogued buttons keep
        // whatever tag they had.
        const QString name = b->objectName().toUpper();
        if (name.isEmpty() || !catalogued.contains(name))
            continue;
        // For example, a catalogued button with no granted right becomes 0.
        setRightsTag(b, granted.contains(name) ? 1 : 0);
    }
}

} // namespace velmora
