#pragma once

// What the dashboard data tests share: an engine on a test server, a provider that makes one
// card from its module's data, and a collector of the module stream.

#include "features/dashboard/providers/home_widget_provider.h"
#include "app/app_lifecycle.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "storage/box_store.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/dashboard/data/dashboard_sse_client.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "utils/json.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <stdexcept>

inline std::shared_ptr<HttpEngine> engineAt(const QString& origin)
{
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().baseUrl = origin;
    return engine;
}

// A "module-update" event of the module with the given data text.
inline QByteArray moduleEvent(const QByteArray& module, const QByteArray& data = "{}", const QByteArray& hash = "",
                              const QByteArray& extra = "")
{
    return "event: module-update\ndata: {\"module\":\"" + module + "\"" + extra + ",\"data\":" + data + ",\"hash\":\"" + hash
        + "\",\"computedAt\":\"2026-03-04T09:00:00Z\"}\n\n";
}

struct StreamResult {
    QStringList modules;
    QList<DashboardModuleUpdate> updates;
    QString error; // empty when the stream ended normally
};

// Reads the module stream to its end, or stops after `stopAfter` updates.
inline QCoro::Task<StreamResult> collectStream(std::shared_ptr<DashboardSseClient> client, bool full,
                                               std::optional<QString> subject, int stopAfter = -1)
{
    StreamResult result;
    try {
        QCoro::AsyncGenerator<DashboardModuleUpdate> stream = client->streamAllModules(full, subject);
        auto it = co_await stream.begin();
        while (it != stream.end()) {
            result.modules.append((*it).module);
            result.updates.append(*it);
            if (stopAfter >= 0 && result.updates.size() >= stopAfter) break;
            co_await ++it;
        }
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    co_return result;
}

// One card "<module>_card" while its module has data; its title is the data's "title".
class ModuleCardProvider : public WidgetProvider {
public:
    ModuleCardProvider(WidgetOrchestrator* orchestrator, QString module, int priority)
        : m_orchestrator(orchestrator)
        , m_module(std::move(module))
        , m_priority(priority)
    {
    }
    QString moduleId() const override { return m_module; }
    int priority() const override { return m_priority; }
    QCoro::Task<bool> hasWidgets() override
    {
        co_return m_orchestrator && m_orchestrator->getModuleData(m_module) != nullptr;
    }
    QCoro::Task<QList<HomeWidget>> getWidgets() override
    {
        if (failing) throw std::runtime_error("provider broke");
        const std::shared_ptr<const Json> data = m_orchestrator->getModuleData(m_module);
        HomeWidget card;
        card.id = m_module + QStringLiteral("_card");
        card.title = json::string(*data, "title");
        co_return QList<HomeWidget>{card};
    }
    QCoro::Task<void> onWidgetTapped(QString widgetId) override
    {
        tapped.append(widgetId);
        co_return;
    }
    QCoro::Task<void> onWidgetDismissed(QString widgetId) override
    {
        dismissed.append(widgetId);
        co_return;
    }

    bool failing = false;
    QStringList tapped;
    QStringList dismissed;

private:
    QPointer<WidgetOrchestrator> m_orchestrator;
    QString m_module;
    int m_priority;
};

// An orchestrator on the test server's module stream with the given providers registered,
// handed to the rig's own root as the module set-up leaves it.
struct LocatedOrchestratorRig {
    TestEnv env;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(QStringLiteral(":memory:"));
    std::shared_ptr<WidgetCacheService> cache = std::make_shared<WidgetCacheService>(env.clock(), store);
    AppLifecycle lifecycle{env.credentials(), env.services().fileLog()};
    std::unique_ptr<WidgetOrchestrator> orchestrator;

    template<typename Providers>
    explicit LocatedOrchestratorRig(const Providers& providers)
    {
        env.services().setFrames(frames);
        orchestrator = std::make_unique<WidgetOrchestrator>(
            env.clock(), WidgetOrchestratorParts{engineAt(env.server().origin()), nullptr, cache,
                                    [] {
                                        return DashboardScope{QStringLiteral("user-a"), QString(), QString()};
                                    },
                                    &lifecycle, env.services().frameSource()});
        env.services().setDashboardOrchestrator(orchestrator.get());
        for (const auto& provider : providers) orchestrator->registerProvider(provider);
    }
    ~LocatedOrchestratorRig()
    {
        orchestrator.reset();
        env.services().setFrames(nullptr);
    }
    // Reads a stream of these events to its end; then the cards of one collection from memory.
    QList<HomeWidget> cardsAfterStream(const QList<QByteArray>& events)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), loopback::Reply::stream(events, 1));
        await(orchestrator->getAllWidgets());
        if (!QTest::qWaitFor([this] { return !orchestrator->isFetching(); }, 5000))
            throw std::runtime_error("stream never ended");
        return await(orchestrator->getAllWidgets(false, false, true));
    }
};
