// Opening an artifact in the panel from the loopback server, as a user does: a 20 MB CSV of
// 200,000 rows downloaded and built into its buffer on a worker thread, with the time to the
// notification that it is open (target under 2 s), the longest stall of the UI thread
// meanwhile (under 50 ms) and the peak resident memory the open added; then a 50 MB PDF link,
// which opens from its URL reading no bytes. The server runs on a thread of its own so that its
// writing is not counted as the client's stall.
//
//   build-rel/bench/bench_artifact_open

#include "../memory_status.h"
#include "../stall_watch.h"
#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/artifact_panel/artifact.h"
#include "features/side_panel/controller/artifact_panel_content.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

QByteArray tableOf(int rows)
{
    QByteArray out;
    out.reserve(21 * 1024 * 1024);
    out += "id,customer,region,product,quantity,price,total,ordered,status,comment\n";
    for (int r = 0; r < rows; ++r) {
        out += QByteArray::number(r) + ",Customer " + QByteArray::number(r % 4099) + ",Region " + QByteArray::number(r % 17)
            + ",Product " + QByteArray::number(r % 311) + "," + QByteArray::number(r % 40) + "," + QByteArray::number(9.99 + r % 50, 'f', 2)
            + "," + QByteArray::number((r % 40) * (9.99 + r % 50), 'f', 2) + ",2026-11-" + QByteArray::number(10 + r % 19)
            + (r % 5 == 0 ? ",\"late, chased\"" : ",shipped") + ",order placed through the partner portal\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The server is made inside its thread, so that its socket objects live there too.
    QThread serverThread;
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    const QByteArray csv = tableOf(200'000);
    loopback::Server* server = nullptr;
    QMetaObject::invokeMethod(
        &anchor,
        [&server, &csv] {
            server = new loopback::Server;
            server->listen(0);
            server->route(QStringLiteral("GET"), QStringLiteral("/files/orders.csv"), loopback::Reply::text(200, csv, "text/csv"));
            server->route(QStringLiteral("GET"), QStringLiteral("/files/manual.pdf"),
                          loopback::Reply::text(200, QByteArray(50 * 1024 * 1024, 'x'), "application/pdf"));
        },
        Qt::BlockingQueuedConnection);
    const QString origin = server->origin();
    // The root over a private preference file and credentials in memory.
    AppServices::Seams seams;
    seams.logFolder = dir.path();
    seams.credentials = std::make_shared<MemoryCredentialStore>();
    seams.preferences = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini")));
    AppServices services(std::move(seams));
    EnvConfig::overrideBaseUrlsForTests(origin);
    services.http().init();

    ArtifactPanelContent panel(services.clock(), nullptr, [](bool) {});
    StallWatch stalls;
    QElapsedTimer timer;
    qint64 openedMs = -1;
    QObject::connect(&panel, &ArtifactPanelContent::changed, &app, [&] {
        if (openedMs < 0 && panel.artifact()) openedMs = timer.elapsed();
    });

    bench_memory::resetPeak();
    const long before = bench_memory::currentKiB();
    bool done = false;
    double csvStall = 0;
    double pdfMs = 0;
    int pdfRequests = 0;
    auto run = [&]() -> QCoro::Task<void> {
        timer.start();
        stalls.start();
        QCoro::Task<void> opening = panel.openFromUrl(origin + QStringLiteral("/files/orders.csv"), {});
        co_await std::move(opening);
        csvStall = stalls.stop();
        timer.restart();
        QCoro::Task<void> pdf = panel.openFromUrl(origin + QStringLiteral("/files/manual.pdf"), {});
        co_await std::move(pdf);
        pdfMs = timer.nsecsElapsed() / 1e6;
        done = true;
        app.quit();
    };
    const long peak = [&] {
        auto task = run();
        if (!done) app.exec();
        return bench_memory::peakKiB() - before;
    }();
    QMetaObject::invokeMethod(
        &anchor, [server, &pdfRequests] { pdfRequests = server->count(QStringLiteral("GET"), QStringLiteral("/files/manual.pdf")); },
        Qt::BlockingQueuedConnection);
    std::printf("csv: %.1f MB, 200,000 rows\n", csv.size() / 1048576.0);
    std::printf("  open notification        %6lld ms   (target < 2000)\n", static_cast<long long>(openedMs));
    std::printf("  longest UI stall         %6.1f ms   (target < 50)\n", csvStall);
    std::printf("  peak added               %6.1f MB   (the server's copy of the file included)\n", peak / 1024.0);
    std::printf("pdf link of 50 MB: opened in %.2f ms, %d requests for its bytes\n", pdfMs, pdfRequests);
    QMetaObject::invokeMethod(&anchor, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
