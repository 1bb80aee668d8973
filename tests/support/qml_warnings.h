#pragma once

#include <QStringList>
#include <QTest>

namespace morvane::test {

// Every warning, critical and fatal message of the process (the QML engine's and Qt's own, such
// as "QQuickItem: Cannot set activeFocusOnTab ..."), collected for the view tests. QtTest puts
// its own message handler in place for each test class it runs and takes it away afterwards,
// so a view test arms the log in each test class (the harnesses do it when they are made);
// arming again is harmless. Messages still reach QtTest's handler, and so the test's output.
class WarningLog {
public:
    static void arm();
    // The messages collected so far; the log is empty afterwards.
    static QStringList take();
    static void clear();
};

} // namespace morvane::test

// Fails the test on any warning collected since the last check, listing them. View test
// classes run it in cleanup(), after every test function; a test may also check mid-way.
#define NO_QML_WARNINGS()                                                                        \
    do {                                                                                         \
        const QStringList collectedWarnings_ = ::morvane::test::WarningLog::take();              \
        QVERIFY2(collectedWarnings_.isEmpty(), qPrintable(collectedWarnings_.join(QLatin1Char('\n')))); \
    } while (false)
