// The live camera tile over the real web view (no sandbox, no GPU) playing the local backend's
// picture stream at 1280 × 720 and 15 frames a second: the longest stall of the UI thread seen
// by a 1 ms timer (target under 16 ms) while one tile plays, then while the full-screen stage
// plays a second one over it, and the resident memory after the twentieth reload of the tile
// against the first (target: within 30 MB, the old views gone). The stream is served from a
// thread of its own, as the camera server would be another machine. Run by hand:
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_camera_tile

#include "memory_status.h"
#include "stall_watch.h"

#include "support/kit_harness.h"
#include "support/test_env.h"

#include "config/env_config.h"
#include "features/cameras/live_camera_tile_state.h"
#include "local_backend.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneSidePanelPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneCamerasPlugin)

namespace {
// The time the UI thread is watched while the picture plays.
constexpr int kWatchMs = 5000;

double watchWhilePlaying(StallWatch& watch)
{
    watch.start();
    QTest::qWait(kWatchMs); // the picture plays meanwhile: this is what is measured
    return watch.stop();
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
    QGuiApplication app(argc, argv);

    TestEnv env;
    // The camera server on a thread of its own.
    QThread serverThread;
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    serverThread.start();
    LocalBackend* backend = nullptr;
    bool started = false;
    QMetaObject::invokeMethod(
        &serverSide, [&] {
            backend = new LocalBackend();
            started = backend->start(true);
        },
        Qt::BlockingQueuedConnection);
    if (!started) {
        std::fprintf(stderr, "the local backend did not start\n");
        return 1;
    }
    const QUrl streams(backend->origin(QStringLiteral("camera")));
    const QUrl viewer(backend->origin(QStringLiteral("camera-viewer")));
    EnvConfig::overrideCameraServerForTests({QStringLiteral("http"), QStringLiteral("127.0.0.1"), streams.port(), viewer.port()});
    const QByteArray stream = (streams.toString() + QStringLiteral("/demo_feed/demo1?w=1280&h=720&fps=15")).toUtf8();

    KitHarness kit(env.services());
    const QByteArray tile = "LiveCameraTile { objectName: \"%1\"; width: 1280; height: 720; pageUrl: \"" + viewer.toString().toUtf8()
        + "/?video=demo1\"; streamUrl: \"" + stream + "\" }";
    if (!kit.load("Item { anchors.fill: parent; " + QByteArray(tile).replace("%1", "tile") + " }", 1400, 900, "import Morvane.Cameras\n")) {
        std::fprintf(stderr, "the tile did not load\n");
        return 1;
    }
    auto* state = kit.item(QStringLiteral("tile"))->property("tileState").value<LiveCameraTileState*>();
    if (!QTest::qWaitFor([state] { return !state->loading(); }, 30000) || state->failed()) {
        std::fprintf(stderr, "the stream did not play\n");
        return 1;
    }
    StallWatch watch;
    const double oneTile = watchWhilePlaying(watch);
    std::printf("one tile playing: longest UI stall %.1f ms (ran %.1f, waited %.1f; target < 16)\n", oneTile, watch.longestRan(),
                watch.longestWaited());

    // The full-screen stage: a second tile over the first, both playing.
    QQmlComponent stage(&kit.engine());
    stage.setData("import QtQuick\nimport Morvane\nimport Morvane.Cameras\nEnvironmentFullscreenStage { title: \"Site 1 · Shed A\"; tile: Component { "
                      + QByteArray(tile).replace("%1", "stageTile").replace("width: 1280; height: 720;", "width: 1280; height: 720; showChrome: false;")
                      + " } }",
                  QUrl(QStringLiteral("qrc:/bench/CameraStage.qml")));
    QObject* popup = stage.create();
    if (popup) {
        popup->setParent(kit.window());
        popup->setProperty("parent", QVariant::fromValue<QObject*>(kit.window()->contentItem()));
        QMetaObject::invokeMethod(popup, "open");
        if (!QTest::qWaitFor([&kit] { return kit.item(QStringLiteral("stageTile")) != nullptr; }, 10000))
            std::fprintf(stderr, "the full-screen tile did not show\n");
        QQuickItem* second = kit.item(QStringLiteral("stageTile"));
        auto* secondState = second ? second->property("tileState").value<LiveCameraTileState*>() : nullptr;
        if (secondState && !QTest::qWaitFor([secondState] { return !secondState->loading(); }, 30000))
            std::fprintf(stderr, "the full-screen tile did not play\n");
        const double twoTiles = watchWhilePlaying(watch);
        std::printf("with the full-screen stage: longest UI stall %.1f ms (ran %.1f, waited %.1f; target < 16)\n", twoTiles,
                    watch.longestRan(), watch.longestWaited());
        QMetaObject::invokeMethod(popup, "close");
        if (!QTest::qWaitFor([&kit] { return kit.item(QStringLiteral("stageTile")) == nullptr; }, 10000))
            std::fprintf(stderr, "the full-screen tile stayed\n");
    } else {
        std::fprintf(stderr, "the full-screen stage did not load: %s\n", qPrintable(stage.errorString()));
    }

    long first = 0;
    for (int reload = 1; reload <= 20; ++reload) {
        state->reload();
        if (!QTest::qWaitFor([state] { return !state->loading(); }, 30000)) std::fprintf(stderr, "reload %d did not play\n", reload);
        QTest::qWait(300); // let the old view's teardown run, as a user's next look would
        if (reload == 1) first = bench_memory::currentKiB();
    }
    const long last = bench_memory::currentKiB();
    std::printf("resident memory after reload 20 vs 1: %+.1f MB (target within 30 MB)\n", (last - first) / 1024.0);

    delete popup;
    QMetaObject::invokeMethod(&serverSide, [backend] { delete backend; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    EnvConfig::clearTestOverrides();
    return 0;
}
