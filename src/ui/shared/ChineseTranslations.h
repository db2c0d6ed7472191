#pragma once

class QCoreApplication;

namespace velmora {

// Qt's own texts (standard buttons, file and print dialogs, context menus)
// in Chinese, from the translations installed with Qt. Returns whether they
// were found; without them those texts stay in English.
bool installChineseTranslations(QCoreApplication& app);

} // namespace velmora
