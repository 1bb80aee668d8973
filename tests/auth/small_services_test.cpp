// The data cache the sign-in layer clears, the X link guard and the web view reset.

#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_root_values.h"
#include "features/dashboard/data/team_switch_flow.h"
#include "app/toast_queue.h"
#include "app/x_link_hijack_guard.h"
#include "storage/data_cache.h"
#include "services/session_context_cache.h"
#include "features/dashboard/data/dashboard_root.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Kept at namespace scope because countingFetch is passed as a plain function and cannot capture a
// counter. A test that uses it must reset it first.
int g_fetches = 0;
QCoro::Task<Json> countingFetch()
{
    // Raised before the result is made, so the first fetch yields n = 1 and the second n = 2. The
    // value alone then shows which fetch it came from.
    ++g_fetches;
    co_return Json{{"n", g_fetches}};
}
// A platform whose X app may capture the sign-in links.
class FakeLinkPlatform : public LinkCapturePlatform {
public:
    // Set by each row before the guard runs: captures is the answer about link capture, opens is
    // the answer of the settings opener.
    bool captures = false;
    bool opens = false;
    int settingsCalls = 0;
    QCoro::Task<bool> willHijackTwitterOAuth() override { co_return captures; }
    QCoro::Task<bool> openTwitterLinkSettings() override
    {
        // Counted before answering, so an attempt that fails to open the settings is included.
        ++settingsCalls;
        co_return opens;
    }
};
} // namespace

// Each test builds its own TestEnv, so stored values, toasts and clock times do not leak between
// tests or rows. Waiting is driven by await for coroutines and by the QTRY macros for work that
// finishes later in the event loop.
class SmallServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows use a maximum age of 300 s. At 299 s the caller gets the stored n = 1; at 300 s the
    // value is too old and the caller gets n = 2. A forced refresh returns n = 2 even at 10 s.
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
        // Nothing is stored yet, so this call has to fetch. It leaves n = 1 behind as the value
        // whose age the row then tests.
        QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, &countingFetch))["n"], 1);
        env.clock().advance(std::chrono::seconds(ageSeconds));
        const Json served = await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, &countingFetch, force));
        QCOMPARE(served["n"].get<int>(), servedN);
        // A hit is refreshed in the background.
        QTRY_COMPARE(g_fetches, 2);
        // Missing or unreadable text yields 0 instead of failing, so the lambda can be polled
        // while the write is still pending.
        const auto stored = [&env] {
            return json::parse(env.preferences().getString(QStringLiteral("k_data")).value_or(QString()).toUtf8())
                .value_or(Json::object())
                .value("n", 0);
        };
        // Polled separately from the counter, because the counter rises when a fetch starts and
        // the result is stored only afterwards. In the 299 s row the caller already holds 1 while
        // 2 is being saved.
        QTRY_COMPARE(stored(), 2);
    }

    void dataCacheClearing()
    {
        TestEnv env;
        auto& prefs = env.preferences();
        // A cached value takes two preference keys, the text under _data and its time under
        // _data_time. Clearing has to remove both, which is why the full key list is compared
        // below.
        for (const char* key : {"all_user_tasks::p=1", "all_user_tasks::p=2", "profile"}) {
            prefs.setString(QLatin1String(key) + QStringLiteral("_data"), QStringLiteral("{}"));
            prefs.setInt(QLatin1String(key) + QStringLiteral("_data_time"), 1);
        }
        // This key ends in _data like a cached value but has no time key beside it. It must
        // survive both the prefix clear and the full clear.
        prefs.setString(QStringLiteral("user_data"), QStringLiteral("{}"));
        DataCache::clearByPrefix(prefs, QStringLiteral("all_user_tasks::"));
        QStringList keys = prefs.keys();
        // Sorted so that the comparison does not depend on the order in which the preferences list
        // their keys.
        keys.sort();
        QCOMPARE(keys, (QStringList{"profile_data", "profile_data_time", "user_data"}));
        DataCache::clearAll(prefs);
        QCOMPARE(prefs.keys(), QStringList{QStringLiteral("user_data")});
    }

    void teamSwitchDropsSessionContext()
    {
        TestEnv env;
        const SessionContextCache cache = env.services().auth().sessionCache();
        await(cache.getSessionContext(env.clock(), QStringLiteral("u1"), []() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext{};
        }));
        // Proves the cache was filled; without this the final check would also pass on a cache
        // that never held anything.
        QVERIFY(cache.hasEntry());
        await(TeamSwitchFlow::flushTeamCaches(DashboardRoot::menuCounts(env.services()), env.preferences(), nullptr, cache));
        QVERIFY(!cache.hasEntry());
    }

    // The guard stops an X sign-in when the X app would capture its links: it shows the
    // hand-off sheet, follows the user's choice and never lets the sign-in start.
    void linkGuard_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("captures");
        QTest::addColumn<bool>("frameMounted");
        QTest::addColumn<QString>("answer");   // "settings", "dismiss", "closePage" (then settings), "closeWindow"
        QTest::addColumn<bool>("settingsOpen"); // what the settings opener answers
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<bool>("sheetShown");
        QTest::addColumn<int>("settingsCalls");
        QTest::addColumn<bool>("toast");

        // The links would be captured in this row, yet the sign-in proceeds: for another provider
        // the guard does not step in.
        QTest::newRow("other provider") << "microsoft-signin" << true << true << "" << false << true << false << 0 << false;
        QTest::newRow("Twitter, links not captured (desktop)") << "Twitter" << false << true << "" << false << true << false << 0 << false;
        QTest::newRow("captured, dismissed") << "twitter" << true << true << "dismiss" << false << false << true << 0 << false;
        QTest::newRow("captured, settings opened") << "twitter" << true << true << "settings" << true << false << true << 1 << false;
        // The provider is matched without regard to case, as the spellings Twitter, twitter and
        // TWITTER in these rows show. Here the opener answers false, so one settings call is
        // followed by a toast.
        QTest::newRow("captured, settings failed: toast") << "TWITTER" << true << true << "settings" << false << false << true << 1 << true;
        // With no frame to show the sheet on, the guard still refuses the sign-in instead of
        // letting it through unasked.
        QTest::newRow("captured, app frame gone: no sheet") << "twitter" << true << false << "" << false << false << false << 0 << false;
        QTest::newRow("page closed meanwhile: no toast") << "twitter" << true << true << "closePage" << false << false << true << 1 << false;
        // Destroying the host while the sheet is up must still end the wait. The outcome is that
        // of a dismissal: no settings call, no toast and no sign-in.
        QTest::newRow("window closed with sheet up: dismissed") << "twitter" << true << true << "closeWindow" << false << false << true << 0 << false;
    }
    void linkGuard()
    {
        QFETCH(QString, provider);
        QFETCH(bool, captures);
        QFETCH(bool, frameMounted);
        QFETCH(QString, answer);
        QFETCH(bool, settingsOpen);
        QFETCH(bool, proceeds);
        QFETCH(bool, sheetShown);
        QFETCH(int, settingsCalls);
        QFETCH(bool, toast);

        TestEnv env;
        env.services().toasts().attachLayer();
        // Shared ownership lets the test read settingsCalls after the service has been given the
        // same object.
        auto platform = std::make_shared<FakeLinkPlatform>();
        platform->captures = captures;
        platform->opens = settingsOpen;
        OAuthLinkCheckService::platformOf(env.services()) = platform;
        QObject frame;
        if (frameMounted) env.services().setApplicationContext(&frame);
        // Held by pointer so that the closeWindow row can destroy it while the guard is waiting;
        // page is held the same way for the closePage row.
        std::unique_ptr<DialogHost> host = std::make_unique<DialogHost>(env.services().urls());
        env.services().setRootNavigator(host.get());
        std::unique_ptr<QObject> page = std::make_unique<QObject>();

        QList<XLinkHandoffSheetRequest*> shown;
        // The host is both sender and context, so the connection ends with it. A QVERIFY that
        // fails in here leaves only this lambda, not the test.
        QObject::connect(host.get(), &DialogHost::dialogRequested, host.get(), [&](QObject* object) {
            auto* request = qobject_cast<XLinkHandoffSheetRequest*>(object);
            QVERIFY(request);
            shown.append(request);
            // The user answers a moment later, as from the view.
            QTimer::singleShot(0, [&, request]() {
                if (answer == QLatin1String("dismiss")) request->dismiss();
                if (answer == QLatin1String("settings")) request->openSettings();
                if (answer == QLatin1String("closePage")) {
                    // The page must go before the answer is given: the settings call then fails
                    // with no page left, which is the case where no toast may appear.
                    page.reset();
                    request->openSettings();
                }
                if (answer == QLatin1String("closeWindow")) host.reset();
            });
        });

        // Only the page row asks for a page of its own; the others stand on the application frame.
        QObject* context = answer == QLatin1String("closePage") ? page.get() : nullptr;
        QCOMPARE(await(XLinkHijackGuard::guardOrProceed(env.services(), provider, context)), proceeds);
        QCOMPARE(shown.size(), sheetShown ? 1 : 0);
        if (sheetShown && answer != QLatin1String("closeWindow")) {
            QCOMPARE(shown.first()->title(), QStringLiteral("X is set to open Twitter links in its own app"));
        }
        QCOMPARE(platform->settingsCalls, settingsCalls);
        // Checked in every row, so an unwanted toast fails the test just as a missing one does.
        QCOMPARE(env.services().toasts().count(), toast ? 1 : 0);
        if (toast) {
            const QModelIndex row = env.services().toasts().index(0);
            QCOMPARE(row.data(ToastQueue::TitleRole).toString(), QStringLiteral("Couldn't open X's settings"));
            QCOMPARE(row.data(ToastQueue::MessageRole).toString(),
                     QStringLiteral("Open Settings \u2192 Apps \u2192 X \u2192 Open by default and turn off 'Open supported links'."));
            QCOMPARE(row.data(ToastQueue::DurationRole).toInt(), 6000);
        }
    }

    // A request answers once: the first answer wins, and one destroyed unanswered is dismissed.
    void handoffRequestAnswersOnce()
    {
        auto* request = new XLinkHandoffSheetRequest();
        QSignalSpy finished(request, &XLinkHandoffSheetRequest::finished);
        // A shared handle to the answer, taken before answering because the request deletes itself
        // afterwards and could no longer be asked.
        const auto state = request->state();
        request->openSettings();
        request->dismiss();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(state->choice, std::optional(XLinkHandoffChoice::openSettings));
        // Once the request has released its share, the test holds the only one left. Polling is
        // needed because the deletion happens later, in the event loop.
        QTRY_VERIFY(state.use_count() == 1); // deleted after answering
    }

    void webviewReset()
    {
        TestEnv env;
        const QString path = env.dir() + QStringLiteral("/EBWebView");
        // Points the reset at a folder inside the test directory before anything is cleared, so
        // the default profile is left alone.
        WindowsAuthWebviewReset::profileOf(env.services()) = path;
        // A nested folder makes the profile non-empty, so the reset has to remove the whole tree.
        QDir().mkpath(path + QStringLiteral("/Cookies"));
        await(WindowsAuthWebviewReset::clear(env.services()));
        QVERIFY(!QDir(path).exists());
        await(WindowsAuthWebviewReset::clear(env.services())); // nothing there: one look, no wait
        // The clock's record covers both clears, so neither the successful removal nor the one
        // with nothing to remove may have asked for a delay.
        QVERIFY(env.clock().requestedDelaysMs().empty());
        // Another root wipes the app's own folder, not this one's.
        AppServices other;
        QCOMPARE(WindowsAuthWebviewReset::profileOf(other), WindowsAuthWebviewReset::profilePath());
    }
};
MORVANE_TEST(SmallServicesTest)

#include "small_services_test.moc"
