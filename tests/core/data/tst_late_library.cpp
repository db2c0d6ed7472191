// Libraries opened when first needed: what they give, and a clear refusal
// naming the library when it or one of its functions is missing.
#include "core/Error.h"
#include "core/data/LateLibrary.h"

#include <QtTest>

using namespace velmora;

class TestLateLibrary : public QObject {
    Q_OBJECT
private slots:
    void functionsAreFound()
    {
        // The second argument is the name the library goes by in refusals; resolve fills the
        // function pointer by symbol name, and strlen of "velmora" gives 7.
        const LateLibrary c("libc.so.6", QStringLiteral("C 库"));
        size_t (*length)(const char*) = nullptr;
        c.resolve(length, "strlen");
        QCOMPARE(length("velmora"), size_t(7));
    }

    void missingPiecesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("named");
        // The first row names a library that cannot be loaded; the second loads libc but asks for
        // an absent function. Each expected message combines the given name with the file name or
        // the function name.
        QTest::newRow("library") << QByteArray("libvelmora-absent.so.1") << QByteArray("f")
                                 << QStringLiteral("无法加载测试库 libvelmora-absent.so.1");
        QTest::newRow("function") << QByteArray("libc.so.6") << QByteArray("velmora_absent")
                                  << QStringLiteral("测试库 libc.so.6 缺少函数 velmora_absent");
    }
    void missingPiecesAreNamed()
    {
        QFETCH(QByteArray, library);
        QFETCH(QByteArray, function);
        QFETCH(QString, named);
        // Construction and resolve both sit inside the try, so the test passes whichever of them
        // throws; QFAIL is reached only if neither does.
        try {
            const LateLibrary late(library.constData(), QStringLiteral("测试库"));
            void (*f)() = nullptr;
            late.resolve(f, function.constData());
            QFAIL("expected a refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), named);
        }
    }
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "tst_late_library.moc"
