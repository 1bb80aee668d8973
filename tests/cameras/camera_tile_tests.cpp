// The live camera tile: what its web view is given (the viewer page with the style sheet after
// every load stop, or the stream in a page of its own with the address escaped), the 10 s
// watchdog on the fake clock, reloads (a new view key each) on "Reload" and on every resume,
// the control bar's visibility and buttons, and the host and ports its view may show.

#include "camera_rig.h"

#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/quick_items.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_lifecycle.h"
#include "app/toast_queue.h"
#include "features/cameras/live_camera_tile_state.h"
#include "features/side_panel/panel/media/panel_web_view_plugin.h"
#include "features/side_panel/panel_media/panel_web_page.h"

#include <QQuickItem>
#include <QQmlContext>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// A page that keeps every script it is asked to run.
class ScriptLog : public QObject, public PanelWebPage {
public:
    QStringList scripts;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        scripts << script;
        // Reports success at once, so a caller that waits for the script's result can go on within
        // the same call.
        if (done) done(true);
    }
};

const QString kPage = QStringLiteral("http://127.0.0.1:9991/?video=demo1&mode=video_only&camera=CAM_01");
const QString kStream = QStringLiteral("http://127.0.0.1:9992/demo_feed/demo1");
} // namespace

// Tests the tile's state object mostly without a browser: the test plays the web view by calling
// loadStopped() and loadFailed(), and the fake clock plays the passing time. Only view() builds
// the QML item around it.
class CameraTileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

    // Without a stream the tile loads the viewer page. With one, the stream decides what is shown
    // and the view key, while the page address is still what gets copied and opened. The tile uses
    // the services of m_env, so it must be gone before cleanup() resets them.
    std::unique_ptr<LiveCameraTileState> tile(const QString& stream = {})
    {
        auto state = std::make_unique<LiveCameraTileState>(m_env->services());
        state->setPageUrl(kPage);
        state->setStreamUrl(stream);
        return state;
    }
    QStringList toastTitles()
    {
        QStringList titles;
        for (quint64 id : m_env->services().toasts().ids()) titles << m_env->services().toasts().titleOf(id);
        return titles;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init() and cleanup() around each data row as well, so clock time, toasts
        // and lifecycle listeners do not carry over from one row to the next.
        m_env = std::make_unique<TestEnv>();
        if (!m_env->services().toasts().layerAttached()) m_env->services().toasts().attachLayer();
    }
    void cleanup()
    {
        m_env.reset();
        EnvConfig::clearTestOverrides();
    }

    void viewerPageGetsTheStyleSheetAfterEveryStop()
    {
        auto state = tile();
        QCOMPARE(state->loadUrl(), kPage);
        QVERIFY(state->inlineDocument().isEmpty());
        QCOMPARE(state->source(), kPage);
        QCOMPARE(state->viewKey(), QStringLiteral("camera-") + kPage + QStringLiteral("-0"));
        QVERIFY(state->loading());
        ScriptLog page;
        state->loadStopped(&page);
        QVERIFY(!state->loading());
        // loading() is already false at this second stop, so the style sheet must not depend on a
        // load being under way.
        state->loadStopped(&page); // the page navigated within itself and stopped again
        QCOMPARE(page.scripts.size(), 2);
        for (const char* hidden : {"#MainMenu", "stHeader", "stToolbar", "stDecoration", "stStatusWidget", "header,footer", "block-container",
                                   "stVerticalBlockBorderWrapper"})
            QVERIFY2(page.scripts.first().contains(QLatin1String(hidden)), hidden);
    }

    void streamPlaysInAPageOfItsOwn()
    {
        auto state = tile(kStream);
        // The address to load and the inline document exclude each other: a viewer tile has the
        // first and an empty second, a stream tile the reverse.
        QVERIFY(state->loadUrl().isEmpty());
        QCOMPARE(state->baseUrl(), QStringLiteral("http://127.0.0.1:9992/"));
        const QString document = state->inlineDocument();
        QVERIFY(document.contains(QStringLiteral("<img alt=\"\" src=\"") + kStream + QStringLiteral("\">")));
        QVERIFY(document.contains(QStringLiteral("object-fit:cover")));
        ScriptLog page;
        state->loadStopped(&page);
        // The tile's own document already carries its styling, so no script is run in it.
        QVERIFY(page.scripts.isEmpty());
        QVERIFY(!state->loading() && !state->failed());
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("origin");
        QTest::newRow("every special character") << "a&b\"c<d>" << "a&amp;b&quot;c&lt;d&gt;" << "a&b\"c<d>";
        // The address is taken as raw text, so an "&amp;" already in it becomes "&amp;amp;" and
        // the browser decodes it back to what was given. The ampersand has to be replaced before
        // the quotes and brackets, or the "&" of a fresh "&quot;" would be escaped again. The
        // origin keeps scheme, host and port and drops path and query; the row above has none to
        // find and comes back unchanged.
        QTest::newRow("an entity stays escaped once") << "http://h:1/s?x=1&amp;y=\"2\"" << "http://h:1/s?x=1&amp;amp;y=&quot;2&quot;"
                                                      << "http://h:1/";
    }
    void escaping()
    {
        QFETCH(QString, stream);
        QFETCH(QString, attribute);
        QFETCH(QString, origin);
        QVERIFY(LiveCameraTileState::directStreamDocument(stream).contains(QStringLiteral("src=\"") + attribute + QStringLiteral("\"")));
        QCOMPARE(LiveCameraTileState::originOf(stream), origin);
    }

    void watchdogAndReload()
    {
        auto state = tile(kStream);
        // One millisecond short of the limit, so the next step pins the failure to exactly 10 s.
        m_env->clock().advance(9999ms);
        QVERIFY(state->loading());
        m_env->clock().advance(1ms);
        QVERIFY(state->failed());
        QVERIFY(!state->loading());
        state->reload();
        QVERIFY(state->loading() && !state->failed());
        QCOMPARE(state->viewKey(), QStringLiteral("camera-") + kStream + QStringLiteral("-1"));
        // The reload starts a full 10 s of its own: 9 s later the tile is still loading, and the
        // tenth second fails it.
        m_env->clock().advance(9s);
        QVERIFY(state->loading());
        m_env->clock().advance(1s);
        QVERIFY(state->failed());
        // A load that stops in time settles for good: the watchdog finds it loaded.
        state->reload();
        ScriptLog page;
        state->loadStopped(&page);
        m_env->clock().advance(20s);
        QVERIFY(!state->failed() && !state->loading());
        // Having loaded does not shield the tile from a failure the view reports later.
        state->loadFailed();
        QVERIFY(state->failed());
    }

    void resumeReloads()
    {
        auto state = tile(kStream);
        ScriptLog page;
        state->loadStopped(&page);
        Q_EMIT m_env->services().lifecycle().resumed();
        QCOMPARE(state->reloadCount(), 1);
        QVERIFY(state->loading());
        // The tile is still loading from the first resume, yet this one counts too: resumes are
        // not merged, and each gives the view a new key.
        Q_EMIT m_env->services().lifecycle().resumed();
        QCOMPARE(state->reloadCount(), 2);
        // The lifecycle object outlives the tile, so the connection must end with the tile or the
        // next signal would call into a destroyed object.
        state.reset();
        Q_EMIT m_env->services().lifecycle().resumed(); // nothing listens any more
    }

    void chrome_data()
    {
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<int>("outcome"); // 0 loading, 1 loaded, 2 failed
        QTest::addColumn<bool>("visible");
        QTest::newRow("always shown") << false << false << 1 << true;
        // The bar hides only when all three hold: auto-hide is on, the pointer is away and the
        // picture has loaded. The other rows each break one of them.
        QTest::newRow("auto-hide: playing, pointer away") << true << false << 1 << false;
        QTest::newRow("auto-hide: hovered") << true << true << 1 << true;
        QTest::newRow("auto-hide: loading") << true << false << 0 << true;
        QTest::newRow("auto-hide: failed") << true << false << 2 << true;
    }
    void chrome()
    {
        QFETCH(bool, autoHide);
        QFETCH(bool, hovered);
        QFETCH(int, outcome);
        QFETCH(bool, visible);
        auto state = tile(kStream);
        state->setAutoHideChrome(autoHide);
        state->setHovered(hovered);
        ScriptLog page;
        // Outcome 0 calls neither method, which leaves the new tile in its initial loading state.
        if (outcome == 1) state->loadStopped(&page);
        if (outcome == 2) state->loadFailed();
        QCOMPARE(state->chromeVisible(), visible);
    }

    // The view keeps to the camera host and its two ports.
    void navigation_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the viewer page") << "http://127.0.0.1:9991/?video=demo2" << true << true;
        QTest::newRow("its framed stream") << "http://127.0.0.1:9992/demo_feed/demo2" << false << true;
        // The host matches but the port does not, so comparing hosts alone would let this through.
        QTest::newRow("another port") << "http://127.0.0.1:9999/auth/me" << false << false;
        QTest::newRow("another host") << "http://tracker.example/pixel" << false << false;
        QTest::newRow("another host, main frame") << "https://phish.example/" << true << false;
    }
    void navigation()
    {
        QFETCH(QString, target);
        QFETCH(bool, mainFrame);
        QFETCH(bool, allowed);
        // This tile has no stream address, so the stream's port can be allowed only through
        // allowedOrigins(), not through the page address passed below.
        auto state = tile();
        QList<QUrl> also;
        for (const QString& origin : state->allowedOrigins()) also << QUrl(origin);
        QCOMPARE(panel_web_view::allowsNavigation(QUrl(kPage), QUrl(target), mainFrame, also), allowed);
    }

    void copyAndOpen()
    {
        auto state = tile(kStream);
        QStringList copied;
        state->setCopy([&copied](const QString& text) { copied << text; });
        state->copyEmbedUrl();
        QCOMPARE(copied, QStringList{kPage});
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Camera embed URL copied")});
        QList<QUrl> opened;
        m_env->openUrlsWith([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        state->openInBrowser();
        // An address that does not parse must not reach the opener, so the list below still holds
        // just the first URL.
        state->setPageUrl(QStringLiteral("http://[broken"));
        state->openInBrowser();
        // The handler refers to the local list, and m_env lives on until cleanup(), so it is taken
        // out before the list goes away.
        m_env->openUrlsWith(nullptr);
        QCOMPARE(opened, QList<QUrl>{QUrl(kPage)});
    }

    // The tile's layers offscreen, without a browser: the bar's buttons, the failure layer that
    // holds no picture, the spinner back on "Reload".
    void view_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("no optional actions") << QByteArray() << QStringList{"Reload feed", "Open in browser", "Copy embed URL"};
        QTest::newRow("wide and full screen") << QByteArray("hasWideToggle: true; wide: true; hasFullScreen: true")
                                              << QStringList{"Reload feed", "Collapse", "Full screen", "Open in browser", "Copy embed URL"};
    }
    void view()
    {
        QFETCH(QByteArray, options);
        QFETCH(QStringList, buttons);
        // Declared before the harness and so destroyed after it: the QML items hold this object by
        // plain pointer through the context property.
        LiveCameraTileState state(m_env->services());
        KitHarness kit(m_env->services());
        kit.engine().rootContext()->setContextProperty(QStringLiteral("tileModel"), &state);
        QVERIFY(kit.load("LiveCameraTile { objectName: \"tile\"; tileState: tileModel; width: 640; height: 360; livePicture: false; caption: \"Site 1 · Shed A\"; "
                             "pageUrl: \"" + kPage.toUtf8() + "\"; streamUrl: \"" + kStream.toUtf8() + "\"; " + options + " }",
                         800, 500, "import Morvane.Cameras\n"));
        QStringList shown;
        for (QQuickItem* button : kit.item(QStringLiteral("cameraButtons"))->childItems()) {
            // Optional buttons may be present but hidden, so those are skipped; the rest are
            // compared in child order, which fixes their order in the bar too.
            if (button->isVisible()) shown << button->property("tooltip").toString();
        }
        QCOMPARE(shown, buttons);
        QVERIFY(shownOnScreen(kit.item(QStringLiteral("cameraSpinner"))));
        QVERIFY(kit.item(QStringLiteral("cameraStillPicture")));
        m_env->clock().advance(10s);
        // The fake clock fires the watchdog, but the QML layers follow in real time, hence the
        // waiting checks.
        QTRY_VERIFY(shownOnScreen(kit.item(QStringLiteral("cameraFailure"))));
        QVERIFY(!shownOnScreen(kit.item(QStringLiteral("cameraSpinner"))));
        // The picture item has to be gone, not just covered, once the tile fails; after the reload
        // it exists again.
        QTRY_VERIFY(!kit.item(QStringLiteral("cameraStillPicture")));
        clickWhenStill(kit.item(QStringLiteral("cameraReload")));
        QTRY_VERIFY(shownOnScreen(kit.item(QStringLiteral("cameraSpinner"))));
        QVERIFY(kit.item(QStringLiteral("cameraStillPicture")));
    }
};
MORVANE_TEST(CameraTileTest)

#include "camera_tile_tests.moc"
