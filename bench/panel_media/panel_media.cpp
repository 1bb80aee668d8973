// A 50 MB PDF downloaded from the panel's PDF view as a user does: fetched from a loopback host
// through ArtifactIO::fetchUrl and saved through the save dialog (answered at once with a file
// of a private folder). Prints the throughput and how much the process's peak memory grew
// meanwhile; the target is the body held once, the growth under 1.5 times its size. The server
// runs on a thread of its own so that its copy of the body is not counted as the client's.
//
//   build/bench/bench_panel_media

#include "../memory_status.h"
#include "support/loopback_server.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "view_models/panel_media/pdf_view_model.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QThread serverThread;
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    loopback::Server* server = nullptr;
    QMetaObject::invokeMethod(
        &anchor,
        [&server] {
            server = new loopback::Server;
            server->listen(0);
            server->route(QStringLiteral("GET"), QStringLiteral("/storage/manual.pdf"),
                          loopback::Reply::text(200, QByteArray(kBodyBytes, 'x'), "application/pdf"));
        },
        Qt::BlockingQueuedConnection);
    PreferenceStore::setInstance(std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini"))));
    CredentialStore::setInstance(std::make_shared<MemoryCredentialStore>());
    FileLogger::setDirectoryForTests(dir.path());
    EnvConfig::overrideBaseUrlsForTests(server->origin());
    DioClient::instance().init();
    ToastQueue::instance().attachLayer();

    const QString target = dir.filePath(QStringLiteral("manual.pdf"));
    ArtifactPanelController panel(ArtifactPanelOptions{.saveDialog = std::make_shared<AnswerAt>(target)});
    const QString url = server->origin() + QStringLiteral("/storage/manual.pdf");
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

    QMetaObject::invokeMethod(&anchor, [&server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return QFileInfo(target).size() == kBodyBytes ? 0 : 1;
}
