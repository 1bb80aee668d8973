// "What I can make" offscreen: the category labels and cards in the server's grouping, a locked
// switch while its change saves, the empty card alone for an empty catalogue; screenshots in
// both themes.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/test_main.h"

#include "features/help/what_i_make_controller.h"
#include "features/work_items/work_items_feature.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

using loopback::Reply;

// Shows the skills page in a test window, fed by a real controller and a local HTTP server, and
// checks the items that appear. A View sets the catalogue reply, builds the controller and the
// scene, and hands the first to the second as a context property. Changes go in through the
// controller, and their effect is read from the switches by name. The server's replies are held
// while the locked state is checked and then released to see it undone.
class WhatIMakeViewsTest : public QObject {
    Q_OBJECT

    struct View {
        FeatureRig<WorkItemsFeature> rig;
        std::unique_ptr<WhatIMakeController> page;
        std::unique_ptr<KitHarness> harness;
        // The scene's bindings use the controller through a plain pointer, so the scene is taken
        // down while the controller still exists.
        ~View() { harness.reset(); }
        bool load(const QByteArray& catalogue, bool dark)
        {
            // Set before the scene is loaded. Nothing in this struct starts the controller, so the
            // catalogue request is left to the page, and its reply has to be ready by then.
            rig.server().route(QStringLiteral("GET"), QStringLiteral("/skills"), Reply::json(200, catalogue));
            page = std::make_unique<WhatIMakeController>(WhatIMakeController::Needs{rig.feature().skills(), rig.core().toasts(), [] { return true; }});
            harness = std::make_unique<KitHarness>(rig.env().services());
            AppTheme::of(rig.env().services()).setDark(dark);
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), page.get());
            // A scene that cannot be created comes back as null and turns into false, which stops
            // the test at its first check.
            return harness->load("WhatIMakePage { anchors.fill: parent; controller: pageController }", 900, 1000, "import Morvane.Help\n") != nullptr;
        }
        QStringList categories() const
        {
            // Top to bottom, as the page shows them.
            QList<QQuickItem*> labels = harness->items(QStringLiteral("skillCategory"));
            // Sorted by height in the scene, as labels under different parents cannot be compared
            // by their own y.
            std::sort(labels.begin(), labels.end(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
            });
            QStringList out;
            for (QQuickItem* label : labels) out << label->property("text").toString();
            return out;
        }
    };

private Q_SLOTS:
    void page_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "what_i_make_light.png";
        QTest::newRow("dark") << true << "what_i_make_dark.png";
    }
    void page()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load("{\"status\":\"success\",\"data\":["
                          "{\"key\":\"post\",\"label\":\"LinkedIn posts\",\"description\":\"Posts in your voice, drafted for your review.\",\"category\":\"social media\",\"isEnabled\":true},"
                          "{\"key\":\"letter\",\"label\":\"Newsletters\",\"description\":\"A monthly letter to your list.\",\"category\":\"email\",\"isEnabled\":false},"
                          "{\"key\":\"reel\",\"label\":\"Video scripts\",\"description\":\"Short scripts for reels and stories.\",\"category\":\"social media\",\"isEnabled\":false}]}",
                          dark));
        // reel is the last entry of the catalogue, so its card shows that the answer has arrived
        // and been laid out as cards.
        QTRY_VERIFY(view.harness->item(QStringLiteral("skillCard_reel")));
        // Retried, because the order is read from positions, which may still change just after the
        // items are created.
        QTRY_COMPARE(view.categories(), (QStringList{"Social media", "Email"}));
        // With the answer held back, the save stays in flight for as long as the two checks on the
        // switches need.
        view.rig.server().setHeld(true);
        view.rig.server().route(QStringLiteral("PATCH"), QStringLiteral("/skills/letter"), Reply::json(500, "{}"));
        view.page->toggle(QStringLiteral("letter"));
        QTRY_VERIFY(!view.harness->item(QStringLiteral("skillSwitch_letter"))->isEnabled());
        // The lock belongs to the skill being saved: post stays usable while letter waits.
        QVERIFY(view.harness->item(QStringLiteral("skillSwitch_post"))->isEnabled());
        view.rig.server().setHeld(false);
        view.rig.server().releaseHeld();
        // Tests for the item before using it: the switch may be missing for a moment if its card
        // is rebuilt, and a null access would end the run.
        QTRY_VERIFY(view.harness->item(QStringLiteral("skillSwitch_letter")) && view.harness->item(QStringLiteral("skillSwitch_letter"))->isEnabled());
        // letter was off, went on with the toggle, and must be off again after the 500.
        QCOMPARE(view.harness->item(QStringLiteral("skillSwitch_letter"))->property("value").toBool(), false);
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    void emptyCatalogue()
    {
        View view;
        QVERIFY(view.load("{\"status\":\"success\",\"data\":[]}", false));
        QTRY_VERIFY(shownOnScreen(view.harness->item(QStringLiteral("skillsEmpty"))));
        // The empty card stands alone: no category label may be left beside it.
        QVERIFY(view.categories().isEmpty());
    }
};
MORVANE_TEST(WhatIMakeViewsTest)

#include "what_i_make_views_tests.moc"
