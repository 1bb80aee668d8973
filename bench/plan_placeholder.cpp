// What a plan page's loading placeholder costs: the connection plan's placeholder (its one sweep
// over every bar) shown for 5 s in a window under the software renderer, with the process's CPU
// time for those 5 s and the frames drawn. Target: under 0.5 s of CPU for the 5 s.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_plan_placeholder

#include "app/app_services.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOnboardingPlugin)

namespace {
constexpr int kShownMs = 5000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    AppServices services;
    QQmlEngine engine;
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nWindow { width: 1100; height: 900; visible: true; color: AppTheme.bg\n"
                      "PlanPlaceholderSweep { id: benchSweep; period: 1200; active: true }\n"
                      "ConnectionPlanPlaceholder { x: 46; y: 32; width: 1008; sweep: benchSweep } }",
                      QUrl(QStringLiteral("qrc:/bench_plan_placeholder.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    // The first frame (scene graph and glyph caches) is set-up, not the placeholder's running cost.
    QTimer::singleShot(0, &app, [] {});
    app.processEvents();
    const double start = processCpuSeconds();
    frames = 0;
    QTimer::singleShot(kShownMs, &app, &QGuiApplication::quit);
    app.exec();
    const double cpu = processCpuSeconds() - start;
    std::printf("placeholder shown %.1f s: %d frames, process CPU %.3f s (target under 0.5 s): %s\n", kShownMs / 1000.0, frames,
                cpu, cpu < 0.5 ? "met" : "missed");
    return 0;
}
