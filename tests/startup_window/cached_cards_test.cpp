// A restored session's dashboard shows the cards of the widget cache from the first frame its
// body is drawn in, before the dashboard's stream has sent anything, and follows the stream once
// it does.

#include "support/test_main.h"
#include "support/test_env.h"

#include "app_main.h"

#include "app/startup_sequence.h"
#include "pages/dashboard/dashboard_body_controller.h"
#include "providers/app_modules.h"
#include "services/dashboard/widget_cache_service.h"
#include "storage/box_store.h"
#include "theme/shown_text.h"
#include "utils/json.h"

#include <QQuickWindow>
#include <QFile>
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

QStringList cardIds(const DashboardBodyController& body)
{
    QStringList ids;
    for (const HomeWidget& card : body.cardList()) ids << card.id;
    return ids;
}
} // namespace

class CachedCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cachedCardsBeforeTheStream()
    {
        TestEnv env;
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
        // The stream answers at once with its headers; its events wait for the test.
        Reply stream = Reply::stream({kCalendarEvent, "event: complete\ndata: {\"modules\":1}\n\n"});
        stream.holdPieces = true;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), stream);

        // The user's widget cache holds the tasks module from an earlier run.
        auto cache = std::make_shared<WidgetCacheService>(std::make_shared<BoxStore>(QStringLiteral(":memory:")));
        await(cache->saveModuleData(DashboardScope{QStringLiteral("u1"), {}, {}}, QStringLiteral("tasks"),
                                    std::make_shared<const Json>(*json::parse(QByteArray(kTasks))), env.clock().now(),
                                    QStringLiteral("t-1")));
        env.services().setModulesStep([cache] {
            WidgetOrchestratorParts parts;
            parts.cache = cache;
            return AppModules::initialize(std::move(parts));
        });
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
                auto* shown = window->findChild<DashboardBodyController*>();
                if (shown && shown->display() == DashboardBodyController::Display::Compiling) ++compilingFrames;
            });
            const StartupMilestones& milestones = client.services().made<StartupMilestones>();
            QTRY_VERIFY_WITH_TIMEOUT(milestones.reached(QString::fromLatin1(kDashboardCardsMilestone)), 20000);
            auto* body = window->findChild<DashboardBodyController*>();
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
        AppModules::resetForTests();
        uninstallFrameworkMessageHookForTests();
    }
};

MORVANE_TEST(CachedCardsTest)
#include "cached_cards_test.moc"
