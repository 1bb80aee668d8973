// A 200 MB download from a loopback host through the shared client's engine into a file: the
// throughput and how much the process's peak memory grew meanwhile (the body streams to disk,
// so the growth stays far below the body's size).
// Run by hand: build/bench/bench_pending_download

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr qint64 kBodyBytes = 200LL * 1024 * 1024;

// Peak resident memory of the process in KiB (VmHWM).
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Answers every request with kBodyBytes generated as the socket drains, so the server itself
// holds only one piece at a time.
class StreamingServer : public QTcpServer {
public:
    StreamingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { start(socket); });
            }
        });
    }

private:
    void start(QTcpSocket* socket)
    {
        if (socket->property("started").toBool()) return;
        socket->setProperty("started", true);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(kBodyBytes) + "\r\nConnection: close\r\n\r\n");
        auto left = std::make_shared<qint64>(kBodyBytes);
        const QByteArray piece(256 * 1024, 'x');
        auto feed = [socket, left, piece] {
            while (*left > 0 && socket->bytesToWrite() < 1024 * 1024) {
                const qint64 n = std::min<qint64>(*left, piece.size());
                socket->write(piece.constData(), n);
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
    QTemporaryDir dir;
    StreamingServer server;
    if (!server.listen(QHostAddress::LocalHost)) return 1;
    const QString origin = QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort());
    // The root over a private preference file and credentials in memory.
    AppServices::Seams seams;
    seams.logFolder = dir.path();
    seams.credentials = std::make_shared<MemoryCredentialStore>();
    seams.preferences = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini")));
    AppServices services(std::move(seams));
    EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.2:1"));
    services.http().init();

    const QString path = dir.filePath(QStringLiteral("body.bin"));
    const long before = peakKib();
    QElapsedTimer timer;
    timer.start();
    qint64 written = -1;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            written = co_await services.http().engine().download(origin + QStringLiteral("/big.bin"), path);
        } catch (const std::exception& e) {
            std::printf("download failed: %s\n", e.what());
        }
        app.quit();
    };
    auto task = run();
    app.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long after = peakKib();
    std::printf("downloaded %lld bytes (file %lld) in %.2f s: %.1f MB/s\n", static_cast<long long>(written),
                static_cast<long long>(QFileInfo(path).size()), seconds, written / 1048576.0 / seconds);
    std::printf("peak memory: %ld KiB before, %ld KiB after, grew %ld KiB\n", before, after, after - before);
    return written == kBodyBytes ? 0 : 1;
}
