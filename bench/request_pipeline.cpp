// How much the shared client's pipeline (request log, token check, headers, response log)
// adds to a request: 500 GETs to a loopback server through DioClient and through a bare
// QNetworkAccessManager, one after another, with the median and 95th percentile of each.
// Run by hand: build/bench/bench_request_pipeline

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each path makes this many requests in sequence, so both sample sets have equal size and their
// percentiles come from the same positions.
constexpr int kRequests = 500;

// Both values are in microseconds, the unit in which the samples are recorded.
struct Stats {
    double median;
    double p95;
};

// Takes the samples by value, so sorting leaves the caller's order alone. There must be at least
// one sample, since an empty vector has no element to index. With 500 samples the median is sorted
// element 250, the upper of the two middle ones, and p95 is element 475.
Stats statsOf(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[static_cast<std::size_t>(micros.size() * 0.95)]};
}

// Awaits each request before starting the next, so a sample covers one whole round trip, including
// the time until the coroutine resumes, and no requests overlap.
QCoro::Task<std::vector<double>> throughClient(DioClient& http)
{
    std::vector<double> out;
    for (int i = 0; i < kRequests; ++i) {
        QElapsedTimer t;
        t.start();
        co_await http.engine().get(QStringLiteral("/ping"));
        out.push_back(t.nsecsElapsed() / 1000.0);
    }
    co_return out;
}

std::vector<double> throughManager(const QString& origin)
{
    QNetworkAccessManager manager;
    std::vector<double> out;
    for (int i = 0; i < kRequests; ++i) {
        QElapsedTimer t;
        t.start();
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(origin + QStringLiteral("/ping"))));
        // A local loop blocks until this reply finishes, which keeps the requests sequential as in
        // throughClient. The finished signal needs event processing to arrive, so connecting after
        // get() doesn't miss it.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->readAll();
        reply->deleteLater();
        out.push_back(t.nsecsElapsed() / 1000.0);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the services, as is the server, so both are destroyed after them and the
    // folder outlasts the root that uses it.
    QTemporaryDir dir;
    loopback::Server server;
    if (!server.listen(0)) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/ping"), loopback::Reply::json(200, R"({"status":"ok"})"));
    // The root over a private preference file and credentials in memory.
    AppServices::Seams seams;
    seams.logFolder = dir.path();
    seams.credentials = std::make_shared<MemoryCredentialStore>();
    seams.preferences = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini")));
    AppServices services(std::move(seams));
    // The client requests the relative path "/ping", so the base URL must point at the loopback
    // server before the first request.
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    services.http().init();

    const Stats raw = statsOf(throughManager(server.origin()));
    std::vector<double> client;
    bool done = false;
    // The coroutine reaches client, done and app through the lambda's reference captures, so the
    // named lambda has to stay alive until the coroutine ends.
    auto run = [&]() -> QCoro::Task<void> {
        client = co_await throughClient(services.http());
        done = true;
        app.quit();
    };
    auto task = run();
    // If the coroutine finished without suspending, its quit() came before any loop was running
    // and had no effect; entering exec() then would wait forever.
    if (!done) app.exec();
    const Stats piped = statsOf(client);
    std::printf("QNetworkAccessManager: median %.0f us, p95 %.0f us\n", raw.median, raw.p95);
    std::printf("DioClient:             median %.0f us, p95 %.0f us\n", piped.median, piped.p95);
    // Subtracts one summary from the other, not paired requests: medians of 300 and 420 us print
    // 120. Noise can make a difference negative.
    std::printf("added per request:     median %.0f us, p95 %.0f us\n", piped.median - raw.median, piped.p95 - raw.p95);
    return 0;
}
