// The live camera tile over the real web view (started as the outside sign-in window's test
// starts it: no sandbox, no GPU), playing the local backend's endless multipart stream: the
// picture arrives, the tile counts it as loaded, and neither the stream running on nor the
// watchdog's 10 s (moved past on the root's clock) turns it to failed.

#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/demo_camera_feeds.h"
#include "config/env_config.h"
#include "features/cameras/live_camera_tile_state.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "local_backend.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QQuickItem>
#include <QQmlContext>
#include <QTest>
#include <QUrl>

using namespace std::chrono_literals;

namespace {
const bool g_cameraBrowserPrepared = morvane::test::registerBeforeApplication([] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

QVariant cameraPageAnswer(PanelWebView* view, const QString& script)
{
    std::optional<QVariant> result;
    view->runJavaScript(script, [&](const QVariant& value) { result = value; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) return QStringLiteral("(no answer)");
    return *result;
}
} // namespace

class CameraTileWebViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void directStreamStaysLoaded()
    {
        TestEnv env;
        LocalBackend backend;
        QVERIFY(backend.start(true));
        const QUrl streams(backend.origin(QStringLiteral("camera")));
        const QUrl viewer(backend.origin(QStringLiteral("camera-viewer")));
        EnvConfig::overrideCameraServerForTests({QStringLiteral("http"), QStringLiteral("127.0.0.1"), streams.port(), viewer.port()});
        const QString stream = *demoCameraStreamFor(QStringLiteral("CAM_01"));
        LiveCameraTileState tileModel(env.services());
        KitHarness kit(env.services());
        kit.engine().rootContext()->setContextProperty(QStringLiteral("tileModel"), &tileModel);
        QVERIFY(kit.load("LiveCameraTile { objectName: \"tile\"; tileState: tileModel; width: 640; height: 360; pageUrl: \"" + demoCameraViewerPage("demo1", "CAM_01").toUtf8()
                             + "\"; streamUrl: \"" + stream.toUtf8() + "\" }",
                         800, 500, "import Morvane.Cameras\n"));
        auto* view = qobject_cast<PanelWebView*>(kit.item(QStringLiteral("cameraWebView")));
        QVERIFY(view);
        auto* state = kit.item(QStringLiteral("tile"))->property("tileState").value<LiveCameraTileState*>();
        QVERIFY(state);
        if (!view->failure().isEmpty()) QSKIP(qPrintable(QStringLiteral("the embedded browser could not start here: ") + view->failure()));
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 30000);
        QVERIFY2(!state->failed(), "the stream's page failed to load");
        // Frames keep coming: the picture has its size and the stream is still open.
        QTRY_VERIFY_WITH_TIMEOUT(cameraPageAnswer(view, QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0")).toInt() == 640, 20000);
        env.clock().advance(12s);
        QVERIFY(!state->failed());
        QVERIFY(!state->loading());
        QVERIFY(view->hasPage());
        EnvConfig::clearTestOverrides();
    }
};
MORVANE_TEST(CameraTileWebViewTest)

#include "camera_tile_web_view_test.moc"
