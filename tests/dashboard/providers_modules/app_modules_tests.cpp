// The module set-up: the root before it, one run that hands it the orchestrator and registers
// every provider in order, a second run skipped, and the list-style cards coming out of a real
// orchestrator fed by the module stream, a malformed module among good ones included.

#include "dashboard/dashboard_data/dashboard_fixtures.h"

#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/dashboard/providers/app_modules.h"
#include "features/dashboard/providers/generic_list_widget_provider.h"
#include "features/dashboard/providers/task_widget_provider.h"
#include "app/app_lifecycle.h"
#include "app/navigator.h"
#include "services/auth_service.h"
#include "services/notification_service.h"
#include "utils/json.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"
#include "storage/box_store.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

namespace {

// The debug lines written while one is alive: the module set-up's, and all of them.
class SetUpLines {
public:
    SetUpLines()
    {
        current() = this;
        previous() = qInstallMessageHandler(&SetUpLines::handle);
    }
    ~SetUpLines()
    {
        qInstallMessageHandler(previous());
        current() = nullptr;
    }
    // The set-up's lines since the last take.
    QStringList take()
    {
        QStringList out;
        for (const QString& line : std::exchange(m_lines, {})) {
            if (line.startsWith(QLatin1String("[AppModules]"))) out.append(line);
        }
        return out;
    }
    QStringList all() const { return m_lines; }

private:
    static SetUpLines*& current()
    {
        static SetUpLines* lines = nullptr;
        return lines;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (SetUpLines* lines = current()) lines->m_lines.append(message);
        if (type != QtDebugMsg && previous()) previous()(type, context, message);
    }

    QStringList m_lines;
};

// Every provider the set-up registers, in its order, with the priority it must have.
const QList<QPair<QString, int>>& registrationTable()
{
    static const QList<QPair<QString, int>> table = {
        {"tasks", 12}, {"calendar", 9}, {"calendar_queue", 12}, {"today_briefing", 11}, {"analytics", 10},
        {"conversations", 9}, {"mandate_executions", 11}, {"goals", 10}, {"strategies", 11}, {"competitors", 11},
        {"mentions_dossier", 9}, {"party_constituency_heat_map", 15}, {"leads_funnel", 14}, {"sequence_cohort_pulse", 15},
        {"customers", 13}, {"party_voter_concerns_inbox", 14}, {"party_issue_pulse", 13}, {"party_press_coverage", 12},
        {"party_leader_spotlight", 14}, {"marketing_signal", 13}, {"news_watch", 9}, {"engagement_queue", 30},
        {"messaging_queue", 31}, {"reviews_queue", 32}, {"inbox_queue", 33}, {"invoices", 34}, {"cash_position", 12},
        {"sm_activity", 9}, {"vendor_health", 7}, {"poultry_shed_pulse", 16}, {"poultry_production", 14},
        {"poultry_mortality", 14}, {"poultry_pending_actions", 13}, {"poultry_inventory", 12},
        {"restaurant_floor_pulse", 16}, {"restaurant_reservations", 14}, {"restaurant_staff", 13},
        {"restaurant_inventory", 12}, {"restaurant_revenue", 13}, {"retail_floor_pulse", 16}, {"retail_footfall", 15},
        {"retail_bills", 14}, {"retail_inventory", 12}, {"retail_attendance", 11}, {"hospital_ward_pulse", 16},
        {"hospital_census", 14}, {"hospital_pharmacy_inventory", 12}, {"salon_floor_pulse", 16}, {"salon_daily_book", 14},
        {"salon_retail_shelf", 12},
    };
    return table;
}

// A test server, a memory cache and the fake frames for an orchestrator the set-up makes.
struct SetUpRig {
    TestEnv env;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    AppLifecycle lifecycle{env.credentials(), env.services().fileLog()};

    SetUpRig() { env.services().setFrames(frames); }
    ~SetUpRig() { env.services().setFrames(nullptr); }
    AppServices& root() { return env.services(); }
    // The orchestrator the set-up handed to the root.
    WidgetOrchestrator& orchestrator()
    {
        WidgetOrchestrator* made = DashboardRoot::orchestrator(root());
        if (!made) throw std::logic_error("the set-up handed in no orchestrator");
        return *made;
    }
    WidgetOrchestratorParts parts()
    {
        auto cache = std::make_shared<WidgetCacheService>(env.clock(), std::make_shared<BoxStore>(QStringLiteral(":memory:")));
        return {engineAt(env.server().origin()), nullptr, cache,
                [] { return DashboardScope{QStringLiteral("user-a"), QString(), QString()}; }, &lifecycle, env.services().frameSource()};
    }
};

// Goes nowhere: a push's navigation is not what is tested.
class StillNavigator : public AppNavigator {
public:
    void go(const QString&) override {}
};

constexpr char kNotInitialized[] = "WidgetOrchestrator not initialized. Call AppModules.initialize() first.";

} // namespace

class AppModulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeSetUpNothingAnswers()
    {
        SetUpRig rig;
        QVERIFY(!AppModules::isInitialized(rig.root()));
        QVERIFY(!rig.root().dashboardOrchestrator());
        // Providers refuse too, typed and generic alike.
        TaskWidgetProvider typed;
        GenericListWidgetProvider generic(GenericListWidgetProvider::modules().first());
        for (WidgetProvider* provider : std::initializer_list<WidgetProvider*>{&typed, &generic}) {
            try {
                await(provider->hasWidgets());
                QFAIL("hasWidgets ran without an orchestrator");
            } catch (const std::logic_error& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QString::fromLatin1(kNotInitialized));
            }
            QVERIFY_THROWS_EXCEPTION(std::logic_error, await(provider->getWidgets()));
        }
    }

    void registersEveryProviderOnce()
    {
        SetUpRig rig;
        SetUpLines lines;
        await(AppModules::initialize(rig.root(), rig.parts()));
        QVERIFY(AppModules::isInitialized(rig.root()));
        QCOMPARE(lines.take(), (QStringList{
                                   "[AppModules] Initializing app modules...",
                                   "[AppModules] Creating WidgetOrchestrator...",
                                   "[AppModules] ✅ WidgetOrchestrator created and registered",
                                   "[AppModules] Registering widget providers...",
                                   "[AppModules] ✅ Registered 50 widget providers",
                                   "[AppModules] ✅ App modules initialized successfully",
                               }));
        WidgetOrchestrator& orchestrator = rig.orchestrator();
        QVERIFY(orchestrator.isInitialized());

        // The orchestrator asks them by priority, and among equal priorities in the order of
        // registration.
        QList<QPair<QString, int>> expected = registrationTable();
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList expectedOrder;
        for (const auto& row : expected) expectedOrder.append(row.first);
        QCOMPARE(orchestrator.providerOrder(), expectedOrder);

        // What the set-up makes: each module once, with its priority.
        const auto providers = AppModules::makeWidgetProviders();
        QCOMPARE(providers.size(), std::size_t(50));
        for (std::size_t i = 0; i < providers.size(); ++i) {
            QCOMPARE(providers[i]->moduleId(), registrationTable().at(qsizetype(i)).first);
            QCOMPARE(providers[i]->priority(), registrationTable().at(qsizetype(i)).second);
        }

        // A second run does nothing but say so.
        await(AppModules::initialize(rig.root(), rig.parts()));
        QCOMPARE(lines.take(), QStringList{"[AppModules] Already initialized, skipping"});
        QCOMPARE(&rig.orchestrator(), &orchestrator);
        QCOMPARE(orchestrator.providerOrder().size(), 50);
    }

    // A run whose cache cannot be opened leaves nothing behind, and the next run starts over.
    void aFailedSetUpRunsAgain()
    {
        SetUpRig rig;
        const qsizetype orchestrators = QCoreApplication::instance()->findChildren<WidgetOrchestrator*>().size();
        WidgetOrchestratorParts broken = rig.parts();
        broken.cache = std::make_shared<WidgetCacheService>(
            rig.env.clock(), std::make_shared<BoxStore>(rig.env.dir() + QStringLiteral("/no/such/folder/cache.sqlite")));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(AppModules::initialize(rig.root(), broken)));
        QVERIFY(!AppModules::isInitialized(rig.root()));
        QVERIFY(!rig.root().dashboardOrchestrator());
        QCOMPARE(QCoreApplication::instance()->findChildren<WidgetOrchestrator*>().size(), orchestrators);

        SetUpLines lines;
        await(AppModules::initialize(rig.root(), rig.parts()));
        QVERIFY(AppModules::isInitialized(rig.root()));
        QCOMPARE(lines.take().first(), QStringLiteral("[AppModules] Initializing app modules..."));
        QCOMPARE(rig.orchestrator().providerOrder().size(), 50);
    }

    // Each root has its own set-up, and its providers read the orchestrator they were registered
    // with: a root made later (a nested test root) neither sees the first one's set-up nor takes
    // its providers' data away.
    void theSetUpIsTheRootsOwn()
    {
        SetUpRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"),
                               loopback::Reply::stream({moduleEvent("hospital_pharmacy_inventory", R"({"previewItems":[{"id":"a","title":"A"}]})")}, 1));
        await(AppModules::initialize(rig.root(), rig.parts()));
        WidgetOrchestrator& orchestrator = rig.orchestrator();
        await(orchestrator.getAllWidgets());
        QTRY_VERIFY(!orchestrator.isFetching());

        AppServices later;
        QVERIFY(!AppModules::isInitialized(later));
        QVERIFY(!later.dashboardOrchestrator());
        const QList<HomeWidget> cards = await(orchestrator.getAllWidgets(false, false, true));
        QVERIFY(std::any_of(cards.begin(), cards.end(),
                            [](const HomeWidget& card) { return card.id == QLatin1String("hospital_pharmacy_inventory"); }));
    }

    // A push that names a module (a digest ready) refreshes it in the orchestrator of the root
    // whose notification service it came to, with another root set up beside it.
    void aPushRefreshesItsOwnRootsOrchestrator()
    {
        SetUpRig first;
        SetUpRig second;
        StillNavigator navigator;
        const QString refresh = QStringLiteral("/dashboard/refresh/digest");
        for (SetUpRig* rig : {&first, &second}) {
            rig->env.server().route(QStringLiteral("GET"), refresh, loopback::Reply::stream({}));
            WidgetOrchestratorParts parts = rig->parts();
            parts.notifications = &rig->root().notifications();
            await(AppModules::initialize(rig->root(), std::move(parts)));
            rig->root().notifications().setSignedInCheck([] { return true; });
            rig->root().notifications().setRouter(&navigator);
        }
        const Json digestReady = *json::parse(std::string_view(R"({"type":"DIGEST_READY"})"));
        first.root().notifications().navigateBasedOnNotification(digestReady);
        QTRY_COMPARE(first.env.server().count(QStringLiteral("GET"), refresh), 1);
        second.root().notifications().navigateBasedOnNotification(digestReady);
        QTRY_COMPARE(second.env.server().count(QStringLiteral("GET"), refresh), 1);
        QCOMPARE(first.env.server().count(QStringLiteral("GET"), refresh), 1);
        for (SetUpRig* rig : {&first, &second}) rig->root().notifications().setRouter(nullptr);
    }

    // Through the registered set: good list modules make their cards, a malformed one makes
    // none, and the typed cards beside them are not held up.
    void cardsFromTheStream()
    {
        SetUpRig rig;
        rig.env.server().route(
            QStringLiteral("GET"), QStringLiteral("/dashboard/stream"),
            loopback::Reply::stream(
                {moduleEvent("hospital_pharmacy_inventory",
                             R"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"c","title":"C"}],"previewRemainder":9})"),
                 moduleEvent("hospital_census", R"({"previewVisual":{"kind":"statGrid","stats":[{},{},{},{}]}})"),
                 moduleEvent("news_watch", R"({"analysis":{"headline":"Two stories"}})"),
                 moduleEvent("retail_bills", R"({"previewItems":{"id":"broken"}})"),
                 moduleEvent("salon_retail_shelf", R"({"previewVisual":{"kind":"statGrid","stats":[]}})"),
                 moduleEvent("vendor_health", R"({"previewItems":[]})")},
                1));
        await(AppModules::initialize(rig.root(), rig.parts()));
        WidgetOrchestrator& orchestrator = rig.orchestrator();
        await(orchestrator.getAllWidgets());
        QTRY_VERIFY(!orchestrator.isFetching());
        QVERIFY(orchestrator.getModuleData(QStringLiteral("retail_bills")));

        const QList<HomeWidget> cards = await(orchestrator.getAllWidgets(false, false, true));
        QHash<QString, QString> subtitles;
        for (const HomeWidget& card : cards) {
            if (GenericListWidgetProvider::modules().end()
                != std::find_if(GenericListWidgetProvider::modules().begin(), GenericListWidgetProvider::modules().end(),
                                [&card](const GenericListModule& m) { return m.moduleId == card.id; })) {
                subtitles.insert(card.id, card.subtitle.value_or(QString()));
            }
        }
        QCOMPARE(subtitles.size(), 3);
        QCOMPARE(subtitles.value(QStringLiteral("hospital_pharmacy_inventory")), QStringLiteral("Showing 3 of 12 items"));
        QCOMPARE(subtitles.value(QStringLiteral("hospital_census")), QStringLiteral("4 signals"));
        QCOMPARE(subtitles.value(QStringLiteral("news_watch")), QStringLiteral("Synthesis"));

        // Neither the tap nor the dismissal of a generic card writes a line.
        SetUpLines lines;
        await(orchestrator.handleWidgetTap(QStringLiteral("news_watch")));
        await(orchestrator.dismissWidget(QStringLiteral("news_watch")));
        for (const QString& line : lines.all()) QVERIFY2(!line.contains(QLatin1String("Widget ")), qPrintable(line));
        QCOMPARE(orchestrator.dismissedCount(), 1);
        const QList<HomeWidget> after = await(orchestrator.getAllWidgets(false, false, true));
        QVERIFY(std::none_of(after.begin(), after.end(), [](const HomeWidget& card) { return card.id == QLatin1String("news_watch"); }));
    }

    // Cards are made on every collection; the preview metadata of module data already seen is
    // shared, not copied again, and new data of the module gives new metadata.
    void metadataFollowsTheModuleData()
    {
        SetUpRig rig;
        const char* module = "hospital_pharmacy_inventory";
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"),
                               loopback::Reply::stream({moduleEvent(module, R"({"previewItems":[{"id":"a","title":"A"}]})")}, 1));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/refresh/hospital_pharmacy_inventory"),
                               loopback::Reply::stream({moduleEvent(module, R"({"previewItems":[{"id":"b","title":"B"},{"id":"c","title":"C"}]})")}));
        await(AppModules::initialize(rig.root(), rig.parts()));
        WidgetOrchestrator& orchestrator = rig.orchestrator();
        await(orchestrator.getAllWidgets());
        QTRY_VERIFY(!orchestrator.isFetching());

        const auto pharmacyCard = [&orchestrator] {
            for (const HomeWidget& card : await(orchestrator.getAllWidgets(false, false, true))) {
                if (card.id == QLatin1String("hospital_pharmacy_inventory")) return card;
            }
            throw std::runtime_error("no pharmacy card");
        };
        const HomeWidget first = pharmacyCard();
        const HomeWidget second = pharmacyCard();
        QVERIFY(first.metadata);
        QCOMPARE(second.metadata.get(), first.metadata.get());
        QCOMPARE(dumped(*first.metadata), QStringLiteral(R"({"previewItems":[{"id":"a","title":"A"}]})"));

        await(orchestrator.refreshModule(QString::fromLatin1(module)));
        const HomeWidget refreshed = pharmacyCard();
        QCOMPARE(refreshed.subtitle, std::optional<QString>(QStringLiteral("2 items")));
        QCOMPARE(dumped(*refreshed.metadata), QStringLiteral(R"({"previewItems":[{"id":"b","title":"B"},{"id":"c","title":"C"}]})"));
        // The cards already handed out keep what they were made with.
        QCOMPARE(dumped(*first.metadata), QStringLiteral(R"({"previewItems":[{"id":"a","title":"A"}]})"));
    }

    // The set-up's sign-in service is the one whose sign-out zeroes the menu counts; a set-up
    // given none leaves them to whoever else resets them.
    void signOutOfTheGivenServiceZeroesTheCounts_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("the root's sign-in service") << true;
        QTest::newRow("no sign-in service") << false;
    }
    void signOutOfTheGivenServiceZeroesTheCounts()
    {
        QFETCH(bool, given);
        SetUpRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                               loopback::Reply::json(200, R"({"status":"ok","data":{"tasks":9}})"));
        MenuCountsBus counts(engineAt(rig.env.server().origin()), rig.env.services().entityRefresh());
        await(counts.refresh());
        QCOMPARE(counts.count(QStringLiteral("tasks")), 9);
        WidgetOrchestratorParts parts = rig.parts();
        parts.menuCounts = &counts;
        if (given) parts.auth = &rig.env.services().auth();
        await(AppModules::initialize(rig.root(), std::move(parts)));
        await(rig.env.services().auth().signOut(QStringLiteral("test")));
        QCOMPARE(counts.count(QStringLiteral("tasks")), given ? 0 : 9);
        QCOMPARE(counts.loaded(), !given);
    }
};
MORVANE_TEST(AppModulesTests)

#include "app_modules_tests.moc"
