// Video editing on a large file: a generated video of about 500 MB (raw frames, so it is made in
// seconds) in a private temporary folder, served by a streaming loopback host, is taken into the
// panel's edit mode (downloaded to the private copy and probed), trimmed, turned and built, and
// saved as a new document through the local backend's upload. Prints the growth of resident
// memory over each of the two steps (target under 64 MB each) and the cost of reading the
// render's progress, per second of render.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_video_edit_memory [megabytes]

#include "memory_status.h"

#include "support/local_backend_rig.h"
#include "support/test_env.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/editable_video_artifact.h"
#include "features/side_panel/video/ffmpeg_service.h"
#include "services/video/private_media_folder.h"
#include "features/side_panel/video/video_tools.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Answers every request with the file, written as the socket drains, so the host holds at most
// a few chunks of it at a time.
class StreamingFileHost : public QTcpServer {
public:
    explicit StreamingFileHost(QString path)
        : m_path(std::move(path))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto* file = new QFile(m_path, socket);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, file] {
            if (file->isOpen()) return;
            socket->readAll();
            if (!file->open(QIODevice::ReadOnly)) {
                socket->disconnectFromHost();
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " + QByteArray::number(file->size())
                          + "\r\nConnection: close\r\n\r\n");
            pump(socket, file);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, file] { pump(socket, file); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    static void pump(QTcpSocket* socket, QFile* file)
    {
        while (file->isOpen() && socket->bytesToWrite() < 4 * 1024 * 1024) {
            const QByteArray chunk = file->read(1024 * 1024);
            if (chunk.isEmpty()) {
                file->close();
                socket->disconnectFromHost();
                return;
            }
            socket->write(chunk);
        }
    }
    QString m_path;
};

// Samples the resident size every 5 ms while a step runs: the largest growth over the start.
class RssWatch {
public:
    RssWatch()
        : m_start(bench_memory::currentKiB())
        , m_peak(m_start)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_peak = std::max(m_peak, bench_memory::currentKiB()); });
        m_timer.start(5);
    }
    double growthMB()
    {
        m_peak = std::max(m_peak, bench_memory::currentKiB());
        return (m_peak - m_start) / 1024.0;
    }

private:
    QTimer m_timer;
    long m_start;
    long m_peak;
};

template<typename T>
T runToEnd(QCoro::Task<T> task)
{
    return await(std::move(task), 30 * 60 * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const QString ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpegPath.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()) {
        std::printf("ffmpeg and ffprobe are needed (scripts/setup installs them)\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString work = private_media::ensureFolder(dir.filePath(QStringLiteral("work")));
    const QString source = dir.filePath(QStringLiteral("large.nut"));
    // 640 x 360 raw 4:2:0 frames are 345,600 bytes each.
    const int frames = int(qint64(megabytes) * 1024 * 1024 / 345600) + 1;
    QElapsedTimer making;
    making.start();
    if (QProcess::execute(ffmpegPath, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                                       QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=25"), QStringLiteral("-frames:v"),
                                       QString::number(frames), QStringLiteral("-c:v"), QStringLiteral("rawvideo"),
                                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-f"), QStringLiteral("nut"),
                                       source})
        != 0) {
        std::printf("the source video could not be made\n");
        return 1;
    }
    const qint64 sourceBytes = QFileInfo(source).size();
    std::printf("source: %.0f MB, %d frames of 640x360 at 25 fps (%.1f s of video), made in %lld ms\n", sourceBytes / 1048576.0,
                frames, frames / 25.0, making.elapsed());

    TestEnv env;
    LocalBackendRig backend;
    if (!backend.startSignedIn(env, {QStringLiteral("api")})) return 1;
    StreamingFileHost host(source);
    if (!host.listen(QHostAddress::LocalHost, 0)) return 1;

    PreferenceStore preferences(dir.filePath(QStringLiteral("prefs.ini")));
    FfmpegService::Options ffmpegOptions;
    VideoToolsManager::Options manager;
    manager.toolsRoot = dir.filePath(QStringLiteral("tools"));
    manager.platform = VideoToolPlatform::linuxX64();
    manager.downloadBase = [] { return QStringLiteral("file:///nowhere"); };
    VideoTools tools(preferences, manager, ffmpegOptions);
    ArtifactPanelOptions options;
    options.collapseMiddleColumn = [](bool) {};
    options.videoTools = &tools;
    options.videoWorkDir = work;
    ArtifactPanelController panel(preferences, env.services().clock(), env.services().frameSource(), options);
    panel.openVideo(QStringLiteral("http://127.0.0.1:%1/large.mp4").arg(host.serverPort()));

    double enterMB = 0;
    {
        RssWatch watch;
        QElapsedTimer timer;
        timer.start();
        runToEnd(panel.enterVideoEditMode());
        enterMB = watch.growthMB();
        std::printf("enter edit mode (download %.0f MB, probe): %lld ms, resident growth %.1f MB (target under 64)\n",
                    sourceBytes / 1048576.0, timer.elapsed(), enterMB);
    }
    QPointer<EditableVideoArtifact> video = qobject_cast<EditableVideoArtifact*>(panel.content().artifact());
    if (!video) {
        std::printf("edit mode failed: %s\n", qPrintable(panel.error()));
        return 1;
    }

    // The edit: the middle 10 s, turned a quarter and halved, so the copy stays under the
    // upload's 25 MB.
    const qint64 middle = video->info().durationMs / 2;
    video->setTrim(middle - 5000, middle + 5000);
    video->rotate(true);
    double saveMB = 0;
    QString saved;
    {
        RssWatch watch;
        QElapsedTimer timer;
        timer.start();
        saved = runToEnd(panel.saveAsNewDocument());
        saveMB = watch.growthMB();
        std::printf("save as new document (build %s, upload): %lld ms, resident growth %.1f MB (target under 64)\n",
                    qPrintable(saved), timer.elapsed(), saveMB);
    }

    // What reading the render's progress costs the UI thread: its processor time over a second
    // build (another turn, so the first result no longer holds), per second of render, and how
    // many progress reports reached the artifact.
    video->rotate(true);
    int reports = 0;
    QObject::connect(video, &EditableVideoArtifact::changed, [&] { ++reports; });
    timespec cpuStart{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
    QElapsedTimer rendering;
    rendering.start();
    runToEnd(video->flush());
    const double renderSeconds = rendering.nsecsElapsed() / 1e9;
    timespec cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    const double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
    std::printf("progress reading: %.2f s of render, %d reports, UI thread %.2f ms in all, %.2f ms per second of render\n",
                renderSeconds, reports, cpuMs, cpuMs / std::max(renderSeconds, 1e-3));
    panel.dispose();
    return enterMB < 64 && saveMB < 64 ? 0 : 2;
}
