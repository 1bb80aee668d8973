#include "support/test_main.h"
#include "support/test_env.h"
#include "support/fake_frame_scheduler.h"

#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "app/app_services.h"
#include "app/core.h"
#include "app/auth_state.h"
#include "app/connectivity_service.h"
#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "net/dio_client.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "routing/shell_ask_handoff.h"
#include "services/auth_service.h"
#include "core/chat/interrupt_decisions.h"
#include "services/notification_service.h"
#include "services/session_context_cache.h"
#include "services/team_context_access.h"
#include "models/widget_preview/home_widget_preview.h"
#include "state/active_screen_context.h"
#include "state/conversation_handoff.h"
#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"
#include "state/page_chrome_registry.h"
#include "state/screen_context_mixins.h"
#include "state/screen_context_registry.h"
#include "state/shell_chrome_state.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"
#include "utils/json.h"
#include "utils/responsive_utils.h"

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {
// One root over its own fakes, the clock at its own time.
// The first runs on the app's own frame timer, the second on frames the test ends.
struct World {
    World(qint64 nowMs, bool fakeFrames)
        : credentials(std::make_shared<MemoryCredentialStore>())
        , clock(std::make_shared<FakeClock>())
        , frames(fakeFrames ? std::make_shared<FakeFrameScheduler>() : nullptr)
    {
        clock->set(QDateTime::fromMSecsSinceEpoch(nowMs));
        preferences = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini")));
        services = std::make_unique<AppServices>(AppServices::Seams{credentials, preferences, clock, nullptr, nullptr, frames, {}, nullptr, dir.path()});
    }
    QTemporaryDir dir;
    std::shared_ptr<MemoryCredentialStore> credentials;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakeFrameScheduler> frames;
    std::unique_ptr<AppServices> services;
};

bool g_frameCallbackRan = false;

// An object of a view layer kept in a root: counts how many are alive.
struct ViewObject {
    static inline int alive = 0;
    int value = 0;
    ViewObject() { ++alive; }
    ~ViewObject() { --alive; }
};

// A team context that grants everything, for the rows that hand one in.
struct GrantingTeam final : TeamContextAccess {
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Lead"); }
    bool hasPermission(const QString&) const override { return true; }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

using Leave = std::function<void(AppServices&)>;
using Fresh = std::function<bool(AppServices&)>;
// A time something of the root captured.
using ReadTime = std::function<QDateTime(AppServices&)>;

// The time a snapshot was captured at; null without one.
QDateTime capturedAt(const std::optional<ScreenSnapshot>& snapshot)
{
    return snapshot ? QDateTime::fromString(snapshot->capturedAt, Qt::ISODateWithMs) : QDateTime();
}
} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Fresh)
Q_DECLARE_METATYPE(ReadTime)

class AppServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row leaves something in the first root and looks for it in a second one, built after
    // the first is gone, over other fakes. The look must find it in the first (or it proves
    // nothing) and must not in the second.
    void nothingOfTheFirstRootReachesTheSecond_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<Fresh>("fresh");
        static QObject context;

        QTest::newRow("credentials") << Leave([](AppServices& s) { await(s.credentials().write(QStringLiteral("access_token"), QStringLiteral("a"))); })
                                     << Fresh([](AppServices& s) { return !await(s.credentials().read(QStringLiteral("access_token"))).has_value(); });
        QTest::newRow("preferences") << Leave([](AppServices& s) { s.preferences().setString(QStringLiteral("user_data"), QStringLiteral("{}")); })
                                     << Fresh([](AppServices& s) { return !s.preferences().contains(QStringLiteral("user_data")); });
        QTest::newRow("clock") << Leave([](AppServices&) {}) << Fresh([](AppServices& s) { return s.clock().nowMs() != 1000; });
        // Work asked for after the first root's frame is dropped with it.
        QTest::newRow("frames") << Leave([](AppServices& s) {
            g_frameCallbackRan = false;
            s.frames()->addPostFrameCallback([] { g_frameCallbackRan = true; });
        }) << Fresh([](AppServices& s) {
            if (auto* fake = dynamic_cast<FakeFrameScheduler*>(s.frames().get())) fake->pumpFrame();
            return !g_frameCallbackRan;
        });
        QTest::newRow("http client") << Leave([](AppServices& s) { s.http().init(); })
                                     << Fresh([](AppServices& s) { return !s.http().isInitialized(); });
        QTest::newRow("sign-in service") << Leave([](AppServices& s) { s.auth().setProperty("left", true); })
                                         << Fresh([](AppServices& s) { return !s.auth().property("left").isValid(); });
        QTest::newRow("auth state") << Leave([](AppServices& s) { s.authState().setAuthenticated(true); })
                                    << Fresh([](AppServices& s) { return !s.authState().loggedIn(); });
        QTest::newRow("toasts") << Leave([](AppServices& s) {
            s.toasts().attachLayer();
            s.toasts().show(QStringLiteral("Saved"));
        }) << Fresh([](AppServices& s) { return s.toasts().count() == 0 && !s.toasts().layerAttached(); });
        // Work still holding the first root's values finds them empty once that root went.
        static std::shared_ptr<const AppRootValues> keptValues;
        QTest::newRow("application context") << Leave([](AppServices& s) {
            s.setApplicationContext(&context);
            keptValues = s.rootValues();
        }) << Fresh([](AppServices& s) {
            return !s.applicationContext() && !s.rootValues()->isContextMounted() && !keptValues->isContextMounted();
        });
        // A narrow window of one root leaves the next one wide, as a window starts.
        QTest::newRow("window width") << Leave([](AppServices& s) { s.made<WindowWidth>().value = 390; })
                                      << Fresh([](AppServices& s) { return ResponsiveUtils::isExpandedWidth(s.made<WindowWidth>().value); });
        QTest::newRow("modal count") << Leave([](AppServices& s) { s.modalPresence().enter(); })
                                     << Fresh([](AppServices& s) { return !s.modalPresence().active(); });
        QTest::newRow("page chrome") << Leave([](AppServices& s) { s.pageChrome().push({}); })
                                     << Fresh([](AppServices& s) { return s.pageChrome().size() == 0; });
        QTest::newRow("shell chrome") << Leave([](AppServices& s) { s.shellChrome().setMiddleColumnCollapsed(true); })
                                      << Fresh([](AppServices& s) { return !s.shellChrome().middleColumnCollapsed(); });
        QTest::newRow("interrupt answers") << Leave([](AppServices& s) { s.interruptDecisions().claim(QStringLiteral("int-1")); })
                                           << Fresh([](AppServices& s) { return !s.interruptDecisions().inFlight(QStringLiteral("int-1")); });
        QTest::newRow("uploader")
            << Leave([](AppServices& s) {
                   s.setUploader([](Attachment a, std::function<void(int)>) -> QCoro::Task<Attachment> { co_return a; });
               })
            << Fresh([](AppServices& s) { return !s.uploader(); });
        QTest::newRow("dashboard orchestrator")
            << Leave([](AppServices& s) { s.setDashboardOrchestrator(new QObject(&s)); })
            << Fresh([](AppServices& s) { return !s.dashboardOrchestrator(); });
        QTest::newRow("history") << Leave([](AppServices& s) { s.history().record(QStringLiteral("/tasks")); })
                                 << Fresh([](AppServices& s) { return s.history().entries().isEmpty(); });
        QTest::newRow("entity refresh") << Leave([](AppServices& s) { s.entityRefresh().notifyGoalsChanged(); })
                                        << Fresh([](AppServices& s) { return s.entityRefresh().goalsRevision() == 0; });
        static GrantingTeam team;
        QTest::newRow("team context") << Leave([](AppServices& s) { s.setTeamContext(&team); })
                                      << Fresh([](AppServices& s) { return !s.teamContext(); });
        QTest::newRow("session cache") << Leave([](AppServices& s) {
            await(s.auth().sessionCache().getSessionContext(s.clock(), QStringLiteral("u1"), []() -> QCoro::Task<std::optional<SessionContext>> {
                SessionContext context;
                context.userId = QStringLiteral("u1");
                co_return context;
            }));
        }) << Fresh([](AppServices& s) { return !s.auth().sessionCache().hasEntry(); });
        QTest::newRow("router") << Leave([](AppServices& s) {
            RouterConfig config;
            config.initialLocation = QStringLiteral("/");
            s.hold(new Router(std::move(config), &s));
        }) << Fresh([](AppServices& s) { return !s.held<Router>(); });
    }
    void nothingOfTheFirstRootReachesTheSecond()
    {
        QFETCH(Leave, leave);
        QFETCH(Fresh, fresh);
        QObject engine; // what a QML engine is to the root attached to it
        {
            World first(1000, false);
            first.services->attachTo(&engine);
            QVERIFY(AppServices::of(&engine) == first.services.get());
            leave(*first.services);
            // (The frame timer runs its work at a later turn of the event loop.)
            if (QTest::currentDataTag() != QByteArray("frames")) QVERIFY(!fresh(*first.services));
        }
        // The engine of the first root finds it gone rather than the memory it had.
        QVERIFY(!AppServices::of(&engine));
        World second(5000, true);
        QVERIFY(fresh(*second.services));
        // The second root's fakes are the ones in place.
        QCOMPARE(second.services->clock().nowMs(), 5000);
        QCOMPARE(second.services->sharedPreferences().get(), second.preferences.get());
    }

    // What captures a time for the root (a page's or the dashboard's snapshot) reads the root's
    // own clock, while another live root's says something else; the action preview, kept for
    // every root at once, keeps no root's time.
    void timesComeFromTheirRootsClock_data()
    {
        QTest::addColumn<ReadTime>("read");
        QTest::addColumn<bool>("rootsTime"); // false: no time at all
        QTest::newRow("screen context") << ReadTime([](AppServices& s) { return s.activeScreen().now(); }) << true;
        QTest::newRow("single entity page") << ReadTime([](AppServices& s) {
            SingleEntityScreenContext page({.context = &s.activeScreen()},
                                           {.moduleId = QStringLiteral("notes.detail"), .serializeLoaded = [] {
                                                return std::optional<Json>(Json{{"id", "n1"}});
                                            }});
            return capturedAt(page.buildSnapshot());
        }) << true;
        QTest::newRow("dashboard hand-off") << ReadTime([](AppServices& s) {
            ScreenContextScope tile(s.activeScreen().dashboardTiles());
            tile.update(QStringLiteral("card-1"), QStringLiteral("Inbox"), std::nullopt, std::nullopt);
            RouteState state;
            state.location = QUrl(QStringLiteral("/dashboard"));
            const ShellAskHandoff::Push push = ShellAskHandoff::pushFor(state, QStringLiteral("hi"), std::nullopt, &s.activeScreen());
            return capturedAt(push.extra.value<ConversationHandoff>().snapshot);
        }) << true;
        QTest::newRow("preview of a queued action") << ReadTime([](AppServices&) {
            HomeWidget card;
            card.id = QStringLiteral("w1");
            card.metadata = std::make_shared<const Json>(Json::parse(R"({"actionQueue":{"items":[{"id":"a1","source":"Asha"}]}})"));
            const std::optional<ActionItem> first = HomeWidgetPreview::actionQueueGlance(card).value.first;
            return first ? first->sourceTimestamp : QDateTime::fromMSecsSinceEpoch(0); // no item fails the row
        }) << false;
    }
    void timesComeFromTheirRootsClock()
    {
        QFETCH(ReadTime, read);
        QFETCH(bool, rootsTime);
        World rig(1'700'000'000'000, true);
        World other(1'600'000'000'000, true); // the newest root, on another time
        const QDateTime at = read(*rig.services);
        if (rootsTime) QCOMPARE(at, rig.clock->now());
        else QVERIFY(at.isNull());
        QVERIFY(at != other.clock->now());
    }

    // The scheduler a test or the window puts in place of a root's is that root's until it puts
    // null, which brings back what the root was built over; work waiting on the one replaced
    // moves over, and an outer root is not touched.
    void aReplacedSchedulerIsTheRootsAlone()
    {
        World outer(1000, true);
        auto frames = std::make_shared<FakeFrameScheduler>();
        {
            // On the app's own frame timer, which hands its waiting work over when replaced.
            World inner(5000, false);
            const std::shared_ptr<FrameScheduler> innerFrames = inner.services->frames();
            bool ran = false;
            inner.services->frames()->addPostFrameCallback([&ran] { ran = true; });
            inner.services->setFrames(frames);
            QCOMPARE(inner.services->frames(), std::static_pointer_cast<FrameScheduler>(frames));
            frames->pumpFrame();
            QVERIFY(ran);
            inner.services->setFrames(nullptr);
            QCOMPARE(inner.services->frames(), innerFrames);
        }
        QCOMPARE(outer.services->frames(), std::static_pointer_cast<FrameScheduler>(outer.frames));
    }

    // The objects a root owns are its own: a root made while another is alive starts with none
    // of the other's state, the class-name accessors reach the newest root's, and when it goes
    // the older root's objects are there again as they were.
    void aNestedRootKeepsItsOwnObjects()
    {
        World outer(1000, true);
        Core& first = *outer.services;
        first.toasts().attachLayer();
        first.toasts().show(QStringLiteral("Saved"));
        first.modalPresence().enter();
        QVERIFY(first.interruptDecisions().claim(QStringLiteral("int-1")));
        first.http().init();
        first.authState().setAuthenticated(true);
        first.history().record(QStringLiteral("/tasks"));
        {
            World inner(5000, true);
            Core& second = *inner.services;
            QCOMPARE(second.toasts().count(), 0);
            QVERIFY(!second.modalPresence().active());
            QVERIFY(!second.interruptDecisions().inFlight(QStringLiteral("int-1")));
            QVERIFY(!second.http().isInitialized());
            QVERIFY(!second.authState().loggedIn());
            QVERIFY(second.history().entries().isEmpty());
            second.modalPresence().enter();
            second.http().init();
        }
        QVERIFY(first.http().isInitialized());
        QVERIFY(first.authState().loggedIn());
        QCOMPARE(first.history().entries().size(), 1);
        QCOMPARE(first.toasts().count(), 1);
        QCOMPARE(first.modalPresence().count(), 1);
        QVERIFY(first.interruptDecisions().inFlight(QStringLiteral("int-1")));
    }

    // A wait for the dashboard orchestrator ends with it as soon as it is handed in, and with
    // none when the root goes first: it never hangs on a root that is gone.
    void orchestratorWaitEndsWithTheRoot()
    {
        for (const bool handedIn : {true, false}) {
            World world(1000, true);
            // The root holds the orchestrator as the QObject it is (its type is the dashboard's).
            QObject orchestrator;
            QVERIFY(!world.services->dashboardOrchestrator());
            bool done = false;
            QObject* got = &orchestrator;
            auto waiter = [](const AppServices& root, QObject** out, bool* flag) -> QCoro::Task<void> {
                *out = co_await root.dashboardOrchestratorReady();
                *flag = true;
            }(*world.services, &got, &done);
            // However long it waits, it waits on the orchestrator, not on the clock.
            world.clock->advance(std::chrono::minutes(5));
            QVERIFY(!done);
            if (handedIn) {
                world.services->setDashboardOrchestrator(&orchestrator);
                QTRY_VERIFY(done);
                QCOMPARE(got, &orchestrator);
                QCOMPARE(world.services->dashboardOrchestrator(), &orchestrator);
            } else {
                world.services.reset();
                QTRY_VERIFY(done);
                QCOMPARE(got, nullptr);
            }
        }
    }

    // What a view keeps in a root is that root's alone: made once per root, gone with it; a held
    // object is dropped when it goes, and a second root holds none of the first's.
    void viewObjectsLiveAndEndWithTheirRoot()
    {
        auto router = std::make_unique<QObject>();
        {
            World first(1000, false);
            ViewObject& made = first.services->made<ViewObject>();
            made.value = 7;
            QCOMPARE(&first.services->made<ViewObject>(), &made);
            QCOMPARE(ViewObject::alive, 1);
            QCOMPARE(first.services->held<QObject>(), nullptr);
            // What follows a held object hears once of each new one, not of the same again.
            QSignalSpy heldChanged(first.services.get(), &AppServices::heldChanged);
            first.services->hold(router.get());
            QCOMPARE(first.services->held<QObject>(), router.get());
            first.services->hold(router.get());
            QCOMPARE(heldChanged.count(), 1);
            QObject other;
            first.services->hold(&other);
            QCOMPARE(heldChanged.count(), 2);
            first.services->hold(router.get());
        }
        QCOMPARE(ViewObject::alive, 0);
        World second(2000, false);
        QCOMPARE(second.services->made<ViewObject>().value, 0);
        QCOMPARE(second.services->held<QObject>(), nullptr);
        second.services->hold(router.get());
        router.reset();
        QCOMPARE(second.services->held<QObject>(), nullptr);
    }
};

MORVANE_TEST(AppServicesTest)
#include "app_services_test.moc"
