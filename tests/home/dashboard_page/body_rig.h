#pragma once

// The dashboard body over a fake orchestrator and a fake player: cards handed out as the test
// says, fetches that can be held and released one by one, and the calls the body made.

#include "support/json_literal.h"
#include "support/test_env.h"

#include "models/home_widget.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/home/dashboard/dashboard_body_controller.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "services/speech/digest_audio_player.h"
#include "state/screen_context_registry.h"
#include "storage/box_store.h"
#include "utils/async.h"
#include "features/home/dashboard/dashboard_cards.h"

#include <QCoroSignal>

#include <deque>
#include <memory>
#include <utility>

namespace dashboard_rig {

inline HomeWidget card(const QString& id, const char* metadata = R"({"previewItems":[{"id":"r1","title":"Row"}]})")
{
    HomeWidget widget;
    widget.id = id;
    widget.title = id.toUpper();
    widget.subtitle = QStringLiteral("about ") + id;
    widget.metadata = metadata ? std::make_shared<const Json>(J(metadata)) : nullptr;
    return widget;
}

// A card of the given shape with one preview row.
inline HomeWidget shaped(const QString& id, const QString& shape, const QString& extra = {})
{
    const QString text = QStringLiteral(R"({"shapeId":"%1","previewItems":[{"id":"r1","title":"Row"}]%2})").arg(shape, extra);
    HomeWidget widget = card(id, nullptr);
    widget.metadata = std::make_shared<const Json>(Json::parse(text.toStdString()));
    return widget;
}

inline QStringList ids(const QList<HomeWidget>& cards)
{
    QStringList out;
    for (const HomeWidget& c : cards) out << c.id;
    return out;
}

class FakeSource final : public DashboardCardSource {
public:
    FakeSource(Clock& clock, const QString& origin, FrameSchedulerSource frames)
        : m_orchestrator(clock, WidgetOrchestratorParts{
              [&] {
                  auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
                  engine->options().baseUrl = origin;
                  return engine;
              }(),
              nullptr, std::make_shared<WidgetCacheService>(clock, std::make_shared<BoxStore>(QStringLiteral(":memory:"))),
              [] { return DashboardScope{}; }, nullptr, std::move(frames)})
        , m_registry(QStringLiteral("dashboard"))
    {
    }
    // A fetch the test left held is answered, with no cards, as the source goes: its coroutine
    // resumes on the event loop's next turn, finds the body gone and ends, instead of staying
    // suspended (with the body's coroutine that awaits it) to the end of the process.
    ~FakeSource() override
    {
        if (onDestroyed) onDestroyed(*this);
        for (const auto& gate : std::exchange(m_held, {})) gate->done.complete();
    }

    // Told as the source goes, while its counters can still be read.
    std::function<void(const FakeSource&)> onDestroyed;

    // The orchestrator appears only when the test says (exists starts true).
    bool exists = true;
    Completion appeared;
    // Cards every fetch hands out, unless held.
    QList<HomeWidget> cards;
    bool streamingFlag = false;
    // While true, each fetch waits until release() hands it its list (oldest first).
    bool hold = false;
    // A fetch of this kind throws.
    std::optional<Fetch> failing;
    // refreshModule throws.
    bool refreshThrows = false;
    // refreshModule waits until the test completes this.
    Completion* refreshGate = nullptr;

    int listenersAdded = 0;
    int listenersRemoved = 0;
    int watchesStarted = 0;
    int watchesStopped = 0;
    int fetches = 0;
    QList<Fetch> fetched; // the kind of each fetch, in order
    int cleared = 0;
    QStringList dismissed;
    QStringList tapped;
    QStringList refreshed;
    std::function<void()> listener;

    void appear()
    {
        exists = true;
        appeared.complete();
    }
    // Hands the oldest held fetch these cards.
    void release(QList<HomeWidget> list)
    {
        auto gate = m_held.front();
        m_held.pop_front();
        gate->cards = std::move(list);
        gate->done.complete();
    }
    // Hands the newest held fetch these cards.
    void releaseNewest(QList<HomeWidget> list)
    {
        auto gate = m_held.back();
        m_held.pop_back();
        gate->cards = std::move(list);
        gate->done.complete();
    }
    int heldCount() const { return int(m_held.size()); }

    QCoro::Task<bool> ready() override
    {
        if (!exists) co_await qCoro(&appeared, &Completion::completed);
        co_return true;
    }
    WidgetOrchestrator* orchestrator() const override { return exists ? &m_orchestrator : nullptr; }
    QCoro::Task<QList<HomeWidget>> widgets(Fetch fetch) override
    {
        ++fetches;
        fetched << fetch;
        if (failing == fetch) throw std::runtime_error("stream unavailable");
        if (!hold) co_return QList<HomeWidget>(cards);
        auto gate = std::make_shared<Gate>();
        m_held.push_back(gate);
        co_await qCoro(&gate->done, &Completion::completed);
        co_return QList<HomeWidget>(gate->cards);
    }
    bool streaming() const override { return streamingFlag; }
    void addListener(const void*, std::function<void()> l) override
    {
        ++listenersAdded;
        listener = std::move(l);
    }
    void removeListener(const void*) override { ++listenersRemoved; }
    void startWatch() override { ++watchesStarted; }
    void stopWatch() override { ++watchesStopped; }
    QCoro::Task<void> refreshModule(QString cardId) override
    {
        refreshed << cardId;
        if (refreshGate) co_await qCoro(refreshGate, &Completion::completed);
        if (refreshThrows) throw std::runtime_error("module refresh failed");
        co_return;
    }
    void dismiss(QString cardId) override { dismissed << cardId; }
    void tap(QString cardId) override { tapped << cardId; }
    void clearModuleDataInMemory() override { ++cleared; }
    ScreenContextRegistry& registry() override { return m_registry; }

private:
    struct Gate {
        Completion done;
        QList<HomeWidget> cards;
    };
    mutable WidgetOrchestrator m_orchestrator;
    ScreenContextRegistry m_registry;
    std::deque<std::shared_ptr<Gate>> m_held;
};

class FakePlayer final : public DigestAudioPlayer {
public:
    QStringList calls; // "url <address>", "play", "pause", "seek <ms>"
    bool setUrl(const QUrl& url) override
    {
        if (!isPlayable(url)) return false;
        calls << QStringLiteral("url ") + url.toString();
        return true;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        Q_EMIT playingChanged(true);
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        Q_EMIT playingChanged(false);
    }
    void seek(std::chrono::milliseconds at) override { calls << QStringLiteral("seek %1").arg(at.count()); }
};

// A body over a fake source and player, in its own root.
struct BodyRig {
    TestEnv env;
    FakeSource* source = nullptr;
    FakePlayer* player = nullptr;
    std::unique_ptr<DashboardBodyController> body;

    // arrangement: the customizations the loopback server's dashboard configuration holds
    // (GET and PATCH answer with them); none leaves the configuration unanswered.
    explicit BodyRig(std::function<void(FakeSource&)> before = {}, const char* arrangement = nullptr)
    {
        if (arrangement) {
            const QByteArray body = QByteArray(R"({"seedLayoutId":"seed","customizations":)") + arrangement + "}";
            env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, body));
            env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, body));
        }
        env.services().http().init();
        env.services().made<DigestAudioPlayers>().make = [this] {
            auto made = std::make_unique<FakePlayer>();
            player = made.get();
            return made;
        };
        auto fake = std::make_unique<FakeSource>(env.clock(), env.server().origin(), env.services().frameSource());
        source = fake.get();
        if (before) before(*source);
        body = std::make_unique<DashboardBodyController>(env.services(), std::move(fake));
    }
};

} // namespace dashboard_rig
