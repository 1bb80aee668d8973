// The four proposal pages' controllers against the loopback server: what each load shows, the
// ticks and edits, the exact answer each commit sends, the move to the walker, and what a
// failure keeps.

#include "onboarding/proposals/proposals/proposals_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/onboarding/proposals/onboarding_achievement_controller.h"
#include "features/onboarding/proposals/onboarding_competitors_controller.h"
#include "features/onboarding/proposals/onboarding_footprint_controller.h"
#include "features/onboarding/proposals/onboarding_important_dates_controller.h"

#include <QSignalSpy>
#include <QTest>

using Competitors = OnboardingCompetitorsController;
using Achievement = OnboardingAchievementController;
using Footprint = OnboardingFootprintController;
using Dates = OnboardingImportantDatesController;

namespace {

// The four commit routes go to the rigs below together with each page's own route. The segment
// before "commit" is the step: "pick" and "locations" are also passed to proposalStateWith, while
// the two "confirm" pages leave that argument at its default.
const char* const kCompetitorsCommit = "/onboarding/substep/competitors/confirm/commit";
const char* const kAchievementCommit = "/onboarding/substep/achievement-proposal/pick/commit";
const char* const kFootprintCommit = "/onboarding/substep/footprint/locations/commit";
const char* const kDatesCommit = "/onboarding/substep/important-dates/confirm/commit";

const char* const kCompetitors = R"({"competitorProposals":[
  {"id":"a","name":"Acme","angle":"Same street","platforms":[{"platform":"youtube","handle":"acme"},{"platform":"INSTAGRAM","handle":""}],
   "website":"https:\/\/acme.in\/\/"},
  {"id":"b","name":"Bee"},
  {"id":"c","name":"Cee","website":"http:\/\/cee.example"}]})";

struct CompetitorsRig : ProposalRig<Competitors> {
    // The module names the substep the served state calls current. With the default the page stays
    // and loads; passing another page's name, such as "footprint", makes the same page leave.
    explicit CompetitorsRig(const QByteArray& config = kCompetitors, const char* module = "competitors")
        : ProposalRig("/onboarding/competitors", kCompetitorsCommit, proposalStateWith(config, module))
    {
    }
};

struct AchievementRig : ProposalRig<Achievement> {
    explicit AchievementRig(const QByteArray& config, const char* module = "achievement-proposal")
        : ProposalRig("/onboarding/achievement-proposal", kAchievementCommit, proposalStateWith(config, module, "pick"))
    {
    }
};

// Types t0, t1 and so on differ for each index, so the committed picks show exactly which rows
// were ticked. The comma is written before each item but the first; a count of 0 gives an empty
// list.
QByteArray outcomes(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QByteArray(R"({"title":"Outcome )") + QByteArray::number(i) + R"(","type":"t)"
                + QByteArray::number(i) + R"(","confidence":0.8})";
    return R"({"proposals":[)" + list + "]}";
}

struct FootprintRig : ProposalRig<Footprint> {
    explicit FootprintRig(const QByteArray& config, const char* module = "footprint")
        : ProposalRig("/onboarding/footprint", kFootprintCommit, proposalStateWith(config, module, "locations"))
    {
    }
    // Writes to the row's own text holder and calls nothing on the page, as typing in a field
    // would, so the page has to notice the change by itself. The row must already exist, since
    // at() does not accept an index out of range.
    void name(int row, const QString& text) { page->rows()->rows().at(row).holder->setText(text); }
};

// Server order is d1, d2, d3, but the priorities high, urgent and none make the page show d2, d1,
// d3. Tests that compare ids or commits count on that difference. d2 has no date and d3 has no
// priority, category or recurrence.
const char* const kDates = R"({"importantDateProposals":[
  {"id":"d1","title":"Licence renewal","date":"2026-06-30","priority":"high","category":"compliance","recurrence":"annual"},
  {"id":"d2","title":"Founding day","priority":"urgent","category":"formation","recurrence":"one-time"},
  {"id":"d3","title":"Diwali","date":"2026-11-08"}]})";

struct DatesRig : ProposalRig<Dates> {
    explicit DatesRig(const QByteArray& config = kDates, const char* module = "important-dates")
        : ProposalRig("/onboarding/important-dates", kDatesCommit, proposalStateWith(config, module))
    {
    }
    // Adds a date through the form.
    void add(const QString& title, QDate date, const QString& note = {})
    {
        // The form has to be open before its fields are filled. pickFormDate asks for a date and
        // answerFormDate delivers the reply, as the start of the day because the page takes a
        // date-time. An empty title would make the final submit refuse and leave the form open.
        page->openAddForm();
        page->setFormTitle(title);
        page->setFormNote(note);
        page->pickFormDate();
        page->answerFormDate(date.startOfDay());
        page->submitAddForm();
    }
};

// Serves both proposal cards and custom dates, since both lists hold maps with an "id". A map
// without one adds an empty string instead of being dropped, so a comparison still sees the right
// number of cards.
QStringList cardIds(const QVariantList& cards)
{
    QStringList out;
    for (const QVariant& c : cards) out << c.toMap().value("id").toString();
    return out;
}

} // namespace

// Each test builds a rig that serves one onboarding state, opens the page on it, drives the page
// by the calls its view would make, and compares the JSON the server received as exact text, so
// key order counts. Where the served module is another page's, or the load itself triggers a
// commit, the page may be made and started by hand so the test can follow what happens from the
// start. State and commit replies must be in place before the page loads. Rows of a _data function
// run one at a time, each with a fresh rig.
class ProposalPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function and each data row. Fixing the locale keeps
    // month names such as "Nov" the same on a machine set to another language.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- competitors ----

    void competitorsCommitTheTicks_data()
    {
        // The proposals start ticked, so the first toggle of an id unticks it and the second ticks
        // it again. The body column holds just the value of editedOutputs; the test wraps it.
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("body");
        QTest::newRow("at once") << QStringList{} << R"({"confirmed":["a","b","c"],"deselected":[]})";
        QTest::newRow("all unticked") << QStringList{"a", "b", "c"} << R"({"confirmed":[],"deselected":["a","b","c"]})";
        // Ticks are kept in the order they were made: a, b, c becomes b, c after the first toggle
        // and b, c, a after the second. The commit follows that order and not the order of the
        // cards.
        QTest::newRow("unticked and ticked again: last") << QStringList{"a", "a"} << R"({"confirmed":["b","c","a"],"deselected":[]})";
    }
    void competitorsCommitTheTicks()
    {
        QFETCH(QStringList, toggles);
        QFETCH(QString, body);
        CompetitorsRig rig;
        auto& page = rig.open();
        QCOMPARE(page.view(), Competitors::View::List);
        QCOMPARE(page.progressTotal(), 12);
        for (const QString& id : toggles) page.toggleProposal(id);
        // This holds for the "all unticked" row too: rejecting every competitor is a valid answer
        // here, unlike on the outcomes page, where an empty choice blocks Continue.
        QVERIFY(page.canContinue());
        page.continueOnboarding();
        // Checked before the event loop runs, so busy has to be set inside the call and not when
        // the reply comes. A second tap in between then finds the page already busy.
        QVERIFY(page.busy());
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":)") + body + '}');
        // Success does not clear busy. The page stays locked while the walker takes over, so the
        // same answer is not offered for sending again.
        QVERIFY(page.busy());
    }

    void competitorsShowTheirCards()
    {
        CompetitorsRig rig;
        const QVariantList cards = rig.open().cards();
        QCOMPARE(cards.size(), 3);
        const QVariantMap acme = cards.at(0).toMap();
        // Platform names are matched whatever their case, so "INSTAGRAM" becomes "Instagram". A
        // handle adds a dot and an @; an empty handle leaves the bare name instead of a dangling
        // @.
        QCOMPARE(acme.value("chips").toStringList(), (QStringList{"YouTube · @acme", "Instagram"}));
        QCOMPARE(acme.value("website").toString(), QStringLiteral("acme.in/"));
        QVERIFY(acme.value("ticked").toBool());
        QVERIFY(!acme.value("striped").toBool());
        const QVariantMap bee = cards.at(1).toMap();
        QVERIFY(bee.value("chips").toStringList().isEmpty());
        QVERIFY(bee.value("website").toString().isEmpty());
        QVERIFY(bee.value("striped").toBool());
        QCOMPARE(cards.at(2).toMap().value("website").toString(), QStringLiteral("cee.example"));
    }

    void competitorsWithNothingToShow_data()
    {
        QTest::addColumn<QByteArray>("state");
        // A state without a current substep counts as nothing to show, not as an error and not as
        // a reason to leave, so the page offers the same skip as it does for an empty list.
        QTest::newRow("no current substep") << QByteArray(R"({"progress":{"completed":1,"total":2}})");
        QTest::newRow("an empty list") << proposalStateWith(R"({"competitorProposals":[]})", "competitors");
    }
    void competitorsWithNothingToShow()
    {
        QFETCH(QByteArray, state);
        CompetitorsRig rig;
        // Replaces the state the rig set up in its constructor. It has to come before open(),
        // because that is when the page loads.
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, state));
        auto& page = rig.open();
        QCOMPARE(page.view(), Competitors::View::Empty);
        page.skip();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }

    void competitorsLeaveForAnotherModule()
    {
        CompetitorsRig rig(kCompetitors, "footprint");
        // The page must leave without flashing the competitors it was sent: the state does carry
        // three proposals, yet the view stays on the skeleton and the cards stay empty.
        rig.page = std::make_unique<Competitors>(rig.env.services());
        rig.page->start();
        QVERIFY(rig.leftAfterFrame());
        QCOMPARE(rig.page->view(), Competitors::View::Skeleton);
        QVERIFY(rig.page->cards().isEmpty());
    }

    void competitorsKeepTheirChoicesOnFailure()
    {
        CompetitorsRig rig;
        rig.failCommits();
        auto& page = rig.open();
        page.toggleProposal("b");
        page.continueOnboarding();
        QTRY_VERIFY(!page.busy());
        // A toast line joins its parts with "|", and the last part is empty here. Continue and
        // skip fail with different words, so each is looked for on its own.
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't save your picks. Try again.|")));
        QCOMPARE(page.ticked(), (QStringList{"a", "c"}));
        page.skip();
        QTRY_VERIFY(!page.busy());
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't skip. Try again.|")));
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/competitors"));
        // One request for each of the two actions: a failed commit is not sent again by itself,
        // and the user has to tap again.
        QCOMPARE(rig.commits(), 2);
    }

    void competitorsFailToLoad()
    {
        // A list of the wrong kind is an error on this page, while the outcomes page takes the
        // same mistake as "no proposals" and skips.
        CompetitorsRig rig(R"({"competitorProposals":"none"})");
        auto& page = rig.open();
        QCOMPARE(page.view(), Competitors::View::Error);
        QVERIFY(!page.errorText().isEmpty());
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, proposalStateWith(kCompetitors, "competitors")));
        page.retry();
        // Loading has to be true as soon as retry returns, before the new reply can arrive; the
        // list view follows later, hence the waiting compare on the next line.
        QVERIFY(page.loading());
        QTRY_COMPARE(page.view(), Competitors::View::List);
    }

    // ---- outcomes ----

    void outcomesTickAndDoItAll()
    {
        AchievementRig rig(outcomes(3));
        auto& page = rig.open();
        // Ticks on this page are row indexes and not ids, because types can repeat or be blank and
        // so cannot tell two rows apart.
        QCOMPARE(page.ticked(), (QList<int>{0, 1, 2}));
        QVERIFY(page.doItAll());
        QVERIFY(!page.progressKnown());
        page.toggleProposal(1, false);
        QVERIFY(!page.doItAll());
        page.toggleProposal(1, true);
        QVERIFY(page.doItAll());
        // Row 1 was unticked and ticked again, so it moved to the end. doItAll is still true,
        // since it asks whether the rows are all ticked and not in which order.
        QCOMPARE(page.ticked(), (QList<int>{0, 2, 1}));
        page.toggleDoItAll(false);
        QVERIFY(page.ticked().isEmpty());
        QVERIFY(!page.canContinue());
        QVERIFY(page.hintShown());
        page.toggleDoItAll(true);
        // Ticking through the "do it all" row rebuilds the list in row order, so the earlier 0, 2,
        // 1 does not come back.
        QCOMPARE(page.ticked(), (QList<int>{0, 1, 2}));
        page.toggleProposal(2, false);
        page.continueOnboarding();
        QVERIFY(page.busy());
        // Row 2 has just been unticked but two ticks remain, and the page is busy; the hint
        // belongs to the state where nothing is chosen. The commit below then maps indexes 0 and 1
        // to t0 and t1.
        QVERIFY(!page.hintShown());
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":["t0","t1"]}})"));
    }

    void outcomesSendEachTypeOnce()
    {
        AchievementRig rig(R"({"proposals":[{"title":"A","type":"reviews"},{"title":"B","type":""},{"title":"C","type":"reviews"}]})");
        auto& page = rig.open();
        page.toggleDoItAll(false);
        // Row 1 has a blank type, so a tick exists but there is no pick to send. Continue must
        // neither post an empty answer nor leave the page busy; the count is read after settle(),
        // since a request would not show up at once.
        page.toggleProposal(1, true);
        page.continueOnboarding();
        QVERIFY(settle());
        QCOMPARE(rig.commits(), 0);
        QVERIFY(!page.busy());
        // With the three rows ticked, the types are "reviews", "" and "reviews". The blank is
        // dropped and the repeat is sent once, leaving a single pick.
        page.toggleDoItAll(true);
        page.continueOnboarding();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":["reviews"]}})"));
    }

    void outcomesShowDotsAndLines()
    {
        // The two raw strings are joined into one JSON text. The values sit at the edges: 0.75 is
        // already sure, 0.74 is not, 0 has no dot, and the text "high" reads as 0 and so has none
        // either.
        AchievementRig rig(R"({"proposals":[{"title":"A","confidence":0.75},{"title":"B","confidence":0.74},)"
                           R"({"title":"C","confidence":0},{"title":"D","confidence":"high"}]})");
        auto& page = rig.open();
        QList<Achievement::Dot> dots;
        for (const QVariant& row : page.rows()) dots << row.toMap().value("dot").value<Achievement::Dot>();
        QCOMPARE(dots, (QList<Achievement::Dot>{Achievement::Dot::Sure, Achievement::Dot::Unsure, Achievement::Dot::None,
                                                Achievement::Dot::None}));
        // Four rows are past the limit of three, so the page uses the general line and gives no
        // opening sentence.
        QCOMPARE(page.doItAllLine(), QStringLiteral("Take everything below off my plate."));
        QVERIFY(page.openingLine().isEmpty());
    }

    void outcomesSkipByThemselvesWhenNoneCome()
    {
        // Text in place of the list counts as no outcomes. The page then shows its empty view and
        // sends the skip itself, with no call from the test. This skip carries an empty picks list
        // next to the flag, unlike the bare flag of the other pages.
        AchievementRig rig(R"({"proposals":"later"})");
        rig.page = std::make_unique<Achievement>(rig.env.services());
        rig.page->start();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.page->view(), Achievement::View::Empty);
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":[],"skipped":true}})"));
    }

    void outcomesLeaveForAnotherModule()
    {
        AchievementRig rig(outcomes(2), "goal-proposal");
        rig.page = std::make_unique<Achievement>(rig.env.services());
        rig.page->start();
        QVERIFY(rig.leftAfterFrame());
        QVERIFY(settle());
        // The automatic skip must not fire on the way out. A commit here would answer a substep
        // that is not the current one.
        QCOMPARE(rig.commits(), 0);
        QVERIFY(rig.page->rows().isEmpty());
    }

    void outcomesReportAFailedCommit()
    {
        AchievementRig rig(outcomes(1));
        rig.failCommits();
        auto& page = rig.open();
        QCOMPARE(page.doItAllLine(), QStringLiteral("Do this for me."));
        page.continueOnboarding();
        QTRY_VERIFY(!page.busy());
        QVERIFY(page.commitFailed());
        QVERIFY(page.canContinue());
        QCOMPARE(page.ticked(), QList<int>{0});
        rig.server().route("POST", rig.commitPath, loopback::Reply::json(200, "{}"));
        page.continueOnboarding();
        // The old failure is cleared as soon as a new attempt starts, before its reply, so the
        // error does not stay on screen during the retry.
        QVERIFY(!page.commitFailed());
        QVERIFY(rig.reachedWalker());
    }

    void outcomesEmptyViewStaysUsableAfterAFailedSkip()
    {
        AchievementRig rig(R"({"proposals":[]})");
        // Must precede open(): the empty list makes the page post its skip during the load, and
        // that first post is the one meant to fail.
        rig.failCommits();
        auto& page = rig.open();
        QTRY_COMPARE(rig.commits(), 1);
        QTRY_VERIFY(!page.busy());
        QCOMPARE(page.view(), Achievement::View::Empty);
        // Only the route changes. The page is not reloaded, so the skip by hand has to work from
        // the view the failed automatic one left behind.
        rig.server().route("POST", rig.commitPath, loopback::Reply::json(200, "{}"));
        page.skip();
        QVERIFY(rig.reachedWalker());
    }

    // ---- places ----

    void footprintLeavesForAnotherModule()
    {
        FootprintRig rig("{}", "competitors");
        rig.page = std::make_unique<Footprint>(rig.env.services());
        rig.page->start();
        QCOMPARE(rig.page->view(), Footprint::View::Skeleton);
        QVERIFY(rig.leftAfterFrame());
        QCOMPARE(rig.page->view(), Footprint::View::Skeleton);
    }

    void footprintStartsWithOneEmptyRow()
    {
        FootprintRig rig("{}");
        auto& page = rig.open();
        QCOMPARE(page.view(), Footprint::View::Rows);
        QCOMPARE(page.rows()->count(), 1);
        QCOMPARE(page.heroLine(), QStringLiteral("Add each location, site, or outlet. You can mark one as your head office."));
        // Removing the last row is refused, so there is a field to type in at any time. The blank
        // row alone does not allow Continue.
        page.removeRow(0);
        QCOMPARE(page.rows()->count(), 1);
        QVERIFY(!page.canContinue());
        // The name is set on the holder and not through the page. Without this signal a view would
        // go on showing Continue as disabled although canContinue had become true.
        QSignalSpy changed(&page, &Footprint::changed);
        rig.name(0, "  Pune  ");
        QVERIFY(changed.count() > 0);
        QVERIFY(page.canContinue());
        page.continueOnboarding();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"locations":[{"name":"Pune"}]}})"));
    }

    void footprintChoosesItsView_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("canAdd");
        // Listed places normally rule out the single-place card, but "prefilled" lifts that. The
        // next row lists places without it and gets the rows view instead.
        QTest::newRow("single likely and prefilled: the card with places listed")
            << QByteArray(R"({"footprintConfig":{"singleLocationLikely":true,"prefilled":true,"locations":[{"name":"Pune"}]}})")
            << int(Footprint::View::Single) << 1 << true;
        QTest::newRow("single likely, candidates: the rows")
            << QByteArray(R"({"footprintConfig":{"singleLocationLikely":true,"locations":[{"name":"Pune"},{"name":"Goa"}]}})")
            << int(Footprint::View::Rows) << 2 << true;
        QTest::newRow("at most one: no add") << QByteArray(R"({"footprintConfig":{"maxLocations":1}})") << int(Footprint::View::Rows)
                                             << 1 << false;
        // Places from the server are not cut down to the maximum: three are shown with a maximum
        // of two, and the limit just stops further adding.
        QTest::newRow("more places than the most: all shown, no add")
            << QByteArray(R"({"footprintConfig":{"maxLocations":2,"locations":[{"name":"A"},{"name":"B"},{"name":"C"}]}})")
            << int(Footprint::View::Rows) << 3 << false;
    }
    void footprintChoosesItsView()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, view);
        QFETCH(int, rows);
        QFETCH(bool, canAdd);
        FootprintRig rig(config);
        auto& page = rig.open();
        QCOMPARE(int(page.view()), view);
        QCOMPARE(page.rows()->count(), rows);
        QCOMPARE(page.canAdd(), canAdd);
        // Called even when canAdd is false, so the limit must hold inside addRow and not just in a
        // hidden button. With two rows and room left the count goes to 3; with three rows over a
        // maximum of two it stays 3.
        page.addRow();
        QCOMPARE(page.rows()->count(), canAdd ? rows + 1 : rows);
    }

    void footprintCommitsTheHeadOffice_data()
    {
        // Taps are row indexes in order. Tapping the head office again clears it, and tapping
        // another row moves it, so at most one row carries the flag: taps 1, 0 leave it on the
        // first row alone.
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<bool>("clearSecond");
        QTest::addColumn<QString>("body");
        QTest::newRow("second row, then its name cleared") << QList<int>{1} << true << R"({"locations":[{"name":"Pune"}]})";
        QTest::newRow("the head office tapped again: none") << QList<int>{1, 1} << false
                                                              << R"({"locations":[{"name":"Pune"},{"name":"Goa"}]})";
        QTest::newRow("moved to the first row") << QList<int>{1, 0} << false
                                                  << R"({"locations":[{"name":"Pune","isHq":true},{"name":"Goa"}]})";
    }
    void footprintCommitsTheHeadOffice()
    {
        QFETCH(QList<int>, taps);
        QFETCH(bool, clearSecond);
        QFETCH(QString, body);
        FootprintRig rig(R"({"footprintConfig":{"locations":[{"name":"Pune"},{"name":"Goa"}]}})");
        auto& page = rig.open();
        for (int row : taps) page.toggleHq(row);
        // Runs after the taps, so the row being blanked is already the head office. It is left out
        // of the commit, and the flag goes with it instead of passing to the other row.
        if (clearSecond) rig.name(1, "  ");
        page.continueOnboarding();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":)") + body + '}');
    }

    void footprintSingleLocationIsASkip_data()
    {
        QTest::addColumn<bool>("fromCard");
        QTest::newRow("Yes, just one place") << true;
        QTest::newRow("I run from a single location") << false;
    }
    void footprintSingleLocationIsASkip()
    {
        QFETCH(bool, fromCard);
        FootprintRig rig(R"({"footprintConfig":{"singleLocationLikely":true}})");
        auto& page = rig.open();
        QCOMPARE(page.view(), Footprint::View::Single);
        // Both ways of saying "one place" end in the same skip. Opening the rows first must not
        // turn the answer into a list with an empty place.
        if (!fromCard) {
            page.showRows();
            QCOMPARE(page.view(), Footprint::View::Rows);
        }
        page.skip();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }

    void footprintKeepsTheRowsOnFailure()
    {
        FootprintRig rig(R"({"footprintConfig":{"locations":[{"name":"Pune"},{"name":"Goa","isHq":true}]}})");
        rig.failCommits();
        auto& page = rig.open();
        page.continueOnboarding();
        QVERIFY(page.busy());
        // The rows are still valid, so it is the running commit that blocks Continue here.
        QVERIFY(!page.canContinue());
        QTRY_VERIFY(!page.busy());
        QVERIFY(page.commitFailed());
        QCOMPARE(page.rows()->count(), 2);
        QVERIFY(page.rows()->rows().at(1).isHq);
        page.skip();
        // Skip shares the failure mark with Continue: it is cleared when the skip starts and set
        // again when that request fails too.
        QVERIFY(!page.commitFailed());
        QTRY_VERIFY(!page.busy());
        QVERIFY(page.commitFailed());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/footprint"));
    }

    void footprintReleasesEachHolderOnce()
    {
        FootprintRig rig(R"({"footprintConfig":{"locations":[{"name":"A"},{"name":"B"},{"name":"C"}]}})");
        auto& page = rig.open();
        page.removeRow(0);
        // Lets the removed row's holder finish going away before the others are watched, leaving
        // two holders to count.
        QVERIFY(settle());
        int released = 0;
        for (const OperatesRowsModel::Row& row : page.rows()->rows())
            connect(row.holder, &QObject::destroyed, [&released] { ++released; });
        // The page is destroyed here by hand for two reasons: the count is read straight after, so
        // holders must die with the page and not in a later event loop turn, and the lambdas write
        // to a local that would be gone before the rig's own destructor ran.
        rig.page.reset();
        QCOMPARE(released, 2);
    }

    // ---- important dates ----

    void datesCommitTheTicks_data()
    {
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("body");
        QTest::newRow("at once") << QStringList{} << R"({"confirmed":["d2","d1","d3"],"deselected":[],"added":[]})";
        // The toggles run d1, d2, d3 but the deselected ids come out as d2, d1, d3: they follow
        // the order of the cards, while confirmed ids follow the order of the ticks.
        QTest::newRow("all unticked") << QStringList{"d1", "d2", "d3"} << R"({"confirmed":[],"deselected":["d2","d1","d3"],"added":[]})";
        QTest::newRow("unticked and ticked again: last") << QStringList{"d2", "d2"}
                                                           << R"({"confirmed":["d1","d3","d2"],"deselected":[],"added":[]})";
    }
    void datesCommitTheTicks()
    {
        QFETCH(QStringList, toggles);
        QFETCH(QString, body);
        DatesRig rig;
        auto& page = rig.open();
        QCOMPARE(cardIds(page.cards()), (QStringList{"d2", "d1", "d3"}));
        for (const QString& id : toggles) page.toggleProposal(id);
        QVERIFY(page.canContinue());
        page.continueOnboarding();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":)") + body + '}');
    }

    void datesShowTheirCards()
    {
        DatesRig rig;
        const QVariantList cards = rig.open().cards();
        const QVariantMap founding = cards.at(0).toMap();
        // A missing date gets words instead of an empty line. The "formation" category also has
        // its own wording, and it is joined to the recurrence with a dot.
        QCOMPARE(founding.value("dateText").toString(), QStringLiteral("Date to confirm"));
        QCOMPARE(founding.value("chipLabel").toString(), QStringLiteral("Urgent"));
        QCOMPARE(founding.value("meta").toString(), QStringLiteral("Company milestone · one-time"));
        const QVariantMap licence = cards.at(1).toMap();
        QCOMPARE(licence.value("dateText").toString(), QStringLiteral("30 Jun 2026"));
        QCOMPARE(licence.value("chipLabel").toString(), QStringLiteral("High"));
        QVERIFY(licence.value("striped").toBool());
        const QVariantMap diwali = cards.at(2).toMap();
        QVERIFY(diwali.value("chipLabel").toString().isEmpty());
        QVERIFY(diwali.value("meta").toString().isEmpty());
    }

    void datesAddTheirOwn()
    {
        DatesRig rig;
        auto& page = rig.open();
        rig.add("Shop birthday", QDate(2026, 9, 1));
        QCOMPARE(page.customDates().size(), 1);
        QCOMPARE(page.customDates().first().toMap().value("id").toString(), QStringLiteral("custom-0"));
        QCOMPARE(page.customDates().first().toMap().value("line").toString(), QStringLiteral("1 Sep 2026 · repeats yearly"));
        // Frees no number: the dates added next are custom-1 and custom-2. Reusing custom-0 could
        // make a view take a new date for the removed one.
        page.removeCustomDate("custom-0");
        QVERIFY(page.customDates().isEmpty());
        page.openAddForm();
        page.chooseRecurrence(int(Dates::Recurrence::Quarterly));
        QCOMPARE(page.formRecurrenceLabel(), QStringLiteral("Every quarter"));
        // Title and note are trimmed before they are stored. The note of three spaces added
        // further down counts as none, so its entry has no "notes" key at all.
        page.setFormTitle("  Audit ");
        page.setFormNote(" Books ready ");
        page.pickFormDate();
        page.answerFormDate(QDate(2026, 11, 9).startOfDay());
        QCOMPARE(page.formDateText(), QStringLiteral("9 Nov 2026"));
        page.submitAddForm();
        QVERIFY(!page.formOpen());
        // No recurrence is chosen this time, and the commit below shows "annual": the quarterly
        // choice of the form before does not carry over to a newly opened one.
        rig.add("Diwali sale", QDate(2026, 10, 20), "   ");
        QCOMPARE(cardIds(page.customDates()), (QStringList{"custom-1", "custom-2"}));
        page.continueOnboarding();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(),
                 QStringLiteral(R"({"editedOutputs":{"confirmed":["d2","d1","d3"],"deselected":[],"added":[)"
                                R"({"title":"Audit","date":"2026-11-09","recurrence":"quarterly","notes":"Books ready"},)"
                                R"({"title":"Diwali sale","date":"2026-10-20","recurrence":"annual"}]}})"));
    }

    void datesRefuseAnIncompleteForm_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dated");
        QTest::newRow("blank title") << "   " << true;
        QTest::newRow("no date") << "Audit" << false;
    }
    void datesRefuseAnIncompleteForm()
    {
        QFETCH(QString, title);
        QFETCH(bool, dated);
        DatesRig rig;
        auto& page = rig.open();
        page.openAddForm();
        QCOMPARE(page.formDateText(), QStringLiteral("Pick a date"));
        page.setFormTitle(title);
        if (dated) page.answerFormDate(QDate(2026, 5, 1).startOfDay());
        page.submitAddForm();
        // A refused submit keeps the form open so the entry can be completed. The toast list is
        // compared whole, so one submit must give exactly one message.
        QVERIFY(page.formOpen());
        QVERIFY(page.customDates().isEmpty());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"info|Add a title and pick a date first.|"});
    }

    void datesBoundThePicker()
    {
        DatesRig rig;
        // The picker's range comes from this clock and not from the machine's, so it has to be set
        // before the form asks for a date. With 2026 as the year, the range runs from 1 January
        // 2025 to 1 January 2046.
        rig.env.clock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        auto& page = rig.open();
        page.openAddForm();
        QSignalSpy asked(&page, &Dates::datePickRequested);
        page.pickFormDate();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(page.pickerFirst().date(), QDate(2025, 1, 1));
        QCOMPARE(page.pickerInitial().date(), QDate(2026, 3, 4));
        QCOMPARE(page.pickerLast().date(), QDate(2046, 1, 1));
        // The page checks the reply itself and does not rely on the picker's limits: one day
        // before the first is ignored, while the last day is still accepted.
        page.answerFormDate(QDate(2024, 12, 31).startOfDay());
        QVERIFY(!page.formDatePicked());
        page.answerFormDate(QDate(2046, 1, 1).startOfDay());
        QVERIFY(page.formDatePicked());
    }

    void datesEmptyViewSkipsOrOpensTheForm()
    {
        DatesRig rig(R"({"importantDateProposals":[]})");
        auto& page = rig.open();
        QCOMPARE(page.view(), Dates::View::Empty);
        page.openAddForm();
        // An open form needs the list view even with no proposals. Cancelling without adding
        // anything goes back to the empty view, where skip is offered.
        QCOMPARE(page.view(), Dates::View::List);
        page.cancelAddForm();
        QCOMPARE(page.view(), Dates::View::Empty);
        page.skip();
        QVERIFY(rig.reachedWalker());
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
    }

    void datesLeaveForAnotherModule()
    {
        DatesRig rig(kDates, "footprint");
        rig.page = std::make_unique<Dates>(rig.env.services());
        rig.page->start();
        QVERIFY(rig.leftAfterFrame());
        QCOMPARE(rig.page->view(), Dates::View::Skeleton);
    }

    void datesKeepEverythingOnFailure()
    {
        DatesRig rig;
        rig.failCommits();
        auto& page = rig.open();
        // Leaves d2 and d1 ticked. That choice and the added date have to survive both failed
        // requests below, since the user would otherwise have to enter them again.
        page.toggleProposal("d3");
        rig.add("Audit", QDate(2026, 5, 1));
        page.continueOnboarding();
        QVERIFY(!page.canContinue());
        QTRY_VERIFY(!page.busy());
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't save your picks. Try again.|")));
        page.skip();
        QTRY_VERIFY(!page.busy());
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't skip. Try again.|")));
        QCOMPARE(page.ticked(), (QStringList{"d2", "d1"}));
        QCOMPARE(page.customDates().size(), 1);
    }

    void datesFailToLoad()
    {
        // One entry with a number for its date fails the whole load; the entry is not dropped
        // quietly.
        DatesRig rig(R"({"importantDateProposals":[{"id":"x","date":5}]})");
        QCOMPARE(rig.open().view(), Dates::View::Error);
    }
};

// The .moc include after this line is needed because the class with Q_OBJECT lives in a .cpp file;
// without it the class's meta-object code would be missing at link time.
MORVANE_TEST(ProposalPagesTest)

#include "proposal_pages_tests.moc"
