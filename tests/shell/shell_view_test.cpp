#include "shell_fixture.h"
#include "support/test_gate.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "app/theme_provider.h"
#include "features/subjects/subjects_feature.h"
#include "routing/role_based_navigation.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "support/open_panel_artifact.h"
#include "state/modal_presence.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "utils/responsive_utils.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "app/app_services.h"
#include "widgets/shell/log_upload_controller.h"
#include "widgets/shell/menu_column_model.h"
#include "widgets/shell/window_caption.h"

#include <QPointer>
#include <QCoroSignal>
#include <QDir>
#include <QQuickItem>
#include <QTimer>
#include <QTest>

// The signed-in shell in the real window, offscreen: the frame's geometry by route and window
// width, the console, the caption buttons, the page chrome in the bar, the fallback pages, and
// a picture of the shell in both themes.
class ShellViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<WindowHarness> m_window;

    QQuickItem* shown(const char* name) const { return m_window->item(QString::fromLatin1(name), true); }
    QQuickItem* any(const char* name) const { return m_window->item(QString::fromLatin1(name)); }
    ArtifactPanelController* panel() const
    {
        return qobject_cast<ArtifactPanelController*>(AppRootBridge::of(m_fixture->env.services()).artifactPanel());
    }
    void open(const QString& location, QSize size = QSize(1400, 900))
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_window = std::make_unique<WindowHarness>(m_fixture->env.services(), size);
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
        m_fixture->router->go(location);
        QTRY_VERIFY(m_window->currentPageName() == QLatin1String("page_ShellHost")
                    || location.startsWith(QLatin1String("/onboarding")));
    }

private Q_SLOTS:
    void cleanup()
    {
        if (panel()) panel()->close();
        m_window.reset();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    // Top bar across the window, 72 px rail, 280 px middle column that slides to 0 and back.
    void fullFrameGeometry()
    {
        open(QStringLiteral("/automation"));
        QQuickItem* bar = nullptr;
        QTRY_VERIFY((bar = shown("desktopMainPaneTopBar")));
        QCOMPARE(WindowHarness::sceneRect(bar), QRectF(0, 0, 1400, 52));
        QCOMPARE(WindowHarness::sceneRect(shown("leftRail")), QRectF(0, 52, 72, 848));
        QQuickItem* column = shown("shellMiddleColumn");
        QTRY_COMPARE(WindowHarness::sceneRect(column), QRectF(72, 52, 280, 848));
        QCOMPARE(WindowHarness::sceneRect(shown("shellMainPane")).x(), 352.0);
        // The routed page is centred within 1280 in what is left; a route without the composer
        // keeps no band for it.
        QQuickItem* page = shown("shellPageArea");
        QCOMPARE(WindowHarness::sceneRect(page).width(), 1048.0);
        QCOMPARE(page->height(), 848.0);
        m_fixture->router->go(QStringLiteral("/notes"));
        QTRY_COMPARE(page->height(), 848.0 - 144.0);
        m_fixture->env.services().modalPresence().enter();
        QTRY_COMPARE(page->height(), 848.0);
        m_fixture->env.services().modalPresence().exit();
        QTRY_COMPARE(page->height(), 848.0 - 144.0);
        QTRY_VERIFY(m_fixture->env.services().shellChrome().shellTopBarMounted());
        QVERIFY(!shown("captionDragStrip"));

        m_fixture->env.services().shellChrome().toggleMiddleColumn();
        QTRY_COMPARE(column->width(), 0.0);
        QCOMPARE(shown("shellMiddleColumnContent")->width(), 280.0); // slides out, no reflow
        QTRY_COMPARE(WindowHarness::sceneRect(shown("shellMainPane")).x(), 72.0);
        m_fixture->env.services().shellChrome().toggleMiddleColumn();
        QTRY_COMPARE(column->width(), 280.0);
    }

    void artifactPanelWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("width");
        QTest::newRow("1400") << 1400 << 496.8;
        QTest::newRow("840") << 840 << 430.0;
    }
    void artifactPanelWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, width);
        open(QStringLiteral("/tasks"), QSize(windowWidth, 900));
        QQuickItem* slot = nullptr;
        QTRY_VERIFY((slot = any("artifactPanelSlot")));
        QCOMPARE(slot->width(), 0.0);
        // The panel's frame is made when the panel first shows, not with the shell.
        QVERIFY(!any("artifactPanel"));
        openPanelArtifact(*panel(), QStringLiteral("Plan.md"));
        QTRY_VERIFY(qFuzzyCompare(slot->width(), width));
        QCOMPARE(WindowHarness::sceneRect(slot).right(), double(windowWidth));
        QVERIFY(m_fixture->env.services().shellChrome().middleColumnCollapsed());
        QVERIFY(shown("openArtifactAction"));
        // A double click on the handle closes the panel and gives the column back.
        QQuickItem* handle = shown("artifactPanelDragHandle");
        QVERIFY(handle);
        QTest::mouseDClick(m_window->window(), Qt::LeftButton, {}, WindowHarness::centre(handle));
        QTRY_COMPARE(slot->width(), 0.0);
        QVERIFY(!m_fixture->env.services().shellChrome().middleColumnCollapsed());
        // Kept once made: the closing slot slid over the frame instead of an empty area.
        QVERIFY(any("artifactPanel"));
    }

    // The panel area shows the panel's frame: what is loading, what failed, the open artifact's
    // title (all as plain text), and its close button closes it.
    void artifactPanelStatusLine()
    {
        open(QStringLiteral("/tasks"), QSize(1400, 900));
        QQuickItem* slot = nullptr;
        QTRY_VERIFY((slot = any("artifactPanelSlot")));
        panel()->beginLoading(QStringLiteral("Q3 <b>plan</b>.csv"));
        QQuickItem* status = nullptr;
        QTRY_VERIFY((status = shown("panelLoadingPlaceholderText")));
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Loading Q3 <b>plan</b>.csv…"));
        QCOMPARE(status->property("textFormat").toInt(), int(Qt::PlainText));
        panel()->cancelLoading(QStringLiteral("I couldn't open it."));
        QTRY_VERIFY((status = shown("panelErrorPlaceholderText")));
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("I couldn't open it."));
        openPanelArtifact(*panel(), QStringLiteral("Plan.md"));
        QQuickItem* title = nullptr;
        QTRY_VERIFY((title = shown("panelHeaderTitle")));
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Plan.md"));
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
        QTRY_VERIFY(qFuzzyCompare(slot->width(), 496.8));
        m_window->click(shown("panelCloseButton"));
        QTRY_COMPARE(slot->width(), 0.0);
        QVERIFY(!panel()->hasArtifact());
    }

    // "/switching" in a wide window: the page alone, and the caption overlay drags the window.
    void bareFrames_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("switching") << "/switching?target=Nora";
        QTest::newRow("walker") << "/onboarding/walker";
    }
    void bareFrames()
    {
        QFETCH(QString, location);
        open(location);
        QTRY_VERIFY(m_fixture->router->currentLocation() == location);
        QTRY_VERIFY(shown("captionDragStrip"));
        QVERIFY(!shown("desktopMainPaneTopBar"));
        QVERIFY(!shown("leftRail"));
        QVERIFY(!m_fixture->env.services().shellChrome().shellTopBarMounted());
        QCOMPARE(WindowHarness::sceneRect(shown("captionDragStrip")), QRectF(0, 0, 1400 - 138, 52));
        // A double click in the strip maximises the window; the caption's middle button follows.
        auto* caption = m_window->window()->findChild<WindowCaptionController*>(QStringLiteral("captionController"));
        QVERIFY(caption);
        QTest::mouseDClick(m_window->window(), Qt::LeftButton, {}, QPoint(400, 26));
        QTRY_VERIFY(caption->maximized());
        QCOMPARE(shown("captionMaximize")->property("iconName").toString(), QStringLiteral("copy"));
        caption->toggleMaximized();
        QTRY_VERIFY(!caption->maximized());
    }

    // The log upload's dialog is made at the first upload (started from the menu column), shows
    // while it runs and closes without stopping it.
    void logUploadDialogMadeAtFirstUpload()
    {
        open(QStringLiteral("/tasks"));
        // The root's one upload, which the diagnostics page starts too.
        LogUploadController* controller = &rootLogUpload(m_fixture->env.services());
        QVERIFY(!m_window->window()->findChild<QObject*>(QStringLiteral("logUploadDialog")));
        // An upload that is still running when the test ends; it ends with the test (the signal
        // wait resumes through a queued call, delivered there), so that nothing stays suspended.
        struct RunningUpload {
            explicit RunningUpload(LogUploadController* upload) : controller(upload) {}
            QPointer<LogUploadController> controller;
            TestGate gate;
            ~RunningUpload()
            {
                gate.open();
                QCoreApplication::sendPostedEvents(&gate, QEvent::MetaCall);
                if (controller) controller->setUploadForTests([]() -> QCoro::Task<void> { co_return; });
            }
        } running(controller);
        controller->setUploadForTests([&running]() -> QCoro::Task<void> {
            co_await qCoro(&running.gate, &TestGate::opened);
        });
        // Started from the menu column's row, as a user starts it.
        QQuickItem* column = nullptr;
        QTRY_VERIFY((column = shown("menuListColumn")));
        QVERIFY(QMetaObject::invokeMethod(column, "actionRequested", Q_ARG(int, MenuColumnModel::UploadLogs)));
        QVERIFY(controller->running());
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->window()->findChild<QObject*>(QStringLiteral("logUploadDialog"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        controller->dismissDialog();
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(controller->running());
        // Kept for the next upload.
        QCOMPARE(m_window->window()->findChild<QObject*>(QStringLiteral("logUploadDialog")), dialog);
    }

    // The scope column shows the scope's subjects and its current one; a choice goes to the scope.
    void scopeColumnFollowsTheScope()
    {
        open(QStringLiteral("/scope"));
        auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_fixture->env.services()).scopeContext());
        QVERIFY(scope);
        QQuickItem* column = nullptr;
        QTRY_VERIFY((column = shown("scopeMenuColumn")));
        QTRY_COMPARE(column->property("subjects").toList(), scope->property("availableSubjects").toList());
        QCOMPARE(column->property("currentId").toString(), scope->property("currentSubjectId").toString());
        const QString id = QStringLiteral("subject-7");
        QVERIFY(QMetaObject::invokeMethod(column, "chosen", Q_ARG(QString, id)));
        QTRY_COMPARE(scope->property("currentSubjectId").toString(), id);
        QTRY_COMPARE(column->property("currentId").toString(), id);
        scope->choose(QString());
    }

    // Under 600 px the console covers the page; from 600 it docks at its own height.
    void consoleCoversNarrowWindow()
    {
        open(QStringLiteral("/tasks"), QSize(590, 800));
        m_fixture->env.services().shellChrome().toggleConsole();
        QQuickItem* console = nullptr;
        QTRY_VERIFY((console = shown("debugConsole")));
        QCOMPARE(WindowHarness::sceneRect(console), QRectF(0, 0, 590, 800));
        m_window->window()->resize(1000, 800);
        QTRY_COMPARE(WindowHarness::sceneRect(shown("debugConsole")), QRectF(72, 800 - 240, 928, 240));
        m_fixture->env.services().shellChrome().toggleConsole();
        QTRY_VERIFY(!shown("debugConsole"));
    }

    // The shell's keys run the menu actions; the console opened on the sign-in page stays open
    // in the shell (one process-wide flag).
    void shortcutsAndConsoleAcrossPages()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_window = std::make_unique<WindowHarness>(m_fixture->env.services(), QSize(1400, 900));
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
        QTRY_COMPARE(m_window->currentPageName(), QStringLiteral("page_LoginScreen"));
        m_fixture->env.services().shellChrome().toggleConsole();
        QTRY_VERIFY(shown("debugConsole"));
        m_fixture->signIn();
        m_fixture->router->go(QStringLiteral("/tasks"));
        QTRY_VERIFY(shown("shellConsoleSlot") && shown("debugConsole"));
        m_window->press(Qt::Key_QuoteLeft, Qt::ControlModifier);
        QTRY_VERIFY(!m_fixture->env.services().shellChrome().consoleVisible());
        m_window->press(Qt::Key_Comma, Qt::ControlModifier);
        QTRY_COMPARE(m_fixture->router->currentLocation(), QStringLiteral("/settings/accounts"));
        const bool panelVisible = panel()->visible();
        m_window->press(Qt::Key_Period, Qt::ControlModifier);
        QTRY_COMPARE(panel()->visible(), !panelVisible);
        auto* theme = qobject_cast<ThemeProvider*>(AppRootBridge::of(m_fixture->env.services()).themeProvider());
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
        m_window->press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(theme->themeModeName(), QStringLiteral("light"));
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
    }

    void captionButtons()
    {
        open(QStringLiteral("/tasks"));
        QQuickItem* close = nullptr;
        QTRY_VERIFY((close = shown("captionClose")));
        QCOMPARE(WindowHarness::sceneRect(shown("captionButtons")), QRectF(1400 - 138, 0, 138, 52));
        auto background = [](QQuickItem* button) {
            return button->findChild<QQuickItem*>("captionButtonBackground")->property("color").value<QColor>().rgba();
        };
        QTest::mouseMove(m_window->window(), WindowHarness::centre(close));
        QTRY_COMPARE(background(close), 0xFFC42B1Cu);
        // Pressing a button and dragging off it leaves it idle.
        QQuickItem* minimize = shown("captionMinimize");
        QTest::mouseMove(m_window->window(), WindowHarness::centre(minimize));
        QTest::mousePress(m_window->window(), Qt::LeftButton, {}, WindowHarness::centre(minimize));
        QTRY_VERIFY(minimize->property("pressed").toBool());
        QTest::mouseMove(m_window->window(), QPoint(700, 400));
        QTRY_VERIFY(!minimize->property("hovered").toBool());
        QVERIFY(!minimize->property("pressed").toBool());
        QCOMPARE(background(minimize), 0x00000000u);
        QTest::mouseRelease(m_window->window(), Qt::LeftButton, {}, QPoint(700, 400));

        // The middle button follows the window's state, whoever changes it.
        auto* caption = m_window->window()->findChild<WindowCaptionController*>(QStringLiteral("captionController"));
        QVERIFY(caption);
        m_window->window()->setWindowStates(Qt::WindowMaximized);
        QTRY_VERIFY(caption->maximized());
        QCOMPARE(shown("captionMaximize")->property("iconName").toString(), QStringLiteral("copy"));
        caption->toggleMaximized();
        QTRY_VERIFY(!caption->maximized());
        QCOMPARE(shown("captionMaximize")->property("iconName").toString(), QStringLiteral("square"));
    }

    // The page bar's actions never lie under the window's caption buttons: the page's own bar
    // below 840 px, the shell's bar from there on. A picture of the narrow bars is saved.
    void pageActionsClearTheCaption_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {360, 420, 600, 840, 1280}) QTest::addRow("%d px", width) << width;
    }
    void pageActionsClearTheCaption()
    {
        QFETCH(int, width);
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        // The page's feature registers its pages with the root's registry, as the client does.
        SubjectsFeature subjects(m_fixture->env.services());
        m_window = std::make_unique<WindowHarness>(m_fixture->env.services(), QSize(width, 800));
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
        m_fixture->router->go(QStringLiteral("/profile"));
        QQuickItem* refresh = nullptr;
        QTRY_VERIFY((refresh = shown("profileRefresh")));
        QQuickItem* buttons = shown("captionButtons");
        QVERIFY(buttons);
        QTRY_COMPARE(WindowHarness::sceneRect(buttons), QRectF(width - 138, 0, 138, 52));
        const QImage image = m_window->settledGrab();
        QVERIFY(!image.isNull());
        if (width < 840)
            QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SHELL_SHOTS_OUT)).filePath(QStringLiteral("page_bar_%1.png").arg(width))));
        const QRectF action = WindowHarness::sceneRect(refresh);
        QVERIFY2(!action.intersects(WindowHarness::sceneRect(buttons)),
                 qPrintable(QStringLiteral("refresh at %1,%2 %3x%4").arg(action.x()).arg(action.y()).arg(action.width()).arg(action.height())));
        QVERIFY(action.left() >= 0);
        // The title gives way to the actions rather than running under them.
        if (QQuickItem* title = shown(width < 840 ? "scaffoldTitle" : "topBarTitle"))
            QVERIFY(WindowHarness::sceneRect(title).right() <= action.left());
    }

    // The routed page's chrome shows in the shell's bar; its help and the team pill with it.
    void pageChromeInTheBar()
    {
        open(QStringLiteral("/automation"));
        QQuickItem* title = nullptr;
        QTRY_VERIFY((title = shown("topBarTitle")));
        QTRY_VERIFY(title->property("text").toString().startsWith(QStringLiteral("Automation | ")));
        QVERIFY(title->width() <= 320);
        QVERIFY(shown("placeholderTitle"));
        QVERIFY(shown("shellHelpAction"));
        QVERIFY(shown("middleColumnToggle"));
        QVERIFY(!shown("openArtifactAction"));
        QTRY_COMPARE(shown("teamPillText")->property("text").toString(), QStringLiteral("Working for: yourself"));
        QCOMPARE(shown("userAvatarInitials")->property("text").toString(), QStringLiteral("AC"));
        QCOMPARE(shown("envBadgeText")->property("text").toString(), QStringLiteral("LOCAL"));

        // The team pill opens the switcher, whose search narrows the rows at every keystroke.
        m_window->click(shown("teamPill"));
        QQuickItem* search = nullptr;
        QTRY_VERIFY((search = shown("teamSwitcherSearch")));
        QCOMPARE(shown("teamSwitcherCount")->property("text").toString(), QStringLiteral("2"));
        m_window->type(search, QStringLiteral("xyz"));
        QTRY_VERIFY(shown("teamSwitcherEmpty"));
        QCOMPARE(shown("teamSwitcherCount")->property("text").toString(), QStringLiteral("0"));
        QCOMPARE(shown("personalSubtitle")->property("text").toString(), QStringLiteral("Currently active"));
        m_window->press(Qt::Key_Escape);
        QTRY_VERIFY(!shown("teamSwitcherPopup"));
    }

    // What the dashboard's first frame on the bar does not show is made when first wanted: the
    // back button with the first page that has one, the overflow menu at its first tap.
    void barPartsAreMadeWhenWanted()
    {
        open(QStringLiteral("/dashboard"));
        QTRY_VERIFY(shown("overflowButton"));
        QVERIFY(settle());
        QQuickItem* more = shown("overflowButton");
        QVERIFY(more);
        const auto menuOf = [more] { return more->property("menu").value<QObject*>(); };
        QVERIFY(!menuOf());
        QVERIFY(!any("topBarBack"));
        m_window->click(more);
        QObject* menu = nullptr;
        QTRY_VERIFY((menu = menuOf()));
        QCOMPARE(menu->objectName(), QStringLiteral("overflowMenu"));
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(!menu->property("items").toList().isEmpty());
        m_window->press(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        m_window->click(more);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menuOf(), menu); // kept
    }

    void notFoundPage()
    {
        open(QStringLiteral("/tasks"));
        m_fixture->router->go(QStringLiteral("/no/such/page?tab=2"));
        QQuickItem* location = nullptr;
        QTRY_VERIFY((location = m_window->pageItem(QStringLiteral("notFoundLocation"))));
        QCOMPARE(location->property("text").toString(), QStringLiteral("/no/such/page?tab=2"));
        m_window->click(m_window->pageItem(QStringLiteral("notFoundGoHome")));
        QTRY_COMPARE(m_fixture->router->currentPath(), QStringLiteral("/dashboard"));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "shell_light.png";
        QTest::newRow("dark") << true << "shell_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        open(QStringLiteral("/automation"));
        auto* theme = qobject_cast<ThemeProvider*>(AppRootBridge::of(m_fixture->env.services()).themeProvider());
        theme->setThemeMode(dark ? ThemeProvider::ThemeMode::Dark : ThemeProvider::ThemeMode::Light);
        QTRY_VERIFY(shown("topBarTitle"));
        QTRY_VERIFY(m_fixture->env.services().shellChrome().shellTopBarMounted());
        const QImage image = m_window->settledGrab();
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(1400, 900));
        QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SHELL_SHOTS_OUT)).filePath(file)));
        // The rail is painted in the mode's sidebar colour.
        const auto* palette = dark ? AppTheme::of(m_fixture->env.services()).darkTheme() : AppTheme::of(m_fixture->env.services()).lightTheme();
        Q_UNUSED(palette);
        QCOMPARE(image.pixelColor(30, 400).rgb(), AppTheme::of(m_fixture->env.services()).sidebarBackground().rgb());
    }
};
MORVANE_TEST(ShellViewTest)

#include "shell_view_test.moc"
