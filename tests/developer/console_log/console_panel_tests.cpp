#include "support/fake_frame_scheduler.h"
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/console_log_service.h"
#include "features/developer/developer_feature.h"
#include "state/shell_chrome_state.h"
#include "theme/app_theme.h"
#include "features/developer/debug_console_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QTest>

namespace {
QStringList messages(const DebugConsoleModel& model)
{
    QStringList out;
    for (const ConsoleLogEntry& e : model.rows()) out << e.text;
    return out;
}

// A root over a fake frame scheduler, its console with one line of each level.
struct PanelRig {
    TestEnv env;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    ConsoleLogService& console;
    PanelRig()
        : console(env.services().made<ConsoleLogService>())
    {
        env.services().setFrames(frames);
        console.log(QStringLiteral("dbg line"), LogLevel::debug);
        console.info(QStringLiteral("x"), QStringLiteral("Messaging"));
        console.warn(QStringLiteral("careful"));
        console.error(QStringLiteral("broken"), QStringLiteral("Net"));
    }
    std::unique_ptr<DebugConsoleModel> model()
    {
        return std::make_unique<DebugConsoleModel>(console, env.clock(), frames);
    }
    // A model of its own for a panel the harness loads ("panelModel").
    DebugConsoleModel* expose(KitHarness& harness)
    {
        shown = model();
        harness.engine().rootContext()->setContextProperty(QStringLiteral("panelModel"), shown.get());
        return shown.get();
    }
    std::unique_ptr<DebugConsoleModel> shown;
};
} // namespace

class ConsolePanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chips: a level and those above it, the selected one again returns to all; debug
    // only under "ALL". The text filter is lower-cased and matches the tag prefix.
    void filters_data()
    {
        QTest::addColumn<QList<int>>("chips");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"dbg line", "[Messaging] x", "careful", "[Net] broken"};
        QTest::newRow("all") << QList<int>{} << QString() << all;
        QTest::newRow("WRN") << QList<int>{2} << QString() << QStringList{"careful", "[Net] broken"};
        QTest::newRow("WRN twice") << QList<int>{2, 2} << QString() << all;
        QTest::newRow("INF hides debug") << QList<int>{1} << QString() << all.mid(1);
        QTest::newRow("ERR then ALL") << QList<int>{3, 0} << QString() << all;
        QTest::newRow("tag in lower case") << QList<int>{} << QStringLiteral("messaging") << QStringList{"[Messaging] x"};
        QTest::newRow("upper-case filter") << QList<int>{} << QStringLiteral("BROKEN") << QStringList{"[Net] broken"};
        QTest::newRow("WRN and text") << QList<int>{2} << QStringLiteral("net") << QStringList{"[Net] broken"};
    }
    void filters()
    {
        QFETCH(QList<int>, chips);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        PanelRig rig;
        auto model = rig.model();
        for (int chip : chips) model->tapChip(chip);
        model->setFilterText(text);
        QCOMPARE(messages(*model), shown);
    }

    // "Copy all" copies the filtered lines only, "<time> [<label>] <message>" joined by line
    // feeds; "Copied!" lasts 1.5 s, restarted by a second press.
    void copyAll()
    {
        PanelRig rig;
        rig.console.warn(QStringLiteral("later"), QStringLiteral("Net"));
        auto model = rig.model();
        model->setFilterText(QStringLiteral("net"));
        model->copyAll();
        const QString time = rig.env.clock().now().time().toString(QStringLiteral("HH:mm:ss.zzz"));
        QCOMPARE(time, QStringLiteral("09:15:02.123"));
        QCOMPARE(QGuiApplication::clipboard()->text(), time + " [ERR] [Net] broken\n" + time + " [WRN] [Net] later");
        QVERIFY(model->copied());
        rig.env.clock().advance(std::chrono::milliseconds(1000));
        model->copyAll();
        rig.env.clock().advance(std::chrono::milliseconds(1000)); // 2 s: the first period is over
        QVERIFY(model->copied());
        rig.env.clock().advance(std::chrono::milliseconds(499));
        QVERIFY(model->copied());
        rig.env.clock().advance(std::chrono::milliseconds(1)); // 2.5 s
        QVERIFY(!model->copied());
    }

    void heightClamped_data()
    {
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("height");
        QTest::newRow("far up") << -1000.0 << 600.0;
        QTest::newRow("far down") << 1000.0 << 120.0;
        QTest::newRow("a little up") << -10.0 << 250.0;
    }
    void heightClamped()
    {
        QFETCH(double, dy);
        QFETCH(double, height);
        QCOMPARE(debug_console::resizedHeight(240, dy), height);
    }

    // Lines coming within one frame refilter once, after the frame, from a fresh copy; rows
    // already shown stay (removed from the front, added at the end), and auto-scroll jumps to
    // the end after the frame.
    void oneRefilterAFrame()
    {
        PanelRig rig;
        auto model = rig.model();
        QSignalSpy scrolls(model.get(), &DebugConsoleModel::scrollToEndRequested);
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        rig.frames->pumpFrame();
        QCOMPARE(scrolls.count(), 1); // the first frame after opening
        const int before = model->refilters();
        for (int i = 0; i < 1000; ++i) rig.console.info(QStringLiteral("line %1").arg(i));
        QVERIFY(settle());
        QCOMPARE(model->refilters(), before);
        rig.frames->pumpFrame();
        QCOMPARE(model->refilters(), before + 1);
        QCOMPARE(model->count(), 1004);
        QCOMPARE(resets.count(), 0);
        rig.frames->pumpFrame();
        QCOMPARE(scrolls.count(), 2);

        // Past the cap the oldest rows leave from the front.
        for (int i = 0; i < 1500; ++i) rig.console.info(QStringLiteral("more %1").arg(i));
        QVERIFY(settle());
        rig.frames->pumpFrame();
        QCOMPARE(model->count(), 2000);
        QCOMPARE(model->rows().last().text, QStringLiteral("more 1499"));
        QCOMPARE(resets.count(), 0);

        // With auto-scroll off new lines do not scroll, and toggling does not scroll either.
        model->toggleAutoScroll();
        rig.frames->pumpFrame();
        const int scrolled = int(scrolls.count());
        rig.console.info(QStringLiteral("quiet"));
        QVERIFY(settle());
        rig.frames->pumpFrame();
        rig.frames->pumpFrame();
        QCOMPARE(scrolls.count(), scrolled);
        QCOMPARE(model->rows().last().text, QStringLiteral("quiet"));
    }

    // "Clear" empties the service for every reader, "No logs yet" until the next line; a
    // reopened panel starts with all levels, no text and auto-scroll on, the entries kept.
    void clearAndReopen()
    {
        PanelRig rig;
        // The feature brings the panel and makes a model for each showing of the console.
        DeveloperFeature developer(rig.env.services());
        ShellChromeState& chrome = rig.env.services().shellChrome();
        chrome.setConsoleVisible(true);
        KitHarness harness(rig.env.services());
        QVERIFY2(harness.load("Item { width: 900; height: 300\n"
                              "  Loader { objectName: \"slot\"; anchors.fill: parent; active: ShellChromeState.consoleVisible\n"
                              "    source: ShellChromeState.consolePanel } }",
                              900, 300, "import Morvane.Developer\n"),
                 qPrintable(harness.errors()));
        QQuickWindow* w = harness.window();
        auto model = [&] { return harness.item(QStringLiteral("debugConsole"))->property("model").value<DebugConsoleModel*>(); };
        QTRY_VERIFY(harness.item(QStringLiteral("debugConsole")));
        QCOMPARE(model()->count(), 4);
        QVERIFY(!harness.item(QStringLiteral("debugConsoleEmpty"))->isVisible());

        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleChipWRN"))));
        QCOMPARE(model()->selectedChip(), 2);
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleFilter"))));
        for (const char c : {'n', 'e', 't'}) QTest::keyClick(w, c);
        QCOMPARE(messages(*model()), QStringList{"[Net] broken"});
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleAutoScroll"))));
        QVERIFY(!model()->autoScroll());

        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleClear"))));
        QCOMPARE(rig.console.size(), 0);
        QVERIFY(harness.item(QStringLiteral("debugConsoleEmpty"))->isVisible());
        rig.console.error(QStringLiteral("net again"));
        QVERIFY(settle());
        QVERIFY(harness.item(QStringLiteral("debugConsoleEmpty"))->isVisible());
        rig.frames->pumpFrame();
        QVERIFY(!harness.item(QStringLiteral("debugConsoleEmpty"))->isVisible());

        chrome.setConsoleVisible(false);
        QTRY_VERIFY(!harness.item(QStringLiteral("debugConsole")));
        rig.console.info(QStringLiteral("while closed"));
        chrome.setConsoleVisible(true);
        QTRY_VERIFY(harness.item(QStringLiteral("debugConsole")));
        QCOMPARE(model()->selectedChip(), 0);
        QCOMPARE(model()->filterText(), QString());
        QVERIFY(model()->autoScroll());
        QCOMPARE(messages(*model()), (QStringList{"net again", "while closed"}));
    }

    // The console over a page of the shell's colours, "WRN" chosen and a filter typed.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        PanelRig rig;
        for (int i = 0; i < 12; ++i)
            rig.console.log(QStringLiteral("request %1 finished").arg(i), i % 3 == 0 ? LogLevel::warning : LogLevel::info, QStringLiteral("Net"));
        KitHarness harness(rig.env.services());
        rig.expose(harness);
        AppTheme::of(rig.env.services()).setDark(dark);
        QQuickWindow* w = harness.load("Rectangle { anchors.fill: parent; color: AppTheme.bg\n"
                                       "  Text { x: 24; y: 24; text: \"Dashboard\"; font: AppTheme.font(24, 600); color: AppTheme.txtPrimary }\n"
                                       "  DebugConsole { model: panelModel; anchors.bottom: parent.bottom; width: parent.width; height: 240 } }",
                                       1000, 600, "import Morvane.Developer\n");
        QVERIFY2(w, qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("debugConsoleChipWRN")));
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleChipWRN"))));
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(harness.item(QStringLiteral("debugConsoleFilter"))));
        for (const char c : {'n', 'e', 't'}) QTest::keyClick(w, c);
        rig.frames->pumpFrame();
        const QImage image = saveGalleryShot(w, QStringLiteral(MORVANE_CONSOLE_SHOTS_OUT),
                                             dark ? QStringLiteral("debug_console_dark.png") : QStringLiteral("debug_console_light.png"));
        QVERIFY(!image.isNull());
    }

    // The handle hands the clamped height to the shell; under 600 px the console has none.
    void dragResizes()
    {
        PanelRig rig;
        KitHarness harness(rig.env.services());
        rig.expose(harness);
        QVERIFY2(harness.load("property real asked: 0\n"
                              "DebugConsole { objectName: \"panel\"; model: panelModel; y: 500; width: 900; height: 240\n"
                              "  onResized: h => window.asked = h }",
                              900, 800, "import Morvane.Developer\n"),
                 qPrintable(harness.errors()));
        QQuickItem* handle = harness.item(QStringLiteral("debugConsoleResize"));
        QVERIFY(handle && handle->isVisible());
        QCOMPARE(handle->height(), 6.0);
        QQuickWindow* w = harness.window();
        const QPoint from = KitHarness::centre(handle);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, from + QPoint(0, -200));
        QTest::mouseMove(w, from + QPoint(0, -480));
        QCOMPARE(w->property("asked").toDouble(), 600.0);
        QTest::mouseMove(w, from + QPoint(0, 290));
        QCOMPARE(w->property("asked").toDouble(), 120.0);
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(0, 290));
        harness.item(QStringLiteral("panel"))->setProperty("resizable", false);
        QVERIFY(!handle->isVisible());
    }
};

MORVANE_TEST(ConsolePanelTest)
#include "console_panel_tests.moc"
