// The goal library page offscreen: over the loopback server the search and the category
// filter, the meta lines and chips, the grid's columns at the wide layout's edge, the error
// card with "Try again", and cards that do not react while "Use this goal" opens the chat;
// over the local backend its eight entries filtered and one picked, the screenshots, and the
// route in the application window leading to the new chat.

#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/settle.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_router.h"
#include "support/toast_lines.h"
#include "support/window_harness.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "routing/router.h"
#include "state/conversation_handoff.h"
#include "features/chat/chat_feature.h"
#include "features/goals/goal_library_controller.h"
#include "features/goals/goals_feature.h"
#include "theme/app_theme.h"

#include <QQmlContext>

#include <QTest>

#include <algorithm>

namespace {

// The name pageController is resolved through the root context, so load() must set that property
// before it loads this text.
const QByteArray kLibraryPage("GoalLibraryPage { anchors.fill: parent; controller: pageController }");

// Made so that "revenue" is found in a different field each time: the title of "Raise revenue",
// the summary of "Quiet week" and the category of "Price list". The categories mix hyphens and
// underscores, one is empty and one occurs twice, to test the labels and the menu.
const QByteArray kFiveGoals = R"({"status":"success","data":{"items":[
  {"tag":"rev","title":"Raise revenue","summary":"Steady takings","category":"growth-ops","metricLabel":"Revenue","targetHint":"+10 %","intent":"more revenue"},
  {"tag":"calm","title":"Quiet week","summary":"Fewer surprises, more revenue","category":""},
  {"tag":"hire","title":"Hire two cooks","summary":"A full kitchen","category":"hiring_team","targetHint":" by May "},
  {"tag":"fol","title":"Grow followers","summary":"Reach","category":"growth-ops","metricLabel":" Followers ","targetHint":"5,000 by June","intent":" grow to 5k "},
  {"tag":"price","title":"Price list","summary":"Update prices","category":"revenue_ops"}]}})";

// What the library view tests share: the harness over a TestEnv whose router knows the page
// and the new chat, and the shown cards read by their titles.
class GoalLibraryScreen {
public:
    TestEnv env;
    std::unique_ptr<Router> router;
    std::unique_ptr<GoalLibraryController> controller; // made as the route makes it, outlives the page
    std::unique_ptr<KitHarness> harness;

    GoalLibraryScreen()
    {
        env.services().http().init();
        router = routerOfPatterns({"/goals/library", "/conversation/new"}, QStringLiteral("/goals/library"));
        env.services().hold(router.get());
    }
    // The window goes before the controller its page is bound to, and the controller before the
    // router and services.
    ~GoalLibraryScreen()
    {
        harness.reset();
        controller.reset();
    }
    // Builds a new controller and page at the given width and theme. The page fetches its entries
    // without a further call from the test, so the server's answer must be set up before this. A
    // false result leaves the reasons in the harness's errors.
    bool load(int width = 1100, bool dark = false)
    {
        // The old page still points at the old controller, which the next line destroys, so its
        // window has to go first.
        harness.reset();
        controller = std::make_unique<GoalLibraryController>(env.services());
        harness = std::make_unique<KitHarness>(env.services());
        // Set before the load below, as the page reads its controller while it is being created.
        harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), controller.get());
        AppTheme::of(env.services()).setDark(dark);
        env.services().toasts().attachLayer();
        return harness->load(kLibraryPage, width, 900, "import Morvane.Goals\n");
    }
    QQuickItem* item(const char* name) const { return harness->item(QString::fromLatin1(name)); }
    bool shows(const char* name) const { return shownOnScreen(item(name)); }
    // The shown cards, in the order the lookup yields them. titles() and the column test take that
    // to be the grid's reading order.
    QList<QQuickItem*> cards() const { return shownVisualItems(harness->window()->contentItem(), QStringLiteral("libraryCard")); }
    // A missing item reads as an empty string, so a comparison with expected text fails cleanly
    // instead of crashing. A check that expects empty text would not notice the missing item.
    static QString textOf(QQuickItem* found, const char* property = "text") { return found ? found->property(property).toString() : QString(); }
    // Accepts the null that card() returns for an unknown title, so the two can be chained.
    static QQuickItem* in(QQuickItem* card, const char* name) { return card ? findVisualItem(card, QString::fromLatin1(name), true) : nullptr; }
    // Finds a shown card by its exact title, or null when a filter hides it. The first match wins,
    // so the titles in a test's data should differ.
    QQuickItem* card(const QString& title) const
    {
        for (QQuickItem* c : cards())
            if (textOf(in(c, "cardTitle")) == title) return c;
        return nullptr;
    }
    QStringList titles() const
    {
        QStringList out;
        for (QQuickItem* c : cards()) out << textOf(in(c, "cardTitle"));
        return out;
    }
    // Opens the menu, waits for the row, then clicks it. A failed wait returns only from this
    // helper, so the caller goes on and fails at its own next check. The row is looked up again
    // for the click and not kept from the wait.
    void chooseCategory(const QString& label)
    {
        clickWhenStill(item("filterPill_0"));
        QTRY_VERIFY(openMenuRow(*harness, label));
        clickWhenStill(openMenuRow(*harness, label));
    }
    // The open menu's labels from top to bottom.
    QStringList categoryMenu() const
    {
        QList<QQuickItem*> rows;
        // The lookup may also give rows that are not visible, and those are no part of the open
        // menu.
        for (QQuickItem* row : harness->items(QStringLiteral("menuRow")))
            if (row->isVisible()) rows << row;
        // Sorted by their height in the scene, so the result is what a user reads from top to
        // bottom, whatever order the items were found in.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        QStringList out;
        for (QQuickItem* row : rows) out << textOf(findVisualItem(row, QStringLiteral("rowLabel"), true));
        return out;
    }
    // Reads the extra of the router's current page, so it has a hand-off to give only once the
    // chat's route is on top.
    ConversationHandoff handoff() const { return ConversationHandoff::fromExtra(router->currentPage()->state.extra); }
};

} // namespace

// The page against set answers. Each test builds its own screen and server, so no state passes
// from one to the next.
class GoalLibraryViewTest : public QObject {
    Q_OBJECT

    static void serve(GoalLibraryScreen& screen, int status, const QByteArray& body)
    {
        screen.env.server().route(QStringLiteral("GET"), QStringLiteral("/goals/library"), loopback::Reply::json(status, body));
    }

private Q_SLOTS:
    // The steps build on each other: the search typed here stays in force while the categories are
    // changed, so the later results are those of both filters together.
    void searchCategoriesAndCards()
    {
        GoalLibraryScreen screen;
        serve(screen, 200, kFiveGoals);
        QVERIFY2(screen.load(), qPrintable(screen.harness->errors()));
        QTRY_VERIFY(screen.shows("libraryGrid"));
        QCOMPARE(screen.titles(), (QStringList{"Raise revenue", "Quiet week", "Hire two cooks", "Grow followers", "Price list"}));

        QCOMPARE(GoalLibraryScreen::textOf(GoalLibraryScreen::in(screen.card("Grow followers"), "cardMeta")),
                 QStringLiteral("Followers \u00b7 5,000 by June"));
        // The hint " by May " stands alone and trimmed, with no dot, as this entry has no metric.
        QCOMPARE(GoalLibraryScreen::textOf(GoalLibraryScreen::in(screen.card("Hire two cooks"), "cardMeta")), QStringLiteral("by May"));
        // With neither metric nor hint the line is hidden, not shown empty.
        QVERIFY(!shownOnScreen(GoalLibraryScreen::in(screen.card("Quiet week"), "cardMeta")));
        // An empty category is shown as "Other"; the chip keeps its text in the property "label",
        // not "text".
        QCOMPARE(GoalLibraryScreen::textOf(GoalLibraryScreen::in(screen.card("Quiet week"), "cardCategory"), "label"), QStringLiteral("Other"));
        // The raw "hiring_team" becomes words with capitals; "growth-ops" gets the same treatment
        // in the menu below.
        QCOMPARE(GoalLibraryScreen::textOf(GoalLibraryScreen::in(screen.card("Hire two cooks"), "cardCategory"), "label"),
                 QStringLiteral("Hiring Team"));
        QCOMPARE(GoalLibraryScreen::textOf(GoalLibraryScreen::in(screen.card("Price list"), "cardAdd")), QStringLiteral("Use this goal"));

        // The search looks at the title, the raw category and the summary.
        clickWhenStill(screen.item("searchInput"));
        // Typed with blanks and capitals to show that the search trims its text and ignores case.
        typeInto(screen.harness->window(), "  REVENUE ");
        QTRY_COMPARE(screen.titles(), (QStringList{"Raise revenue", "Quiet week", "Price list"}));

        clickWhenStill(screen.item("filterPill_0"));
        QTRY_VERIFY(openMenuRow(*screen.harness, QStringLiteral("Other")));
        // The menu is made from the whole library, not from the cards left by the search: "Hiring
        // Team" is offered though its only card is hidden now. "Growth Ops" appears once for its
        // two entries, and "Other" comes last, after the sorted names.
        QCOMPARE(screen.categoryMenu(), (QStringList{"All categories", "Growth Ops", "Hiring Team", "Revenue Ops", "Other"}));
        clickWhenStill(openMenuRow(*screen.harness, QStringLiteral("Other")));
        QTRY_COMPARE(screen.titles(), QStringList{"Quiet week"});

        // "Hire two cooks" is the only entry in this category and has no "revenue" in its title,
        // category or summary, so the two filters together leave nothing.
        screen.chooseCategory(QStringLiteral("Hiring Team"));
        QTRY_VERIFY(screen.shows("libraryNoMatch"));
        QCOMPARE(GoalLibraryScreen::textOf(screen.item("libraryNoMatch")), QStringLiteral("Nothing matches your search or filter."));
        // The controls must stay when nothing matches, or the user could not undo the filter that
        // emptied the grid.
        QVERIFY(screen.shows("libraryControls"));
        QVERIFY(screen.cards().isEmpty());
        NO_QML_WARNINGS();
    }

    // The two widths sit on either side of the layout's edge: 840 already counts as wide and gets
    // four columns, 839 still gets two.
    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("wide at 840") << 840 << 4;
        QTest::newRow("narrow at 839") << 839 << 2;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, perRow);
        GoalLibraryScreen screen;
        serve(screen, 200, kFiveGoals);
        QVERIFY2(screen.load(width), qPrintable(screen.harness->errors()));
        QTRY_COMPARE(screen.cards().size(), 5);
        // The cards can exist before they have their final places, so the positions are read only
        // once the window has no layout work pending.
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(screen.harness->window()));
        const QList<QQuickItem*> cards = screen.cards();
        const auto at = [](QQuickItem* c) { return c->mapToScene(QPointF(0, 0)); };
        for (int i = 1; i < perRow; ++i) {
            QCOMPARE(at(cards[i]).y(), at(cards[0]).y());
            // The gap runs from the right edge of one card to the left edge of the next, so the
            // check holds whatever width the cards get.
            QCOMPARE(at(cards[i]).x() - (at(cards[i - 1]).x() + cards[i - 1]->width()), 16.0);
        }
        // The card at index perRow is the first of the second row and must line up with the first
        // card. At four columns that is index 4, the last of the five goals, so fewer entries
        // would leave nothing to check.
        QCOMPARE(at(cards[perRow]).x(), at(cards[0]).x());
        // At least 16 below the first card's bottom edge, not exactly 16, since a taller neighbour
        // may push the next row further down.
        QVERIFY(at(cards[perRow]).y() >= at(cards[0]).y() + cards[0]->height() + 16.0);
    }

    void failureShowsTheErrorCardOnly()
    {
        GoalLibraryScreen screen;
        serve(screen, 500, R"({"message":"down"})");
        QVERIFY2(screen.load(), qPrintable(screen.harness->errors()));
        QTRY_VERIFY(screen.shows("libraryError"));
        QCOMPARE(GoalLibraryScreen::textOf(screen.item("libraryErrorText")), QStringLiteral("Could not load the goal library. Tap to retry."));
        // There are no entries here either, so this shows that a failure is not taken for an empty
        // library.
        QVERIFY(!screen.shows("libraryEmpty"));
        QVERIFY(!screen.shows("libraryControls"));
        QVERIFY(toastLines(screen.env.services().toasts()).isEmpty());

        // The good answer is in place before the click, because the retry sends its request
        // straight away.
        serve(screen, 200, kFiveGoals);
        clickWhenStill(screen.item("libraryRetry"));
        QTRY_COMPARE(screen.cards().size(), 5);
        QVERIFY(!screen.shows("libraryError"));

        // An empty library is the empty card, not an error.
        serve(screen, 200, R"({"status":"success","data":{"items":[]}})");
        // Asked through the controller, as the retry button is gone once the grid is shown. The
        // five cards must give way to the empty card: a successful empty answer replaces the
        // entries, where a failure would keep them.
        screen.controller->refresh();
        QTRY_VERIFY(screen.shows("libraryEmpty"));
        QVERIFY(!screen.shows("libraryError"));
        QVERIFY(toastLines(screen.env.services().toasts()).isEmpty());
        NO_QML_WARNINGS();
    }

    void onlyTheActionOpensTheChat()
    {
        GoalLibraryScreen screen;
        serve(screen, 200, kFiveGoals);
        QVERIFY2(screen.load(), qPrintable(screen.harness->errors()));
        QTRY_VERIFY(screen.card(QStringLiteral("Grow followers")));
        clickWhenStill(GoalLibraryScreen::in(screen.card(QStringLiteral("Grow followers")), "cardTitle"));
        // Gives a wrong reaction time to happen. Checked right after the click, the location could
        // be unchanged only because nothing had been handled yet.
        QVERIFY(settle());
        QCOMPARE(screen.router->currentLocation(), QStringLiteral("/goals/library"));

        clickWhenStill(GoalLibraryScreen::in(screen.card(QStringLiteral("Grow followers")), "cardAdd"));
        // Checked without waiting: the location has changed by the time the click returns.
        QCOMPARE(screen.router->currentLocation(), QStringLiteral("/conversation/new"));
        QCOMPARE(screen.handoff().prefilledText, std::optional<QString>(QStringLiteral("I'd like to add a goal \u2014 grow to 5k ")));
        // The fourth entry was picked, so its title shows that the hand-off follows the clicked
        // card and not the first one.
        QCOMPARE(screen.handoff().snapshot->modules.value(0).title, QStringLiteral("Grow followers"));
        NO_QML_WARNINGS();
    }
};

// The page over the local backend, as a user tries it.
class GoalLibraryLocalBackendViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GoalLibraryScreen> m_screen;
    std::unique_ptr<LocalBackendRig> m_backend;

private Q_SLOTS:
    // The screen comes first because the backend is started on its environment. The page is not
    // loaded yet, so each test opens it already signed in and in its own theme.
    void init()
    {
        m_screen = std::make_unique<GoalLibraryScreen>();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->startSignedIn(m_screen->env, {QStringLiteral("api"), QStringLiteral("auth")}));
    }
    void cleanup()
    {
        // The window closes first, so the page cannot ask a backend that has gone. The backend
        // goes next, before the screen that owns the environment it was started on.
        m_screen->harness.reset();
        m_backend.reset();
        m_screen.reset();
    }

    void pickAGoal()
    {
        GoalLibraryScreen& screen = *m_screen;
        QVERIFY2(screen.load(), qPrintable(screen.harness->errors()));
        // Waits for the backend's full library, so that the menu opened next is made from all
        // eight entries.
        QTRY_COMPARE(screen.cards().size(), 8);
        clickWhenStill(screen.item("filterPill_0"));
        QTRY_VERIFY(openMenuRow(*screen.harness, QStringLiteral("Growth")));
        QCOMPARE(screen.categoryMenu(), (QStringList{"All categories", "Audience", "Growth", "Operations", "Other"}));
        clickWhenStill(openMenuRow(*screen.harness, QStringLiteral("Growth")));
        QTRY_COMPARE(screen.titles(), (QStringList{"Raise monthly revenue", "Open a second location", "Win back regulars"}));
        QVERIFY(shownOnScreen(GoalLibraryScreen::in(screen.card(QStringLiteral("Raise monthly revenue")), "cardDescription")));

        clickWhenStill(GoalLibraryScreen::in(screen.card(QStringLiteral("Raise monthly revenue")), "cardAdd"));
        QCOMPARE(screen.router->currentLocation(), QStringLiteral("/conversation/new"));
        // The intent's own full stop is kept and one space follows it, ready for the user to type
        // on.
        QCOMPARE(screen.handoff().prefilledText,
                 std::optional<QString>(QStringLiteral("I'd like to add a goal \u2014 I want to raise my monthly revenue. ")));
        // The envelope has the intent without that added space: the space belongs to the input
        // text alone.
        QCOMPARE(json::dumpQ(screen.handoff().snapshot->modules.value(0).envelope),
                 QStringLiteral(R"({"tag":"lib-revenue","intent":"I want to raise my monthly revenue."})"));
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "goal_library_light.png";
        QTest::newRow("dark") << true << "goal_library_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        GoalLibraryScreen& screen = *m_screen;
        QVERIFY2(screen.load(1100, dark), qPrintable(screen.harness->errors()));
        // A picture taken earlier could show the loading state in place of the cards.
        QTRY_COMPARE(screen.cards().size(), 8);
        const QImage image = saveGalleryShot(screen.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // Checks that the picture is painted in the surface colour of the chosen mode, which would
        // catch a theme that was not applied. On failure the colour of the pixel near the corner
        // is printed.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

// The page at its route in the application window over the local backend: a picked goal's
// chat opens with the opening text in its input field.
class GoalLibraryShellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_backend;
    // The picked goal's chat opens on the chat's page.
    std::unique_ptr<ChatFeature> m_chat;
    std::unique_ptr<GoalsFeature> m_feature;
    // The window is opened by the test, not by init(), and shows pages made over everything above,
    // so cleanup() closes it before the rest.
    SignedInShell m_shell;

    // Asks the window each time, as the current page changes with navigation.
    QQuickItem* page() const { return m_shell.window->currentPage(QStringLiteral("shellStack")); }

private Q_SLOTS:
    // Each step needs the one before: the HTTP client is set up before the sign-in, and both
    // features are made over services that are already signed in. The test then opens the window
    // on the same services.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->startSignedIn(*m_env, {QStringLiteral("api"), QStringLiteral("ai"), QStringLiteral("auth")}));
        m_chat = std::make_unique<ChatFeature>(m_env->services());
        m_feature = std::make_unique<GoalsFeature>(m_env->services());
    }
    // Takes things down in the reverse order of their making: window, features, backend, and the
    // environment they all use last.
    void cleanup()
    {
        m_shell.close();
        m_feature.reset();
        m_chat.reset();
        m_backend.reset();
        m_env.reset();
    }

    void useAGoalFromItsRoute()
    {
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 900)), qPrintable(m_shell.window->errors()));
        // Goes to the route directly, so the test depends on the route itself and not on a menu
        // entry that leads there.
        m_env->services().held<Router>()->go(QStringLiteral("/goals/library"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_GoalLibraryPage"));
        QQuickItem* action = nullptr;
        // The assignment is intended: each try looks the button up again until it is shown and has
        // a size, and the last result is kept for the click.
        QTRY_VERIFY(action = shownSizedItem(page(), QStringLiteral("cardAdd")));
        // Lets the page come to rest, so that the button is not still moving when the click is
        // aimed at it.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(action);
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_ConversationDetailPage"));
        // The composer is the shell's, below the page.
        QQuickItem* input = waitShownSizedItem([this] { return m_shell.window->window()->contentItem(); }, QStringLiteral("inputField"));
        // Stops here if the field never appeared, before the next line uses the pointer.
        QVERIFY(input);
        // The field can be shown before the opening text reaches it, so the text is waited for. It
        // is the intent of the card whose button was found, again with the closing space.
        QTRY_COMPARE(input->property("text").toString(),
                     QStringLiteral("I'd like to add a goal \u2014 I want to grow my newsletter's readership. "));
        NO_QML_WARNINGS();
    }
};

// Each of the three classes is registered by itself, so a new test class in these sources needs
// its own line here.
MORVANE_TEST(GoalLibraryViewTest)
MORVANE_TEST(GoalLibraryLocalBackendViewTest)
MORVANE_TEST(GoalLibraryShellTest)
#include "goal_library_view_tests.moc"
