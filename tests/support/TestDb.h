#pragma once

#include "core/data/Db.h"

#include <QString>

#include <memory>

namespace velmora::test {

// The backend this test run uses ("sqlite" or "pg"), from VELMORA_TEST_BACKEND.
QString backendName();
bool isPostgres();

// A new, empty database on the run's backend (the previous one of this
// process is discarded). withContent: create schema and initial content,
// with an empty event dictionary so each fixture holds only its own events.
std::unique_ptr<Db> freshDb(bool withContent = true);
// The --db argument of velmora-cli for the database freshDb() last made.
QString currentDbArgument();
ConnectionTarget currentSpec();

// A data folder and password file of the current test function's own,
// below folder, so files one test writes never reach another.
void homeForThisTest(const QString& folder);

// Exits with code 77 (skipped) when the run asks for PostgreSQL but no server
// was given. Call first thing in main (see VELMORA_DB_TEST_MAIN).
void skipIfUnavailable();

} // namespace velmora::test

#define VELMORA_DB_TEST_MAIN_WITH(Application, TestClass)                                        \
    int main(int argc, char** argv)                                                               \
    {                                                                                             \
        Application app(argc, argv);                                                              \
        velmora::test::skipIfUnavailable();                                                       \
        TestClass tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }

#define VELMORA_DB_TEST_MAIN(TestClass) VELMORA_DB_TEST_MAIN_WITH(QCoreApplication, TestClass)
// Tests that lay out or render printed pages need the fonts of a
// QGuiApplication.
#define VELMORA_DB_GUI_TEST_MAIN(TestClass) VELMORA_DB_TEST_MAIN_WITH(QGuiApplication, TestClass)
