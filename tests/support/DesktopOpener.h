#pragma once

// Stands in for the desktop's spreadsheet program in window tests: records
// the files the program was asked to open, or opens nothing, as on a
// desktop without a spreadsheet program.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace velmora::test {

class DesktopOpener : public QObject {
    Q_OBJECT
public:
    enum class Desktop { Opens, OpensNothing };

    explicit DesktopOpener(Desktop desktop = Desktop::Opens)
    {
        // A handler method that does not exist makes opening report failure.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this,
                                        desktop == Desktop::Opens ? "open" : "noProgram");
    }
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

} // namespace velmora::test
