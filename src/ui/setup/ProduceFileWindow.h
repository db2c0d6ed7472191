#pragma once

#include "core/exchange/ExchangeTables.h"
#include "ui/setup/ExchangeWindow.h"

class QComboBox;

namespace velmora {

// A window producing the current meet's exchange file for a web site.
class ProduceFileWindow : public ExchangeWindow {
    Q_OBJECT
public:
    struct FileTexts {
        ExchangeKind kind;
        QString filter;       // save dialog filter
        QString suffix;       // ".ddb" / ".fdb"
        QString uploadAdvice; // what to do with the file, after its name
    };

    ProduceFileWindow(WindowContext& context, const Texts& texts, const FileTexts& file, QWidget* parent);

    // Produces the file at path (the suffix added unless it ends with it) in
    // the chosen format, Access unless SQLite is chosen; on success tells
    // where it is and closes the window.
    void produce(const QString& path);

protected:
    void actionClicked() override;

private:
    FileTexts file_;
    QComboBox* format_;
};

} // namespace velmora
