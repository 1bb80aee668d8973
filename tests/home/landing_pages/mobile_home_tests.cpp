// The phone home's state over a fake orchestrator and the loopback server: what the stage
// shows while loading and after, the 300 ms dismissal and its two roads, taps and links, the
// conversation title, and the pure rules of the screen.

#include "home/dashboard_page/body_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/chat/view/chat_view_maker.h"
#include "features/chat/conversations/conversation_page_controller.h"
#include "features/home/landing/mobile_home_controller.h"
#include "features/home/landing/unified_home_controller.h"
#include "features/home/landing/mobile_home_rules.h"
#include "routing/router.h"
#include "state/floating_composer_metrics.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "features/home/tiles/rich_tile_model.h" // HomeWidget as a QVariant

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace dr = dashboard_rig;

namespace {

// A card the carousel cannot draw (no preview rows, no body).
HomeWidget blankCard(const QString& id) { return dr::card(id, R"({"shapeId":"shape-blank"})"); }

struct MobileNav {
    QString location;
    bool push = false;
};

// The phone home over a fake source, with a router that knows a few places and a recorder of
// where the page's own controls lead.
struct MobileRig {
    TestEnv env;
    dr::FakeSource* source = nullptr;
    std::unique_ptr<Router> router;
    std::unique_ptr<MobileHomeController> home;
    QList<MobileNav> navigated;

    explicit MobileRig(std::function<void(dr::FakeSource&)> before = {}, const QString& conversationId = {},
                       const char* arrangement = nullptr)
    {
        if (arrangement) {
            const QByteArray body = QByteArray(R"({"seedLayoutId":"seed","customizations":)") + arrangement + "}";
            env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, body));
        }
        env.services().http().init();
        env.services().toasts().attachLayer();
        env.services().made<DigestAudioPlayers>().make = [] { return std::make_unique<dr::FakePlayer>(); };
        RouterConfig config;
        config.initialLocation = QStringLiteral("/unified-home");
        for (const char* path : {"/unified-home", "/goals"}) {
            RouteDef route;
            route.pattern = QString::fromLatin1(path);
            route.builder = [](const RouteState& state) { return PageSpec{state.path, {}}; };
            config.routes << route;
        }
        router = std::make_unique<Router>(config);
        router->start();
        env.services().hold<Router>(router.get());
        auto fake = std::make_unique<dr::FakeSource>(env.clock(), env.server().origin(), env.services().frameSource());
        source = fake.get();
        if (before) before(*source);
        home = std::make_unique<MobileHomeController>(env.services(), std::move(fake), conversationId);
        home->setNavigation([this](const QString& location, bool push) { navigated << MobileNav{location, push}; });
        home->start();
    }
    DashboardConfigViewModel& config() { return DashboardConfigViewModel::of(env.services()); }
    QStringList shownIds() const { return dr::ids(home->body()->cardList()); }
};

QByteArray mobileConversationReply(const QStringList& contents)
{
    Json messages = Json::array();
    for (qsizetype i = 0; i < contents.size(); ++i) {
        messages.push_back(Json{{"id", QStringLiteral("m%1").arg(i + 1).toStdString()}, {"conversationId", "c1"},
                                {"content", contents.at(i).toStdString()}, {"type", "TEXT"}, {"direction", "OUTBOUND"},
                                {"metadata", {{"role", "user"}}}, {"createdAt", "2026-03-01T08:00:00Z"}});
    }
    return QByteArray::fromStdString(Json{{"status", "success"}, {"data", {{"id", "c1"}, {"title", "Server title"}, {"messages", messages}}}}.dump());
}

} // namespace

class MobileHomeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first frame: loading, so the carousel shows its loading look and the prompt row is not
    // built. A list of cards none of which can be drawn: the empty state, its prompt row built
    // but faded out (the fade follows whether the list is empty). An empty list: faded in.
    void stageAfterLoading_data()
    {
        QTest::addColumn<QList<HomeWidget>>("delivered");
        QTest::addColumn<bool>("carousel");
        QTest::addColumn<bool>("fadedIn");
        QTest::newRow("drawable cards") << QList<HomeWidget>{dr::card("a")} << true << false;
        QTest::newRow("only blank cards") << QList<HomeWidget>{blankCard("a"), blankCard("b")} << false << false;
        QTest::newRow("no cards") << QList<HomeWidget>{} << false << true;
    }
    void stageAfterLoading()
    {
        QFETCH(QList<HomeWidget>, delivered);
        QFETCH(bool, carousel);
        QFETCH(bool, fadedIn);
        MobileRig rig([](dr::FakeSource& s) { s.hold = true; });
        QVERIFY(rig.home->loading());
        QVERIFY(rig.home->showCarousel());
        QVERIFY(!rig.home->showPrompts());
        QTRY_COMPARE(rig.source->heldCount(), 1);
        rig.source->release(delivered);
        QTRY_VERIFY(!rig.home->loading());
        QCOMPARE(rig.home->showCarousel(), carousel);
        QCOMPARE(rig.home->showPrompts(), !carousel);
        QCOMPARE(rig.home->promptsFadedIn(), fadedIn);
        QVERIFY(rig.env.logLines().join('\n').contains(
            QStringLiteral("[MobileHomePage] getAllWidgets returned %1 widgets").arg(delivered.size())));
    }

    // A failed first load ends the loading with the empty state and the prompts shown.
    void failedLoadShowsTheEmptyState()
    {
        MobileRig rig([](dr::FakeSource& s) { s.failing = DashboardCardSource::Fetch::first; });
        QTRY_VERIFY(!rig.home->loading());
        QVERIFY(!rig.home->showCarousel());
        QVERIFY(rig.home->showPrompts());
        QVERIFY(rig.home->promptsFadedIn());
        QVERIFY(rig.env.logLines().join('\n').contains(QStringLiteral("[MobileHomePage] _loadWidgets ERROR: stream unavailable")));
    }

    // A dismissed card plays its leave animation for 300 ms, then goes; the last one leaving
    // fades the prompt row in. A temporary dismissal, and a persistent one of a card without a
    // shape id, are the orchestrator's; a persistent one with a shape id hides it in the
    // arrangement instead.
    void dismissal_data()
    {
        QTest::addColumn<HomeWidget>("target");
        QTest::addColumn<bool>("persistent");
        QTest::addColumn<bool>("orchestrator");
        QTest::newRow("temporary") << dr::shaped("a", "shape-a") << false << true;
        QTest::newRow("persistent without a shape") << dr::card("a") << true << true;
        QTest::newRow("persistent with a shape") << dr::shaped("a", "shape-a") << true << false;
    }
    void dismissal()
    {
        QFETCH(HomeWidget, target);
        QFETCH(bool, persistent);
        QFETCH(bool, orchestrator);
        MobileRig rig([&](dr::FakeSource& s) { s.cards = {target}; }, {},
                      R"([{"shapeId":"shape-a","size":"medium","order":0,"hidden":false}])");
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"),
                               loopback::Reply::json(200, R"({"seedLayoutId":"seed","customizations":[]})"));
        await(rig.config().load());
        QTRY_VERIFY(!rig.home->loading());
        QVERIFY(!rig.home->promptsFadedIn());

        rig.home->dismiss(QStringLiteral("a"), persistent);
        QCOMPARE(rig.home->dismissingIds(), QStringList{"a"});
        rig.env.clock().advance(std::chrono::milliseconds(299));
        QVERIFY(settle());
        QCOMPARE(rig.shownIds(), QStringList{"a"});
        rig.env.clock().advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(rig.shownIds().isEmpty());
        QVERIFY(rig.home->dismissingIds().isEmpty());
        QVERIFY(rig.home->promptsFadedIn());
        QCOMPARE(rig.source->dismissed, orchestrator ? QStringList{"a"} : QStringList{});
        if (!orchestrator) QTRY_COMPARE(rig.env.server().count(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")), 1);
    }

    // The arrangement refusing the hide: the error toast, then a forced refresh brings it back.
    void refusedHideToastsAndRefreshes()
    {
        MobileRig rig([](dr::FakeSource& s) { s.cards = {dr::shaped("a", "shape-a")}; }, {},
                      R"([{"shapeId":"shape-a","size":"medium","order":0,"hidden":false}])");
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), loopback::Reply::json(500, "{}"));
        await(rig.config().load());
        QTRY_VERIFY(!rig.home->loading());
        const int before = rig.source->fetches;
        rig.home->dismiss(QStringLiteral("a"), true);
        QTRY_VERIFY(!toastLines(rig.env.services().toasts()).isEmpty());
        QVERIFY(toastLines(rig.env.services().toasts()).constLast().startsWith(QStringLiteral("error|")));
        QTRY_COMPARE(rig.source->fetches, before + 1);
        QVERIFY(rig.source->dismissed.isEmpty());
    }

    // A tap reports to the orchestrator, then follows the card's route when it has one. Links:
    // known app paths are pushed, http and https open outside, anything else stays.
    void tapsAndLinks_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no route") << QString() << "/unified-home" << "";
        QTest::newRow("an outside link") << "https://example.com/a" << "/unified-home" << "https://example.com/a";
        QTest::newRow("a known path") << "/goals" << "/goals" << "";
        QTest::newRow("an unknown path") << "/no-such-page" << "/unified-home" << "";
        QTest::newRow("another scheme") << "javascript:alert(1)" << "/unified-home" << "";
    }
    void tapsAndLinks()
    {
        QFETCH(QString, route);
        QFETCH(QString, location);
        QFETCH(QString, opened);
        QString openedUrl;
        HomeWidget target = dr::card("a");
        if (!route.isEmpty()) target.actionRoute = route;
        MobileRig rig([&](dr::FakeSource& s) { s.cards = {target}; });
        rig.env.openUrlsWith([&](const QUrl& url) {
            openedUrl = url.toString();
            return true;
        });
        QTRY_VERIFY(!rig.home->loading());
        rig.home->tap(QStringLiteral("a"));
        QCOMPARE(rig.source->tapped, QStringList{"a"});
        QTRY_COMPARE(rig.router->currentLocation(), location);
        QCOMPARE(openedUrl, opened);
        // The same rules for a link a card asks to open; an empty text does nothing.
        rig.home->openRoute(QString());
        QCOMPARE(rig.router->currentLocation(), location);
    }

    // The arrangement telling of a change before it has loaded leaves the order; after it has
    // loaded, the cards on screen take its order.
    void configurationChangeReorders()
    {
        // No arrangement is served at first, so it cannot load.
        MobileRig rig([](dr::FakeSource& s) { s.cards = {dr::shaped("a", "shape-a"), dr::shaped("b", "shape-b")}; });
        QTRY_VERIFY(!rig.home->loading());
        QCOMPARE(rig.shownIds(), (QStringList{"a", "b"}));
        Q_EMIT rig.config().changed();
        QVERIFY(!rig.config().isLoaded());
        QCOMPARE(rig.shownIds(), (QStringList{"a", "b"}));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"),
                               loopback::Reply::json(200, R"({"seedLayoutId":"seed","customizations":[
                                   {"shapeId":"shape-b","size":"medium","order":0,"hidden":false},
                                   {"shapeId":"shape-a","size":"medium","order":1,"hidden":false}]})"));
        await(rig.config().load());
        QTRY_COMPARE(rig.shownIds(), (QStringList{"b", "a"}));
    }

    // Conversation mode's title: the first line of the first message; no messages keep no
    // record ("Chat"). A changed id renews the chat key and drops the record.
    void conversationTitle_data()
    {
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QString>("title");
        QTest::newRow("several lines") << QStringList{"Plan the launch\nwith the team", "Sure"} << "Plan the launch";
        QTest::newRow("no messages") << QStringList{} << "Chat";
    }
    void conversationTitle()
    {
        QFETCH(QStringList, contents);
        QFETCH(QString, title);
        MobileRig rig({}, QStringLiteral("c1"));
        // The reply is served before the chat service asks (its first request waits for the loop).
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1"),
                               loopback::Reply::json(200, mobileConversationReply(contents)));
        QCOMPARE(rig.home->mode(), MobileHomeController::Mode::Conversation);
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1")), 1);
        if (contents.isEmpty()) {
            QVERIFY(settle());
            QVERIFY(!rig.home->conversation());
        } else {
            QTRY_VERIFY(rig.home->conversation());
            QCOMPARE(rig.home->sourceText(), QStringLiteral("OTHERS"));
            QVERIFY(rig.home->createdText().startsWith(QStringLiteral("Today at ")));
        }
        QCOMPARE(rig.home->title(), title);
        // The chat view of each chat key is made for the conversation of that moment; the one
        // before goes once its view has let go of it.
        const QPointer<ChatViewController> first = rig.home->chatViews()->make();
        QCOMPARE(first->conversationIdText(), QStringLiteral("c1"));
        QCOMPARE(first->presets(), MobileHomeController::presets());
        const int key = rig.home->chatKey();
        rig.home->setConversationId(QStringLiteral("c2"));
        QCOMPARE(rig.home->chatKey(), key + 1);
        QVERIFY(!rig.home->conversation());
        QCOMPARE(rig.home->title(), QStringLiteral("Chat"));
        ChatViewController* second = rig.home->chatViews()->make();
        QCOMPARE(second->conversationIdText(), QStringLiteral("c2"));
        QVERIFY(settle());
        QVERIFY(!first);
        QCOMPARE(rig.home->chatViews()->latest(), second);
        QCOMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c2")), 0);
    }

    // A pull let go short of 60 refreshes nothing; from 60 on it forces a refresh, flagged until
    // the refresh ends (a pull meanwhile adds none), and a failed one ends the flag too.
    void pullToRefresh()
    {
        MobileRig rig;
        QTRY_VERIFY(!rig.home->loading());
        rig.source->hold = true;
        const int before = rig.source->fetches;
        rig.home->pullReleased(59.9);
        QVERIFY(settle());
        QCOMPARE(rig.source->fetches, before);
        QVERIFY(!rig.home->pullRefreshing());

        rig.home->pullReleased(60);
        QVERIFY(rig.home->pullRefreshing());
        QTRY_COMPARE(rig.source->heldCount(), 1);
        rig.home->pullReleased(200);
        QVERIFY(settle());
        QCOMPARE(rig.source->fetches, before + 1);
        rig.source->release({dr::card("a")});
        QTRY_VERIFY(!rig.home->pullRefreshing());
        QCOMPARE(rig.shownIds(), QStringList{"a"});

        rig.source->hold = false;
        rig.source->failing = DashboardCardSource::Fetch::full;
        QSignalSpy flagged(rig.home.get(), &MobileHomeController::pullRefreshingChanged);
        rig.home->pullReleased(80);
        QTRY_COMPARE(flagged.size(), 2);
        QVERIFY(!rig.home->pullRefreshing());
        QCOMPARE(rig.source->fetches, before + 2);
        QCOMPARE(rig.shownIds(), QStringList{"a"});
    }

    // What the page's audio player cannot report reaches the file log, one line each, in the
    // words of its stream.
    void audioFailuresReachTheLog_data()
    {
        QTest::addColumn<DigestAudioPlayer::Stream>("stream");
        QTest::addColumn<QString>("line");
        QTest::newRow("playing state") << DigestAudioPlayer::Stream::state << "[MobileHomePage] Audio playerState error: decoder gave up";
        QTest::newRow("position") << DigestAudioPlayer::Stream::position << "[MobileHomePage] Audio position error: decoder gave up";
        QTest::newRow("duration") << DigestAudioPlayer::Stream::duration << "[MobileHomePage] Audio duration error: decoder gave up";
    }
    void audioFailuresReachTheLog()
    {
        QFETCH(DigestAudioPlayer::Stream, stream);
        QFETCH(QString, line);
        MobileRig rig;
        DigestAudioPlayer* player = rig.home->body()->player();
        QVERIFY(player);
        QCOMPARE(rig.env.logLines().filter(QStringLiteral("[MobileHomePage] Audio listeners setup complete")).size(), 1);
        Q_EMIT player->streamFailed(stream, QStringLiteral("decoder gave up"));
        const QStringList logged = rig.env.logLines().filter(QStringLiteral("[MobileHomePage] Audio "));
        QCOMPARE(logged.size(), 2);
        QVERIFY2(logged.constLast().endsWith(line), qPrintable(logged.constLast()));
        // Released with the page.
        rig.home->dispose();
        QVERIFY(!rig.home->body()->player());
    }

    // Teardown: the orchestrator's listener and watch are released once.
    void disposeReleasesTheOrchestrator()
    {
        MobileRig rig([](dr::FakeSource& s) { s.cards = {dr::card("a")}; });
        QTRY_COMPARE(rig.source->watchesStarted, 1);
        QTRY_VERIFY(!rig.home->loading());
        dr::FakeSource* source = rig.source;
        rig.home->dispose();
        QCOMPARE(source->listenersRemoved, 1);
        QCOMPARE(source->watchesStopped, 1);
        int stoppedAtEnd = -1;
        source->onDestroyed = [&stoppedAtEnd](const dr::FakeSource& gone) { stoppedAtEnd = gone.watchesStopped; };
        rig.home.reset();
        QCOMPARE(stoppedAtEnd, 1);
    }

    // The room kept for the composer: unknown height 160, 100 gives 92; expanded, the inset + 160.
    void bottomClearance_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<double>("clearance");
        QTest::newRow("not measured") << 0.0 << false << 160.0;
        QTest::newRow("measured 100") << 100.0 << false << 92.0;
        QTest::newRow("measured 30") << 30.0 << false << 40.0;
        QTest::newRow("expanded") << 100.0 << true << 160.0;
    }
    void bottomClearance()
    {
        QFETCH(double, height);
        QFETCH(bool, expanded);
        QFETCH(double, clearance);
        QCOMPARE(mobile_home::bottomClearance(height, expanded, 0), clearance);
        MobileRig rig;
        rig.env.services().composerMetrics().setHeight(height);
        rig.home->setExpandedLayout(expanded);
        QCOMPARE(rig.home->bottomClearance(), clearance);
    }

    // The monogram under the scroll: fading to 0.3 and shrinking to 0.6 by 100 px, and hidden
    // while the carousel shows.
    void monogram_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("carousel");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("scale");
        QTest::newRow("at rest") << 0.0 << false << 1.0 << 1.0;
        QTest::newRow("half way") << 50.0 << false << 0.5 << 0.8;
        QTest::newRow("100 px") << 100.0 << false << 0.3 << 0.6;
        QTest::newRow("past 100 px") << 400.0 << false << 0.3 << 0.6;
        QTest::newRow("carousel") << 0.0 << true << 0.0 << 1.0;
    }
    void monogram()
    {
        QFETCH(double, offset);
        QFETCH(bool, carousel);
        QFETCH(double, opacity);
        QFETCH(double, scale);
        QVERIFY(qFuzzyCompare(mobile_home::monogramOpacity(offset, carousel), opacity) || (opacity == 0 && mobile_home::monogramOpacity(offset, carousel) == 0));
        QVERIFY(qFuzzyCompare(mobile_home::monogramScale(offset), scale));
    }

    // Swipes only in a narrow window and only strictly faster than 500 px/s.
    void swipes_data()
    {
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("push");
        QTest::newRow("right") << 501.0 << 390.0 << "/setup-hub" << true;
        QTest::newRow("left") << -501.0 << 390.0 << "/unified-home/ccc" << false;
        QTest::newRow("exactly 500") << 500.0 << 390.0 << "" << false;
        QTest::newRow("exactly -500") << -500.0 << 390.0 << "" << false;
        QTest::newRow("expanded") << 900.0 << 840.0 << "" << false;
    }
    void swipes()
    {
        QFETCH(double, velocity);
        QFETCH(double, width);
        QFETCH(QString, location);
        QFETCH(bool, push);
        MobileRig rig;
        rig.home->dragEnded(velocity, width);
        QCOMPARE(rig.navigated.isEmpty(), location.isEmpty());
        if (!location.isEmpty()) {
            QCOMPARE(rig.navigated.constFirst().location, location);
            QCOMPARE(rig.navigated.constFirst().push, push);
        }
    }

    // Where each rail row leads; "System" and "Accounts" reach the same page.
    void rails_data()
    {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("push");
        QTest::newRow("Accounts") << true << "Accounts" << "/settings/accounts" << true;
        QTest::newRow("System") << false << "System" << "/settings/accounts" << true;
        QTest::newRow("setup More") << true << "More" << "/setup-hub" << true;
        QTest::newRow("inbox More") << false << "More" << "/unified-home/ccc" << false;
        QTest::newRow("Chats") << false << "Chats" << "/content" << true;
        QTest::newRow("Edit widgets") << true << "Edit widgets" << "" << false;
    }
    void rails()
    {
        QFETCH(bool, setup);
        QFETCH(QString, label);
        QFETCH(QString, location);
        QFETCH(bool, push);
        MobileRig rig;
        const QVariantList rows = setup ? MobileHomeController::setupRail() : MobileHomeController::inboxRail();
        int row = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).toMap().value("label").toString() == label) row = i;
        }
        QVERIFY(row >= 0);
        QSignalSpy catalogue(rig.home.get(), &MobileHomeController::catalogRequested);
        if (setup) rig.home->chooseSetupRail(row);
        else rig.home->chooseInboxRail(row);
        if (location.isEmpty()) {
            QCOMPARE(catalogue.count(), 1);
            QVERIFY(rig.navigated.isEmpty());
            return;
        }
        QCOMPARE(rig.navigated.size(), 1);
        QCOMPARE(rig.navigated.constFirst().location, location);
        QCOMPARE(rig.navigated.constFirst().push, push);
    }

    // No memberships: the greeting and no pill; memberships: the pill and no greeting.
    void greetingOrPill_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("pill");
        QTest::newRow("own workspace") << QByteArray(R"({"userId":"u1","hasOwnWorkspace":true})") << false;
        QTest::newRow("empty memberships") << QByteArray(R"({"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]})") << false;
        QTest::newRow("a membership")
            << QByteArray(R"({"userId":"u1","hasOwnWorkspace":false,"teamMemberships":[{"leaderId":"L1","leaderName":"Ana","permissions":{}}]})")
            << true;
    }
    void greetingOrPill()
    {
        QFETCH(QByteArray, session);
        QFETCH(bool, pill);
        MobileRig rig;
        UnifiedHomeController page(rig.env.services(), [session, now = rig.env.clock().now()]() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext::fromJson(Json::parse(session.toStdString()), now);
        });
        page.start();
        QTRY_COMPARE(page.state(), UnifiedHomeController::State::Ready);
        rig.home->setHome(&page);
        QCOMPARE(rig.home->showTeamPill(), pill);
        QCOMPARE(rig.home->showGreeting(), !pill);
        QCOMPARE(rig.home->canSwitchTeam(), pill);
        QCOMPARE(rig.home->greetingName(), QStringLiteral("there"));
    }

    // The header's words: the first name or "there"; back by origin and layout; the title cut
    // after 25 characters; the empty state's texts by the orchestrator's dismissed count.
    void headerAndTexts()
    {
        QCOMPARE(mobile_home::greetingName(QStringLiteral("Ana Lopez")), QStringLiteral("Ana"));
        QCOMPARE(mobile_home::greetingName(std::nullopt), QStringLiteral("there"));
        QCOMPARE(mobile_home::greetingName(QStringLiteral("  ")), QStringLiteral("there"));
        QCOMPARE(mobile_home::backTarget(false, QStringLiteral("notifications")), QStringLiteral("/notifications"));
        QCOMPARE(mobile_home::backTarget(false, QStringLiteral("search")), QStringLiteral("/content"));
        QCOMPARE(mobile_home::backTarget(true, QStringLiteral("notifications")), QStringLiteral("/dashboard"));
        const QString t25 = QString(25, QLatin1Char('x'));
        QCOMPARE(ConversationPageController::truncateTitle(t25), t25);
        QCOMPARE(ConversationPageController::truncateTitle(t25 + "y"), t25 + "...");
        QCOMPARE(mobile_home::emptyTexts(0).title, QStringLiteral("Nothing on your radar yet."));
        QCOMPARE(mobile_home::emptyTexts(1).title, QStringLiteral("All caught up."));
    }
};

MORVANE_TEST(MobileHomeTest)
#include "mobile_home_tests.moc"
