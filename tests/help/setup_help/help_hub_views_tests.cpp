// The help hub offscreen: the filter buttons read the route's type and topic, a how-to and a
// prompt open from their headers, the copy button copies its example (its tip readable in
// either theme), a search with no match shows the empty sentence alone; screenshots in both
// themes.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/test_main.h"

#include "features/help/help_hub_controller.h"
#include "features/work_items/work_items_feature.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

// Loads the help page with a live controller, acts on it through simulated mouse events or the
// controller itself, and reads the result back from item properties. Each test builds its own View
// and must call load first, since the other helpers go through the harness that load creates. The
// controller reaches the page as a context property, and copied text comes back through a callback
// into the View. State that settles over time is polled with the QTRY macros.
class HelpHubViewsTest : public QObject {
    Q_OBJECT

    struct View {
        FeatureRig<WorkItemsFeature> rig;
        // Filled by the controller's copy callback. Declared before the controller, so the list
        // outlives the object that writes to it.
        QStringList copied;
        std::unique_ptr<HelpHubController> page;
        std::unique_ptr<KitHarness> harness;
        // The scene refers to the controller without owning it, so the scene goes first. Reverse
        // member order gives the same result; the explicit reset keeps it so if the fields are
        // rearranged.
        ~View() { harness.reset(); }
        bool load(const QString& type, const QString& topic, bool dark)
        {
            // The copy callback captures this, so a View must stay in place once loaded. The other
            // two callables are stubs: an empty string from the coroutine and false for any URL.
            page = std::make_unique<HelpHubController>(
                HelpHubController::Needs{rig.core().toasts(), []() -> QCoro::Task<QString> { co_return QString(); },
                                         [this](const QString& text) { copied << text; }, [](const QUrl&) { return false; }},
                type, topic);
            harness = std::make_unique<KitHarness>(rig.env().services());
            AppTheme::of(rig.env().services()).setDark(dark);
            // Has to be set before the load below, whose snippet binds to pageController while it
            // is being created.
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), page.get());
            return harness->load("HelpHubPage { anchors.fill: parent; controller: pageController }", 1100, 1000, "import Morvane.Help\n") != nullptr;
        }
        void tap(QQuickItem* item)
        {
            // QVERIFY returns from this helper alone: a missing item records a failure, and the
            // calling test runs on.
            QVERIFY(item);
            // Mouse events take window coordinates, so the item's centre is mapped to the scene: a
            // 200 by 40 item at (100, 300) is clicked at (200, 320).
            const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mouseClick(harness->window(), Qt::LeftButton, {}, at);
        }
        // The first of these rows as the page shows them, top to bottom.
        QQuickItem* topmost(const QString& name) const
        {
            QList<QQuickItem*> rows = harness->items(name);
            // For an empty list min_element returns the end iterator, which must not be
            // dereferenced.
            if (rows.isEmpty()) return nullptr;
            return *std::min_element(rows.cbegin(), rows.cend(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
            });
        }
        QString dropdownLabel(const QString& name) const
        {
            // A missing button reads as an empty label, so the comparison in the test fails with a
            // message instead of a null access.
            QQuickItem* button = harness->item(name);
            return button ? button->property("label").toString() : QString();
        }
    };

private Q_SLOTS:
    void page_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "help_hub_light.png";
        QTest::newRow("dark") << true << "help_hub_dark.png";
    }
    void page()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        // An empty type leaves that filter open, hence "All types" below, while the topic's key is
        // shown by its label.
        QVERIFY(view.load(QString(), QStringLiteral("teamSupporters"), dark));
        QTRY_VERIFY(shownOnScreen(view.harness->item(QStringLiteral("helpHowTo"))));
        QCOMPARE(view.dropdownLabel(QStringLiteral("helpTypeButton")), QStringLiteral("All types"));
        QCOMPARE(view.dropdownLabel(QStringLiteral("helpTopicButton")), QStringLiteral("Team & supporters"));
        QVERIFY(!shownOnScreen(view.harness->item(QStringLiteral("helpEmpty"))));

        QQuickItem* howTo = view.topmost(QStringLiteral("helpHowTo"));
        // Searched for inside the row, because the prompt's header further down goes by the same
        // name.
        view.tap(findVisualItem(howTo, QStringLiteral("accordionHeader")));
        QTRY_VERIFY(howTo->property("open").toBool());
        QQuickItem* invite = findVisualItem(howTo, QStringLiteral("helpInvitePdf"));
        QTRY_VERIFY(shownOnScreen(invite));

        QQuickItem* prompt = view.topmost(QStringLiteral("helpPrompt"));
        view.tap(findVisualItem(prompt, QStringLiteral("accordionHeader")));
        QTRY_VERIFY(prompt->property("open").toBool());
        QQuickItem* copy = findVisualItem(prompt, QStringLiteral("helpCopy"));
        QTRY_VERIFY(shownOnScreen(copy));
        // Both bodies fully open, so the copy button sits where it is drawn.
        QTRY_VERIFY(prompt->property("progress").toReal() == 1.0 && howTo->property("progress").toReal() == 1.0);
        // Resting on the copy button shows its tip, its label readable on its fill in this mode.
        QTest::mouseMove(view.harness->window(), copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint());
        // Ten seconds instead of the macro's default five; the wait ends as soon as the tip shows.
        QTRY_VERIFY_WITH_TIMEOUT(shownOnScreen(view.harness->item(QStringLiteral("helpCopyTipLabel"))), 10000);
        const QColor tipText = view.harness->item(QStringLiteral("helpCopyTipLabel"))->property("color").value<QColor>();
        const QColor tipFill = view.harness->item(QStringLiteral("helpCopyTipFill"))->property("color").value<QColor>();
        // Lightness runs from 0 to 255, so white text (255) on a fill of 40 passes with 215, while
        // 160 on 90 fails with 70. The message names both colours.
        QVERIFY2(qAbs(tipText.lightness() - tipFill.lightness()) > 100,
                 qPrintable(tipText.name() + QStringLiteral(" on ") + tipFill.name()));
        view.tap(copy);
        QTRY_COMPARE(view.copied.size(), 1);
        QVERIFY(!view.copied.constFirst().isEmpty());
        // Taken last, with both rows open, and under a file name of its own for each theme, so one
        // run does not overwrite the other.
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    void noMatchShowsTheEmptySentenceAlone()
    {
        View view;
        QVERIFY(view.load(QStringLiteral("howTo"), QString(), false));
        QCOMPARE(view.dropdownLabel(QStringLiteral("helpTypeButton")), QStringLiteral("How-tos"));
        QTRY_VERIFY(shownOnScreen(view.harness->item(QStringLiteral("helpHowTo"))));
        // The type filter must leave prompts out of the scene altogether; a hidden prompt row
        // would still be found here.
        QVERIFY(view.harness->items(QStringLiteral("helpPrompt")).isEmpty());
        // Set on the controller directly, so the case covers the filtering and the page's
        // reaction, not typing into a field.
        view.page->setQuery(QStringLiteral("zzqx-no-such-words"));
        QTRY_VERIFY(shownOnScreen(view.harness->item(QStringLiteral("helpEmpty"))));
        QVERIFY(view.harness->items(QStringLiteral("helpHowTo")).isEmpty());
    }
};
MORVANE_TEST(HelpHubViewsTest)

#include "help_hub_views_tests.moc"
