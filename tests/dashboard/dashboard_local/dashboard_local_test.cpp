// The dashboard as a new user of the local backend sees it: signed in with the demo account,
// the module set-up's orchestrator fills from the recorded stream of every module, its
// providers make their cards, and the menu counts arrive.

#include "auth/auth_fixture.h"
#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "features/dashboard/providers/app_modules.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "storage/box_store.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include "features/home/dashboard/dashboard_body_controller.h"
#include "services/speech/digest_audio_player.h"
#include "features/dashboard/data/dashboard_root.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "features/home/dashboard/widget_settings_sheet_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {
class RecordingPlayer final : public DigestAudioPlayer {
public:
    explicit RecordingPlayer(QStringList& calls) : m_calls(calls) {}
    bool setUrl(const QUrl& url) override
    {
        m_calls << QStringLiteral("url ") + url.toString();
        return isPlayable(url);
    }
    void play() override { m_calls << QStringLiteral("play"); }
    void pause() override { m_calls << QStringLiteral("pause"); }
    void seek(std::chrono::milliseconds) override {}

private:
    QStringList& m_calls;
};

// The module set-up of the app over the root's sign-in service, with a cache in memory.
std::shared_ptr<WidgetCacheService> setUpModules(TestEnv& env)
{
    auto cache = std::make_shared<WidgetCacheService>(env.clock(), std::make_shared<BoxStore>(QStringLiteral(":memory:")));
    await(AppModules::initialize(env.services(), WidgetOrchestratorParts{nullptr, nullptr, cache, nullptr, nullptr, env.services().frameSource(), nullptr, nullptr, &env.services().auth(), {}, &env.services().http()}));
    return cache;
}
} // namespace

class DashboardLocalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsFromTheLocalBackend()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("auth"), QStringLiteral("api")}));
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        AuthFixture::startSignInServices(env.services());
        auto frames = std::make_shared<FakeFrameScheduler>();
        env.services().setFrames(frames);
        await(env.services().auth().signInWithEmail(QStringLiteral("demo@morvane.local"), QStringLiteral("demo-password")));

        setUpModules(env);
        QVERIFY(DashboardRoot::orchestrator(env.services()));
        WidgetOrchestrator& orchestrator = *DashboardRoot::orchestrator(env.services());
        QCOMPARE(orchestrator.providerOrder().size(), 50);
        await(orchestrator.getAllWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!orchestrator.isFetching(), 10000);
        // Every registered module has its data.
        for (const QString& module : orchestrator.providerOrder()) QVERIFY2(orchestrator.getModuleData(module), qPrintable(module));
        QCOMPARE(orchestrator.getShapeIdForModule(QStringLiteral("tasks")), std::optional<QString>(QStringLiteral("tasks_overview")));

        // Every module makes its card: its id is the module id, or for these summary cards the
        // module id and a suffix.
        const QHash<QString, QString> summaryCardIds{
            {"tasks", "tasks_overdue"}, {"calendar", "calendar_upcoming"}, {"analytics", "analytics_engagement"},
            {"conversations", "conversations_new"}, {"mandate_executions", "mandate_executions_recent"},
            {"goals", "goals_active"}, {"strategies", "strategies_active"}, {"competitors", "competitors_recent"},
            {"mentions_dossier", "mentions_dossier_latest"}, {"sm_activity", "sm_activity_recent"}};
        QSet<QString> expected;
        for (const QString& module : orchestrator.providerOrder()) expected.insert(summaryCardIds.value(module, module));
        QSet<QString> cards;
        for (const HomeWidget& card : await(orchestrator.getAllWidgets(false, false, true))) cards.insert(card.id);
        QCOMPARE(cards, expected);
        await(orchestrator.refreshModule(QStringLiteral("goals")));

        MenuCountsBus& counts = DashboardRoot::menuCounts(env.services());
        counts.ensureLoaded();
        QTRY_VERIFY(counts.loaded());
        // A badge says how many records its page lists: the counts of the lists the backend
        // serves are those lists' own (36 notes over two pages, 40 rules, ...).
        const QHash<QString, int> listed{{"notes", 36}, {"decisions", 40}, {"goals", 30}, {"strategies", 41},
                                         {"routines", 6}, {"projects", 5}, {"tasks", 11}, {"competitors", 5}};
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            QCOMPARE(qMakePair(it.key(), counts.count(it.key())), qMakePair(it.key(), it.value()));
        QCOMPARE(counts.count(QStringLiteral("notificationsUnread")), 6);

        DashboardConfigViewModel config(env.services().http());
        QVERIFY(await(config.add(QStringLiteral("tasks_overview"))));
        QCOMPARE(config.visibleCustomizations().size(), 1);
        QVERIFY(await(config.resetToSeed()));
        QVERIFY(config.customizations().isEmpty());

        env.services().setFrames(nullptr);
    }

    // A start on the sign-in page sets the modules up before anyone signs in: the cache's
    // database stays closed until then, and the sign-in reads that user's cards and dismissals.
    void cacheOpensWithTheSignIn()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("auth"), QStringLiteral("api")}));
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        AuthFixture::startSignInServices(env.services());
        const std::shared_ptr<WidgetCacheService> cache = setUpModules(env);
        WidgetOrchestrator& orchestrator = *DashboardRoot::orchestrator(env.services());
        QVERIFY(orchestrator.isInitialized());
        await(orchestrator.loadFromCache());
        QVERIFY(!cache->isInitialized());

        await(env.services().auth().signInWithEmail(QStringLiteral("demo@morvane.local"), QStringLiteral("demo-password")));
        QVERIFY(env.services().auth().currentUser());
        const DashboardScope scope{env.services().auth().currentUser()->id, {}, {}};
        await(cache->saveModuleData(scope, QStringLiteral("goals"), std::make_shared<const Json>(J(R"({"title":"kept"})")),
                                    env.clock().now(), QStringLiteral("h")));
        await(cache->addDismissedWidget(scope, QStringLiteral("goals_active"), QStringLiteral("h")));
        await(orchestrator.loadFromCache());
        QVERIFY(orchestrator.getModuleData(QStringLiteral("goals")));
        QCOMPARE(orchestrator.dismissedCount(), 1);
    }

    // The dashboard body over the orchestrator of the module set-up: the demo's tiles, a resync,
    // a digest's audio address and a widget instance's settings.
    void bodyOverTheLocalBackend()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("auth"), QStringLiteral("api")}));
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        AuthFixture::startSignInServices(env.services());
        await(env.services().auth().signInWithEmail(QStringLiteral("demo@morvane.local"), QStringLiteral("demo-password")));
        setUpModules(env);
        QStringList played;
        env.services().made<DigestAudioPlayers>().make = [&played] { return std::make_unique<RecordingPlayer>(played); };

        DashboardBodyController body(env.services(), orchestratorCardSource(env.services()));
        QTRY_VERIFY_WITH_TIMEOUT(body.loaded() && !body.streaming(), 10000);
        QTRY_VERIFY(body.cardList().size() >= 40);
        QCOMPARE(body.display(), DashboardBodyController::Display::Layout);

        // The tasks card resyncs and its mark clears.
        await(body.refreshWidget(QStringLiteral("tasks_overview"), QStringLiteral("tasks_overdue")));
        QVERIFY(body.refreshingIds().isEmpty());

        // The digest rows of today's briefing play the WAV the backend serves (once the backend
        // has taken its moment to make the audio).
        body.toggleAudioOf(QStringLiteral("today_briefing"), QStringLiteral("digest-morning"));
        QTRY_COMPARE_WITH_TIMEOUT(played.size(), 2, 20000);
        QVERIFY2(played[0].startsWith(QStringLiteral("url http://")) && played[0].endsWith(QStringLiteral("/media/digest.wav")),
                 qPrintable(played[0]));
        QCOMPARE(played[1], QStringLiteral("play"));

        // The tasks card's widget instance takes its settings.
        const auto* tasks = [&]() -> const HomeWidget* {
            for (const HomeWidget& c : body.cardList()) {
                if (c.id == QLatin1String("tasks_overdue")) return &c;
            }
            return nullptr;
        }();
        QVERIFY(tasks);
        WidgetSettingsSheetController& sheet = *body.settings();
        QVERIFY(body.prepareSettings(tasks->id));
        sheet.setFocusText(QStringLiteral("Anything overdue for two days"));
        QSignalSpy closed(&sheet, &WidgetSettingsSheetController::closeRequested);
        sheet.save();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(sheet.errorText(), QString());

        body.dispose();
    }
};
MORVANE_TEST(DashboardLocalTest)

#include "dashboard_local_test.moc"
