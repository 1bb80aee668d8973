/*
 * Loads short QML snippets into a window and checks what the loading placeholders and the setup
 * list page really build, finding items by objectName. Slots that look at the shared clock or at
 * stored preferences create a TestEnv and hand its services to a KitHarness, so that test and page
 * work on the same objects. The others use OwnRootKit, which takes no services from the slot. A
 * failed load prints the QML errors through QVERIFY2, and the slots end by checking that QML gave
 * no warnings.
 */
#include "forms_test_items.h"
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "theme/ui/shimmer_clock.h"

#include <QTest>
#include <QVariantAnimation>

#include <algorithm>

namespace {
using namespace formstest;
} // namespace

// Loading placeholders and the setup list page's states.
class SkeletonViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each slot and each data row, even when a failed check has left the
    // slot early and skipped its own warning check.
    void cleanup() { NO_QML_WARNINGS(); }

    void oneClockForEveryLoader()
    {
        TestEnv env;
        // The clock is looked up from the same services the harness gets below, so the loaders in
        // the window subscribe to this very object. It must start with no subscribers, or the
        // counts that follow mean nothing.
        ShimmerClock& clock = ShimmerClock::of(env.services());
        QCOMPARE(clock.subscribers(), 0);
        {
            // The harness lives in an inner scope so that the window and its loaders are destroyed
            // while the clock still exists and can be asked whether they let go of it.
            KitHarness h(env.services());
            QVERIFY2(h.load(R"(property bool shown: true
                    Column { objectName: "list"; width: 300; visible: window.shown
                        Repeater { model: 50; delegate: ShimmerLoader { blockHeight: 6; width: 300 } } })"),
                     qPrintable(h.errors()));
            // Fifty loaders make fifty subscriptions, but they share one running animation.
            QCOMPARE(clock.subscribers(), 50);
            QVERIFY(clock.running());
            // Every band follows the one clock: all in step.
            QTRY_VERIFY(clock.phase() > -2);
            const auto bands = h.items("shimmerBand");
            QCOMPARE(bands.size(), 50);
            // The phases are read straight after one another without a wait, so the clock gets no
            // chance to tick between the first band and the last. A wait inside this stretch would
            // make the exact comparisons unreliable.
            const double phase = bands.first()->property("phase").toDouble();
            for (QQuickItem* b : bands) QCOMPARE(b->property("phase").toDouble(), phase);
            QCOMPARE(phase, clock.phase());
            // Hidden loaders give the clock back, and it stops with the last one.
            h.window()->setProperty("shown", false);
            // No wait here: hiding the column must release the fifty places in the same call. The
            // loaders still exist at this point, so visibility alone decides, not their lifetime.
            QCOMPARE(clock.subscribers(), 0);
            QVERIFY(!clock.running());
            h.window()->setProperty("shown", true);
            QCOMPARE(clock.subscribers(), 50);
        }
        // Destroyed with their page.
        QCOMPARE(clock.subscribers(), 0);
        QVERIFY(!clock.running());
        // The animation has to last as long as the period that the phase rule uses, or the two
        // would drift apart. A loop count of -1 makes a Qt animation run until it is stopped.
        QCOMPARE(clock.animation()->duration(), shimmer::kPeriodMs);
        QCOMPARE(clock.animation()->loopCount(), -1);
        NO_QML_WARNINGS();
    }

    // A subscription holds its place on the clock it is given, whichever comes first, and gives
    // it back when it moves off that clock or goes.
    void subscriptionFollowsItsClock()
    {
        TestEnv env;
        ShimmerClock& clock = ShimmerClock::of(env.services());
        {
            ShimmerSubscription subscription;
            // Active but without a clock, the subscription counts nowhere yet. It has to remember
            // being active, since setClock alone must then take the place.
            subscription.setActive(true);
            QCOMPARE(clock.subscribers(), 0);
            subscription.setClock(&clock);
            QCOMPARE(clock.subscribers(), 1);
            // Leaving the clock gives the place back although the subscription is still active.
            // Coming back below takes one place again, without another call to setActive.
            subscription.setClock(nullptr);
            QCOMPARE(clock.subscribers(), 0);
            subscription.setClock(&clock);
            // The scope ends with the place still held, so giving it back is left to the
            // destructor. Without that, the clock would keep running for a subscriber that is
            // gone.
            QCOMPARE(clock.subscribers(), 1);
        }
        QCOMPARE(clock.subscribers(), 0);
        QVERIFY(!clock.running());
    }

    void loaderShapes()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(Column { width: 200
                ShimmerLoader { objectName: "circle"; circle: true; blockHeight: 40; borderRadius: 9 }
                ShimmerLoader { objectName: "wide"; blockWidth: 500; blockHeight: 12 }
                ShimmerLoader { objectName: "full"; blockHeight: 12; margin: 10 } })"),
                 qPrintable(h.errors()));
        // Each loader contains an item named shimmerBase, so the name alone is ambiguous. The
        // lambda picks the one that lies inside the loader asked for.
        auto base = [&h](const char* name) {
            for (QQuickItem* b : h.items("shimmerBase"))
                if (h.item(QLatin1String(name))->isAncestorOf(b)) return b;
            return static_cast<QQuickItem*>(nullptr);
        };
        // A circle ignores the radius it was given.
        QCOMPARE(base("circle")->property("radius").toDouble(), 20.0);
        // The circle takes its width from blockHeight, as no blockWidth is set. Half of 40 gives
        // the radius of 20, and the 9 it was handed has no effect.
        QCOMPARE(base("circle")->width(), 40.0);
        // Never wider than the space it is given; a width left open fills it, inside the margin.
        QCOMPARE(base("wide")->width(), 200.0);
        // The margin is taken off both sides: 200 - 2 * 10 = 180, starting at x = 10.
        QCOMPARE(base("full")->width(), 180.0);
        QCOMPARE(base("full")->x(), 10.0);
        NO_QML_WARNINGS();
    }

    // Qt paints a painted item into a picture of its rounded size: a block under half a pixel
    // either way (a row's line still being laid out) draws nothing and says nothing, where its
    // band used to paint into an empty picture and Qt warned.
    void aBlockUnderHalfAPixelDrawsNothing()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(Column { width: 200
                ShimmerLoader { objectName: "thin"; blockWidth: 0.3; blockHeight: 12 }
                ShimmerLoader { objectName: "flat"; blockWidth: 80; blockHeight: 0.4 } })"),
                 qPrintable(h.errors()));
        // One side under half a pixel is enough to empty the block: the first loader fails on its
        // width of 0.3, the second on its height of 0.4. The other side may keep its size, so
        // either zero is accepted.
        for (QQuickItem* base : h.items("shimmerBase")) QVERIFY(base->width() == 0 || base->height() == 0);
        // Grabbing the window forces a frame to be drawn. Without it the items might not be
        // painted before the slot ends, and the warning check after it would prove nothing.
        QVERIFY(!h.window()->grabWindow().isNull());
        NO_QML_WARNINGS();
    }

    void listItemLines()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(ShimmerListItem { width: 1000; lineCount: 1 })", 1000, 400), qPrintable(h.errors()));
        const auto lines = h.items("shimmerLine");
        QCOMPARE(lines.size(), 1);
        // With a lineCount of 1 the first line is also the last, so it takes the short share: 0.4
        // * 1000 = 400.
        QCOMPARE(lines.first()->implicitWidth(), 400.0); // the last line: 40 % of the window
        // 60 % of the window would pass the row: the title bar stops at the row's width.
        const double rowWidth = 1000 - 32 - 32 - 48 - 12;
        // The row is what remains of 1000 after the paddings and the leading block: 876. The
        // expected title is thus 600, its 60 % share of the window; the row's width takes over
        // once it is the smaller of the two.
        QCOMPARE(h.item("shimmerTitle")->implicitWidth(), std::min(600.0, rowWidth));
        NO_QML_WARNINGS();
    }

    // The widths and insets repeat two rows of the plain inset rule, this time measured on the
    // built views.
    void detailInsets_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("inset");
        QTest::newRow("1400") << 1400 << 300.0;
        QTest::newRow("600") << 600 << 24.0;
    }
    void detailInsets()
    {
        QFETCH(int, width);
        QFETCH(double, inset);
        // Both detail skeletons must place their column by the same rule. Each gets a harness of
        // its own, so a warning or a leftover item from one can't touch the other.
        for (const char* view : {"ReviewDetailSkeleton", "UpdateDetailSkeleton"}) {
            OwnRootKit h;
            QVERIFY2(h.load(QByteArray(view) + " { anchors.fill: parent }", width, 900), qPrintable(h.errors()));
            QQuickItem* column = h.item("skeletonColumn");
            QVERIFY(column);
            QCOMPARE(column->x(), inset);
            // The inset holds on both sides: 1400 - 600 leaves 800, and 600 - 48 leaves 552.
            QCOMPARE(column->width(), width - 2 * inset);
            NO_QML_WARNINGS();
        }
    }

    // The props column is QML source pasted into the page, so a row sets only what makes its
    // state. The rows column counts built delegates: loading and failed expect 0 although
    // itemCount is 2, and a hidden bar doesn't take the rows with it.
    void setupListStates_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("skeleton");
        QTest::addColumn<bool>("errorCard");
        QTest::addColumn<bool>("controls");
        QTest::addColumn<int>("rows");
        QTest::newRow("loading hides the controls") << QByteArray("isLoading: true; showControls: true; itemCount: 2") << true << false
                                                    << false << 0;
        QTest::newRow("loaded with controls") << QByteArray("showControls: true; itemCount: 2") << false << false << true << 2;
        QTest::newRow("empty library: bar hidden") << QByteArray("showControls: false; itemCount: 1") << false << false
                                                   << false << 1;
        QTest::newRow("failed") << QByteArray("errorText: \"Could not load templates.\"; showControls: true; itemCount: 2") << false
                                << true << false << 0;
    }
    void setupListStates()
    {
        QFETCH(QByteArray, props);
        QFETCH(bool, skeleton);
        QFETCH(bool, errorCard);
        QFETCH(bool, controls);
        QFETCH(int, rows);
        OwnRootKit h;
        QVERIFY2(h.load("property int refreshes: 0\nSetupListPage { objectName: \"page\"; anchors.fill: parent; title: \"Email Templates\"; "
                        "introPageKey: \"email-templates\"; introTitle: \"Email Templates\"; introDescription: \"Reusable emails.\"; "
                        "skeletonCount: 4\n listControls: Rectangle { objectName: \"controlsBar\"; implicitHeight: 40 }\n "
                        "rowDelegate: Rectangle { objectName: \"templateRow\"; width: ListView.view.width; height: 60 }\n onRefreshRequested: window.refreshes += 1\n"
                        + props + " }",
                        1100, 900),
                 qPrintable(h.errors()));
        // The page asks for four skeleton rows through skeletonCount. In the other states the
        // count must be 0, and the retry allows for rows that are built or removed a little later.
        QTRY_COMPARE(h.items("setupSkeletonRow").size(), skeleton ? 4 : 0);
        if (skeleton) {
            const auto bars = byY(h.items("skeletonTitleBar"));
            QCOMPARE(bars[0]->implicitWidth(), 200.0);
            QCOMPARE(bars[1]->implicitWidth(), 150.0);
        }
        QCOMPARE(h.item("setupErrorCard")->isVisible(), errorCard);
        if (errorCard)
            QCOMPARE(h.item("setupErrorText")->property("text").toString(), QStringLiteral("Could not load templates."));
        // The bar may be missing altogether or be built and hidden, and both count as not shown.
        // The null check has to come first, as isVisible can't be called on a missing item.
        QCOMPARE(h.item("controlsBar") != nullptr && h.item("controlsBar")->isVisible(), controls);
        QCOMPARE(h.items("templateRow").size(), rows);
        // The banner shows on the wide layout.
        QVERIFY(h.item("setupIntro")->isVisible());
        // The snippet sets no introEyebrow, so that line must stay hidden instead of taking up
        // room while empty.
        QVERIFY(!h.item("introEyebrow")->isVisible());
        NO_QML_WARNINGS();
    }

    // Pulling must work without any rows, so a failed page can be tried again, and with three rows
    // of 60, which are too short to fill the window of 900.
    void setupListPullsToRefreshInEveryState_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::newRow("failed") << QByteArray("errorText: \"Could not load templates.\"");
        QTest::newRow("loaded") << QByteArray("itemCount: 3");
    }
    void setupListPullsToRefreshInEveryState()
    {
        QFETCH(QByteArray, props);
        OwnRootKit h;
        QVERIFY2(h.load("property int refreshes: 0\nSetupListPage { anchors.fill: parent; title: \"Templates\"; introPageKey: \"t\"\n"
                        "introTitle: \"Templates\"; introDescription: \"d\"\n"
                        "rowDelegate: Rectangle { width: ListView.view.width; height: 60; color: \"steelblue\" }\n"
                        "onRefreshRequested: window.refreshes += 1\n" + props + " }",
                        1100, 900),
                 qPrintable(h.errors()));
        // A pull well past the top, released.
        QPoint at(550, 420);
        QTest::mousePress(h.window(), Qt::LeftButton, {}, at);
        // The drag goes down in 24 steps of 15, 360 in all, from y = 420 to 780. That stays inside
        // the window, and the small steps give the list a movement to follow instead of one jump.
        for (int i = 0; i < 24; ++i) {
            at.ry() += 15;
            QTest::mouseMove(h.window(), at);
        }
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, at);
        // The request may arrive after the release, so the count is waited for. One pull stands
        // for one refresh.
        QTRY_COMPARE(h.window()->property("refreshes").toInt(), 1);
        NO_QML_WARNINGS();
    }

    // errorText still puts the page into its failed state, but a view handed in as errorView takes
    // the place of the built-in card. Showing both would report the error twice.
    void setupListOwnErrorView()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(SetupListPage { anchors.fill: parent; title: "Templates"; introPageKey: "t"; introTitle: "T"
                             introDescription: "d"; errorText: "Offline"
                             errorView: Text { objectName: "ownError"; text: "We could not reach the server." } })",
                        1100, 900),
                 qPrintable(h.errors()));
        QVERIFY(h.item("ownError")->isVisible());
        QVERIFY(!h.item("setupErrorCard")->isVisible());
        NO_QML_WARNINGS();
    }

    void setupListIntroStaysDismissedForItsKey()
    {
        TestEnv env;
        // Both rounds share one TestEnv while the harness is made anew, so the dismissal can reach
        // the second page only through the stored preference.
        for (int round = 0; round < 2; ++round) {
            KitHarness h(env.services());
            QVERIFY2(h.load(R"(SetupListPage { anchors.fill: parent; title: "Templates"; introPageKey: "sms-templates-dismissal"
                                 introTitle: "SMS Templates"; introDescription: "Short texts."; itemCount: 0; rowDelegate: Item {} })",
                            1100, 900),
                     qPrintable(h.errors()));
            if (round == 0) {
                QVERIFY(h.item("setupIntro")->isVisible());
                QQuickItem* dismiss = nullptr;
                // More than one dismiss button can exist in the item tree. Only a visible one can
                // take the click, so the loop looks for that.
                for (QQuickItem* b : h.items("introDismiss"))
                    if (b->isVisible()) dismiss = b;
                QVERIFY(dismiss);
                QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(dismiss));
            }
            // Hidden at once, and still hidden when the page is built again.
            QTRY_VERIFY(!h.item("setupIntro")->isVisible());
            // The key is a fixed prefix followed by the page's introPageKey. Changing either part
            // would bring back intros that users have already dismissed.
            QCOMPARE(env.preferences().getBool(QStringLiteral("pageIntroCard.dismissed.sms-templates-dismissal")), std::optional<bool>(true));
            NO_QML_WARNINGS();
        }
    }

    // At a width of 500 the intro starts hidden and the help button brings it up, whereas the
    // slots at 1100 show it from the start.
    void setupListNarrowOffersTheIntroAsHelp()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(SetupListPage { anchors.fill: parent; title: "Brand Kit"; introPageKey: "brand-kit"
                             introEyebrow: "What is a"; introTitle: "Brand Kit"; introDescription: "Your look."
                             itemCount: 0; rowDelegate: Item {} })",
                        500, 800),
                 qPrintable(h.errors()));
        QVERIFY(!h.item("setupIntro")->isVisible());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("setupHelp")));
        QVERIFY(h.item("setupIntro")->isVisible());
        // The card lays its texts out once per layout; the narrow one is the one drawn.
        const QList<QQuickItem*> eyebrows = h.items("introEyebrow");
        // Because several eyebrow items exist, taking the first by name could hit a hidden one.
        // One visible item among them is enough.
        QVERIFY(std::any_of(eyebrows.begin(), eyebrows.end(), [](QQuickItem* e) { return e->isVisible(); }));
        NO_QML_WARNINGS();
    }

    void placeholders()
    {
        OwnRootKit h;
        // The toggle doesn't own its state: editing is bound to the window's property and the
        // click handler flips that. The new label below therefore shows that the value has come
        // back through the binding.
        QVERIFY2(h.load(R"(property bool editing: false
                Column { width: parent.width
                    ProposalEditToggle { objectName: "toggle"; editing: window.editing; onClicked: window.editing = !window.editing }
                    ProposalTextField { objectName: "proposal"; width: 300; hint: "Describe the change" }
                    MentionsLoadingList { objectName: "mentions"; width: parent.width; height: 500 } })",
                        1400, 900),
                 qPrintable(h.errors()));
        QQuickItem* toggle = h.item("toggle");
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Edit"));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(toggle));
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Done editing"));
        // Three lines tall while empty, and it keeps that height with more text.
        QQuickItem* field = h.item("proposal");
        const double empty = field->height();
        // Three lines of at least 14 and 24 around them make 66 the least height. It is a lower
        // bound because the real line height depends on the font.
        QVERIFY(empty >= 3 * 14 + 24);
        // Six lines are twice what the field has room for, so a field that grew with its text
        // would fail the comparison.
        h.item("proposalEdit")->setProperty("text", QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
        QCOMPARE(field->height(), empty);
        // The list was given the full 1400 of the window, yet its content stops at 820.
        QCOMPARE(h.item("mentionsLoading")->width(), 820.0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(SkeletonViewTest)

#include "skeleton_view_tests.moc"
