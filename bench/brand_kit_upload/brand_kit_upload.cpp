// A 50 MB logo uploaded through the brand kit repository to a local server that counts the body
// and drops it: the time, and the resident growth (target under 10 MB above the baseline: the
// file is streamed from disk, never read whole). Then 20 font files of 2 MB picked at once and
// uploaded by the kit editor: the most requests in flight at a time (target: 1), the time and
// the same memory bound.
//
// It borrows the tests' composition root (TestEnv), so it is built with the tests. Run by hand:
//   build/bench/bench_brand_kit_upload

#include "bench_run.h"
#include "memory_status.h"
#include "support/test_env.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/brand_kits/brand_kit_editor.h"
#include "repositories/brand_kit_repository.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Counts what arrives on each connection; once the announced body is in, answers with one file id
// and waits for the connection's next request.
class LogoSink : public QTcpServer {
public:
    qint64 received = 0;

    LogoSink()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                auto expected = std::make_shared<qint64>(-1);
                auto head = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, expected, head] {
                    if (*expected < 0) {
                        *head += socket->readAll();
                        const qsizetype end = head->indexOf("\r\n\r\n");
                        if (end < 0) return;
                        const qsizetype at = head->toLower().indexOf("content-length:");
                        *expected = at < 0 ? 0 : head->mid(at + 15, head->indexOf('\r', at) - at - 15).trimmed().toLongLong();
                        received += head->size() - (end + 4);
                        *expected -= head->size() - (end + 4);
                        head->clear();
                    } else {
                        const qint64 piece = socket->skip(socket->bytesAvailable());
                        received += piece;
                        *expected -= piece;
                    }
                    if (*expected != 0) return;
                    const QByteArray reply = R"({"status":"success","data":{"successful":[{"id":"logo-50mb"}],"failed":[]}})";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
                    *expected = -1;
                });
            }
        });
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    constexpr qint64 kBytes = 50LL * 1024 * 1024;
    TestEnv env;
    LogoSink sink;
    if (!sink.listen(QHostAddress::LocalHost)) return 1;
    EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, QStringLiteral("http://127.0.0.1:%1").arg(sink.serverPort()));
    env.services().http().init();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("logo.png")));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    const QByteArray block(1 << 20, 'x');
    for (int i = 0; i < int(kBytes >> 20); ++i) file.write(block);
    file.close();

    BrandKitRepository repo(env.services().http());
    bench_memory::resetPeak();
    const long before = bench_memory::currentKiB();
    QElapsedTimer timer;
    timer.start();
    const QString id = runBenchTask(repo.uploadFile(QStringLiteral("logo.png"), file.fileName(), QStringLiteral("image/png")));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long growth = bench_memory::peakKiB() - before;
    std::printf("brand kit logo upload: %lld MB file, %lld bytes reached the server, id %s; %.2f s; peak resident growth "
                "%.1f MB (target < 10 MB)\n",
                static_cast<long long>(kBytes >> 20), static_cast<long long>(sink.received), qPrintable(id), seconds,
                growth / 1024.0);

    // The fonts, one after another through the editor's walk.
    constexpr int kFonts = 20;
    QStringList fonts;
    const QByteArray fontBlock(2 << 20, 'f');
    for (int i = 0; i < kFonts; ++i) {
        QFile font(dir.filePath(QStringLiteral("font-%1.ttf").arg(i)));
        if (!font.open(QIODevice::WriteOnly)) return 1;
        font.write(fontBlock);
        fonts << font.fileName();
    }
    int inFlight = 0;
    int mostInFlight = 0;
    BrandKitEditor::Needs needs;
    needs.upload = [&repo, &inFlight, &mostInFlight](QString name, QString path, QString mime) -> QCoro::Task<QString> {
        mostInFlight = std::max(mostInFlight, ++inFlight);
        auto sending = repo.uploadFile(name, path, mime);
        QString fontId = co_await std::move(sending);
        --inFlight;
        co_return fontId;
    };
    needs.pick = [](QStringList, bool) -> QCoro::Task<QStringList> { co_return QStringList(); };
    BrandKitEditor editor(std::move(needs), true);
    bench_memory::resetPeak();
    const long fontsBefore = bench_memory::currentKiB();
    sink.received = 0;
    timer.restart();
    runBenchTask(editor.uploadFonts(fonts));
    std::printf("brand kit fonts: %d files of 2 MB, %d uploaded, %lld bytes reached the server, at most %d in flight (target 1); "
                "%.2f s; peak resident growth %.1f MB (target < 10 MB)\n",
                kFonts, int(editor.fontFileIds().size()), static_cast<long long>(sink.received), mostInFlight,
                double(timer.nsecsElapsed()) / 1e9, (bench_memory::peakKiB() - fontsBefore) / 1024.0);
    return 0;
}
