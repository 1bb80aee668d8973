// The dashboard's data path under load: 200 module updates of 25 KB each, delivered in pieces
// of 1 B, 1 KiB and 64 KiB through the event reader, the orchestrator and the SQLite cache,
// with the throughput, the time to the last update and the peak memory of each run. Then the
// start-up fill: 50 cached entries of 200 KB, 10 of them expired, read by a fresh
// orchestrator. Run by hand: build/bench/bench_dashboard_stream

#include "bench_run.h"

#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/dashboard/data/dashboard_sse_client.h"
#include "app/app_lifecycle.h"
#include "app/app_services.h"
#include "storage/credential_store.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "storage/box_store.h"
#include "storage/file_logger.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kUpdates = 200;
// The size aimed at for one update with its framing, not an exact one. streamBody() sets 200 bytes
// of it aside for everything but the filler, so the filler is 25,600 - 200 = 25,400 bytes.
constexpr int kUpdateBytes = 25 * 1024;

// The kernel keeps this as a high-water mark for the whole process, and it never falls. A run's
// figure therefore also covers the runs before it. The unit is KB on Linux.
long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A reply that hands out its body one piece per turn of the event loop.
class PiecewiseReply final : public TransportReply {
public:
    PiecewiseReply(QByteArray body, qsizetype piece)
        : m_body(std::move(body))
        , m_piece(piece)
    {
        // Deferred by one turn so that whoever called send() can connect its slots before the
        // first signal. With this as the context, the timer is dropped if the reply is deleted
        // first.
        QTimer::singleShot(0, this, [this] {
            m_headers = true;
            Q_EMIT headersReceived();
            arrive();
        });
    }
    int statusCode() const override { return 200; }
    QList<QPair<QString, QString>> headers() const override { return {{QStringLiteral("Content-Type"), QStringLiteral("text/event-stream")}}; }
    // Hands out at most one piece per readyRead(), and a second read in the same turn returns
    // nothing. The next piece is scheduled only here, so the reader sets the pace and a reader
    // that stops reading gets no further signal. With 150,000 bytes in pieces of 65,536, the reads
    // return 65,536, 65,536 and 18,928 bytes, and the arrive() after them finishes the reply.
    QByteArray readAll() override
    {
        if (!m_available || m_pos >= m_body.size()) return {};
        m_available = false;
        const QByteArray out = m_body.mid(m_pos, m_piece);
        m_pos += out.size();
        QTimer::singleShot(0, this, [this] { arrive(); });
        return out;
    }
    bool isFinished() const override { return m_finished; }
    bool headersAvailable() const override { return m_headers; }
    TransportError error() const override { return m_aborted ? TransportError::aborted : TransportError::none; }
    QString errorString() const override { return {}; }
    void abort() override
    {
        // Both flags are set before the signal, because a slot may ask error() or isFinished() at
        // once.
        m_aborted = true;
        m_finished = true;
        Q_EMIT finished();
    }

private:
    void arrive()
    {
        // A timer set by readAll() can still fire after abort(). Without this return it would
        // signal more data on a finished reply, or finish it twice.
        if (m_finished) return;
        // An empty body gets here on the first call, so it finishes without any readyRead().
        if (m_pos >= m_body.size()) {
            m_finished = true;
            Q_EMIT finished();
            return;
        }
        m_available = true;
        Q_EMIT readyRead();
    }
    QByteArray m_body;
    qsizetype m_piece;
    qsizetype m_pos = 0;
    bool m_available = false;
    bool m_headers = false;
    bool m_finished = false;
    bool m_aborted = false;
};

class PiecewiseTransport final : public HttpTransport {
public:
    PiecewiseTransport(QByteArray body, qsizetype piece)
        : m_body(std::move(body))
        , m_piece(piece)
    {
    }
    // The request is ignored, and each call starts again at the first byte. QByteArray shares its
    // data, so the replies do not copy the body.
    TransportReply* send(const TransportRequest&) override { return new PiecewiseReply(m_body, m_piece); }

private:
    QByteArray m_body;
    qsizetype m_piece;
};

// Runs the frame callbacks on the next turn of the event loop.
class NextTurnFrames final : public FrameScheduler {
public:
    Phase phase() const override { return Phase::idle; }
    void addPostFrameCallback(std::function<void()> callback) override
    {
        // The timer holds its own copy of the callback and nothing of this object, so a pending
        // callback runs even if the scheduler is gone by then.
        QTimer::singleShot(0, [callback] { callback(); });
    }
};

// Time stands still until someone assigns m_now, and wait() returns at once without moving it.
class SteppedClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    QDateTime m_now = QDateTime::currentDateTime();

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds, const QObject*) override { co_return; }
};

// Every update names a different module, so none replaces an earlier one, and the blank line after
// each data line ends its event.
QByteArray streamBody()
{
    QByteArray body;
    const std::string filler(kUpdateBytes - 200, 'x');
    for (int i = 0; i < kUpdates; ++i) {
        Json update = Json::object();
        update["module"] = QStringLiteral("module_%1").arg(i).toStdString();
        update["data"] = Json{{"title", QStringLiteral("Module %1").arg(i).toStdString()}, {"blob", filler}, {"note", "é ☕"}};
        update["hash"] = QStringLiteral("h%1").arg(i).toStdString();
        update["computedAt"] = "2026-03-04T09:00:00Z";
        body += "event: module-update\ndata: " + QByteArray::fromStdString(json::dump(update)) + "\n\n";
    }
    body += "event: complete\ndata: {}\n\n";
    return body;
}

void streamRun(const QByteArray& body, qsizetype piece, const QString& dir, const FrameSchedulerSource& frames)
{
    auto engine = std::make_shared<HttpEngine>(std::make_shared<PiecewiseTransport>(body, piece));
    engine->options().baseUrl = QStringLiteral("http://127.0.0.1:1");
    // The stream's file log in the benchmark's folder, as a root's would be.
    auto log = std::make_shared<FileLogger>(dir, std::make_shared<SystemClock>());
    auto sse = std::make_shared<DashboardSseClient>(engine, log, [](RequestOptions o) -> QCoro::Task<RequestOptions> { co_return o; });
    SystemClock clock;
    // The piece size is part of the file name, so no run finds entries that another one stored.
    auto cache = std::make_shared<WidgetCacheService>(clock, std::make_shared<BoxStore>(dir + QStringLiteral("/stream_") + QString::number(piece) + QStringLiteral(".sqlite")));
    MemoryCredentialStore credentials;
    AppLifecycle lifecycle(credentials, log);
    WidgetOrchestrator orchestrator(clock, WidgetOrchestratorParts{engine, sse, cache, [] { return DashboardScope{QStringLiteral("bench"), {}, {}}; }, &lifecycle, frames});
    int notifications = 0;
    orchestrator.addUpdateListener(&notifications, [&notifications] { ++notifications; });
    QElapsedTimer timer;
    timer.start();
    // Negative means the fetch has not ended yet; 0 would be a valid time for a very quick run.
    qint64 lastUpdateMs = -1;
    QEventLoop loop;
    // Connected before the fetch starts, since the fetch may already end inside runBenchTask().
    QObject::connect(&orchestrator, &WidgetOrchestrator::isFetchingChanged, &loop, [&] {
        if (!orchestrator.isFetching()) {
            lastUpdateMs = timer.elapsed();
            loop.quit();
        }
    });
    runBenchTask(orchestrator.getAllWidgets(false, false, false));
    // If the end was already seen, quit() came before the loop ran and had no effect. Entering the
    // loop then would wait for a signal that has passed.
    if (lastUpdateMs < 0) loop.exec();
    // A time of 0 ms is counted as 1 ms below, to avoid dividing by zero. As an example, 5.12 MB
    // in 250 ms prints as 20.48 MB/s.
    const double seconds = lastUpdateMs / 1000.0;
    std::printf("piece %6lld B: %7.2f MB/s, last update after %6lld ms, %d listener calls, peak RSS %ld KB\n",
                static_cast<long long>(piece), body.size() / 1e6 / (seconds > 0 ? seconds : 1e-3),
                static_cast<long long>(lastUpdateMs), notifications, peakRssKb());
}

void startupFill(const QString& dir, const FrameSchedulerSource& frames)
{
    auto clock = std::make_shared<SteppedClock>();
    // A root over the stepped clock: what reads the time through the root reads it.
    AppServices::Seams seams;
    // The local pointer is kept as well, because the time is stepped further after the root has
    // been built.
    seams.clock = clock;
    seams.logFolder = dir;
    AppServices root(std::move(seams));
    const QString path = dir + QStringLiteral("/fill.sqlite");
    const DashboardScope scope{QStringLiteral("bench"), {}, {}};
    const std::string filler(200 * 1024, 'y');
    {
        // The inner block destroys the writer before a second store opens the same file for the
        // timed read.
        WidgetCacheService writer(*clock, std::make_shared<BoxStore>(path));
        for (int i = 0; i < 50; ++i) {
            // The first ten are written eight minutes before the rest; three minutes later they
            // are past their 10-minute lifetime.
            if (i == 10) clock->m_now = clock->m_now.addSecs(8 * 60);
            auto data = std::make_shared<const Json>(Json{{"blob", filler}});
            // The lambda's captures live in the temporary closure, not in the coroutine. This
            // holds only as long as runBenchTask() completes the task before it returns.
            runBenchTask([&]() -> QCoro::Task<bool> {
                co_await writer.saveModuleData(scope, QStringLiteral("module_") + QString::number(i), data, clock->m_now, QStringLiteral("h"));
                co_return true;
            }());
        }
    }
    // At the read, modules 0 to 9 are 11 minutes old and modules 10 to 49 are 3 minutes old, which
    // leaves 40 entries to be found.
    clock->m_now = clock->m_now.addSecs(3 * 60);
    // Started before the store is opened, so the time includes opening it but none of the writes.
    QElapsedTimer timer;
    timer.start();
    auto cache = std::make_shared<WidgetCacheService>(*clock, std::make_shared<BoxStore>(path));
    // The empty body means that a request brings no data, so whatever is counted below came from
    // the cache.
    auto engine = std::make_shared<HttpEngine>(std::make_shared<PiecewiseTransport>(QByteArray(), 1));
    MemoryCredentialStore credentials;
    AppLifecycle lifecycle(credentials, root.fileLog());
    WidgetOrchestrator orchestrator(*clock, WidgetOrchestratorParts{engine, nullptr, cache, [&] { return scope; }, &lifecycle, frames});
    runBenchTask(orchestrator.getAllWidgets(false, false, true));
    const qint64 ms = timer.elapsed();
    int filled = 0;
    // Counted after the time was taken, so these lookups are not part of it.
    for (int i = 0; i < 50; ++i) filled += orchestrator.getModuleData(QStringLiteral("module_") + QString::number(i)) ? 1 : 0;
    std::printf("start-up fill: %d of 50 entries of 200 KB in %lld ms (10 expired dropped), peak RSS %ld KB\n", filled,
                static_cast<long long>(ms), peakRssKb());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    const std::shared_ptr<FrameScheduler> nextTurn = std::make_shared<NextTurnFrames>();
    const FrameSchedulerSource frames = [nextTurn] { return nextTurn; };
    const QByteArray body = streamBody();
    std::printf("stream of %d updates, %.2f MB\n", kUpdates, body.size() / 1e6);
    const bool quick = app.arguments().contains(QStringLiteral("--quick")); // without the 1 B run
    // The 1 B run needs a turn of the event loop for each byte, over five million in all, which is
    // why it can be left out.
    for (qsizetype piece : {qsizetype(65536), qsizetype(1024), qsizetype(1)}) {
        if (!quick || piece > 1) streamRun(body, piece, dir.path(), frames);
    }
    startupFill(dir.path(), frames);
    return 0;
}
