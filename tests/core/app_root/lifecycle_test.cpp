/*
 * Feeds one application state per row to an AppLifecycle and checks three outcomes: the lifecycle
 * lines in the log, how often resumed was emitted, and that no stored token value was logged.
 * Every row builds its own TestEnv, so log and credentials start fresh. Tokens are written before
 * handleState runs, because the probe line reports what is stored at that moment.
 */
#include "support/test_main.h"
#include "support/test_env.h"

#include "app/app_lifecycle.h"

#include <QTest>

namespace {
QStringList tagged(const QStringList& lines)
{
    QStringList found;
    for (const auto& line : lines) {
        // The prefix has no closing bracket, so it matches both [LIFECYCLE] and [LIFECYCLE_PROBE].
        // Cutting from the match drops whatever the logger puts in front.
        const int at = line.indexOf(QStringLiteral("[LIFECYCLE"));
        if (at >= 0) found << line.mid(at);
    }
    return found;
}
} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("tokens");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("checks");
        QTest::newRow("resumed, none stored")
            << int(Qt::ApplicationActive) << false
            << QStringList{"[LIFECYCLE] state=resumed", "[LIFECYCLE_PROBE] resume: access_token=NULL refresh_token=NULL"} << 1;
        QTest::newRow("resumed, stored")
            << int(Qt::ApplicationActive) << true
            << QStringList{"[LIFECYCLE] state=resumed", "[LIFECYCLE_PROBE] resume: access_token=present refresh_token=present"} << 1;
        // Tokens are stored in this row and the next, so the absent probe line and the zero count
        // come from the state and not from empty storage.
        QTest::newRow("background") << int(Qt::ApplicationHidden) << true << QStringList{"[LIFECYCLE] state=hidden"} << 0;
        QTest::newRow("inactive") << int(Qt::ApplicationInactive) << true << QStringList{"[LIFECYCLE] state=inactive"} << 0;
    }
    void states()
    {
        QFETCH(int, state);
        QFETCH(bool, tokens);
        QFETCH(QStringList, lines);
        QFETCH(int, checks);
        TestEnv env;
        if (tokens) {
            await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("secret-a")));
            await(env.credentials().write(QStringLiteral("refresh_token"), QStringLiteral("secret-r")));
        }
        int started = 0;
        AppLifecycle lifecycle(env.credentials(), env.services().fileLog());
        QObject::connect(&lifecycle, &AppLifecycle::resumed, [&started] { ++started; });
        lifecycle.handleState(Qt::ApplicationState(state));
        // Gives events posted during handleState a chance to run before the log and the counter
        // are read.
        QCoreApplication::processEvents();
        QCOMPARE(tagged(env.logLines()), lines);
        QCOMPARE(started, checks);
        // Both stored values begin with this word, so one filter covers the access and the refresh
        // token.
        QVERIFY(env.logLines().filter(QStringLiteral("secret")).isEmpty());
    }
};

MORVANE_TEST(LifecycleTest)
#include "lifecycle_test.moc"
