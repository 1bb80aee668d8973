// The yardstick of bench/startup: the barest Qt Quick window of the same Qt (one Window, one
// Text), reporting its first frame the way the client does.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    width: 1280
    height: 800
    visible: true
    title: "bare"
    Text { anchors.centerIn: parent; text: "Sign in"; font.pixelSize: 24 }
}
)");
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) return 1;
    // Taken where the frame is swapped, printed from the window's thread afterwards, as the
    // client does.
    static std::atomic_bool reported{false};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            if (reported.exchange(true)) return;
            const long long monotonicMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count();
            QMetaObject::invokeMethod(window, [monotonicMs] {
                std::fprintf(stderr, "[BARE] First frame of the window (monotonic %lld ms)\n", monotonicMs);
                std::fflush(stderr);
            }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}
