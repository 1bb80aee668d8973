// A 50 MB PDF downloaded from the panel's PDF view as a user does: fetched from a loopback host
// through ArtifactIO::fetchUrl and saved through the save dialog (answered at once with a file
// of a private folder). Prints the throughput and how much the process's peak memory grew
// meanwhile; the target is the body held once, the growth under 1.5 times its size. The server
// is this program started again as a child process ("--serve"): peak memory is counted per
// process, so a server in the same process (even on a thread of its own) added its body and
// its socket's write buffer to the client's figure.
//
//   build/bench/bench_panel_media

#include "../memory_status.h"
#include "support/loopback_server.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/pdf_artifact.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"
#include "features/side_panel/panel_media/pdf_view_model.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 kBodyBytes = 50LL * 1024 * 1024;

class AnswerAt : public SaveFileDialog {
public:
    explicit AnswerAt(QString path)
        : m_path(std::move(path))
    {
    }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString, QString) override { co_return std::optional<QString>(m_path); }

private:
    QString m_path;
};

} // namespace

// The child: serves the body and prints its origin on one line, then runs until killed.
int serve(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    loopback::Server server;
    server.listen(0);
    server.route(QStringLiteral("GET"), QStringLiteral("/storage/manual.pdf"),
                 loopback::Reply::text(200, QByteArray(kBodyBytes, 'x'), "application/pdf"));
    std::printf("%s\n", qPrintable(server.origin()));
    std::fflush(stdout);
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0) return serve(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QProcess serverProcess;
    serverProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    serverProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!serverProcess.waitForStarted() || !serverProcess.waitForReadyRead(60000)) {
        std::fprintf(stderr, "the serving child did not start\n");
        return 2;
    }
    const QString origin = QString::fromUtf8(serverProcess.readLine()).trimmed();
    // The root over a private preference file and credentials in memory.
    AppServices::Seams seams;
    seams.logFolder = dir.path();
    seams.credentials = std::make_shared<MemoryCredentialStore>();
    seams.preferences = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini")));
    AppServices services(std::move(seams));
    EnvConfig::overrideBaseUrlsForTests(origin);
    services.http().init();
    services.toasts().attachLayer();

    const QString target = dir.filePath(QStringLiteral("manual.pdf"));
    ArtifactPanelController panel(services.preferences(), services.clock(), services.frameSource(),
                                  ArtifactPanelOptions{.toasts = &services.toasts(), .saveDialog = std::make_shared<AnswerAt>(target)});
    const QString url = origin + QStringLiteral("/storage/manual.pdf");
    panel.content().open(OpenArtifact{.title = QStringLiteral("Manual"), .summary = std::nullopt, .source = UrlSource{url},
                                      .format = DocumentFormat::pdf, .artifact = nullptr, .backendArtifactId = QStringLiteral("a1")},
                         std::make_unique<PdfArtifact>(url));
    PdfViewModel pdf;
    pdf.setPanel(&panel);

    bench_memory::resetPeak();
    const long before = bench_memory::currentKiB();
    QElapsedTimer timer;
    timer.start();
    QObject::connect(&pdf, &PdfViewModel::savingChanged, &app, [&] {
        if (!pdf.saving()) app.quit();
    });
    pdf.download();
    app.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long grown = bench_memory::peakKiB() - before;
    const double bodyMb = kBodyBytes / (1024.0 * 1024.0);
    std::printf("PDF download of %.0f MB: %.2f s, %.1f MB/s, saved %lld bytes\n", bodyMb, seconds, bodyMb / seconds,
                static_cast<long long>(QFileInfo(target).size()));
    std::printf("peak memory grew by %.1f MB (%.2fx the body; target under 1.5x)\n", grown / 1024.0, grown / 1024.0 / bodyMb);

    serverProcess.kill();
    serverProcess.waitForFinished();
    return QFileInfo(target).size() == kBodyBytes ? 0 : 1;
}
