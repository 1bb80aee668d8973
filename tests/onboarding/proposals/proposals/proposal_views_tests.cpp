// The four proposal pages in the application window at their routes, driven as a user would:
// what each view shows for the edge cases of its cards, footers and empty and error views, what
// the taps commit at the loopback server, and each page's look in both themes.

#include "onboarding/onboarding_rig.h"

#include "support/quick_items.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QLocale>
#include <QTest>

using loopback::Reply;

namespace {

// Builds the reply body that the pages read from /onboarding/state. The config is spliced in as
// raw JSON, so it must be a complete value, with "{}" for none, and nothing is escaped.
QByteArray stateOf(const char* module, const char* substep, const QByteArray& config)
{
    // The QByteArray around the module is needed: the literal before it and the bare argument are
    // both char pointers, which C++ cannot add.
    return R"({"currentSubstep":{"moduleId":")" + QByteArray(module) + R"(","substepId":")" + substep
           + R"(","kind":"meta","config":)" + config + R"(},"progress":{"completed":7,"total":12}})";
}

// One competitor with every field, one with only an id and a name, and one with an angle and a
// website but no platforms. The first also carries an empty handle and a website ending in two
// slashes. The backslashes stay in the raw string, and JSON reads each escaped slash as a plain
// one.
const char* const kShownCompetitors = R"({"competitorProposals":[
  {"id":"a","name":"Crumb & Co","angle":"The other sourdough bakery on your street.",
   "platforms":[{"platform":"instagram","handle":"crumbandco"},{"platform":"youtube","handle":"crumbbakes"},{"platform":"facebook","handle":""}],
   "website":"https:\/\/crumbandco.example\/\/"},
  {"id":"b","name":"The Saturday market stall"},
  {"id":"c","name":"Rise Café","angle":"Weekend brunch crowd.","website":"http:\/\/risecafe.example"}]})";

// The confidences 0.75 and 0.74 sit on either side of the change in dot colour, and 0 stands for a
// row without a dot. The third outcome also has no rationale. Two rows share the type "reviews",
// while the row that ends up committed has the unique type "posts".
const char* const kShownOutcomes = R"({"proposals":[
  {"title":"Answer every Google review within a day","type":"reviews","confidence":0.75,"rationale":"You have 14 reviews without a reply."},
  {"title":"Post your weekly specials","type":"posts","confidence":0.74,"rationale":"Friday posts get twice the likes."},
  {"title":"Reply to comments on your posts","type":"reviews","confidence":0},
  {"title":"Send a monthly newsletter","type":"newsletter","confidence":0.9}]})";

// Only the first place carries isHq, so the commit can show that a row without the flag is sent
// without it.
const char* const kShownPlaces = R"({"footprintConfig":{"description":"We found these on your Google profile.",
  "locations":[{"name":"Koregaon Park, Pune","isHq":true},{"name":"Baner, Pune"}]}})";

// The page is expected to show these as d2, d3, d1, d4, not in the order given here: dateCard_0 is
// the urgent d2 and dateCard_2 is the medium d1. The last one has neither a date nor a priority.
const char* const kShownDates = R"({"importantDateProposals":[
  {"id":"d1","title":"Diwali orders open","date":"2026-10-20","category":"festival","recurrence":"annual","priority":"medium"},
  {"id":"d2","title":"Food licence renewal","date":"2027-01-15","category":"compliance","recurrence":"annual","priority":"urgent",
   "notes":"Renew at least 30 days before it lapses."},
  {"id":"d3","title":"GST return","date":"2026-11-20","category":"tax","recurrence":"monthly","priority":"high"},
  {"id":"d4","title":"Founding day","category":"formation","recurrence":"one-time"}]})";

} // namespace

// Every test function gets a fresh environment and window from init() and loses both in cleanup().
// A test scripts the state reply first and opens the page after, then finds items by object name.
// Helpers that use QVERIFY return void because the macro leaves with a bare return; those that
// return a value leave the check to the caller.
class ProposalViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Opened on the services owned by m_env, so it has to be closed before the environment goes.
    // Being declared after m_env, it is also destroyed first.
    OnboardingShell m_shell;

    // Asked afresh on each call, since a route change puts another page in the window.
    QQuickItem* page() const { return m_shell.window->currentPage(); }
    // Looks once without waiting. Use it for absence checks, or for items that must be there once
    // something else on the page has been waited for.
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        // The root is passed as a function so that the search can start from the page current at
        // that time, not the one current when the wait began.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Waits for the outer item but looks for the inner one only once. Null means that either is
    // missing, so a negated call proves the inner item absent only when the outer one is known to
    // be shown.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    // Searches from the window's root instead of the page, for popup content such as the date
    // picker's button, which is not looked for under the page.
    QQuickItem* inWindow(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->window()->contentItem(); }, name);
    }
    // Accepts a lookup's result directly: a null item fails here. The window is settled before the
    // click so that the item is not still moving when its position is used.
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void type(QQuickItem* field, const QString& text)
    {
        tap(field);
        // Key events go to the window and from there to the item with focus, so typing must not
        // start before the click has moved the focus.
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(text);
    }
    // Types into whatever has focus, without clicking first. Keep the text to plain characters,
    // because toLatin1() turns anything outside Latin-1 into a zero.
    void typeText(const QString& text)
    {
        for (const QChar c : text) QTest::keyClick(m_shell.window->window(), char(c.toLatin1()));
    }
    // The folder must already exist, since QImage::save does not create it and returns false,
    // which fails the test.
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    // Scripts a JSON reply for one method and path. A test may call it again for a path that
    // init() has set, as footprintPage() does to make its commit fail.
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }
    // Takes the page name without its "page_" prefix and returns once that page is current. Its
    // cards may still be on their way, so tests wait for one of them next.
    void open(const char* location, const char* pageName)
    {
        m_env->services().held<Router>()->go(QString::fromLatin1(location));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_") + QString::fromLatin1(pageName));
    }
    // Gives the last body posted to the path, or "-" if there was none. Parsing and dumping
    // removes differences in whitespace, while ordered_json keeps the keys as sent, so expected
    // strings must match the key order. It does not wait: make sure first that the request has
    // arrived.
    QString committed(const char* path)
    {
        const auto sent = m_env->server().requestsTo(QStringLiteral("POST"), QString::fromLatin1(path));
        if (sent.isEmpty()) return QStringLiteral("-");
        return QString::fromStdString(nlohmann::ordered_json::parse(sent.last().body.toStdString()).dump());
    }
    // Keeps the event loop running until a first POST arrives, and gives false on timeout. It
    // counts requests since the start of the test, so it cannot tell a second commit from the
    // first.
    bool committedTo(const char* path) const
    {
        return QTest::qWaitFor([this, path] { return m_env->server().count(QStringLiteral("POST"), QString::fromLatin1(path)) > 0; });
    }
    // A missing item reads as "-", so a comparison fails with a readable value instead of
    // following a null pointer.
    QString textOf(QQuickItem* item) const { return item ? item->property("text").toString() : QStringLiteral("-"); }
    // Shared by the _data functions of the screenshot tests. Each row is a full run of the test
    // with its own init() and cleanup().
    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

private Q_SLOTS:
    void init()
    {
        // Fixed before the window is built, so that texts formatted by the default locale do not
        // depend on the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // Every commit succeeds with an empty map unless a test scripts something else.
        for (const char* path : {"/onboarding/substep/competitors/confirm/commit", "/onboarding/substep/achievement-proposal/pick/commit",
                                 "/onboarding/substep/footprint/locations/commit", "/onboarding/substep/important-dates/confirm/commit"})
            route("POST", path, "{}");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 1200)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window goes first because its pages still use the services that the next line
        // destroys.
        m_shell.close();
        m_env.reset();
    }

    // The cards with and without chips and websites, an untick, and what "Continue" sends.
    void competitorsPage_data() { themes(); }
    void competitorsPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        route("GET", "/onboarding/state", stateOf("competitors", "confirm", kShownCompetitors));
        open("/onboarding/competitors", "OnboardingCompetitorsPage");
        // Waiting for the last of the three cards lets the checks below look up the hero title
        // without a wait of its own.
        QVERIFY(waitShown(QStringLiteral("competitorCard_2")));
        QCOMPARE(textOf(shown(QStringLiteral("heroTitle"))), QStringLiteral("Keep an eye on your competitors"));
        QVERIFY(within(QStringLiteral("competitorCard_0"), QStringLiteral("competitorChips")));
        // Name only: no angle, no chips, no website.
        QVERIFY(within(QStringLiteral("competitorCard_1"), QStringLiteral("competitorName")));
        // The name found just above proves that the card is shown, so these nulls mean missing
        // parts and not a missing card.
        for (const char* part : {"competitorAngle", "competitorChips", "competitorWebsite"})
            QVERIFY(!within(QStringLiteral("competitorCard_1"), QString::fromLatin1(part)));
        tap(within(QStringLiteral("competitorCard_2"), QStringLiteral("competitorTick")));
        // The tick is looked up again on each try, so the check does not hold on to an item from
        // before the tap.
        QTRY_VERIFY(!within(QStringLiteral("competitorCard_2"), QStringLiteral("competitorTick"))->property("checked").toBool());
        grab(dark ? QStringLiteral("onboarding_competitors_dark.png") : QStringLiteral("onboarding_competitors_light.png"));
        // The walker takes over; reading this test's state it soon sends the user back here, so
        // the check is on where the router went, not on the page shown at one moment.
        QStringList went;
        Router* router = m_env->services().held<Router>();
        connect(router, &Router::routeChanged, this, [&went, router] { went << router->currentLocation(); });
        tap(waitShown(QStringLiteral("subjectsContinue")));
        QVERIFY(committedTo("/onboarding/substep/competitors/confirm/commit"));
        // Ids are split by their ticks: "a" and "b" were left on as they came, and "c" was
        // unticked above.
        QCOMPARE(committed("/onboarding/substep/competitors/confirm/commit"),
                 QStringLiteral(R"({"editedOutputs":{"confirmed":["a","b"],"deselected":["c"]}})"));
        QTRY_VERIFY(went.contains(QStringLiteral("/onboarding/walker")));
        // The lambda holds a reference to the local list, while the test object it is connected
        // through outlives this function.
        disconnect(router, &Router::routeChanged, this, nullptr);
    }

    // With nothing to confirm, the button sends a skip instead of empty confirmed and deselected
    // lists.
    void competitorsEmptyViewSkips()
    {
        route("GET", "/onboarding/state", stateOf("competitors", "confirm", R"({"competitorProposals":[]})"));
        open("/onboarding/competitors", "OnboardingCompetitorsPage");
        QCOMPARE(textOf(within(QStringLiteral("competitorsEmpty"), QStringLiteral("emptyTitle"))),
                 QStringLiteral("We didn't find any competitors to suggest yet."));
        tap(within(QStringLiteral("competitorsEmpty"), QStringLiteral("emptyContinue")));
        QVERIFY(committedTo("/onboarding/substep/competitors/confirm/commit"));
        QCOMPARE(committed("/onboarding/substep/competitors/confirm/commit"), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }

    // The sentence with its trailing space is 30 characters, so 30 repeats give about 900, well
    // over three lines. Being wrapped in a JSON array, the body parses but is not a map. The retry
    // button must remain visible below the cut text.
    void aLongFailureIsCutAfterThreeLines()
    {
        // A reply that is not a map fails with its body in the text.
        route("GET", "/onboarding/state", "[\"" + QByteArray("The walker could not be read. ").repeated(30) + "\"]");
        open("/onboarding/competitors", "OnboardingCompetitorsPage");
        QQuickItem* text = within(QStringLiteral("competitorsError"), QStringLiteral("proposalErrorText"));
        QVERIFY(text);
        QTRY_VERIFY(text->property("truncated").toBool());
        QCOMPARE(text->property("lineCount").toInt(), 3);
        QVERIFY(within(QStringLiteral("competitorsError"), QStringLiteral("proposalRetry")));
    }

    // The dots, the opening line's absence from four outcomes, and "Do it all for me" turned off.
    void achievementPage_data() { themes(); }
    void achievementPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        route("GET", "/onboarding/state", stateOf("achievement-proposal", "pick", kShownOutcomes));
        open("/onboarding/achievement-proposal", "OnboardingAchievementPage");
        QVERIFY(waitShown(QStringLiteral("outcomeRow_3")));
        // The last row has already been waited for, so the opening line is absent by choice and
        // not merely late.
        QVERIFY(!shown(QStringLiteral("achievementOpening")));
        QCOMPARE(textOf(within(QStringLiteral("doItAllRow"), QStringLiteral("doItAllLine"))),
                 QStringLiteral("Take everything below off my plate."));
        auto* sure = within(QStringLiteral("outcomeRow_0"), QStringLiteral("confidenceDot"));
        auto* unsure = within(QStringLiteral("outcomeRow_1"), QStringLiteral("confidenceDot"));
        QVERIFY(sure && unsure);
        // Row 0 has confidence 0.75 and row 1 has 0.74. Only the difference is checked, so the
        // theme's colours can change freely.
        QVERIFY(sure->property("color").value<QColor>() != unsure->property("color").value<QColor>());
        QVERIFY(!within(QStringLiteral("outcomeRow_2"), QStringLiteral("confidenceDot")));
        QVERIFY(!within(QStringLiteral("outcomeRow_2"), QStringLiteral("outcomeRationale")));
        // The hint belongs to an empty selection, and here every outcome starts picked.
        QVERIFY(!shown(QStringLiteral("achievementHint")));
        // Unticking one turns "Do it all for me" off; ticking it again turns it on.
        tap(within(QStringLiteral("outcomeRow_3"), QStringLiteral("outcomeTick")));
        QTRY_VERIFY(!within(QStringLiteral("doItAllRow"), QStringLiteral("doItAllTick"))->property("checked").toBool());
        tap(within(QStringLiteral("outcomeRow_3"), QStringLiteral("outcomeTick")));
        QTRY_VERIFY(within(QStringLiteral("doItAllRow"), QStringLiteral("doItAllTick"))->property("checked").toBool());
        grab(dark ? QStringLiteral("onboarding_achievement_dark.png") : QStringLiteral("onboarding_achievement_light.png"));
        // Everything is ticked again at this point, so this tap clears all the rows. That brings
        // up the hint and disables "Continue".
        tap(within(QStringLiteral("doItAllRow"), QStringLiteral("doItAllTick")));
        QVERIFY(waitShown(QStringLiteral("achievementHint")));
        QVERIFY(!shown(QStringLiteral("achievementContinue"))->isEnabled());
        // Taps the row itself instead of its tick, which must select the outcome as well.
        tap(waitShown(QStringLiteral("outcomeRow_1")));
        QTRY_VERIFY(shown(QStringLiteral("achievementContinue"))->isEnabled());
        tap(shown(QStringLiteral("achievementContinue")));
        QVERIFY(committedTo("/onboarding/substep/achievement-proposal/pick/commit"));
        // Picks are sent as outcome types, not titles or positions: row 1 goes out as "posts".
        QCOMPARE(committed("/onboarding/substep/achievement-proposal/pick/commit"), QStringLiteral(R"({"editedOutputs":{"picks":["posts"]}})"));
    }

    // A single outcome gets its own wording in both the opening line and the "Do it all for me"
    // row.
    void achievementWordsFewOutcomes()
    {
        route("GET", "/onboarding/state", stateOf("achievement-proposal", "pick", R"({"proposals":[{"title":"One","type":"t"}]})"));
        open("/onboarding/achievement-proposal", "OnboardingAchievementPage");
        QCOMPARE(textOf(waitShown(QStringLiteral("achievementOpening"))),
                 QStringLiteral("I found the one outcome that matches your business exactly. This is the one worth starting with."));
        QCOMPARE(textOf(within(QStringLiteral("doItAllRow"), QStringLiteral("doItAllLine"))), QStringLiteral("Do this for me."));
    }

    // The rows with the head office, a blank name holding "Continue" back, the failure line.
    void footprintPage_data() { themes(); }
    void footprintPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        route("GET", "/onboarding/state", stateOf("footprint", "locations", kShownPlaces));
        // Replaces the success reply from init(), so that the commit below ends in the failure
        // line.
        route("POST", "/onboarding/substep/footprint/locations/commit", R"({"message":"down"})", 500);
        open("/onboarding/footprint", "OnboardingFootprintPage");
        QVERIFY(waitShown(QStringLiteral("locationRow_1")));
        QCOMPARE(textOf(shown(QStringLiteral("heroLine"))), QStringLiteral("We found these on your Google profile."));
        tap(waitShown(QStringLiteral("addLocation")));
        QQuickItem* third = waitShown(QStringLiteral("locationRow_2"));
        QVERIFY(third);
        QCOMPARE(shownSizedItem(third, QStringLiteral("locationName"))->property("placeholderText").toString(), QStringLiteral("Location name"));
        type(shownSizedItem(third, QStringLiteral("locationName")), QStringLiteral("Aundh"));
        tap(waitShown(QStringLiteral("footprintContinue")));
        // The failure line can only follow the server's reply, so the request has been recorded
        // and committed() needs no further wait.
        QVERIFY(waitShown(QStringLiteral("footprintFailure")));
        // The typed row is sent along with the proposed ones, and only the head office carries
        // isHq.
        QCOMPARE(committed("/onboarding/substep/footprint/locations/commit"),
                 QStringLiteral(R"({"editedOutputs":{"locations":[{"name":"Koregaon Park, Pune","isHq":true},{"name":"Baner, Pune"},{"name":"Aundh"}]}})"));
        // After a failure the user must be able to try again, so the button comes back once the
        // request is over.
        QTRY_VERIFY(shown(QStringLiteral("footprintContinue"))->isEnabled());
        grab(dark ? QStringLiteral("onboarding_footprint_dark.png") : QStringLiteral("onboarding_footprint_light.png"));
    }

    // An empty config still gives one row to fill in, worded as the main location. As the only row
    // it cannot be removed.
    void footprintBlankRowsHoldContinueBack()
    {
        route("GET", "/onboarding/state", stateOf("footprint", "locations", "{}"));
        open("/onboarding/footprint", "OnboardingFootprintPage");
        QQuickItem* row = waitShown(QStringLiteral("locationRow_0"));
        QVERIFY(row);
        QVERIFY(!shownSizedItem(row, QStringLiteral("locationRemove")));
        QCOMPARE(shownSizedItem(row, QStringLiteral("locationName"))->property("placeholderText").toString(), QStringLiteral("Main location name"));
        // Three spaces count as blank. The window is settled afterwards so that the immediate
        // check on "Continue" sees the state after typing, not before.
        type(shownSizedItem(row, QStringLiteral("locationName")), QStringLiteral("   "));
        QVERIFY(settleWindow(m_shell.window->window()));
        QVERIFY(!shown(QStringLiteral("footprintContinue"))->isEnabled());
        QVERIFY(shown(QStringLiteral("footprintSingle"))->isEnabled());
        // The way past a blank row: this button stays enabled and commits a skip, not a location
        // without a name.
        tap(shown(QStringLiteral("footprintSingle")));
        QVERIFY(committedTo("/onboarding/substep/footprint/locations/commit"));
        QCOMPARE(committed("/onboarding/substep/footprint/locations/commit"), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }

    // The card takes the place of the rows when the config says that one location is likely.
    // Asking to add more swaps it for the editable rows.
    void footprintSingleLocationCard()
    {
        route("GET", "/onboarding/state", stateOf("footprint", "locations", R"({"footprintConfig":{"singleLocationLikely":true,"description":""}})"));
        open("/onboarding/footprint", "OnboardingFootprintPage");
        QCOMPARE(textOf(within(QStringLiteral("singleLocationCard"), QStringLiteral("singleCardTitle"))),
                 QStringLiteral("You run from one place, right?"));
        QCOMPARE(textOf(within(QStringLiteral("singleLocationCard"), QStringLiteral("singleCardLine"))),
                 QStringLiteral("Confirm and I'll treat this as your one location. If that is not right, you can add the rest yourself."));
        tap(within(QStringLiteral("singleLocationCard"), QStringLiteral("singleCardMore")));
        QVERIFY(waitShown(QStringLiteral("locationRow_0")));
        QVERIFY(!shown(QStringLiteral("singleLocationCard")));
    }

    // The chips, the meta lines, "Date to confirm", a custom date added through the form with the
    // picker and the recurrence menu, and the form open again for the look.
    void datesPage_data() { themes(); }
    void datesPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        // Set before the page opens, because the picker's starting day is expected to come from
        // this clock: "Done" without choosing a day gives 4 Mar 2026.
        m_env->clock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        route("GET", "/onboarding/state", stateOf("important-dates", "confirm", kShownDates));
        open("/onboarding/important-dates", "OnboardingImportantDatesPage");
        QVERIFY(waitShown(QStringLiteral("dateCard_3")));
        // The chip's label is its first child item. On an empty child list value(0) gives null,
        // which textOf() reads as "-".
        QCOMPARE(textOf(within(QStringLiteral("dateCard_0"), QStringLiteral("priorityChip"))->childItems().value(0)), QStringLiteral("Urgent"));
        QVERIFY(within(QStringLiteral("dateCard_1"), QStringLiteral("priorityChip")));
        // This card is d1, whose priority is medium: only the urgent and high cards above it carry
        // a chip.
        QVERIFY(!within(QStringLiteral("dateCard_2"), QStringLiteral("priorityChip")));
        QCOMPARE(textOf(within(QStringLiteral("dateCard_3"), QStringLiteral("dateWhen"))), QStringLiteral("Date to confirm"));
        QCOMPARE(textOf(within(QStringLiteral("dateCard_3"), QStringLiteral("dateMeta"))), QStringLiteral("Company milestone · one-time"));

        // In a window too short for the list and the form, the opened form scrolls into view,
        // down to its buttons.
        const QSize fullSize = m_shell.window->window()->size();
        m_shell.window->window()->resize(fullSize.width(), 560);
        QQuickItem* scroll = shown(QStringLiteral("datesScroll"));
        QVERIFY(scroll);
        {
            // The add button just above the viewport's bottom edge, as a user scrolls to it.
            QQuickItem* addDate = waitShown(QStringLiteral("addDate"));
            QVERIFY(addDate);
            auto* contentItem = scroll->property("contentItem").value<QQuickItem*>();
            // The resize reaches the scroll view later than the window, and the sums below need
            // its new height.
            QTRY_VERIFY(scroll->height() < 560);
            // The page may still lay itself out after the resize and put the view back at the
            // top: scroll until the button stays in sight.
            const auto inSight = [&] {
                // Measured in the scrolled content, so the value does not change with the scroll
                // position. A bottom edge at 900 in a view 460 high gives 900 + 4 - 460 = 444,
                // which leaves the button 4 pixels above the view's edge. The lower bound of 0
                // covers a button that is in view without scrolling.
                const qreal buttonBottom = addDate->mapToItem(contentItem, QPointF(0, addDate->height())).y();
                const qreal wanted = std::max<qreal>(0, buttonBottom + 4 - scroll->height());
                // One is added to both sides because qFuzzyCompare compares relative to the values
                // and does not work near zero, which is a valid position here.
                if (!qFuzzyCompare(scroll->property("contentY").toDouble() + 1, wanted + 1)) {
                    scroll->setProperty("contentY", wanted);
                    // Moving the view never counts as success: a later try must find the position
                    // unchanged, which shows that layout has not put it back.
                    return false;
                }
                const qreal centre = addDate->mapToScene(QPointF(0, addDate->height() / 2)).y();
                return settleWindow(m_shell.window->window()) && centre > 0 && centre < m_shell.window->window()->height();
            };
            QTRY_VERIFY(inSight());
            tap(addDate);
        }
        QQuickItem* title = waitShown(QStringLiteral("formTitle"));
        QVERIFY(title);
        // The form must take the focus itself; nothing has clicked the title, and the typing below
        // relies on this.
        QTRY_VERIFY(title->hasActiveFocus());
        {
            QQuickItem* add = waitShown(QStringLiteral("formAdd"));
            QVERIFY(add);
            // Mapped to the scroll view itself, not its content, so this says that the button's
            // lower edge is inside the visible part.
            QTRY_VERIFY(add->mapToItem(scroll, QPointF(0, add->height())).y() <= scroll->height());
        }
        // Back to full height for the rest of the test and for the picture.
        m_shell.window->window()->resize(fullSize);
        QQuickItem* dateText = within(QStringLiteral("formDate"), QStringLiteral("pickerText"));
        QCOMPARE(textOf(dateText), QStringLiteral("Pick a date"));
        QCOMPARE(dateText->property("color").value<QColor>(), AppTheme::of(m_env->services()).txtTertiary());
        typeText(QStringLiteral("Shop birthday"));
        tap(waitShown(QStringLiteral("formDate")));
        tap(inWindow(QStringLiteral("datePickerDone")));
        QTRY_COMPARE(textOf(within(QStringLiteral("formDate"), QStringLiteral("pickerText"))), QStringLiteral("4 Mar 2026"));
        tap(waitShown(QStringLiteral("formRecurrence")));
        // Looked up as a QObject because a Qt Quick popup is not itself an item, so the item
        // helpers cannot find it.
        auto* popup = page()->findChild<QObject*>(QStringLiteral("recurrenceMenu"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QCOMPARE(popup->property("menuWidth").toDouble(), 200.0);
        QList<QQuickItem*> rows;
        // The assignment is inside the macro so that every try searches again, and rows ends up
        // holding the four items that passed the check.
        QTRY_COMPARE((rows = shownVisualItems(m_shell.window->window()->contentItem(), QStringLiteral("menuRow"))).size(), 4);
        QStringList labels;
        for (QQuickItem* row : rows) labels << textOf(shownSizedItem(row, QStringLiteral("rowLabel")));
        QCOMPARE(labels, (QStringList{"One time", "Every year", "Every month", "Every quarter"}));
        tap(rows.at(3));
        QTRY_COMPARE(textOf(within(QStringLiteral("formRecurrence"), QStringLiteral("pickerText"))), QStringLiteral("Every quarter"));
        tap(waitShown(QStringLiteral("formAdd")));
        QQuickItem* custom = waitShown(QStringLiteral("customCard_0"));
        QVERIFY(custom);
        QCOMPARE(textOf(shownSizedItem(custom, QStringLiteral("customLine"))), QStringLiteral("4 Mar 2026 · repeats quarterly"));
        QVERIFY(shownSizedItem(custom, QStringLiteral("addedByYou")));
        // A date the user added has no tick, and it is committed under "added" instead of by id.
        QVERIFY(!shownSizedItem(custom, QStringLiteral("dateTick")));
        // Unticks d1, the third card on the page though the first in the fixture.
        tap(within(QStringLiteral("dateCard_2"), QStringLiteral("dateTick")));
        tap(waitShown(QStringLiteral("addDate")));
        QVERIFY(waitShown(QStringLiteral("addDateForm")));
        grab(dark ? QStringLiteral("onboarding_important_dates_dark.png") : QStringLiteral("onboarding_important_dates_light.png"));
        // Closes the form that was reopened for the picture, so the commit holds just the one
        // added date.
        tap(waitShown(QStringLiteral("formCancel")));
        tap(waitShown(QStringLiteral("datesContinue")));
        QVERIFY(committedTo("/onboarding/substep/important-dates/confirm/commit"));
        // The ids follow the order of the cards. The undated d4 is confirmed like the others, and
        // "Every quarter" is sent as "quarterly".
        QCOMPARE(committed("/onboarding/substep/important-dates/confirm/commit"),
                 QStringLiteral(R"({"editedOutputs":{"confirmed":["d2","d3","d4"],"deselected":["d1"],)"
                                R"("added":[{"title":"Shop birthday","date":"2026-03-04","recurrence":"quarterly"}]}})"));
    }

    // The form can be opened from the empty view, which brings back the normal page with
    // "Continue" enabled although nothing has been added. Cancelling with no dates returns to the
    // empty view, where continuing commits a skip.
    void datesEmptyView()
    {
        route("GET", "/onboarding/state", stateOf("important-dates", "confirm", R"({"importantDateProposals":[]})"));
        open("/onboarding/important-dates", "OnboardingImportantDatesPage");
        QVERIFY(waitShown(QStringLiteral("datesEmpty")));
        tap(within(QStringLiteral("datesEmpty"), QStringLiteral("emptyAddDate")));
        QVERIFY(waitShown(QStringLiteral("addDateForm")));
        QVERIFY(shown(QStringLiteral("heroTitle")));
        QVERIFY(shown(QStringLiteral("datesContinue"))->isEnabled());
        tap(shown(QStringLiteral("formCancel")));
        QVERIFY(waitShown(QStringLiteral("datesEmpty")));
        tap(within(QStringLiteral("datesEmpty"), QStringLiteral("emptyContinue")));
        QVERIFY(committedTo("/onboarding/substep/important-dates/confirm/commit"));
        QCOMPARE(committed("/onboarding/substep/important-dates/confirm/commit"), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }
};

MORVANE_TEST(ProposalViewsTest)

#include "proposal_views_tests.moc"
