// The data cache the sign-in layer clears, the X link guard and the web view reset.

#include "support/test_env.h"
#include "support/test_main.h"

#include "services/service_locator.h"
#include "services/x_link_hijack_guard.h"
#include "storage/data_cache.h"
#include "utils/session_context_cache.h"

#include <QDir>
#include <QTest>

namespace {
int g_fetches = 0;
QCoro::Task<Json> countingFetch()
{
    ++g_fetches;
    co_return Json{{"n", g_fetches}};
}
} // namespace

class SmallServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataCacheAge_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("servedN"); // the value given back
        QTest::newRow("299 s old is served") << 299 << false << 1;
        QTest::newRow("300 s old is fetched") << 300 << false << 2;
        QTest::newRow("forced refresh waits") << 10 << true << 2;
    }
    void dataCacheAge()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, force);
        QFETCH(int, servedN);
        TestEnv env;
        g_fetches = 0;
        QCOMPARE(await(DataCache::getOrFetch(QStringLiteral("k"), 300, &countingFetch))["n"], 1);
        env.clock().advance(std::chrono::seconds(ageSeconds));
        const Json served = await(DataCache::getOrFetch(QStringLiteral("k"), 300, &countingFetch, force));
        QCOMPARE(served["n"].get<int>(), servedN);
        QTest::qWait(5); // the background refresh of a hit
        QCOMPARE(g_fetches, 2);
        QCOMPARE(json::parse(env.preferences().getString(QStringLiteral("k_data"))->toUtf8())->at("n").get<int>(), 2);
    }

    void dataCacheClearing()
    {
        TestEnv env;
        auto& prefs = env.preferences();
        for (const char* key : {"all_user_tasks::p=1", "all_user_tasks::p=2", "profile"}) {
            prefs.setString(QLatin1String(key) + QStringLiteral("_data"), QStringLiteral("{}"));
            prefs.setInt(QLatin1String(key) + QStringLiteral("_data_time"), 1);
        }
        prefs.setString(QStringLiteral("user_data"), QStringLiteral("{}"));
        DataCache::clearByPrefix(QStringLiteral("all_user_tasks::"));
        QStringList keys = prefs.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"profile_data", "profile_data_time", "user_data"}));
        DataCache::clearAll();
        QCOMPARE(prefs.keys(), QStringList{QStringLiteral("user_data")});
    }

    void teamSwitchDropsSessionContext()
    {
        TestEnv env;
        await(SessionContextCache::getSessionContext(QStringLiteral("u1"), []() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext{};
        }));
        QVERIFY(SessionContextCache::hasEntry());
        ServiceLocator::instance().resetForTeamSwitch();
        QVERIFY(!SessionContextCache::hasEntry());
    }

    void linkGuard_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("twitter") << "twitter";
        QTest::newRow("Twitter") << "Twitter";
        QTest::newRow("microsoft-signin") << "microsoft-signin";
    }
    void linkGuard()
    {
        QFETCH(QString, provider);
        QVERIFY(await(XLinkHijackGuard::guardOrProceed(provider))); // no desktop app captures the links
    }

    void webviewReset()
    {
        TestEnv env;
        const QString path = env.dir() + QStringLiteral("/EBWebView");
        WindowsAuthWebviewReset::setProfilePathForTests(path);
        QDir().mkpath(path + QStringLiteral("/Cookies"));
        await(WindowsAuthWebviewReset::clear());
        QVERIFY(!QDir(path).exists());
        await(WindowsAuthWebviewReset::clear()); // nothing there: one look, no wait
        QVERIFY(env.clock().requestedDelaysMs().empty());
        WindowsAuthWebviewReset::setProfilePathForTests({});
    }
};
MORVANE_TEST(SmallServicesTest)

#include "small_services_test.moc"
