// The video tool set's install from a loopback download host: a 100 MB tool file downloaded,
// hashed from disk and installed, with how much the process's resident memory grew meanwhile
// (the file streams to disk and is hashed piece by piece: the target is under 32 MB), then the
// same install cancelled half-way, with the time from the cancel until the temporary folder is
// gone (target: under 1 s).
// Run by hand: build/bench/bench_video_tools_download

#include "config/env_config.h"
#include "memory_status.h"
#include "net/http_types.h"
#include "features/side_panel/video/video_tools_manager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// The checksum, the manifest's sizeBytes, the Content-Length and the generated body all take their
// size from this constant, so they change together.
constexpr qint64 kToolBytes = 100LL * 1024 * 1024;
const QByteArray kPiece(256 * 1024, 'x');

// Hashes the bytes that answer() will send without ever holding the whole tool: 104,857,600 bytes
// are 400 pieces of 262,144. The min() would cut the last piece if the size stopped being a
// multiple of it.
QByteArray toolSum()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 left = kToolBytes; left > 0; left -= kPiece.size()) hash.addData(QByteArrayView(kPiece).first(std::min<qint64>(left, kPiece.size())));
    return hash.result().toHex();
}

// The manifest, a small ffprobe and a 100 MB ffmpeg generated as the socket drains.
class ToolServer : public QTcpServer {
public:
    QByteArray manifest;
    ToolServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

private:
    void answer(QTcpSocket* socket)
    {
        // More request bytes may raise readyRead again; without this mark a second body would be
        // written into the same response.
        if (socket->property("started").toBool()) return;
        const QByteArray head = socket->readAll();
        socket->setProperty("started", true);
        const auto reply = [socket](const QByteArray& body) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        };
        if (head.startsWith("GET /video-tools/")) return reply(manifest);
        if (head.startsWith("GET /files/ffprobe")) return reply("probe");
        // Any path not matched above gets the large body, the manifest's /files/ffmpeg among them.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kToolBytes) + "\r\nConnection: close\r\n\r\n");
        // The connection below keeps its own copy of feed, which outlives this call. Sharing the
        // counter lets that copy go on where the direct call stopped; separate counters would send
        // more than the Content-Length.
        auto left = std::make_shared<qint64>(kToolBytes);
        auto feed = [socket, left] {
            // The server runs in the measured process, so its unsent bytes count towards the
            // resident size. Pieces of 256 KiB are added while less than 1 MiB waits, which keeps
            // the queue below 1.25 MiB.
            while (*left > 0 && socket->bytesToWrite() < 1024 * 1024) {
                const qint64 n = std::min<qint64>(*left, kPiece.size());
                socket->write(kPiece.constData(), n);
                *left -= n;
            }
            if (*left == 0 && socket->bytesToWrite() == 0) socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        feed();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolServer server;
    if (!server.listen(QHostAddress::LocalHost)) return 1;
    const QString origin = QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort());
    // Built after listen() because the file URLs carry the port. The ffprobe checksum is taken
    // over the same "probe" text that answer() replies with.
    server.manifest = R"({"build":"bench-1","files":[{"name":"ffmpeg","url":")" + origin.toUtf8() + R"(/files/ffmpeg","sha256":")" + toolSum()
        + R"(","sizeBytes":)" + QByteArray::number(kToolBytes) + R"(},{"name":"ffprobe","url":")" + origin.toUtf8()
        + R"(/files/ffprobe","sha256":")" + QCryptographicHash::hash("probe", QCryptographicHash::Sha256).toHex() + R"("}]})";

    QTemporaryDir dir;
    int status = 0;
    {
        VideoToolsManager manager(VideoToolsManager::Options{.toolsRoot = dir.filePath(QStringLiteral("full")),
                                                             .platform = VideoToolPlatform::linuxX64(),
                                                             .downloadBase = [origin] { return origin; },
                                                             .environment = EnvConfig::Environment::local});
        // Read after the server and checksum are set up, so their cost stays out of the growth.
        // The peak is then sampled at each progress report.
        const long before = bench_memory::currentKiB();
        long highest = before;
        QElapsedTimer timer;
        timer.start();
        QString failure;
        // The coroutine reaches its captures through this closure, so the closure is a named
        // variable that outlives the task. Catching the exception lets quit() run after a failed
        // install too, which ends exec() below.
        auto run = [&]() -> QCoro::Task<void> {
            try {
                co_await manager.ensureTools(std::make_shared<CancelToken>(),
                                             [&](double) { highest = std::max(highest, bench_memory::currentKiB()); });
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            app.quit();
        };
        auto task = run();
        app.exec();
        std::printf("install of 100 MB: %.2f s, %s; resident memory grew %ld KiB (target < 32768)\n", timer.nsecsElapsed() / 1e9,
                    failure.isEmpty() ? "installed" : qPrintable(failure), highest - before);
        if (!failure.isEmpty() || highest - before >= 32768) status = 1;
    }
    {
        // A separate root, so the tools installed by the first run are not found here.
        const QString root = dir.filePath(QStringLiteral("cancelled"));
        VideoToolsManager manager(VideoToolsManager::Options{.toolsRoot = root,
                                                             .platform = VideoToolPlatform::linuxX64(),
                                                             .downloadBase = [origin] { return origin; },
                                                             .environment = EnvConfig::Environment::local});
        auto token = std::make_shared<CancelToken>();
        QElapsedTimer sinceCancel;
        QString failure;
        auto run = [&]() -> QCoro::Task<void> {
            try {
                co_await manager.ensureTools(token, [&](double fraction) {
                    // Further reports may arrive after the cancel; the isCancelled() test keeps
                    // them from restarting the timer and shortening the measured time.
                    if (fraction >= 0.5 && !token->isCancelled()) {
                        sinceCancel.start();
                        token->cancel();
                    }
                });
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            app.quit();
        };
        auto task = run();
        app.exec();
        // If no report reached one half, the timer never started and the -1 fails the run below.
        // The error text itself is printed but not judged, since a cancelled install may end with
        // one.
        const qint64 ms = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
        // Hidden folders count as left behind too; a root that was never created lists as empty
        // and passes.
        const bool clean = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
        std::printf("cancel half-way: %s after %lld ms, temporary folder %s (target < 1000 ms)\n", qPrintable(failure),
                    static_cast<long long>(ms), clean ? "gone" : "LEFT BEHIND");
        if (!clean || ms < 0 || ms >= 1000) status = 1;
    }
    return status;
}
