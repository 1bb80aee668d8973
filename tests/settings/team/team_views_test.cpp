// The switchers as a user sees them: the pill with its chevron over the phone's switch sheet with
// a current card and a search, and the team selector page, in both modes.

#include "team_fixture.h"
#include "features/dashboard/data/dashboard_root.h"

#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/root_theme.h"
#include "support/test_main.h"

#include "features/settings/team/team_selector_controller.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// Loads the switchers as real QML in a KitHarness window, once per mode, over a signed-in
// TeamFixture. Items are found by object name and checked for text and visibility, and a picture
// is saved for each mode. The pill and the sheet come from an inline scene, while the selector
// page is created from its resource with a controller handed in. QML errors gathered by the
// harness fail the test at the end.
class TeamViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchers_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "team_switchers_light.png";
        QTest::newRow("dark") << true << "team_switchers_dark.png";
    }
    void switchers()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TeamFixture f;
        f.signIn();
        // Chosen before the scene loads, so the pill names Nora and the first card is the current
        // one.
        await(f.team.setCurrentTeam(QStringLiteral("L1"), f.membership(QStringLiteral("L1"))));
        KitHarness h(f.env.services());
        AppTheme::of(f.env.services()).setDark(dark);
        QVERIFY2(h.load(R"(
            Rectangle { anchors.fill: parent; color: AppTheme.bg
                TeamPill { x: 24; y: 20 }
                Rectangle { x: 24; y: 80; width: 420; height: 560; radius: 16; color: AppTheme.bgSecondary
                    TeamSwitchModal { anchors.fill: parent } } })",
                       480, 660), qPrintable(h.errors()));
        QQuickItem* chevron = h.item(QStringLiteral("teamPillChevron"));
        QVERIFY(chevron && chevron->isVisible());
        QCOMPARE(h.item(QStringLiteral("teamPillName"))->property("text").toString(), QStringLiteral("Nora Diaz"));
        QCOMPARE(h.item(QStringLiteral("teamPillInitial"))->property("text").toString(), QStringLiteral("N"));
        QObject* model = h.item(QStringLiteral("teamSwitchModal"))->property("model").value<QObject*>();
        QVERIFY(model);
        // Waits for the second card, since a view may create its rows after loading.
        QTRY_VERIFY(h.item(QStringLiteral("teamSwitchCard1")));
        // Both cards hold a mark with the same object name, so it is looked up inside its own card
        // and not in the whole window.
        QVERIFY(h.item(QStringLiteral("teamSwitchCard0"))->findChild<QQuickItem*>(QStringLiteral("teamSwitchCurrent"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("teamSwitchCard1"))->findChild<QQuickItem*>(QStringLiteral("teamSwitchCurrent"))->isVisible());
        // The letter occurs in both Nora Diaz and Omar Reyes, so a search is active and both cards
        // stay for the picture.
        h.item(QStringLiteral("teamSwitchSearch"))->setProperty("text", QStringLiteral("o"));
        QCOMPARE(model->property("count").toInt(), 2);
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_TEAM_SHOTS_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
        // A search that finds nothing says so above the personal card.
        h.item(QStringLiteral("teamSwitchSearch"))->setProperty("text", QStringLiteral("zzz"));
        // No name or address contains "zzz". The personal card is not part of the search and has
        // to stay visible. This comes after the picture, which needs the cards.
        QTRY_VERIFY(h.item(QStringLiteral("teamSwitchEmpty"))->isVisible());
        QVERIFY(h.item(QStringLiteral("teamSwitchPersonal"))->isVisible());
        QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
    }

    void selector_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "team_selector_light.png";
        QTest::newRow("dark") << true << "team_selector_dark.png";
    }
    void selector()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TeamFixture f;
        f.signIn();
        RecordingNavigator navigator;
        // Declared before the page, which uses it through a plain pointer, so it is destroyed
        // after the page.
        TeamSelectorController controller(&f.team, &navigator, DashboardRoot::menuCounts(f.env.services()), f.env.services().sharedPreferences(),
                                          f.env.services().auth().sessionCache());
        KitHarness h(f.env.services());
        AppTheme::of(f.env.services()).setDark(dark);
        // An empty named host that gives the page, created separately below, a place in the
        // window.
        QVERIFY(h.load(R"(Rectangle { objectName: "host"; anchors.fill: parent; color: AppTheme.bg })", 640, 560));
        QQmlComponent component(&h.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/team/TeamSelectorPage.qml")));
        // Initial properties are set before creation completes, so the page starts with its
        // controller and session. The session is dereferenced, so signing in must come first.
        std::unique_ptr<QObject> page(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&controller)},
             {QStringLiteral("routeArguments"),
              QVariantMap{{QStringLiteral("sessionContext"), QVariant::fromValue(*f.env.services().auth().sessionContext())}}}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        // Sets the visual parent only; the unique_ptr still owns the page and removes it before
        // the harness goes.
        item->setParentItem(h.item(QStringLiteral("host")));
        // Nothing anchors the page to its host, so it gets the window's size by hand.
        item->setSize(QSizeF(640, 560));
        QTRY_VERIFY(h.item(QStringLiteral("teamSelectorCard1")));
        // Only Nora's membership carries isPrimary; Omar's leaves it out, which must read as not
        // primary.
        QVERIFY(h.item(QStringLiteral("teamSelectorPrimary0"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("teamSelectorPrimary1"))->isVisible());
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_TEAM_SHOTS_OUT), file);
        QVERIFY(!image.isNull());
        // Checked last so that errors raised while the cards were built or painted count as well.
        QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
    }
};

MORVANE_TEST(TeamViewsTest)
#include "team_views_test.moc"
