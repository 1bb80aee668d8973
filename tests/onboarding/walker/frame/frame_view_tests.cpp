// The onboarding frame on screen: where it puts the ingestion strip for the window's width, its
// back arrow and options, the step scaffold's button and loading view, the loading
// placeholders, the options' leaving of a simulated walk, and its look in both themes.

#include "onboarding/onboarding_rig.h"
#include "onboarding/onboarding_shell.h"
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "routing/router.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "theme/app_theme.h"
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"

#include <QTest>

#include <algorithm>

using loopback::Reply;

namespace {
// A frame whose ingestion strip is a plain 240 x 60 block.
QByteArray frameBody(int frameWidth, bool showSkip = true, const QByteArray& extra = {})
{
    // The text starts with a property of the window's root, because load() puts it after that
    // root's own property declarations. The extra text lands just before the frame's closing
    // brace, so it can add properties to the frame itself. The ingestion block states only
    // implicit sizes, which leaves the frame free to keep its 240 or to stretch it.
    return "color: AppTheme.bg\n OnboardingChromeShell { objectName: \"frame\"; skip: window.skipMenu; width: " + QByteArray::number(frameWidth)
           + "; height: 700; showBack: true; showSkip: " + (showSkip ? "true" : "false")
           + "\n progressStrip: OnboardingProgressStrip { objectName: \"strip\"; controller: window.progressRead; hasProgress: true;"
             " progressCompleted: 3; progressTotal: 9 }\n"
             " ingestionStrip: Rectangle { objectName: \"ingestion\"; implicitWidth: 240; implicitHeight: 60;"
             " color: AppTheme.bgCard }\n"
           + extra + " }";
}
} // namespace

// Each test row gets a fresh environment with a signed-in client and a router standing at
// "/onboarding/walker". A test then passes a piece of QML to load(), which builds the controllers
// and the window around it, and looks items up by objectName to measure or click them. The options
// test is the exception: it works on a controller alone, without a window.
class FrameViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Made in init() and left alone by load(), so a test can load a second body and carry on with
    // the same navigation state.
    std::unique_ptr<Router> m_router;
    // What a page's controller makes for its frame: the options menu and the progress strip.
    std::unique_ptr<OnboardingSkipController> m_skip;
    std::unique_ptr<OnboardingProgressStripController> m_strip;
    // Holds the window, which keeps raw pointers to the two controllers above and so has to go
    // before them.
    std::unique_ptr<KitHarness> m_kit;

    // The body may use `window.skipMenu` and `window.progressRead`, made here as a page's
    // controller makes them.
    void load(const QByteArray& body, int width, int height = 700)
    {
        // The old window goes first: the next two lines destroy the controllers it still points
        // to.
        m_kit.reset();
        m_skip = std::make_unique<OnboardingSkipController>(m_env->services());
        m_strip = std::make_unique<OnboardingProgressStripController>(m_env->services());
        m_kit = std::make_unique<KitHarness>(m_env->services());
        // Required properties have to get their values when the root is created, so both names
        // must also appear in the map passed to load below; adding one here means adding it there.
        const QByteArray parts = "required property OnboardingSkipController skipMenu\n"
                                 " required property OnboardingProgressStripController progressRead\n";
        QVERIFY2(m_kit->load(parts + body, width, height, kOnboardingImports,
                             {{QStringLiteral("skipMenu"), QVariant::fromValue(m_skip.get())},
                              {QStringLiteral("progressRead"), QVariant::fromValue(m_strip.get())}}),
                 qPrintable(m_kit->errors()));
        // Positions and sizes are read right after load(), so the layout has to come to rest
        // first.
        QVERIFY(settleWindow(m_kit->window()));
    }
    QQuickItem* item(const char* name) const { return m_kit->item(QString::fromLatin1(name)); }
    // Sends a real mouse click to the window at the target's centre rather than emitting the
    // item's signal, so a disabled button gets its chance to refuse it.
    void tap(QQuickItem* target)
    {
        QVERIFY(target);
        QTest::mouseClick(m_kit->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }

private slots:
    void init()
    {
        // The environment comes first because the sign-in, the toast layer and the router all work
        // on it or its services.
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        m_env->services().toasts().attachLayer();
        // Besides the starting page, the router knows "/dashboard" and "/unified-home", so that
        // leaving onboarding has somewhere to arrive.
        m_router = plainPagesRouter(m_env->services(), "/onboarding/walker", {"/onboarding/walker", "/dashboard", "/unified-home"});
    }
    void cleanup()
    {
        // Taken down in reverse order of dependence: the window before the controllers it points
        // to, then the router, and the environment last because the others were built on its
        // services. Left to the next init(), the environment would be replaced while they were
        // still alive.
        m_kit.reset();
        m_strip.reset();
        m_skip.reset();
        m_router.reset();
        m_env.reset();
    }

    // The window's width decides: from 840 the strip floats 16 from the left and bottom of the
    // frame, narrower it sits right under the progress strip, across the frame.
    void ingestionPlace_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("docked");
        QTest::newRow("840") << 840 << 840 << true;
        QTest::newRow("839") << 839 << 839 << false;
        // A 500 wide frame in a 1000 wide window tells the two widths apart: judged by the frame,
        // the strip would not be docked.
        QTest::newRow("narrow frame, wide window") << 1000 << 500 << true;
    }
    void ingestionPlace()
    {
        QFETCH(int, window);
        QFETCH(int, frame);
        QFETCH(bool, docked);
        // The window takes load()'s default height of 700, the same as the frame's, so scene
        // coordinates can be compared with the frame's edges directly.
        load(frameBody(frame), window);
        QQuickItem* strip = item("strip");
        QQuickItem* ingestion = item("ingestion");
        QQuickItem* body = item("onboardingBody");
        QVERIFY(strip && ingestion && body && strip->isVisible());
        const QRectF at = WindowHarness::sceneRect(ingestion);
        const QRectF stripAt = WindowHarness::sceneRect(strip);
        if (docked) {
            QCOMPARE(at.left(), 16.0);
            // The frame ends at 700, so the docked strip's lower edge lies at 684.
            QCOMPARE(at.bottom(), 700.0 - 16);
            QCOMPARE(at.width(), 240.0);
            // The content keeps the whole height under the progress strip.
            QCOMPARE(WindowHarness::sceneRect(body).top(), stripAt.bottom());
        } else {
            QCOMPARE(at.left(), 0.0);
            QCOMPARE(at.top(), stripAt.bottom());
            // The implicit width of 240 is overridden here: in the 839 row the strip becomes 839
            // wide.
            QCOMPARE(at.width(), double(frame));
            // In the narrow layout the three are stacked without gaps: progress strip, ingestion
            // strip, body. The ingestion strip therefore takes its height from the body instead of
            // covering it.
            QCOMPARE(WindowHarness::sceneRect(body).top(), at.bottom());
        }
        // Holds for both places: the body runs down to the frame's lower edge, beneath a docked
        // strip too.
        QCOMPARE(WindowHarness::sceneRect(body).bottom(), 700.0);
    }

    // The top bar's actions in their order, the options only while showSkip; a strip hidden by
    // its total takes no space.
    void topBarActions_data()
    {
        QTest::addColumn<bool>("showSkip");
        QTest::newRow("with options") << true;
        QTest::newRow("without options") << false;
    }
    void topBarActions()
    {
        QFETCH(bool, showSkip);
        load(frameBody(1000, showSkip), 1000);
        QQuickItem* skip = item("onboardingSkipAction");
        // With showSkip false the action must not be found at all; an item that is merely hidden
        // would fail here.
        QCOMPARE(skip != nullptr, showSkip);
        QList<QQuickItem*> order;
        // Added only when it exists, so the row without options still checks the order of the
        // remaining three.
        if (skip) order << skip;
        order << item("themeToggleAction") << item("terminalToggleAction") << item("helpAction");
        // Compares neighbours by their left edges: three pairs with the options, two without.
        for (int i = 1; i < order.size(); ++i) {
            QVERIFY(order.at(i));
            QVERIFY(WindowHarness::sceneRect(order.at(i - 1)).left() < WindowHarness::sceneRect(order.at(i)).left());
        }
        QVERIFY(item("topBarBack")->isVisible());
        // The body gives no title, and either way of not showing one is accepted: no item, or an
        // invisible one.
        QVERIFY(item("topBarTitle") == nullptr || !item("topBarTitle")->isVisible());
    }

    // Without a back action the arrow goes the top bar's own way, which ends at "/dashboard";
    // with one, only the action runs.
    void backArrow()
    {
        load(frameBody(1000), 1000);
        tap(item("topBarBack"));
        QTRY_COMPARE(m_router->currentPath(), QStringLiteral("/dashboard"));

        // The first half ended at "/dashboard", so the router is put back; otherwise the last
        // check could not show that the arrow stayed where it was.
        m_router->go(QStringLiteral("/onboarding/walker"));
        // The action only counts its calls in a property on the frame, which the test reads back.
        load(frameBody(1000, true, "property int backs: 0\n backAction: () => backs++\n"), 1000);
        tap(item("topBarBack"));
        QTRY_COMPARE(m_kit->object(QStringLiteral("frame"))->property("backs").toInt(), 1);
        // The counter shows that the action ran; settling then gives a stray navigation time to
        // happen before the path is checked.
        QVERIFY(settle());
        QCOMPARE(m_router->currentPath(), QStringLiteral("/onboarding/walker"));
    }

    // Each options item leaves a simulated walk behind once it leaves onboarding; a failed mark
    // stays, walk and all.
    void optionsEndASimulatedWalk_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("skip for now") << "skip_now" << 0 << true;
        QTest::newRow("don't show again") << "dont_show" << 200 << true;
        QTest::newRow("finished already") << "finished" << 200 << true;
        // The same choice as the row above, so the server's answer alone makes the difference
        // between leaving and staying.
        QTest::newRow("mark failed") << "finished" << 500 << false;
    }
    void optionsEndASimulatedWalk()
    {
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(bool, leaves);
        // The route is registered before the choice is made, so that a request finds its answer.
        // Only status 200 gets the success body; the other statuses get a message.
        m_env->server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete"),
                              Reply::json(status, status == 200 ? R"({"status":"success","data":{}})" : R"({"message":"no"})"));
        SimulatedOnboardingDio& slot = m_env->services().made<SimulatedOnboardingDio>();
        // Filling the slot with the shared engine is enough to stand for a running simulated walk:
        // the test only looks at whether the slot is emptied.
        slot.active = m_env->services().http().sharedEngine();
        // A controller of its own, since no window is loaded here and m_skip is still empty.
        OnboardingSkipController options(m_env->services());
        options.choose(value);
        if (leaves) {
            QTRY_VERIFY(!slot.active);
            // The rows may end on different pages, so the check is only that the walker was left.
            QVERIFY(m_router->currentPath() != QStringLiteral("/onboarding/walker"));
        } else {
            // A walk that is kept looks the same before and after the request, so the test waits
            // for the controller to finish before it reads the slot and the path.
            QTRY_VERIFY(!options.busy());
            QVERIFY(slot.active);
            QCOMPARE(m_router->currentPath(), QStringLiteral("/onboarding/walker"));
        }
    }

    // The button reads "Saving…" and stays disabled while saving, whatever canContinue says; a
    // loading step shows the skeleton alone; the body is told its columns.
    void scaffold_data()
    {
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("label");
        QTest::newRow("ready") << true << false << true << "Continue";
        QTest::newRow("not ready") << false << false << false << "Continue";
        // canContinue is true here, so the disabled button can only come from saving.
        QTest::newRow("saving") << true << true << false << "Saving…";
    }
    void scaffold()
    {
        QFETCH(bool, canContinue);
        QFETCH(bool, saving);
        QFETCH(bool, enabled);
        QFETCH(QString, label);
        // Two probes are built into the step: continued counts the continue requests, and the text
        // inside the body shows the column count the step hands down.
        load("OnboardingStepScaffold { id: step; objectName: \"step\"; skip: window.skipMenu; anchors.fill: parent; title: \"Tell us\"; "
             "subtitle: \"One line\"; property int continued: 0; onContinueRequested: continued++; canContinue: "
             + QByteArray(canContinue ? "true" : "false") + "; saving: " + (saving ? "true" : "false")
             + "\n Text { objectName: \"columns\"; text: step.columnCount } }",
             1000);
        QQuickItem* button = item("scaffoldContinue");
        QVERIFY(button);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->property("text").toString(), label);
        // The step fills a window 1000 wide, well past the 480 where the second column begins.
        QCOMPARE(item("columns")->property("text").toString(), QStringLiteral("2"));
        // Clicked in each row, including the disabled ones, where the count must still be 0 after
        // settling.
        tap(button);
        QVERIFY(settle());
        QCOMPARE(m_kit->object(QStringLiteral("step"))->property("continued").toInt(), enabled ? 1 : 0);

        // Loading is switched on in a step already on screen, so this checks the change and not
        // just the first state.
        m_kit->object(QStringLiteral("step"))->setProperty("loading", true);
        QVERIFY(settleWindow(m_kit->window()));
        QVERIFY(item("scaffoldSkeleton")->isVisible());
        // The scroll area is hidden rather than removed: it can still be looked up while the
        // skeleton shows.
        QVERIFY(!item("scaffoldScroll")->isVisible());
    }

    // Placeholders: the list skeleton of 0 shows nothing, of 5 five cards 12 apart; the loading
    // skeleton's chips.
    void placeholders()
    {
        load("Column { OnboardingStepListSkeleton { objectName: \"none\"; count: 0 }\n"
             " OnboardingStepListSkeleton { objectName: \"five\"; count: 5 }\n"
             " OnboardingSkeleton { width: 600; height: 700 } }",
             1000, 1400);
        QCOMPARE(item("none")->height(), 0.0);
        QList<QQuickItem*> cards = m_kit->items(QStringLiteral("stepListSkeletonCard"));
        // The lookup names no list, so exactly five cards also means that the list with a count of
        // 0 added none.
        QCOMPARE(cards.size(), 5);
        // Sorted by position on screen, so the gaps below do not depend on the order in which the
        // lookup returns the cards.
        std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
            return WindowHarness::sceneRect(a).top() < WindowHarness::sceneRect(b).top();
        });
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(WindowHarness::sceneRect(cards.at(i)).top() - WindowHarness::sceneRect(cards.at(i - 1)).bottom(), 12.0);
        QList<QQuickItem*> chipItems = m_kit->items(QStringLiteral("skeletonChip"));
        // Left to right is the chips' order by index, which the expected widths follow.
        std::sort(chipItems.begin(), chipItems.end(), [](QQuickItem* a, QQuickItem* b) {
            return WindowHarness::sceneRect(a).left() < WindowHarness::sceneRect(b).left();
        });
        QList<double> chips;
        for (QQuickItem* chip : chipItems) chips << chip->width();
        // The same sequence that chipWidth() gives for 0 to 4, now measured on the painted items.
        QCOMPARE(chips, (QList<double>{80, 100, 120, 80, 100}));
    }

    // The frame's look: a step with the strip at 3 of 9 and an aside.
    void look_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "onboarding_frame_light.png";
        QTest::newRow("dark") << true << "onboarding_frame_dark.png";
    }
    void look()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Set before loading, so that the QML is created in the wanted mode, and again afterwards
        // for the reason given there.
        AppTheme::of(m_env->services()).setDark(dark);
        // Each card takes half the width left after the 12 of spacing: in a body 812 wide that is
        // 400, and 400 + 12 + 400 fills the row exactly. The halving counts on two columns, which
        // a window of 1100 gives.
        load("color: AppTheme.bg\n OnboardingStepScaffold { id: step; skip: window.skipMenu; anchors.fill: parent; title: \"Where should I start?\";"
             " subtitle: \"Pick what matters most this month. You can change it any time.\"; canContinue: true\n"
             " progressStrip: OnboardingProgressStrip { controller: window.progressRead; hasProgress: true; progressCompleted: 3; progressTotal: 9;"
             " hint: \"I already found your website.\" }\n"
             " Grid { columns: step.columnCount; spacing: 12; width: parent.width\n"
             "  Repeater { model: [\"Grow my audience\", \"Answer customers faster\", \"Watch competitors\","
             " \"Plan my content\"]\n"
             "   delegate: Rectangle { required property string modelData; width: (parent.width - 12) / 2; height: 72;"
             " radius: 8; color: AppTheme.bgCard; border.color: AppTheme.bdrLight\n"
             "    Text { anchors.centerIn: parent; text: parent.modelData; color: AppTheme.txtPrimary;"
             " font: AppTheme.font(14, 500, 0.1) } } } } }",
             1100, 760);
        // The theme action binds the theme to the root's mode when the frame is made.
        AppTheme::of(m_env->services()).setDark(dark);
        QVERIFY(settleWindow(m_kit->window()));
        // Waiting for the fill to gain some width keeps an empty progress bar out of the picture.
        QTRY_VERIFY(item("onboardingProgressFill") && item("onboardingProgressFill")->width() > 0);
        // The hint is passed as a bare sentence; the frame puts "And btw, " in front of it.
        QCOMPARE(item("onboardingAside")->property("text").toString(), QStringLiteral("And btw, I already found your website."));
        const QImage image = saveGalleryShot(m_kit->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message names the colour near the top left corner, which tells at once
        // which surface was painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(FrameViewTest)
#include "frame_view_tests.moc"
