// One goal's planning chat under a long reply: the embedded setup-session canvas in a window,
// its conversation empty, so it sends the opening message, and the answer streams back from a
// loopback server as 2,000 text tokens at 200 per second (the server runs on a thread of its own
// and paces the pieces with its timers, so the UI thread only reads them). Prints the scroll
// animations started per frame (target: at most one), the UI-thread time per token (target:
// under 0.5 ms) and the worst gap between frames while the reply streams.
//
// The UI thread's time is its CPU time from the turn's send to the stream's end, with and
// without the frames' drawing (from the synchronisation to the swap): the software renderer
// draws on the UI thread, where a GPU window draws on a render thread of its own.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_canvas_stream [tokens] [per second]

#include "../bench_run.h"
#include "../bench_session.h"
#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"
#include "widgets/frame/quick_frame_scheduler.h"
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOnboardingPlugin)

namespace {

double canvasThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QByteArray canvasEvent(const QByteArray& event) { return "data: " + event + "\n\n"; }

// The reply: the turn's meta, the tokens (a paragraph break every 60), the end, each piece
// after the pause.
loopback::Reply canvasStreamReply(int tokens, int pauseMs)
{
    const char* const words[] = {"Post ", "three ", "short ", "reels ", "a week, ", "reply ", "to every ", "comment ", "within ", "a day. "};
    QList<QByteArray> pieces{canvasEvent(R"({"type":"meta","conversationId":"c-bench","userMessageId":"u-bench"})")};
    for (int i = 0; i < tokens; ++i) {
        const QByteArray text = QByteArray(words[i % 10]) + (i % 60 == 59 ? "\\n\\n" : "");
        pieces << canvasEvent(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":")" + text + R"("})");
    }
    pieces << canvasEvent(R"({"metadata":{"type":"complete"}})") << "data: [DONE]\n\n";
    return loopback::Reply::stream(pieces, pauseMs);
}

// Counts the starts of the canvas's scroll animation against the frames swapped so far.
class ScrollStarts : public QObject {
    Q_OBJECT
public:
    explicit ScrollStarts(const std::atomic<quint64>& swaps)
        : m_swaps(swaps)
    {
    }
    bool counting = false;
    std::vector<quint64> atSwap; // the frames swapped before each start

public Q_SLOTS:
    void started()
    {
        if (counting) atSwap.push_back(m_swaps.load());
    }

private:
    const std::atomic<quint64>& m_swaps;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    const int tokens = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;
    const int perSecond = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 200;
    const int pauseMs = std::max(1, 1000 / perSecond);
    QTemporaryDir dir;

    // The server lives on its own thread: its timers pace the tokens whatever the UI thread does.
    QThread serverThread;
    serverThread.start();
    QObject serverHome;
    serverHome.moveToThread(&serverThread);
    std::unique_ptr<loopback::Server> server;
    QString origin;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> askedAtNs{-1};
    const QByteArray emptyConversation
        = R"({"status":"success","data":{"id":"c-bench","title":"Grow orders","messages":[],"totalMessages":0}})";
    QMetaObject::invokeMethod(
        &serverHome,
        [&] {
            server = std::make_unique<loopback::Server>();
            if (!server->listen(0)) return;
            origin = server->origin();
            server->route(QStringLiteral("GET"), QStringLiteral("/conversations/c-bench"), loopback::Reply::json(200, emptyConversation));
            server->route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"), canvasStreamReply(tokens, pauseMs));
            QObject::connect(server.get(), &loopback::Server::requestReceived, server.get(), [&](const loopback::Request& r) {
                if (r.path == QLatin1String("/conversation/respond")) askedAtNs = clock.nsecsElapsed();
            });
        },
        Qt::BlockingQueuedConnection);
    const auto stopServer = [&] {
        QMetaObject::invokeMethod(&serverHome, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    };
    if (origin.isEmpty()) {
        std::fprintf(stderr, "the loopback server did not listen\n");
        stopServer();
        return 1;
    }
    EnvConfig::overrideBaseUrlsForTests(origin);

    int status = 0;
    {
        AppServices::Seams seams;
        seams.logFolder = dir.path();
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        seams.credentials = std::make_shared<MemoryCredentialStore>();
        AppServices root(seams);
        signInForBench(root.credentials());
        root.http().init();
        QQmlEngine engine;
        root.attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        QQuickWindow window;
        window.resize(720, 760);
        root.setFrames(std::make_shared<QuickFrameScheduler>(&window));

        // The frames: their swaps, their times while the reply streams, and the UI thread's CPU
        // time spent drawing them (synchronisation to swap, when the swap comes on this thread).
        std::atomic<quint64> swaps{0};
        bool streaming = false;
        std::vector<double> swapTimesMs;
        double drawStartCpu = -1;
        double drawCpuMs = 0;
        bool drawnElsewhere = false;
        // And its polish and synchronisation (from the animations' tick to the synchronisation).
        double prepareStartCpu = -1;
        double prepareCpuMs = 0;
        QThread* const uiThread = QThread::currentThread();
        QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] { prepareStartCpu = canvasThreadCpuMs(); });
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [&] {
                if (QThread::currentThread() != uiThread) return;
                drawStartCpu = canvasThreadCpuMs();
                if (streaming && prepareStartCpu >= 0) prepareCpuMs += drawStartCpu - prepareStartCpu;
                prepareStartCpu = -1;
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&] {
                ++swaps;
                if (QThread::currentThread() != uiThread) {
                    drawnElsewhere = true;
                    return;
                }
                if (streaming) {
                    swapTimesMs.push_back(clock.nsecsElapsed() / 1e6);
                    if (drawStartCpu >= 0) drawCpuMs += canvasThreadCpuMs() - drawStartCpu;
                }
                drawStartCpu = -1;
            },
            Qt::DirectConnection);
        window.show();

        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nEmbeddedSetupSessionCanvas { availableHeight: 720;"
                          " conversationId: \"c-bench\"; initialMessage: \"Help me build a strategy for: Grow orders.\" }",
                          QUrl(QStringLiteral("qrc:/bench_canvas_stream.qml")));
        // Made the way the strategize page makes it: by C++, handed to the view.
        SetupSessionCanvasController canvas(root);
        std::unique_ptr<QObject> created(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&canvas)}}));
        auto* canvasItem = qobject_cast<QQuickItem*>(created.get());
        auto* controller = canvasItem ? &canvas : nullptr;
        QObject* animation = nullptr;
        if (canvasItem) {
            for (QObject* child : canvasItem->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
                if (QByteArray(child->metaObject()->className()).contains("NumberAnimation")) animation = child;
        }
        if (!controller || !animation) {
            std::fprintf(stderr, "no canvas: %s\n", qPrintable(component.errorString()));
            status = 1;
        } else {
            canvasItem->setParentItem(window.contentItem());
            canvasItem->setPosition(QPointF(20, 20));
            canvasItem->setWidth(window.width() - 40);
            ScrollStarts starts(swaps);
            QObject::connect(animation, SIGNAL(started()), &starts, SLOT(started()));
            ChatService* chat = controller->chat();

            // From the turn's send (the chat streams from then on) to the stream's end.
            QEventLoop loop;
            bool sawStream = false;
            double streamStartMs = 0;
            double streamEndMs = 0;
            double cpuStart = 0;
            double cpuTotal = 0;
            double drawAtStart = 0;
            double prepareAtStart = 0;
            int requestsAtStart = 0;
            QObject::connect(chat, &ChatService::changed, &loop, [&] {
                if (!sawStream && chat->isStreaming()) {
                    sawStream = true;
                    streaming = true;
                    starts.counting = true;
                    streamStartMs = clock.nsecsElapsed() / 1e6;
                    cpuStart = canvasThreadCpuMs();
                    drawAtStart = drawCpuMs;
                    prepareAtStart = prepareCpuMs;
                    requestsAtStart = controller->scrollRequests();
                } else if (sawStream && streaming && !chat->isStreaming()) {
                    streaming = false;
                    starts.counting = false;
                    streamEndMs = clock.nsecsElapsed() / 1e6;
                    cpuTotal = canvasThreadCpuMs() - cpuStart;
                    loop.quit();
                }
            });
            // A stream that never ends is reported, not waited for.
            QTimer::singleShot(std::max(60000, tokens * pauseMs * 6), &loop, [&loop] { loop.exit(1); });
            const bool ended = loop.exec() == 0;

            if (!ended) {
                std::fprintf(stderr, "the reply did not stream to its end (%s)\n", sawStream ? "it started" : "it never started");
                status = 1;
            } else {
                std::map<quint64, int> perFrame;
                for (const quint64 swap : starts.atSwap) ++perFrame[swap];
                int most = 0;
                int over = 0;
                for (const auto& [swap, count] : perFrame) {
                    most = std::max(most, count);
                    over += count > 1 ? 1 : 0;
                }
                double worstGap = 0;
                for (std::size_t i = 1; i < swapTimesMs.size(); ++i) worstGap = std::max(worstGap, swapTimesMs[i] - swapTimesMs[i - 1]);
                const double seconds = (streamEndMs - streamStartMs) / 1000;
                const double drawn = drawCpuMs - drawAtStart;
                const double prepared = prepareCpuMs - prepareAtStart;
                const double askedAt = askedAtNs.load() / 1e6;
                std::printf("embedded setup-session canvas, %d tokens at %d per second from a loopback server\n", tokens, perSecond);
                std::printf("  streamed in %.2f s from the turn's send (%.0f tokens per second from the server's receipt); %zu frames\n",
                            seconds, tokens / std::max((streamEndMs - askedAt) / 1000, 1e-9), swapTimesMs.size());
                std::printf("  scroll animations started: %zu (%d asked of the view), at most %d in one frame, %d frames with more"
                            " than one (target: at most one per frame)\n",
                            starts.atSwap.size(), controller->scrollRequests() - requestsAtStart, most, over);
                if (drawnElsewhere) {
                    std::printf("  UI-thread time per token: %.3f ms (target: under 0.5 ms); the frames are drawn on a render thread\n",
                                cpuTotal / tokens);
                } else {
                    std::printf("  UI-thread time per token: %.3f ms without the frames' drawing (target: under 0.5 ms), %.3f ms with"
                                " it (%.0f ms of drawing by the software renderer)\n",
                                (cpuTotal - drawn) / tokens, cpuTotal / tokens, drawn);
                    std::printf("    of which the frames' polish and synchronisation %.3f ms, the rest (reading the stream, the"
                                " transcript's updates, bindings, the animation's ticks) %.3f ms\n",
                                prepared / tokens, (cpuTotal - drawn - prepared) / tokens);
                }
                std::printf("  worst frame gap while streaming: %.1f ms\n", worstGap);
            }
        }
        created.reset();
    }
    EnvConfig::clearTestOverrides();
    stopServer();
    return status;
}

#include "canvas_stream.moc"
