/*
 * Exercises the navigation history, the routes chosen for notification payloads, and the shell
 * mode chosen for a path. Tests that need services build their own TestEnv, so recorded visits in
 * one test do not reach the next. A method ending in _data fills a table, and Qt Test then runs
 * the method of the same name once per row. Depth stamps on history entries arrive with a drawn
 * frame, so the order of recording, drawing and checking matters. Where a router is used, the
 * session reader has to be in place before createRouter, which already navigates to the first
 * page.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "router_fixture.h"

#include "models/notification_type.h"
#include "net/dio_client.h"
#include "services/notification_service.h"
#include "state/shell_chrome_state.h"
#include "routing/shell_modes.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Keeps the order of the entries, oldest first, so one comparison covers content and order. Depth
// stamps are dropped here; tests that need them read entries() directly.
QStringList locations(const NavigationHistory& history)
{
    QStringList list;
    for (const auto& e : history.entries()) list << e.location;
    return list;
}

// Frames that the test draws by hand.
struct ManualFrames {
    // Callbacks in the order the history scheduled them; they run only when draw() is called.
    QList<std::function<void()>> pending;
    explicit ManualFrames(NavigationHistory& history)
    {
        // The callback captures this, so the object must stay where it was built and must outlive
        // any scheduling by the history. A copy or a move would leave the history filling the old
        // object's queue.
        history.setFrameScheduler([this](std::function<void()> f) { pending << std::move(f); });
    }
    void draw()
    {
        // The queue is emptied before the callbacks run. One that schedules a further frame then
        // appends to the fresh list and waits for the next draw, instead of changing the list
        // being looped over.
        const auto now = std::exchange(pending, {});
        for (const auto& f : now) f();
    }
};
} // namespace

class NavigationHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recording_data()
    {
        // backBeforeLast makes the last visit arrive as a back navigation; the visits before it
        // are ordinary ones.
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<bool>("backBeforeLast");
        QTest::addColumn<QStringList>("expected");
        // Only an immediate repeat is collapsed, as the next row shows. Returning to "/tasks"
        // after "/notes" adds a third entry.
        QTest::newRow("revisit") << QStringList{"/tasks", "/notes", "/tasks"} << false
                                 << QStringList{"/tasks", "/notes", "/tasks"};
        QTest::newRow("same twice") << QStringList{"/tasks", "/tasks"} << false << QStringList{"/tasks"};
        // With "/tasks", "/notes" recorded, going back to "/tasks" matches the entry before the
        // last, so "/notes" is dropped and nothing is added.
        QTest::newRow("back") << QStringList{"/tasks", "/notes", "/tasks"} << true << QStringList{"/tasks"};
        // The back flag alone removes nothing: "/goals" is not the previous entry "/tasks", so it
        // is appended like an ordinary visit.
        QTest::newRow("back elsewhere") << QStringList{"/tasks", "/notes", "/goals"} << true
                                        << QStringList{"/tasks", "/notes", "/goals"};
        // A resetting page clears the list and is not recorded itself, hence the empty result.
        QTest::newRow("walker resets") << QStringList{"/tasks", "/onboarding/walker"} << false << QStringList{};
        // Recording goes on after a reset, so the list starts again with "/notes". The query on
        // the resetting location does not hide the match.
        QTest::newRow("switching resets") << QStringList{"/tasks", "/switching?target=account", "/notes"} << false
                                          << QStringList{"/notes"};
        QTest::newRow("collect email resets") << QStringList{"/tasks", "/collect-email?state=x"} << false
                                              << QStringList{};
        // Sharing leading letters with a resetting path is not enough; these two are recorded as
        // ordinary pages.
        QTest::newRow("near misses") << QStringList{"/onboardingx", "/logins"} << false
                                     << QStringList{"/onboardingx", "/logins"};
        // The query belongs to the location when repeats are looked for, so the same path with
        // another query is a new entry.
        QTest::newRow("queries differ") << QStringList{"/a?x=1", "/a?x=2"} << false << QStringList{"/a?x=1", "/a?x=2"};
    }
    void recording()
    {
        QFETCH(QStringList, visits);
        QFETCH(bool, backBeforeLast);
        QFETCH(QStringList, expected);
        TestEnv env;
        auto& h = env.services().history();
        for (int i = 0; i < visits.size(); ++i) {
            // Set just before the last visit because record() uses the flag up; set earlier, it
            // would act on the wrong visit.
            if (backBeforeLast && i == visits.size() - 1) h.setNavigatingBack(true);
            h.record(visits.at(i));
        }
        QCOMPARE(locations(h), expected);
        // The flag must be cleared even when the visit did not match the previous entry, or it
        // would leak into a later visit.
        QVERIFY(!h.navigatingBack());
    }

    void boundedAtFifty()
    {
        TestEnv env;
        auto& h = env.services().history();
        // Records "/p0" to "/p50", one more than the limit. The oldest entry falls out, so the
        // list runs from "/p1" to "/p50" and the one before the last is "/p49".
        for (int i = 0; i < 51; ++i) h.record(QStringLiteral("/p%1").arg(i));
        QCOMPARE(h.entries().size(), 50);
        QCOMPARE(h.entries().first().location, QStringLiteral("/p1"));
        QCOMPARE(h.previousLocation().value_or(QString()), QStringLiteral("/p49"));
    }

    void depthObserver()
    {
        ShellDepthObserver o;
        o.didPush();
        QCOMPARE(o.depth, 1);
        o.didPop();
        // A pop with nothing left must not take the depth below 0; a negative count would make
        // later pushes look too shallow. The removal below keeps the same floor.
        o.didPop();
        QCOMPARE(o.depth, 0);
        o.didRemove();
        QCOMPARE(o.depth, 0);
        // The argument decides whether the depth grows: false raises it from 0 to 1, true leaves
        // it at 1.
        o.didReplace(false);
        QCOMPARE(o.depth, 1);
        o.didReplace(true);
        QCOMPARE(o.depth, 1);
    }

    // The router feeds the history; back returns to the previous page and drops the entry;
    // a page pushed over the shell page is an overlay once the frame has stamped the entry.
    void withRouter()
    {
        TestEnv env;
        auto& h = env.services().history();
        // Has to be installed before createRouter, which records "/dashboard" while it runs; that
        // entry's frame would otherwise not land in this queue.
        ManualFrames frames(h);
        FakeSignIn signIn;
        signIn.flags = {true, false};
        env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        auto router = AppRouter::createRouter(env.services(), signIn.source());
        QCOMPARE(locations(h), QStringList{"/dashboard"});
        router->go("/tasks");
        router->go("/notes");
        QCOMPARE(locations(h), (QStringList{"/dashboard", "/tasks", "/notes"}));
        // The way back runs through the router, which reports "/tasks" again. The history treats
        // that as a return, so "/tasks" is not listed twice.
        h.goBack();
        QCOMPARE(router->currentLocation(), QStringLiteral("/tasks"));
        QCOMPARE(locations(h), (QStringList{"/dashboard", "/tasks"}));

        QVERIFY(!h.hasOverlayOnTop()); // not stamped yet
        frames.draw();
        // The fallback of -1 makes a missing stamp fail the comparison, since the depths expected
        // here are not negative.
        QCOMPARE(h.entries().last().shellDepth.value_or(-1), 1);
        router->push("/conversation/new");
        frames.draw();
        // The pushed conversation is its own entry, stamped at depth 2.
        QCOMPARE(h.entries().last().shellDepth.value_or(-1), 2);
        // An overlay needs a depth above the stamp of the last entry. Here both are 2, so the
        // conversation counts as the current page and not as something lying over it.
        QVERIFY(!h.hasOverlayOnTop());

        // Signing out resets the history at "/login".
        signIn.set(false);
        // No event loop runs between the sign-out and this check, so the redirect and the reset
        // must happen within set().
        QVERIFY(h.entries().isEmpty());
    }

    void overlayDetection()
    {
        TestEnv env;
        auto& h = env.services().history();
        ManualFrames frames(h);
        auto& depth = h.shellDepthObserver();
        // No router is involved, so the depth is set by hand, before the visit, for the drawn
        // frame to stamp the entry with 1.
        depth.depth = 1;
        h.record("/tasks");
        frames.draw();
        QVERIFY(!h.hasOverlayOnTop());
        // The depth becomes 2 over a stamp of 1, which is an overlay; the pop below brings both
        // back to 1.
        depth.didPush(); // a dialog route over the shell page
        QVERIFY(h.hasOverlayOnTop());
        depth.didPop();
        QVERIFY(!h.hasOverlayOnTop());
        depth.didPop(); // below the stamp: re-stamped
        QVERIFY(!h.hasOverlayOnTop());
        // The stamp fell from 1 to 0 without a new frame. Left at 1, it would equal the depth
        // after the next push and that overlay would go unnoticed.
        QCOMPARE(h.entries().last().shellDepth.value_or(-1), 0);
    }
};
MORVANE_TEST(NavigationHistoryTest)

class NotificationRoutesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("route");
        // The content record wins over the conversation when both ids are given. The space is
        // percent-encoded, and the lower-case type name is accepted.
        QTest::newRow("tweet content record") << R"({"type":"tweet","contentRecordId":"r 1","conversationId":"c1"})"
                                              << "/updates/r%201";
        QTest::newRow("tweet feed") << R"({"type":"NEW_TWEET"})" << "/updates";
        // The slash inside the id becomes %2F, so the id stays one path segment.
        QTest::newRow("linkedin conversation") << R"({"type":"LINKEDIN","conversationId":"c/1"})"
                                               << "/conversation/c%2F1?from=notifications";
        // The type may also come under the key "notificationType".
        QTest::newRow("digest latest") << R"({"notificationType":"DIGEST_READY"})" << "/digest/latest";
        // A numeric id is accepted and written as text, 7 giving "/digest/7".
        QTest::newRow("digest id") << R"({"type":"CONTENT_READY","digestId":7})" << "/digest/7";
        // An unknown type does not end the search: a conversation id still leads to its
        // conversation, and only without one does the route fall back to "/notifications".
        QTest::newRow("unknown with conversation") << R"({"type":"whatever","conversationId":"c1"})"
                                                   << "/conversation/c1?from=notifications";
        QTest::newRow("unknown") << R"({"type":"whatever"})" << "/notifications";
        // The presence of the key decides here, not its content, so the id segment stays empty. An
        // empty pendingActionId, further down, is treated as absent instead.
        QTest::newRow("empty conversation id counts") << R"({"type":"NEW_CONVERSATION","conversationId":""})"
                                                      << "/conversation/?from=notifications";
        QTest::newRow("suggestion") << R"({"type":"RESPONSE_SUGGESTION"})" << "/chat";
        QTest::newRow("onboarding") << R"({"type":"ONBOARDING"})" << "/onboarding";
        QTest::newRow("pending approval") << R"({"type":"pending-approval","pendingActionId":"p?1"})"
                                          << "/pending-action/p%3F1";
        QTest::newRow("pending approval fallback") << R"({"type":"PENDING_APPROVAL","pendingActionId":""})"
                                                   << "/notifications";
        QTest::newRow("special day") << R"({"type":"SPECIAL_DAY"})" << "/contacts";
        // An unencoded "&" would split the conversation id into a second query parameter.
        QTest::newRow("saga") << R"({"type":"BROADCAST_COMPLETE","sagaId":"s1","conversationId":"a&b"})"
                              << "/broadcast/saga/s1?conversationId=a%26b";
        QTest::newRow("broadcast activity") << R"({"type":"BROADCAST_COMPLETION"})" << "/broadcast/activity";
        // The filter becomes the lens; without one, the next row expects "engagement".
        QTest::newRow("rollup") << R"({"type":"ENGAGEMENT","pendingActionIds":["a","b"],"filter":"x y"})"
                                << "/approvals?lens=x%20y";
        QTest::newRow("rollup default") << R"({"type":"ENGAGEMENT","pendingActionIds":["a"]})"
                                        << "/approvals?lens=engagement";
        // The user id may be a number, as here, or a text, as in the next row.
        QTest::newRow("engagement account") << R"({"type":"ENGAGEMENT_ALERT","platform":"x","platformUserId":42})"
                                            << "/your-activity/x/42";
        QTest::newRow("engagement post") << R"({"type":"ENGAGEMENT_ALERT","platform":"x","platformUserId":"4","postId":"p#1"})"
                                         << "/your-activity/x/4?post=p%231";
        // The platform alone is not enough for an account page; without a user id the general
        // activity page is used.
        QTest::newRow("engagement fallback") << R"({"type":"ENGAGEMENT_ALERT","platform":"x"})" << "/your-activity";
        QTest::newRow("dm") << R"({"type":"DIRECT_MESSAGE"})" << "/messaging";
    }
    void routes()
    {
        QFETCH(QString, data);
        QFETCH(QString, route);
        QCOMPARE(NotificationService::routeFor(*json::parse(data.toUtf8())), route);
    }

    void typeNames()
    {
        // A missing type name maps to ACCOUNT instead of failing.
        QCOMPARE(notificationTypeFromString(std::nullopt), NotificationType::ACCOUNT);
        QCOMPARE(notificationTypeFromString(QStringLiteral("tweet")), NotificationType::NEW_TWEET);
        QCOMPARE(notificationTypeText(NotificationType::INCOMING_DM), QStringLiteral("NotificationType.INCOMING_DM"));
    }

    // Navigation goes through the router, logs its route, refreshes the digest module and
    // fails before navigating on a conversation id that is not a text.
    void navigates()
    {
        TestEnv env;
        FakeSignIn signIn;
        signIn.flags = {true, false};
        env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        auto router = AppRouter::createRouter(env.services(), signIn.source());
        auto& service = env.services().notifications();
        QStringList refreshed;
        service.setSignedInCheck([] { return true; });
        // Records the module and finishes without suspending, so the list can be checked straight
        // after the call.
        service.setModuleRefresher([&refreshed](QString module) -> QCoro::Task<void> {
            refreshed << module;
            co_return;
        });

        service.navigateBasedOnNotification(*json::parse(std::string_view(R"({"type":"DIGEST_READY"})")));
        QVERIFY(env.logLines().filter("Cannot navigate").size() == 1); // no router yet
        service.setRouter(router->navigator());
        service.navigateBasedOnNotification(*json::parse(std::string_view(R"({"type":"DIGEST_READY"})")));
        QCOMPARE(router->currentLocation(), QStringLiteral("/digest/latest"));
        // The exact list also shows that the first call, made without a router, refreshed nothing.
        QCOMPARE(refreshed, QStringList{"digest"});
        QVERIFY(env.logLines().filter("[NOTIFICATION] 📰 Navigating to latest digest: /digest/latest").size() == 1);
        QVERIFY(env.logLines().filter("Navigation handling completed").isEmpty());

        // A number is refused for a conversation id, although a digest id may be one.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, service.navigateBasedOnNotification(
                                                            *json::parse(std::string_view(R"({"type":"CONVERSATION","conversationId":5})"))));
        QCOMPARE(router->currentLocation(), QStringLiteral("/digest/latest"));
    }

    void marksOnlyWhenSignedIn()
    {
        TestEnv env;
        env.services().http().init();
        // Answers every request that has no handler of its own, so the count below depends only on
        // what the service sends.
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        auto& service = env.services().notifications();
        service.setSignedInCheck([] { return false; });
        await(service.markNotificationAsRead("a/b"));
        QCOMPARE(env.server().requests().size(), 0);
        service.setSignedInCheck([] { return true; });
        await(service.markNotificationAsRead("a/b"));
        // The count covers both calls, so 1 means that the signed-out call sent nothing.
        QCOMPARE(env.server().requests().size(), 1);
        QCOMPARE(env.server().requests().first().method, QStringLiteral("PUT"));
        QCOMPARE(env.server().requests().first().target, QStringLiteral("/push-notification/a%2Fb/read"));
    }

    void failedHistory()
    {
        TestEnv env;
        auto& service = env.services().notifications();
        // With nothing stored yet, the result is an empty list and not an error.
        QVERIFY(await(service.getFailedNotifications()).isEmpty());
        // Each entry is a JSON text of its own. They are parsed one by one and keep their stored
        // order, so index 1 is the object with "b".
        env.preferences().setStringList("failed_notifications", {R"({"a":1})", R"({"b":2})"});
        const auto list = await(service.getFailedNotifications());
        QCOMPARE(list.size(), 2);
        QCOMPARE(json::dump(list.at(1)), std::string(R"({"b":2})"));
        await(service.clearFailedNotifications());
        QVERIFY(await(service.getFailedNotifications()).isEmpty());
    }
};
MORVANE_TEST(NotificationRoutesTest)

Q_DECLARE_METATYPE(std::optional<ShellMode>)

class ShellModesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        // The accounts page has its own mode, so it must be matched ahead of the general
        // "/settings" rule in the next row.
        QTest::newRow("settings accounts") << "/settings/accounts" << "setup";
        QTest::newRow("settings privacy") << "/settings/privacy" << "settings";
        QTest::newRow("dashboard") << "/dashboard" << "dashboard";
        QTest::newRow("dashboard sub") << "/dashboard/x" << "dashboard";
        // A prefix counts only up to a segment border: "/dashboard/x" matches, "/dashboardx" does
        // not.
        QTest::newRow("dashboard letters") << "/dashboardx" << "";
        QTest::newRow("digest latest") << "/digest/latest" << "commandCenter";
        QTest::newRow("digests") << "/digests" << "commandCenter";
        QTest::newRow("help") << "/help" << "";
        QTest::newRow("login") << "/login" << "";
        QTest::newRow("conversation") << "/conversation/abc" << "conversation";
        QTest::newRow("scope") << "/scope" << "scope";
    }
    void modes()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        const auto found = ShellModes::modeForPath(path);
        // A path without a mode gives a null QString, which compares equal to the "" in the table.
        QCOMPARE(found ? shellModeName(*found) : QString(), mode);
    }

    void chromeState()
    {
        TestEnv env;
        ShellChromeState& state = env.services().shellChrome();
        // Attached before the first toggle so that both changes are counted; the final state alone
        // would look as if nothing had happened.
        QSignalSpy spy(&state, &ShellChromeState::consoleVisibleChanged);
        state.toggleConsole();
        state.toggleConsole();
        QVERIFY(!state.consoleVisible());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(state.consoleHeight(), 240.0);
        state.toggleMiddleColumn();
        QVERIFY(state.middleColumnCollapsed());
    }
};
MORVANE_TEST(ShellModesTest)

#include "history_test.moc"
