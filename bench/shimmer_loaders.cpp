// What a page of loading placeholders costs: a window with 50 ShimmerLoaders rendered frame
// after frame with the software renderer while the shared sweep runs, against the same
// window with the sweep stopped; prints the median frame time of each and how many sweeps ran.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_shimmer_loaders

#include "app/app_services.h"
#include "theme/ui/shimmer_clock.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {
constexpr int kLoaders = 50;
constexpr int kFrames = 120;

double medianFrameMs(AppServices& root, QQuickWindow* window, bool sweeping)
{
    QVariantAnimation* sweep = ShimmerClock::of(root).animation();
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        if (sweeping) sweep->setCurrentTime((i * 16) % sweep->duration());
        QElapsedTimer t;
        t.start();
        window->grabWindow();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    AppServices services;
    QQmlEngine engine;
    // The loaders take their clock from the bench's root.
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nWindow { width: 800; height: 900; visible: true\n"
                      "Column { width: 760; x: 20; spacing: 6\n"
                      "Repeater { model: " + QByteArray::number(kLoaders) + "; delegate: ShimmerLoader { blockHeight: 12 } } } }",
                      QUrl(QStringLiteral("qrc:/bench_shimmer.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    ShimmerClock& clock = ShimmerClock::of(services);
    std::printf("loaders on the clock: %d, sweep running: %s\n", clock.subscribers(), clock.running() ? "yes" : "no");
    clock.animation()->pause();
    const double sweeping = medianFrameMs(services, window, true);
    const double still = medianFrameMs(services, window, false);
    std::printf("median frame, %d loaders sweeping: %.2f ms; still: %.2f ms\n", kLoaders, sweeping, still);
    return 0;
}
