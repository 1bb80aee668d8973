/*
 * Loads small QML snippets into a window and checks the page scaffold, the phone rail and the
 * environment frame by what ends up on screen. A test gets its window from load(), which builds
 * the QML harness on the services of a TestEnv, then looks items up by name and sends mouse events
 * in window coordinates. State outside the page, such as the published title and the modal count,
 * is read from those same services. The harness is built on the environment, so cleanup() drops it
 * first.
 */
#include "support/kit_harness.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "state/modal_presence.h"
#include "state/page_chrome_registry.h"

#include <QSet>
#include <QTest>

// The page scaffold in a window of its own: which layout a width gives, the centred body's
// width, the narrow bar's buttons, the edge swipe and the drawer's overlay accounting.
class ScaffoldViewTest : public QObject {
    Q_OBJECT

    // The root the scaffold's singletons come from, made before the window's engine.
    std::unique_ptr<TestEnv> m_env;
    // Has to stay declared after m_env: members are destroyed in reverse order, so the window goes
    // before the services it was built on.
    std::unique_ptr<KitHarness> m_kit;

    // Builds a fresh window around the given QML and returns it, or null after printing the QML
    // errors, so callers wrap the result in QVERIFY. The environment is made on the first call of
    // a test and survives a second one, while the old harness is dropped before a new one is
    // created.
    QQuickWindow* load(int windowWidth, const QByteArray& scaffold, int height = 700)
    {
        m_kit.reset();
        if (!m_env) m_env = std::make_unique<TestEnv>();
        m_kit = std::make_unique<KitHarness>(m_env->services());
        QQuickWindow* w = m_kit->load(scaffold, windowWidth, height);
        if (!w) qWarning().noquote() << m_kit->errors();
        return w;
    }
    bool shown(const char* name) const { return shownOnScreen(m_kit->item(QString::fromLatin1(name))); }

private Q_SLOTS:
    // Qt Test calls this after each data row as well, so no row sees the services or window of the
    // one before. The warnings check comes last, which lets it cover what the teardown itself
    // prints.
    void cleanup()
    {
        m_kit.reset();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("ownBar");
        // 839 and 840 sit on either side of the switch: 840 already counts as expanded.
        QTest::newRow("839: own bar") << 839 << true;
        QTest::newRow("840: shell's bar") << 840 << false;
    }
    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, ownBar);
        QVERIFY(load(width, "AppScaffold { anchors.fill: parent; title: \"Tasks\" }"));
        QCOMPARE(shown("scaffoldBar"), ownBar);
        QCOMPARE(shown("scaffoldMenu"), ownBar);
        QCOMPARE(shown("drawerEdgeSwipe"), ownBar);
        // Only the expanded layout hands its title to the shell's top bar.
        const std::optional<QString> published = m_env->services().pageChrome().current().title;
        // At 840 the registry must hold exactly this title. At 839 no title or a different one
        // passes, and has_value() keeps an empty optional from being dereferenced.
        QCOMPARE(published.has_value() && *published == QLatin1String("Tasks"), !ownBar);
    }

    void centredBodyWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<double>("bodyWidth");
        // The margins take 96 px a side: 1000 - 192 = 808.
        QTest::newRow("1000 pane") << 1000 << QByteArray("anchors.fill: parent") << 808.0;
        // 1600 - 192 = 1408 exceeds the default maximum, so the body stops at 1280.
        QTest::newRow("1600 pane") << 1600 << QByteArray("anchors.fill: parent") << 1280.0;
        QTest::newRow("own maximum") << 1600 << QByteArray("anchors.fill: parent; maxContentWidth: 900") << 900.0;
        // A pane narrower than the two margins in a wide window: as wide as the pane, never wider.
        QTest::newRow("150 pane") << 1000 << QByteArray("width: 150; height: parent.height") << 150.0;
        QTest::newRow("full width") << 1000 << QByteArray("anchors.fill: parent; fullWidth: true") << 1000.0;
        // 700 is below 840, so the narrow layout applies and leaves no margins.
        QTest::newRow("narrow: whole width") << 700 << QByteArray("anchors.fill: parent") << 700.0;
    }
    void centredBodyWidth()
    {
        QFETCH(int, window);
        QFETCH(QByteArray, props);
        QFETCH(double, bodyWidth);
        // The Rectangle fills the scaffold's body, so its width stands for the body's width.
        QVERIFY(load(window, "AppScaffold { " + props + "; Rectangle { objectName: \"content\"; anchors.fill: parent } }"));
        QQuickItem* content = m_kit->item(QStringLiteral("content"));
        QVERIFY(content);
        QCOMPARE(content->width(), bodyWidth);
        const QPointF left = content->mapToScene(QPointF(0, 0));
        QQuickItem* scaffold = m_kit->item(QStringLiteral("appScaffold"));
        // Both positions are taken in scene coordinates, so the check also holds for a scaffold
        // that does not fill the window. In the 1000 pane the body starts (1000 - 808) / 2 = 96 px
        // in; in the 150 pane the offset is 0.
        QCOMPARE(left.x(), scaffold->mapToScene(QPointF(0, 0)).x() + (scaffold->width() - bodyWidth) / 2);
    }

    void narrowButtons_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("swipe");
        const QByteArray intro = "intro: Component { PageIntroCard { pageKey: \"scaffold_test\"; title: \"About\" } }";
        QTest::newRow("menu") << QByteArray() << false << false << true;
        // A back button takes the place of the menu button and also switches the edge swipe off.
        QTest::newRow("back and intro") << "showBackButton: true; " + intro << true << true << false;
        // The intro is still set here; only its help button goes, while menu and swipe stay.
        QTest::newRow("intro help hidden") << "hideIntroHelp: true; " + intro << false << false << true;
    }
    void narrowButtons()
    {
        QFETCH(QByteArray, props);
        QFETCH(bool, back);
        QFETCH(bool, help);
        QFETCH(bool, swipe);
        QVERIFY(load(600, "AppScaffold { anchors.fill: parent; title: \"Notes\"; " + props + " }"));
        QCOMPARE(shown("scaffoldBack"), back);
        QCOMPARE(shown("scaffoldMenu"), !back);
        QCOMPARE(shown("introHelpAction"), help);
        QCOMPARE(shown("drawerEdgeSwipe"), swipe);
        // On the narrow layouts the card lives in the sheet, not in the page.
        QVERIFY(!shown("scaffoldIntro") || !m_kit->item(QStringLiteral("scaffoldIntro"))->property("active").toBool());
    }

    void edgeSwipeOpensDrawerOnceAndBarrierRestoresCount()
    {
        QQuickWindow* w = load(600, "AppScaffold { anchors.fill: parent; title: \"Notes\" }");
        QVERIFY(w);
        // Later counts are compared with this starting value rather than with zero, so only the
        // drawer's own contribution matters.
        const int before = m_kit->services().modalPresence().count();
        QObject* scaffold = m_kit->item(QStringLiteral("appScaffold"));
        const int y = 300;
        // Leftward: nothing.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(15, y));
        for (int x = 14; x >= 0; --x) QTest::mouseMove(w, QPoint(x, y));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(0, y));
        // There is no change to wait for when the drawer must stay shut, so the window is settled
        // before the flag is read.
        QVERIFY(settleWindow(w));
        QVERIFY(!scaffold->property("drawerOpen").toBool());
        // Rightward past 24 px: open.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, y));
        // The drag covers 60 - 4 = 56 px in small steps, so it goes on well after the threshold is
        // passed. The count must still rise by one only.
        for (int x = 6; x <= 60; x += 2) QTest::mouseMove(w, QPoint(x, y));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, y));
        QTRY_VERIFY(scaffold->property("drawerOpen").toBool());
        QCOMPARE(m_kit->services().modalPresence().count(), before + 1);
        QTRY_VERIFY(m_kit->item(QStringLiteral("appDrawer")) == nullptr
                    || m_kit->object(QStringLiteral("appDrawer"))->property("position").toDouble() == 1.0);
        // A tap on the barrier closes it; the count is back where it was.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(580, y));
        QTRY_VERIFY(!scaffold->property("drawerOpen").toBool());
        // Read without waiting: the count has to be restored by the time drawerOpen turns false.
        QCOMPARE(m_kit->services().modalPresence().count(), before);
    }

    // The phone rail: "More" last and muted, one divider without trailing items, an asset wins
    // over a glyph, a tile's action runs only once the rail has gone, the dimmed area runs none.
    void mobileRail_data()
    {
        QTest::addColumn<bool>("trailing");
        QTest::addColumn<int>("dividers");
        QTest::newRow("no trailing items") << false << 1;
        QTest::newRow("trailing items") << true << 2;
    }
    void mobileRail()
    {
        QFETCH(bool, trailing);
        QFETCH(int, dividers);
        // The snippet declares ran on the window itself and the actions write their own word into
        // it, so reading that property from C++ tells which action ran last.
        QQuickWindow* w = load(400, QByteArray("property string ran: \"\"\n"
                                               "MobileRail { id: rail; objectName: \"rail\"\n"
                                               "  items: [{ label: \"Goals\", icon: \"target\", glyph: \"x\", action: () => window.ran = \"goals\" }]\n")
                                        + (trailing ? "  trailingItems: [{ label: \"Inbox\", glyph: \"y\", action: () => window.ran = \"inbox\" }]\n" : "")
                                        + "  moreAction: () => window.ran = \"more\" }\n"
                                          "Component.onCompleted: rail.show()");
        QVERIFY(w);
        QObject* rail = m_kit->object(QStringLiteral("rail"));
        QTRY_COMPARE(rail->property("shown").toDouble(), 1.0);
        const QList<QQuickItem*> found = m_kit->items(QStringLiteral("railDivider"));
        int shownDividers = 0;
        // The set makes an item that the lookup lists twice count once; isVisible() then adds 0 or
        // 1.
        for (QQuickItem* d : QSet<QQuickItem*>(found.begin(), found.end())) shownDividers += d->isVisible();
        QCOMPARE(shownDividers, dividers);
        QQuickItem* more = m_kit->item(QStringLiteral("railTile_More"));
        QQuickItem* goals = m_kit->item(QStringLiteral("railTile_Goals"));
        QVERIFY(more->mapToScene(QPointF(0, 0)).y() > goals->mapToScene(QPointF(0, 0)).y());
        // The asset's stand-in glyph, not the given one.
        QVERIFY(findVisualItem(goals, QStringLiteral("railTileIcon"))->property("text").toString() != QLatin1String("x"));
        // The dimmed area: closes, runs nothing.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, 300));
        // Waiting until the rail is gone gives an action tied to the slide-out its chance to run
        // before ran is checked.
        QTRY_VERIFY(!rail->property("visible").toBool());
        QCOMPARE(w->property("ran").toString(), QString());
        // A tile: its action after the slide-out.
        QMetaObject::invokeMethod(rail, "show");
        QTRY_COMPARE(rail->property("shown").toDouble(), 1.0);
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(m_kit->item(QStringLiteral("railTile_Goals"))));
        // Still empty straight after the click, because the action must not fire while the rail is
        // sliding out. Once it has fired, the rail has to be invisible already, which the last
        // check reads without waiting.
        QCOMPARE(w->property("ran").toString(), QString());
        QTRY_COMPARE(w->property("ran").toString(), QStringLiteral("goals"));
        QVERIFY(!rail->property("visible").toBool());
    }

    // The environment frame: the rail only with items, chips only from two items, the badge in
    // place of the dot on the rail, an unknown selection selecting nothing.
    void environmentFrame_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<bool>("list");
        QTest::newRow("desktop, none") << false << QByteArray("[]") << false;
        QTest::newRow("desktop, one") << false << QByteArray(R"([{ id: "a", title: "Gate", tone: "critical", badge: "3" }])") << true;
        QTest::newRow("phone, one") << true << QByteArray(R"([{ id: "a", title: "Gate", tone: "success" }])") << false;
        QTest::newRow("phone, two") << true
            << QByteArray(R"([{ id: "a", title: "Gate", tone: "success" }, { id: "b", title: "Yard", tone: "info" }])") << true;
    }
    void environmentFrame()
    {
        QFETCH(bool, compact);
        QFETCH(QByteArray, items);
        QFETCH(bool, list);
        // The selectedId "zz" matches neither "a" nor "b", so it must not mark a row or fall back
        // to the first one.
        QVERIFY(load(1200, "ViewEnvironmentScaffold { anchors.fill: parent; title: \"Cameras\"; selectedId: \"zz\"; compact: "
                               + QByteArray(compact ? "true" : "false") + "; railItems: " + items + " }"));
        // One item is enough for the desktop rail but not for the phone's chips, so a single entry
        // expects true in one data row and false in another.
        QCOMPARE(shown(compact ? "environmentChips" : "environmentRail"), list);
        // Only the "desktop, one" row gets here; its item carries both a tone and a badge, and the
        // badge must win.
        if (!compact && list) {
            QQuickItem* row = m_kit->item(QStringLiteral("environmentRailRow_a"));
            QTRY_VERIFY(row);
            QVERIFY(!row->property("selected").toBool());
            QVERIFY(shownOnScreen(findVisualItem(row, QStringLiteral("railRowBadge"))));
            QVERIFY(!shownOnScreen(findVisualItem(row, QStringLiteral("railRowDot"))));
        }
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp rather
// than a header.
MORVANE_TEST(ScaffoldViewTest)
#include "scaffold_view_test.moc"
