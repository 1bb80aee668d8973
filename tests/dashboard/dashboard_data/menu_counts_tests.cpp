// The menu counts holder against the loopback server: shared fetches, retries, entity
// changes, and the zeroing on sign-out and team switch.

#include "dashboard_fixtures.h"

#include "features/dashboard/data/dashboard_root.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "state/entity_refresh_bus.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kCountsGet = QStringLiteral("GET");
const QString kCounts = QStringLiteral("/dashboard/menu-counts");

loopback::Reply counts(const char* data, const char* status = "ok", int delayMs = 0)
{
    return loopback::Reply::json(200, QByteArray(R"({"status":")") + status + R"(","data":)" + data + "}").withDelay(delayMs);
}
} // namespace

class MenuCountsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_bus = std::make_unique<MenuCountsBus>(engineAt(m_env->server().origin()), m_env->services().entityRefresh());
    }
    void cleanup()
    {
        m_bus.reset();
        m_env.reset();
    }

    // The root's counts, which the shell's badges, the home and a team switch share: one bus a
    // root (asked again, the same one), fetched over the root's own client, and gone with the
    // root, so that the next run starts from no counts.
    void oneBusARoot()
    {
        m_bus.reset();
        m_env->server().route(kCountsGet, kCounts, counts(R"({"tasks":7})"));
        MenuCountsBus& first = DashboardRoot::menuCounts(m_env->services());
        QCOMPARE(&DashboardRoot::menuCounts(m_env->services()), &first);
        await(first.refresh());
        QCOMPARE(first.count(QStringLiteral("tasks")), 7);
        const QPointer<MenuCountsBus> held(&first);
        m_env->restart();
        QVERIFY(held.isNull());
        MenuCountsBus& next = DashboardRoot::menuCounts(m_env->services());
        QVERIFY(!next.loaded());
        QCOMPARE(next.count(QStringLiteral("tasks")), 0);
    }

    void envelopes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("tasks");
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{"tasks":3}})") << 3;
        QTest::newRow("success") << QByteArray(R"({"status":"success","data":{"tasks":4}})") << 4;
        QTest::newRow("other status") << QByteArray(R"({"status":"error","data":{"tasks":5}})") << 0;
        QTest::newRow("data not a map") << QByteArray(R"({"status":"ok","data":[1]})") << 0;
    }
    void envelopes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, tasks);
        m_env->server().route(kCountsGet, kCounts, loopback::Reply::json(200, body));
        auto& bus = *m_bus;
        QSignalSpy changed(&bus, &MenuCountsBus::changed);
        await(bus.refresh());
        QCOMPARE(bus.count(QStringLiteral("tasks")), tasks);
        QCOMPARE(bus.loaded(), tasks > 0);
        QCOMPARE(changed.size(), tasks > 0 ? 1 : 0);
    }

    // Three screens at once: one request. A failure ends the wait with zero counts, and the
    // next ensureLoaded tries again; a bad count keeps what was shown.
    void loadingAndRetries()
    {
        auto& server = m_env->server();
        auto& bus = *m_bus;
        QSignalSpy changed(&bus, &MenuCountsBus::changed);
        server.enqueue(kCountsGet, kCounts, loopback::Reply::json(500, "{}"));
        bus.ensureLoaded();
        bus.ensureLoaded();
        bus.ensureLoaded();
        QTRY_VERIFY(bus.loaded());
        QCOMPARE(server.count(kCountsGet, kCounts), 1);
        QCOMPARE(changed.size(), 1);
        QTRY_VERIFY(!bus.isFetching());
        server.enqueue(kCountsGet, kCounts, counts(R"({"tasks":2,"decisions":null,"mandates":7})"));
        bus.ensureLoaded();
        QTRY_COMPARE(bus.count(QStringLiteral("tasks")), 2);
        QCOMPARE(bus.count(QStringLiteral("decisions")), 7);
        QCOMPARE(server.count(kCountsGet, kCounts), 2);
        bus.ensureLoaded(); // counts have arrived: no more fetches
        QCOMPARE(server.count(kCountsGet, kCounts), 2);
        server.enqueue(kCountsGet, kCounts, counts(R"({"tasks":"5"})"));
        server.enqueue(kCountsGet, kCounts, loopback::Reply::json(500, "{}"));
        const int notified = changed.size();
        await(bus.refresh());
        await(bus.refresh());
        QCOMPARE(bus.count(QStringLiteral("tasks")), 2);
        QCOMPARE(changed.size(), notified); // a later failure notifies nobody
    }

    // Entity changes refetch; the ones that come during a fetch collapse into it.
    void entityChanges()
    {
        auto& server = m_env->server();
        auto& bus = *m_bus;
        server.route(kCountsGet, kCounts, counts(R"({"goals":1})", "ok", 50));
        m_env->services().entityRefresh().notifyGoalsChanged(); // its fetch is out from here on
        m_env->services().entityRefresh().notifySubjectsChanged();
        m_env->services().entityRefresh().notifySourceAdaptersChanged();
        QVERIFY(bus.isFetching());
        QTRY_VERIFY(!bus.isFetching());
        QCOMPARE(server.count(kCountsGet, kCounts), 1);
        m_env->services().entityRefresh().notifyGoalsChanged();
        QTRY_COMPARE(server.count(kCountsGet, kCounts), 2);
        QTRY_VERIFY(!bus.isFetching());
    }

    void signOutAndTeamSwitch()
    {
        auto& server = m_env->server();
        auto& bus = *m_bus;
        server.enqueue(kCountsGet, kCounts, counts(R"({"tasks":9})"));
        await(bus.refresh());
        QCOMPARE(bus.count(QStringLiteral("tasks")), 9);
        // A fetch still out when the user leaves must not bring the counts back.
        server.enqueue(kCountsGet, kCounts, counts(R"({"tasks":8})", "ok", 30));
        QCoro::Task<void> stale = bus.refresh();
        bus.resetForSignOut();
        QCOMPARE(bus.count(QStringLiteral("tasks")), 0);
        QVERIFY(!bus.loaded());
        await(std::move(stale));
        QCOMPARE(bus.count(QStringLiteral("tasks")), 0);
        // A team switch zeroes and fetches for the new team.
        server.enqueue(kCountsGet, kCounts, counts(R"({"tasks":4})"));
        bus.resetForTeamSwitch();
        QCOMPARE(bus.count(QStringLiteral("tasks")), 0);
        QTRY_COMPARE(bus.count(QStringLiteral("tasks")), 4);
        QCOMPARE(server.count(kCountsGet, kCounts), 3);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MenuCountsBus> m_bus;
};

MORVANE_TEST(MenuCountsTests)
#include "menu_counts_tests.moc"
