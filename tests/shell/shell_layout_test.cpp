/*
 * Checks the shell's geometry and colour rules as tables: a _data function lists inputs with
 * expected results, and the test of the same name compares them with what ShellFrameLayout or
 * CaptionColors returns. Those functions work on plain paths, sizes and flags, so their tests need
 * no window and no services. Two tests hold state instead: the panel drag goes through
 * ArtifactPanelController and the preferences, and the caption drag sends a sequence of pointer
 * positions to one WindowCaptionController.
 */
#include "shell_fixture.h"

#include "support/test_main.h"

#include "config/env_config.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "widgets/shell/menu_column_model.h"
#include "widgets/shell/shell_frame_layout.h"
#include "widgets/shell/window_caption.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

// The frame's measures: which frame a route gets, the middle column of its area, the page's
// width rule, the composer band, the artifact panel's width, the console's place; and the
// caption buttons' colour table.
class ShellLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the frame depends on the width; the column, the menu and the fill rule come from the
    // path alone. The walker therefore keeps its setup column at 1400 and at 839, while its frame
    // changes from Bare to Narrow.
    void frameByRoute_data()
    {
        using L = ShellFrameLayout;
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("width");
        QTest::addColumn<L::Frame>("frame");
        QTest::addColumn<L::MiddleColumn>("column");
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("fills");
        QTest::newRow("walker wide") << "/onboarding/walker" << 1400.0 << L::Bare << L::SetupMenu << int(MenuColumnModel::Setup) << false;
        QTest::newRow("switching wide") << "/switching" << 1400.0 << L::Bare << L::NoColumn << int(MenuColumnModel::NoMenu) << false;
        QTest::newRow("walker narrow") << "/onboarding/walker" << 839.0 << L::Narrow << L::SetupMenu << int(MenuColumnModel::Setup) << false;
        QTest::newRow("switching narrow") << "/switching" << 600.0 << L::Narrow << L::NoColumn << int(MenuColumnModel::NoMenu) << false;
        QTest::newRow("no area") << "/help" << 1400.0 << L::Full << L::NoColumn << int(MenuColumnModel::NoMenu) << false;
        QTest::newRow("conversation") << "/conversation/c1" << 1400.0 << L::Full << L::Sidebar << int(MenuColumnModel::NoMenu) << false;
        // The accounts page shares the setup column with the walker, so it has to be told apart
        // from the other settings paths, which get the settings menu.
        QTest::newRow("settings accounts") << "/settings/accounts" << 1400.0 << L::Full << L::SetupMenu << int(MenuColumnModel::Setup) << false;
        // 840 is the first width that gets the full frame; the walker row at 839 sits just below
        // the limit.
        QTest::newRow("other settings") << "/settings/privacy" << 840.0 << L::Full << L::SettingsMenu << int(MenuColumnModel::Settings) << false;
        QTest::newRow("command centre") << "/digest/latest" << 1400.0 << L::Full << L::CommandCenterMenu << int(MenuColumnModel::CommandCenter) << false;
        // A middle column does not imply a menu model: the scope column, like the conversation's
        // sidebar, maps to NoMenu.
        QTest::newRow("scope") << "/scope" << 1400.0 << L::Full << L::ScopeMenu << int(MenuColumnModel::NoMenu) << false;
        QTest::newRow("dashboard below") << "/dashboard/briefing" << 1400.0 << L::Full << L::NoColumn << int(MenuColumnModel::NoMenu) << true;
        // Guards against a bare prefix test: /dashboard/briefing lies below /dashboard and fills
        // the pane, /dashboards merely starts with the same letters and does not.
        QTest::newRow("dashboard letters only") << "/dashboards" << 1400.0 << L::Full << L::NoColumn << int(MenuColumnModel::NoMenu) << false;
    }
    void frameByRoute()
    {
        QFETCH(QString, path);
        QFETCH(double, width);
        QFETCH(ShellFrameLayout::Frame, frame);
        QFETCH(ShellFrameLayout::MiddleColumn, column);
        QFETCH(int, menu);
        QFETCH(bool, fills);
        QCOMPARE(ShellFrameLayout::frame(path, width), frame);
        QCOMPARE(ShellFrameLayout::middleColumn(path), column);
        QCOMPARE(ShellFrameLayout::menuOf(column), menu);
        QCOMPARE(ShellFrameLayout::pageFillsPane(path), fills);
        // The query and the fragment are cut off, so /help?x=1#top gives /help and a link with
        // parameters gets the same frame as the plain path.
        QCOMPARE(ShellFrameLayout::pathOf(path + QStringLiteral("?x=1#top")), path);
    }

    // The band is kept free only when both conditions hold, a composer route and no open overlay.
    // One overlay is enough to bring 144 down to 0.
    void composerClearance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("overlays");
        QTest::addColumn<double>("band");
        QTest::newRow("composer route") << "/dashboard" << 0 << 144.0;
        QTest::newRow("overlay open") << "/dashboard" << 1 << 0.0;
        QTest::newRow("never route") << "/settings/privacy" << 0 << 0.0;
    }
    void composerClearance()
    {
        QFETCH(QString, path);
        QFETCH(int, overlays);
        QFETCH(double, band);
        QCOMPARE(ShellFrameLayout::composerClearance(path, overlays), band);
    }

    // The upper limit for a 1400 window is 828, which is 0.75 of 1104, so 296 is held back from
    // the window first. The default of 496.8 is 0.45 of the same 1104. An invalid QVariant means
    // that no width is stored.
    void panelWidth_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("width");
        QTest::newRow("default 1400") << 1400.0 << QVariant() << 496.8;
        // Holding back 296 leaves 544, whose 0.45 is 244.8 and whose 0.75 is 408. Both lie under
        // 430, so the minimum wins even over the maximum.
        QTest::newRow("default 840") << 840.0 << QVariant() << 430.0;
        // Nothing is left once the reserve is taken off, and the result must still be the minimum
        // and not a negative width.
        QTest::newRow("window narrower than the reserve") << 200.0 << QVariant() << 430.0;
        QTest::newRow("stored within") << 1400.0 << QVariant(600.0) << 600.0;
        QTest::newRow("stored above the maximum") << 1400.0 << QVariant(2000.0) << 828.0;
        QTest::newRow("stored below the minimum") << 1400.0 << QVariant(100.0) << 430.0;
    }
    void panelWidth()
    {
        QFETCH(double, window);
        QFETCH(QVariant, stored);
        QFETCH(double, width);
        // qFuzzyCompare is relative and does not work against zero; the widths expected here are
        // 430 or more.
        QVERIFY(qFuzzyCompare(ShellFrameLayout::panelWidth(window, stored), width));
    }

    // Dragging left widens the panel up to 0.75 of the available width, dragging right narrows
    // it down to 430; the controller keeps the result in the preference.
    void panelDragClampsAndStores_data()
    {
        // Each drag starts from the default 496.8 and subtracts dx: -50 gives 546.8, 400 gives
        // 96.8 and is raised to 430, -900 gives 1396.8 and is cut to 828.
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("width");
        QTest::newRow("right past the minimum") << 400.0 << 430.0;
        QTest::newRow("left past the maximum") << -900.0 << 828.0;
        QTest::newRow("within") << -50.0 << 546.8;
    }
    void panelDragClampsAndStores()
    {
        QFETCH(double, dx);
        QFETCH(double, width);
        TestEnv env;
        ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        // With fresh preferences the controller has no width, so start below is the default for
        // the window and not a stored value.
        QVERIFY(!panel.width());
        const double start = ShellFrameLayout::panelWidth(1400, panel.widthValue());
        // panelDragWidth does the clamping, so setWidth receives a width already within the
        // limits.
        panel.setWidth(ShellFrameLayout::panelDragWidth(1400, start, dx));
        QVERIFY(qFuzzyCompare(*panel.width(), width));
        QVERIFY(qFuzzyCompare(*env.preferences().getDouble(QStringLiteral("document_panel_width")), width));
        // A new controller starts from the stored width.
        ArtifactPanelController again(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        // Going through panelWidth again must change nothing, since a clamped width lies inside
        // the same limits for the same window.
        QVERIFY(qFuzzyCompare(ShellFrameLayout::panelWidth(1400, again.widthValue()), width));
    }

    void consolePlace_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("width");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("resizable");
        // Resizability is a matter of width alone, so a hidden console 1000 wide still counts as
        // resizable.
        QTest::newRow("hidden") << false << 1000.0 << QRectF() << true;
        // Docked at the bottom with its own height: 700 - 240 puts the top at 460. At 599, one
        // less, it takes the whole area and can't be resized.
        QTest::newRow("docked at 600") << true << 600.0 << QRectF(0, 460, 600, 240) << true;
        QTest::newRow("covers under 600") << true << 599.0 << QRectF(0, 0, 599, 700) << false;
    }
    void consolePlace()
    {
        QFETCH(bool, visible);
        QFETCH(double, width);
        QFETCH(QRectF, rect);
        QFETCH(bool, resizable);
        QCOMPARE(ShellFrameLayout::consoleRect(visible, width, 700, 240), rect);
        QCOMPARE(ShellFrameLayout::consoleResizable(width), resizable);
    }

    // The switcher sits centred 4 px under a laid-out pill; an unlaid pill opens nothing.
    void teamSwitcherPlacement()
    {
        // The pill's centre is 500 + 200 / 2 = 600, and half the switcher's 360 to its left is
        // 420. The top is 10 + 32 + 4 = 46.
        QCOMPARE(ShellFrameLayout::teamSwitcherOrigin(QRectF(500, 10, 200, 32), 360), QPointF(420, 46));
        // NaN marks "no position". It is unequal even to itself, so a caller has to test for it
        // with qIsNaN and not with ==.
        QVERIFY(qIsNaN(ShellFrameLayout::teamSwitcherOrigin(QRectF(500, 10, 0, 0), 360).x()));
    }

    void environmentBadge_data()
    {
        QTest::addColumn<int>("environment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("local") << int(EnvConfig::Environment::local) << "LOCAL" << true;
        QTest::newRow("development") << int(EnvConfig::Environment::development) << "DEV" << true;
        // Production has a text and a tooltip like the others; only the shown flag keeps the badge
        // away, so callers have to ask for it separately.
        QTest::newRow("production") << int(EnvConfig::Environment::production) << "PROD" << false;
    }
    void environmentBadge()
    {
        QFETCH(int, environment);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        const auto e = EnvConfig::Environment(environment);
        const QString badge = ShellFrameLayout::environmentBadgeOf(e);
        const QString tooltip = ShellFrameLayout::environmentBadgeTooltipOf(e);
        const bool isShown = ShellFrameLayout::environmentBadgeShownFor(e);
        QCOMPARE(badge, text);
        QCOMPARE(tooltip, text + QStringLiteral(" build"));
        QCOMPARE(isShown, shown);
    }

    // A press on a drag area becomes a window move only once the pointer travels the drag
    // distance, and only once per press; clicks and double clicks stay clicks.
    void dragAreaMovesAfterThreshold()
    {
        QWindow window;
        WindowCaptionController caption;
        caption.setWindow(&window);
        QSignalSpy moves(&caption, &WindowCaptionController::moveStarted);
        const double distance = QGuiApplication::styleHints()->startDragDistance();
        // Far from the origin, but without a press there is no starting point to measure from, so
        // it must not count as a drag.
        caption.dragMoved(QPointF(100, 10)); // no press
        caption.dragPressed(QPointF(10, 10));
        caption.dragMoved(QPointF(10 + distance - 1, 10));
        QCOMPARE(moves.count(), 0);
        // Reaching the distance exactly is enough. With a distance of 10, x = 19 is still a click
        // and x = 20 starts the move; the further travel to 200 belongs to the same press and adds
        // no second signal.
        caption.dragMoved(QPointF(10 + distance, 10));
        caption.dragMoved(QPointF(200, 10));
        QCOMPARE(moves.count(), 1);
    }

    // Values are 0xAARRGGBB, so 0x0F000000 would be black at about 6 percent and 0x00000000 is
    // fully transparent. The u suffix matters: QTest checks the type of each value against its
    // column, and a small literal such as 0x06000000 would otherwise be an int and not a QRgb.
    void captionColours_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("icon");
        QTest::newRow("close hovered light") << true << true << false << false << 0xFFC42B1Cu << 0xFFFFFFFFu;
        QTest::newRow("close pressed dark") << true << false << true << true << 0xFFC42B1Cu << 0xFFFFFFFFu;
        // Left alone, the close button has the colours of any other idle button; hovering or
        // pressing it gives the same red with a white icon in either theme.
        QTest::newRow("close idle dark") << true << false << false << true << 0x00000000u << 0xE4FFFFFFu;
        QTest::newRow("pressed light") << false << false << true << false << 0x06000000u << 0xE4000000u;
        // The pressed background 0x0B is fainter than the hovered 0x0F, which is how this row
        // tells which of the two states won.
        QTest::newRow("pressed wins over hovered dark") << false << true << true << true << 0x0BFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("hovered light") << false << true << false << false << 0x0A000000u << 0xE4000000u;
        QTest::newRow("hovered dark") << false << true << false << true << 0x0FFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("idle light") << false << false << false << false << 0x00000000u << 0xE4000000u;
        QTest::newRow("idle dark") << false << false << false << true << 0x00000000u << 0xE4FFFFFFu;
    }
    void captionColours()
    {
        QFETCH(bool, close);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, dark);
        QFETCH(QRgb, background);
        QFETCH(QRgb, icon);
        const auto colours = CaptionColors::colours(close, hovered, pressed, dark);
        // rgba keeps the alpha that most of these backgrounds consist of; rgb would report them as
        // opaque.
        QCOMPARE(colours.background.rgba(), background);
        QCOMPARE(colours.icon.rgba(), icon);
    }
};
MORVANE_TEST(ShellLayoutTest)

#include "shell_layout_test.moc"
