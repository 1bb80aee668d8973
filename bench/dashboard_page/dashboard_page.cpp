// The dashboard body under load: 50 cards of the module providers (the demo workspace's data,
// built by the module set-up's providers from the cache), then
// 1. the time from an orchestrator notice to the updated card model, one card changed per
//    notice (target: median under 2 ms);
// 2. how many card rows one position report of the digest player redraws (target: 0).
// Run by hand: build/bench/bench_dashboard_page [--runs N]

#include "bench_run.h"
#include "dashboard/dashboard_demo_modules.h"

#include "support/loopback_server.h"

#include "app/app_lifecycle.h"
#include "storage/credential_store.h"
#include "app/app_services.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/home/dashboard/dashboard_body_controller.h"
#include "features/dashboard/providers/app_modules.h"
#include "features/dashboard/data/dashboard_sse_client.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "services/speech/digest_audio_player.h"
#include "features/dashboard/data/dashboard_root.h"
#include "state/screen_context_registry.h"
#include "storage/box_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "features/home/dashboard/dashboard_cards.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const DashboardScope kBenchScope{QStringLiteral("bench"), {}, {}};

// The cards of the notice: the list the test hands out, asked for without a stream.
class BenchSource final : public DashboardCardSource {
public:
    explicit BenchSource(WidgetOrchestrator& orchestrator)
        : m_orchestrator(orchestrator)
        , m_registry(QStringLiteral("dashboard"))
    {
    }
    QList<HomeWidget> cards;
    std::function<void()> listener;

    QCoro::Task<bool> ready() override { co_return true; }
    WidgetOrchestrator* orchestrator() const override { return &m_orchestrator; }
    QCoro::Task<QList<HomeWidget>> widgets(Fetch) override { co_return QList<HomeWidget>(cards); }
    bool streaming() const override { return false; }
    void addListener(const void*, std::function<void()> l) override { listener = std::move(l); }
    void removeListener(const void*) override {}
    void startWatch() override {}
    void stopWatch() override {}
    QCoro::Task<void> refreshModule(QString) override { co_return; }
    void dismiss(QString) override {}
    void tap(QString) override {}
    void clearModuleDataInMemory() override {}
    ScreenContextRegistry& registry() override { return m_registry; }

private:
    WidgetOrchestrator& m_orchestrator;
    ScreenContextRegistry m_registry;
};

class SilentPlayer final : public DigestAudioPlayer {
public:
    bool setUrl(const QUrl&) override { return true; }
    void play() override {}
    void pause() override {}
    void seek(std::chrono::milliseconds) override {}
};

void runVoid(QCoro::Task<void> task)
{
    runBenchTask([&]() -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    }());
}

QList<HomeWidget> providerCards(AppServices& root, const QString& dir, const QString& origin, AppLifecycle& lifecycle, FrameSchedulerSource frames)
{
    auto cache = std::make_shared<WidgetCacheService>(root.clock(), std::make_shared<BoxStore>(dir + QStringLiteral("/cards.sqlite")));
    for (const QByteArray& event : demoDashboardEvents()) {
        const qsizetype at = event.indexOf("data: ");
        if (!event.startsWith("event: module-update") || at < 0) continue;
        const std::optional<Json> update = json::parse(event.mid(at + 6).trimmed());
        if (!update) continue;
        runVoid(cache->saveModuleData(kBenchScope, QString::fromStdString((*update)["module"].get<std::string>()),
                                      std::make_shared<const Json>((*update)["data"]), QDateTime::currentDateTime(),
                                      QStringLiteral("h")));
    }
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().baseUrl = origin;
    auto sse = std::make_shared<DashboardSseClient>(engine, root.fileLog(), [](RequestOptions o) -> QCoro::Task<RequestOptions> { co_return o; });
    runVoid(AppModules::initialize(root, {engine, sse, cache, [] { return kBenchScope; }, &lifecycle, std::move(frames)}));
    return runBenchTask(DashboardRoot::orchestrator(root)->getAllWidgets(false, false, true));
}

// The card with its metadata copied, so that the model sees it changed.
HomeWidget touched(const HomeWidget& card, int n)
{
    HomeWidget copy = card;
    Json metadata = card.metadata ? *card.metadata : Json::object();
    metadata["benchRevision"] = n;
    copy.metadata = std::make_shared<const Json>(std::move(metadata));
    return copy;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? QString() : QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    int runs = 200;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size()) runs = std::max(1, args.at(at + 1).toInt());

    loopback::Server server; // asked nothing: the cards come from the cache
    server.listen();
    MemoryCredentialStore credentials;
    // The lifecycle outlives the root: its lines go to a log of its own in the same folder.
    AppLifecycle lifecycle(credentials, std::make_shared<FileLogger>(dir.path(), std::make_shared<SystemClock>()));
    {
        // The root first: it starts the app-wide objects afresh, the module set-up among them.
        AppServices::Seams seams;
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        seams.logFolder = dir.path();
        AppServices root(seams);
        const QList<HomeWidget> cards = providerCards(root, dir.path(), server.origin(), lifecycle, root.frameSource());
        root.made<DigestAudioPlayers>().make = [] { return std::make_unique<SilentPlayer>(); };
        auto owned = std::make_unique<BenchSource>(*DashboardRoot::orchestrator(root));
        BenchSource* source = owned.get();
        source->cards = cards;
        DashboardBodyController body(root, std::move(owned));
        QCoreApplication::processEvents();

        // One notice per run, one card changed each time.
        std::vector<double> ms;
        int updated = 0;
        QObject::connect(body.cards(), &QAbstractItemModel::dataChanged, [&updated] { ++updated; });
        for (int i = 0; i < runs; ++i) {
            QList<HomeWidget> next = source->cards;
            const qsizetype at = i % next.size();
            next[at] = touched(next[at], i);
            source->cards = next;
            const int before = updated;
            QElapsedTimer timer;
            timer.start();
            source->listener();
            while (updated == before) QCoreApplication::processEvents();
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%lld cards of the providers' data\n", static_cast<long long>(body.cardList().size()));
        std::printf("  orchestrator notice to the updated card model: median %.3f ms, max %.3f ms over %d runs (target: under 2 ms)\n",
                    ms[ms.size() / 2], ms.back(), runs);

        const int redraws = body.cards()->redraws();
        for (int i = 1; i <= 100; ++i) Q_EMIT body.player()->positionChanged(std::chrono::milliseconds(i * 250));
        std::printf("  card rows redrawn by 100 position reports of the digest player: %d (target: 0)\n",
                    body.cards()->redraws() - redraws);
    }
    return 0;
}
