// A restored session's dashboard shows the cards of the widget cache from the first frame its
// body is drawn in, before the dashboard's stream has sent anything, and follows the stream once
// it does.

#include "support/test_main.h"
#include "support/test_env.h"
#include "support/files_holding.h"

#include "app_main.h"

#include "app/startup_sequence.h"
#include "features/home/dashboard/dashboard_body_controller.h"
#include "features/dashboard/providers/app_modules.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "storage/box_store.h"
#include "theme/shown_text.h"
#include "services/auth_service.h"
#include "support/settle.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using loopback::Reply;

namespace {
const char* kTasks = R"({"overdueCount":2,"upcomingCount":5,"blockedCount":1,"staleCount":0,
  "overdueTasks":[{"id":"t1","title":"Approve the newsletter draft","priority":"HIGH"}],
  "previewItems":[{"id":"t1","title":"Approve the newsletter draft","subtitle":"Due yesterday","marker":{"tone":"critical"}}]})";
const char* kCalendarEvent = "event: module-update\ndata: {\"module\":\"calendar\",\"data\":{\"upcomingEventsCount\":1,"
                             "\"upcomingEvents\":[{\"id\":\"ev1\",\"title\":\"Team sync\",\"eventType\":\"MEETING\","
                             "\"startDate\":\"2026-03-05T09:30:00Z\"}]},\"hash\":\"c1\",\"computedAt\":\"2026-03-04T08:00:00Z\"}\n\n";

// The body's controller the dashboard page handed its body's view (null before the view is made).
DashboardBodyController* shownDashboardBody(const QQuickWindow& window)
{
    auto* loader = window.findChild<QQuickItem*>(QStringLiteral("dashboardBodyLoader"));
    auto* view = loader ? loader->property("item").value<QObject*>() : nullptr;
    return view ? qvariant_cast<DashboardBodyController*>(view->property("body")) : nullptr;
}

QStringList cardIds(const DashboardBodyController& body)
{
    QStringList ids;
    for (const HomeWidget& card : body.cardList()) ids << card.id;
    return ids;
}
// Points the user's cache and data locations into the folder while it lives.
class HomeFolders {
public:
    explicit HomeFolders(const QString& home)
        : m_cache(qgetenv("XDG_CACHE_HOME"))
        , m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    }
    ~HomeFolders()
    {
        restore("XDG_CACHE_HOME", m_cache);
        restore("XDG_DATA_HOME", m_data);
    }

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    QByteArray m_cache;
    QByteArray m_data;
};

void signInUserOne(TestEnv& env)
{
    env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
    env.preferences().setString(QStringLiteral("user_data"), QStringLiteral(R"({"id":"u1","email":"u1@example.test","name":"User 1"})"));
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("acc-1")));
    await(env.credentials().write(QStringLiteral("refresh_token"), QStringLiteral("ref-1")));
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600 * 1000)));
    env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                       Reply::json(200, R"({"status":"success","data":{"userId":"u1","hasOwnWorkspace":true,)"
                                        R"("ownWorkspace":{"onboardingComplete":true},"supporterOf":[],"teamMemberships":[]}})"));
    env.server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"),
                       Reply::json(200, R"({"user":{"id":"u1","email":"u1@example.test"}})"));
}
// The user's widget cache, in the store, holds the tasks module from an earlier run, and the
// client's module set-up opens that cache.
void startWithCachedTasks(TestEnv& env, std::shared_ptr<BoxStore> store)
{
    auto cache = std::make_shared<WidgetCacheService>(env.clock(), std::move(store));
    await(cache->saveModuleData(DashboardScope{QStringLiteral("u1"), {}, {}}, QStringLiteral("tasks"),
                                std::make_shared<const Json>(*json::parse(QByteArray(kTasks))), env.clock().now(),
                                QStringLiteral("t-1")));
    env.services().setModulesStep([cache, services = &env.services(), auth = &env.services().auth(), frames = env.services().frameSource(), http = &env.services().http()] {
        WidgetOrchestratorParts parts;
        parts.http = http;
        parts.cache = cache;
        parts.auth = auth;
        parts.frames = frames;
        return AppModules::initialize(*services, std::move(parts));
    });
}
} // namespace

class CachedCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cachedCardsBeforeTheStream()
    {
        TestEnv env;
        signInUserOne(env);
        // The stream answers at once with its headers; its events wait for the test.
        Reply stream = Reply::stream({kCalendarEvent, "event: complete\ndata: {\"modules\":1}\n\n"});
        stream.holdPieces = true;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), stream);

        // The user's widget cache holds the tasks module from an earlier run.
        startWithCachedTasks(env, std::make_shared<BoxStore>(QStringLiteral(":memory:")));
        // What the home shows is kept for the next start's warm-up.
        QTemporaryDir kept;
        const QString shownText = kept.filePath(QStringLiteral("home-shown-text"));
        {
            ClientApp client(env.services());
            client.keepShownTextIn(shownText);
            client.start();
            QTRY_VERIFY_WITH_TIMEOUT(client.running(), 20000);
            QQuickWindow* window = client.window();
            QVERIFY(window);
            // The body has its cards from the frame it is first drawn in: no frame shows its
            // compiling screen.
            int compilingFrames = 0;
            connect(window, &QQuickWindow::frameSwapped, this, [window, &compilingFrames] {
                auto* shown = shownDashboardBody(*window);
                if (shown && shown->display() == DashboardBodyController::Display::Compiling) ++compilingFrames;
            });
            const StartupMilestones& milestones = client.services().made<StartupMilestones>();
            QTRY_VERIFY_WITH_TIMEOUT(milestones.reached(QString::fromLatin1(kDashboardCardsMilestone)), 20000);
            auto* body = shownDashboardBody(*window);
            QVERIFY(body);
            QCOMPARE(body->display(), DashboardBodyController::Display::Layout);
            QCOMPARE(compilingFrames, 0);
            QCOMPARE(cardIds(*body), QStringList{QStringLiteral("tasks_overdue")});
            QVERIFY(body->streaming());
            QVERIFY(env.server().heldCount() > 0 || env.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/stream")) == 0);
            // Kept after the cards' frame, and again once the stream has ended.
            QTRY_VERIFY(!shown_text::load(shownText).isEmpty());
            QVERIFY(QFile::remove(shownText));

            // The stream still comes, and its module joins the cached one.
            QTRY_VERIFY_WITH_TIMEOUT(env.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/stream")) == 1, 20000);
            QTRY_VERIFY(env.server().heldCount() > 0);
            env.server().releaseHeld();
            QTRY_VERIFY_WITH_TIMEOUT(!body->streaming(), 20000);
            QTRY_COMPARE(cardIds(*body).filter(QStringLiteral("calendar")).size(), 1);
            QVERIFY(cardIds(*body).contains(QStringLiteral("tasks_overdue")));
            QTRY_VERIFY(!shown_text::load(shownText).isEmpty());
        }
        uninstallFrameworkMessageHookForTests();
    }

    // After a sign-out no file under the user's folders holds the user's cards, while the client
    // still runs: not the widget cache's database nor its write-ahead log, not the file of the
    // characters the home showed, not the user's voice files.
    void signOutLeavesNoCardOnDisk()
    {
        TestEnv env;
        HomeFolders folders(env.dir());
        signInUserOne(env);
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"),
                           Reply::stream({"event: complete\ndata: {\"modules\":0}\n\n"}));
        const QByteArray unique("Approve the newsletter draft");
        auto store = std::make_shared<BoxStore>(env.dir() + QStringLiteral("/data/boxes.sqlite"));
        QDir().mkpath(env.dir() + QStringLiteral("/data"));
        startWithCachedTasks(env, store);
        const QString voice = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/voice");
        QVERIFY(voice.startsWith(env.dir()));
        QDir().mkpath(voice);
        QFile note(voice + QStringLiteral("/note-1.m4a"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write(unique);
        note.close();
        {
            ClientApp client(env.services());
            client.keepShownTextIn(env.dir() + QStringLiteral("/cache/home-shown-text"));
            client.start();
            QTRY_VERIFY_WITH_TIMEOUT(client.running(), 20000);
            const StartupMilestones& milestones = client.services().made<StartupMilestones>();
            QTRY_VERIFY_WITH_TIMEOUT(milestones.reached(QString::fromLatin1(kDashboardCardsMilestone)), 20000);
            QTRY_VERIFY(QFileInfo::exists(env.dir() + QStringLiteral("/cache/home-shown-text")));
            QVERIFY(!filesHolding(env.dir(), unique).isEmpty());

            QSignalSpy signedOut(&client.services().auth(), &AuthService::signedOut);
            detach(client.services().auth().signOut(QStringLiteral("test")), QStringLiteral("[Test] sign-out"));
            QTRY_COMPARE_WITH_TIMEOUT(signedOut.count(), 1, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(store->countEverywhere(QStringLiteral("widget_cache")), 0, 20000);
            QVERIFY(settle());
            QCOMPARE(filesHolding(env.dir(), unique), QStringList());
            QVERIFY(!QFileInfo::exists(env.dir() + QStringLiteral("/cache/home-shown-text")));
            QVERIFY(!QFileInfo::exists(voice));
        }
        uninstallFrameworkMessageHookForTests();
    }
};

MORVANE_TEST(CachedCardsTest)
#include "cached_cards_test.moc"
