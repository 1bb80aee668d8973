// The dashboard's cards under load, with the module set-up's 50 providers registered:
// 1. the demo workspace's recorded stream of all 50 modules replayed over a loopback socket
//    through the orchestrator, with the time to the last update, the time to build every card
//    from it and the listener notifications per 16 ms frame;
// 2. one collection of cards with 50 cached modules of 50 KB each (target: under one 16 ms
//    frame), after the start-up fill from the SQLite cache.
// Run by hand: build/bench/bench_dashboard_providers [--runs N]

#include "bench_run.h"
#include "dashboard/dashboard_demo_modules.h"

#include "support/loopback_server.h"

#include "features/dashboard/providers/home_widget_provider.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/dashboard/providers/app_modules.h"
#include "features/dashboard/data/dashboard_sse_client.h"
#include "app/app_lifecycle.h"
#include "app/app_services.h"
#include "storage/credential_store.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "features/dashboard/data/dashboard_root.h"
#include "storage/box_store.h"
#include "storage/file_logger.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 51,200 bytes. It is a lower bound: grownModule stops at the first row that reaches it.
constexpr qsizetype kCachedModuleBytes = 50 * 1024;
// The pause between two events of the replayed stream, so that it spans several frames.
constexpr int kEventPauseMs = 5;
// Both the cache writer and the orchestrator's scope callback use this one value, so the entries
// saved by the benchmark are the ones the orchestrator asks for.
const DashboardScope kBenchScope{QStringLiteral("bench"), {}, {}};

// Frames every 16 ms while callbacks wait, as a window at 60 Hz draws them.
class SixtyHertzFrames final : public FrameScheduler {
public:
    // The timer is only prepared here; the first callback added starts it, so an idle scheduler
    // does not wake the event loop.
    SixtyHertzFrames()
    {
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { frame(); });
    }
    Phase phase() const override { return m_inCallbacks ? Phase::postFrame : Phase::idle; }
    void addPostFrameCallback(std::function<void()> callback) override
    {
        // The callback never runs at once but at the next tick. A running timer is left alone:
        // restarting it for callbacks that arrive every 5 ms would keep pushing the 16 ms tick
        // away, and no frame would come while the stream lasts.
        m_pending.push_back(std::move(callback));
        if (!m_timer.isActive()) m_timer.start();
    }
    // Listener calls made in each frame that ran callbacks.
    std::vector<int> perFrame;
    // Not owned. It points at a local counter of replayStream, which must set it back to null
    // before returning, because this scheduler lives on and is used again by cachedCollection.
    int* listenerCalls = nullptr;

private:
    void frame()
    {
        // The list is swapped out before it runs. A callback that asks for another frame adds to
        // the new list and is served at the next tick, and the vector being iterated is not
        // changed underneath the loop.
        std::vector<std::function<void()>> callbacks = std::exchange(m_pending, {});
        if (callbacks.empty()) {
            // The timer stops only at a tick that finds nothing waiting, so it runs one empty tick
            // after the last callback. Such ticks are not recorded in perFrame.
            m_timer.stop();
            return;
        }
        // The counter is cumulative, so a frame's share is the difference: 12 calls before the
        // callbacks and 13 after record 1. Without a counter the frame records 0.
        const int before = listenerCalls ? *listenerCalls : 0;
        m_inCallbacks = true;
        for (auto& callback : callbacks) callback();
        m_inCallbacks = false;
        perFrame.push_back((listenerCalls ? *listenerCalls : 0) - before);
    }
    QTimer m_timer;
    std::vector<std::function<void()>> m_pending;
    bool m_inCallbacks = false;
};

// Wraps a task without a result in one that returns true, so that runBenchTask can drive it. The
// inner coroutine refers to the lambda and to `task` by reference; both live until this call ends,
// so runBenchTask has to finish the coroutine before it returns.
void runVoid(QCoro::Task<void> task)
{
    runBenchTask([&]() -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    }());
}

std::shared_ptr<HttpEngine> benchEngine(const QString& origin)
{
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().baseUrl = origin;
    return engine;
}

// The stream client and the orchestrator share one engine, and so one base URL. The client's
// request hook hands the options back unchanged.
WidgetOrchestratorParts benchParts(const QString& origin, std::shared_ptr<WidgetCacheService> cache, AppLifecycle* lifecycle,
                                   FrameSchedulerSource frames, std::shared_ptr<FileLogger> log)
{
    auto engine = benchEngine(origin);
    auto sse = std::make_shared<DashboardSseClient>(engine, std::move(log), [](RequestOptions o) -> QCoro::Task<RequestOptions> { co_return o; });
    return {engine, sse, std::move(cache), [] { return kBenchScope; }, lifecycle, std::move(frames)};
}

struct Timing {
    double median = 0;
    double max = 0;
};

// Needs at least one run, since an empty list has no middle or last element; main clamps the count
// to 1. With an even count the median is the upper of the two middle values: for 50 runs, index 25
// of the sorted times.
template<typename F>
Timing timeRuns(int runs, F&& once)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// The module's demo data grown to about `bytes` with more preview rows of the same shape.
Json grownModule(const Json& data, const std::string& module, qsizetype bytes)
{
    Json out = data;
    // Indexing adds the key when it is missing, and whatever is not an array is replaced by an
    // empty one, so rows can be appended to modules that have no preview list.
    Json& items = out["previewItems"];
    if (!items.is_array()) items = Json::array();
    // The whole document is measured once; after that each row adds its own length and one byte
    // for the comma. Dumping everything again for every row would make the growth quadratic.
    qsizetype size = qsizetype(json::dump(out).size());
    for (int i = 0; size < bytes; ++i) {
        const std::string n = std::to_string(i);
        Json row{{"id", module + "-row-" + n},
                 {"title", "Row " + n + " of " + module},
                 {"subtitle", "Updated a few minutes ago, nothing needs you here"},
                 {"trailing", Json{{"kind", "count"}, {"value", i}, {"tone", "neutral"}}},
                 {"marker", Json{{"tone", i % 3 ? "neutral" : "warning"}}}};
        size += qsizetype(json::dump(row).size()) + 1;
        items.push_back(std::move(row));
    }
    return out;
}

// The root's file log in the benchmark's folder.
AppServices::Seams logIn(const QString& dir)
{
    AppServices::Seams seams;
    seams.logFolder = dir;
    return seams;
}

void replayStream(Clock& clock, const QString& dir, const std::shared_ptr<SixtyHertzFrames>& shared, int runs)
{
    SixtyHertzFrames& frames = *shared;
    loopback::Server server;
    server.listen();
    const QList<QByteArray> events = demoDashboardEvents();
    qsizetype bytes = 0;
    for (const QByteArray& event : events) bytes += event.size();
    // The pause spreads the replay over several frames: 50 events at 5 ms take about 250 ms, some
    // 15 frames.
    server.route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), loopback::Reply::stream(events, kEventPauseMs));

    MemoryCredentialStore credentials;
    // The lifecycle outlives the root: its lines go to a log of its own in the same folder.
    AppLifecycle lifecycle(credentials, std::make_shared<FileLogger>(dir, std::make_shared<SystemClock>()));
    // An in-memory store starts empty, so the modules counted below come from the stream and not
    // from an earlier run.
    auto cache = std::make_shared<WidgetCacheService>(clock, std::make_shared<BoxStore>(QStringLiteral(":memory:")));
    AppServices root(logIn(dir));
    runVoid(AppModules::initialize(root, benchParts(server.origin(), cache, &lifecycle, [shared] { return shared; }, root.fileLog())));
    WidgetOrchestrator& orchestrator = *DashboardRoot::orchestrator(root);
    int listenerCalls = 0;
    frames.listenerCalls = &listenerCalls;
    // Drops frames that ran during the set-up, before the listener was registered.
    frames.perFrame.clear();
    // The counter's address also serves as the listener's key, and the removal below must pass the
    // same one.
    orchestrator.addUpdateListener(&listenerCalls, [&listenerCalls] { ++listenerCalls; });

    QElapsedTimer timer;
    timer.start();
    qint64 lastUpdateMs = -1;
    QEventLoop loop;
    // Connected before the fetch starts, because the fetch may already end while runBenchTask is
    // turning the event loop.
    QObject::connect(&orchestrator, &WidgetOrchestrator::isFetchingChanged, &loop, [&] {
        if (!orchestrator.isFetching()) {
            lastUpdateMs = timer.elapsed();
            loop.quit();
        }
    });
    runBenchTask(orchestrator.getAllWidgets());
    // Waits only if the end has not been seen yet. A quit() sent before exec() has no effect, so
    // entering the loop after the fetch has ended would hang.
    if (lastUpdateMs < 0) loop.exec();
    // Let the last frame with changes run.
    QEventLoop settle;
    // 100 ms is about six frames, enough for a callback queued by the last event to run and be
    // counted.
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();

    int modules = 0;
    for (const QString& module : orchestrator.providerOrder()) modules += orchestrator.getModuleData(module) ? 1 : 0;
    qsizetype cards = 0;
    // Runs after the stream has settled, so it times building cards from data already held.
    // `cards` keeps the count of the last run.
    const Timing build = timeRuns(runs, [&] { cards = runBenchTask(orchestrator.getAllWidgets(false, false, true)).size(); });
    const int maxPerFrame = frames.perFrame.empty() ? 0 : *std::max_element(frames.perFrame.begin(), frames.perFrame.end());
    std::printf("recorded stream: %lld events, %.1f KB, %d ms apart, %d of 50 modules held, last update after %lld ms\n",
                static_cast<long long>(events.size()), bytes / 1024.0, kEventPauseMs, modules, static_cast<long long>(lastUpdateMs));
    std::printf("  build all cards: %lld cards, median %.3f ms, max %.3f ms over %d runs\n", static_cast<long long>(cards),
                build.median, build.max, runs);
    std::printf("  listener notifications: %d in %zu frames with changes, at most %d per frame\n", listenerCalls,
                frames.perFrame.size(), maxPerFrame);
    // The counter is destroyed before the root, which was declared earlier, so the listener that
    // refers to it has to go first.
    orchestrator.removeUpdateListener(&listenerCalls);
    frames.listenerCalls = nullptr;
}

void cachedCollection(Clock& clock, const QString& dir, int runs, const FrameSchedulerSource& frames)
{
    const QString path = dir + QStringLiteral("/providers.sqlite");
    QHash<QString, Json> demo;
    for (const QByteArray& event : demoDashboardEvents()) {
        const qsizetype at = event.indexOf("data: ");
        // Events of other kinds, or without a data field, are skipped. The offset 6 is the length
        // of "data: ". If a module appears more than once, its last event wins.
        if (!event.startsWith("event: module-update") || at < 0) continue;
        const std::optional<Json> update = json::parse(event.mid(at + 6).trimmed());
        if (update) demo.insert(QString::fromStdString((*update)["module"].get<std::string>()), (*update)["data"]);
    }
    qsizetype total = 0;
    {
        // The writer and its store are gone at the end of this block, so the cache opened below
        // has to read the modules back from the file.
        WidgetCacheService writer(clock, std::make_shared<BoxStore>(path));
        for (const auto& provider : AppModules::makeWidgetProviders()) {
            const QString module = provider->moduleId();
            // A module without recorded data grows from an empty object, so every provider gets an
            // entry of the full size.
            auto data = std::make_shared<const Json>(grownModule(demo.value(module, Json::object()), module.toStdString(), kCachedModuleBytes));
            total += qsizetype(json::dump(*data).size());
            runVoid(writer.saveModuleData(kBenchScope, module, data, QDateTime::currentDateTime(), QStringLiteral("h")));
        }
    }

    loopback::Server server; // asked nothing: the collections run from the cache alone
    server.listen();
    MemoryCredentialStore credentials;
    // The lifecycle outlives the root: its lines go to a log of its own in the same folder.
    AppLifecycle lifecycle(credentials, std::make_shared<FileLogger>(dir, std::make_shared<SystemClock>()));
    auto cache = std::make_shared<WidgetCacheService>(clock, std::make_shared<BoxStore>(path));
    QElapsedTimer timer;
    // Started before the root is made, so the first figure includes creating the services, the
    // module set-up and the first collection. Opening the cache object itself is left out.
    timer.start();
    AppServices root(logIn(dir));
    runVoid(AppModules::initialize(root, benchParts(server.origin(), cache, &lifecycle, frames, root.fileLog())));
    WidgetOrchestrator& orchestrator = *DashboardRoot::orchestrator(root);
    const qsizetype firstCards = runBenchTask(orchestrator.getAllWidgets(false, false, true)).size();
    const qint64 firstMs = timer.elapsed();
    qsizetype cards = 0;
    const Timing collection = timeRuns(runs, [&] { cards = runBenchTask(orchestrator.getAllWidgets(false, false, true)).size(); });
    std::printf("50 cached modules, %.1f KB each on average:\n", total / 50.0 / 1024.0);
    std::printf("  set-up and first collection from the cache: %lld cards in %lld ms\n", static_cast<long long>(firstCards),
                static_cast<long long>(firstMs));
    std::printf("  one collection: %lld cards, median %.3f ms, max %.3f ms over %d runs (target: under 16 ms)\n",
                static_cast<long long>(cards), collection.median, collection.max, runs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? QString() : QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    auto frames = std::make_shared<SixtyHertzFrames>();
    int runs = 50;
    const QStringList args = app.arguments();
    // A value that is not a number converts to 0 and becomes 1 run, which keeps timeRuns from
    // working on an empty list. "--runs" as the last argument leaves the default of 50.
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size()) runs = std::max(1, args.at(at + 1).toInt());

    // The caches' clock; it outlives them.
    SystemClock clock;
    replayStream(clock, dir.path(), frames, runs);
    cachedCollection(clock, dir.path(), runs, [frames] { return frames; });

    return 0;
}
