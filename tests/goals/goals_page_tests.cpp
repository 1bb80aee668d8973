// The goals page's controller against the loopback server: the join of the goals to their
// strategies (and a slower older join that must not win), the cards' lines and tones, the
// search over loaded goals that pages on while it hides them, Strategize sessions, the delete
// with its reload, and the snapshot for the assistant.

#include "goals_page_rig.h"

#include "decisions/read_only_team.h"
#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/goals/goal_card_labels.h"
#include "features/goals/goals_page_controller.h"
#include "state/entity_refresh_bus.h"
#include "theme/ui/kit_enums.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using GoalState = GoalsPageController::ViewState;
using GoalsRoles = GoalsPageController;

// Opens the goals page on a rig and reads its rows by goal id. Records meant for the first load
// must be in the rig before open(), which starts the controller and returns once the join has
// ended and the list is loaded. The rig is declared first, so the page is destroyed before the
// services it uses.
struct GoalsPage {
    GoalsPageRig rig;
    std::unique_ptr<GoalsPageController> page;

    GoalsPageController& open()
    {
        page = std::make_unique<GoalsPageController>(rig.env.services());
        // Connected before start(), so even a join that ends at once is counted.
        QSignalSpy joined(page.get(), &GoalsPageController::joinEnded);
        page->start();
        // QTRY_VERIFY leaves with a bare return when it fails, which would not compile in a
        // function that returns a reference; the lambda takes that return.
        [&] { QTRY_VERIFY(joined.count() >= 1); }();
        waitLoaded();
        return *page;
    }
    void waitLoaded() const
    {
        // Checks the controller's goals against the model's count as well, because tests read both
        // and they must describe the same load.
        QTRY_VERIFY(page->list()->state() == PagedListModel::State::loaded && !page->list()->loadingMore()
                    && page->loadedGoals().size() == page->list()->count());
    }
    // Gives -1 for a goal that is not loaded, and of() hands that on as it is, so look up only ids
    // the list holds.
    int rowOf(const QString& goalId) const
    {
        for (int i = 0; i < page->list()->rowCount(); ++i)
            if (role(i, GoalsRoles::GoalIdRole).toString() == goalId) return i;
        return -1;
    }
    QVariant role(int row, int role) const { return page->list()->data(page->list()->index(row), role); }
    QVariant of(const char* goalId, int r) const { return role(rowOf(QLatin1String(goalId)), r); }
    QVariantList cards(const char* goalId) const { return of(goalId, GoalsRoles::StrategyCardsRole).toList(); }
    // A search leaves the rows in the model and only turns their ShownRole off, so the row count
    // stays that of the loaded goals and this is the way to see what the user sees.
    QStringList shownIds() const
    {
        QStringList out;
        for (int i = 0; i < page->list()->rowCount(); ++i)
            if (role(i, GoalsRoles::ShownRole).toBool()) out << role(i, GoalsRoles::GoalIdRole).toString();
        return out;
    }
};

Strategy goalsPageStrategyOf(const char* text) { return Strategy::fromJson(J(text)); }

} // namespace

// Tests of loading, search, delete and sessions go through GoalsPage and its server. Those of
// labels and tones call the goal_cards functions directly with parsed records, so they need
// neither a page nor a wait.
class GoalsPageTests : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void noGoals()
    {
        GoalsPage p;
        GoalsPageController& page = p.open();
        // Empty means that no goals exist, in contrast to NoMatch, where a search hides the loaded
        // ones; here there is nothing to search, so the controls go too.
        QCOMPARE(page.viewState(), GoalState::Empty);
        QVERIFY(!page.controlsVisible());
        const ScreenSnapshot snapshot = page.buildScreenSnapshot();
        QCOMPARE(snapshot.source, QStringLiteral("goals.list"));
        QCOMPARE(dumped(snapshot.modules.first().toJson()),
                 QStringLiteral(R"({"moduleId":"goals.empty","title":"Goals","itemCount":0,"summary":"No goals declared yet.","envelope":{}})"));
    }

    // A goal with a running strategy and a proposal, and a strategy that serves it and others.
    void joinsStrategiesToGoals()
    {
        GoalsPage p;
        // The review below is dated 7 March at noon, exactly three days before this fixed time,
        // which gives "3d ago" on whatever day the test runs.
        p.rig.env.clock().set(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        // The spaces around the anchor's name are deliberate: the line has to come out as "On Main
        // street shop", trimmed.
        p.rig.goal("g1", "Grow revenue", "active", J(R"({"anchorSubjectName":" Main street shop ","targetValue":168})"));
        p.rig.goal("a", "A");
        p.rig.goal("b", "B");
        p.rig.goal("c", "C");
        p.rig.goal("lonely", "");
        // Serves five ids, one of which belongs to no loaded goal. Seen from g1 that leaves A, B
        // and C as known names: two are written out and one is counted, hence "A, B +1 more".
        // Counting the unknown id would say +2.
        p.rig.strategy("run", "Weekly interviews", "ACTIVE", J(R"(["g1","a","unloaded","b","c"])"),
                       J(R"({"lastReviewedAt":"2026-03-07T12:00:00Z","lastReviewVerdict":"ON_TRACK"})"));
        p.rig.strategy("prop", "Door to door", "PENDING", J(R"(["g1"])"), J(R"({"proposedAt":"2026-03-01T00:00:00Z"})"));
        p.rig.strategy("paused", "Flyers", "PAUSED", J(R"(["a"])"));
        p.rig.strategy("done", "Old plan", "ACHIEVED", J(R"(["g1"])")); // not asked for: never joined
        GoalsPageController& page = p.open();

        QCOMPARE(page.viewState(), GoalState::List);
        QCOMPARE(p.rig.strategyListsFor("ACTIVE") + p.rig.strategyListsFor("PAUSED") + p.rig.strategyListsFor("PENDING"), 3);
        QCOMPARE(p.of("g1", GoalsRoles::StrategiesHeaderRole).toString(), QStringLiteral("Strategies running"));
        QCOMPARE(p.of("g1", GoalsRoles::PillLabelRole).toString(), QStringLiteral("Restrategize"));
        QCOMPARE(p.of("g1", GoalsRoles::AnchorLineRole).toString(), QStringLiteral("On Main street shop"));
        // The record holds no horizon, which reads as "Ongoing".
        QCOMPARE(p.of("g1", GoalsRoles::TargetLineRole).toString(), QStringLiteral("target 168 · Ongoing"));
        const QVariantList cards = p.cards("g1");
        // Three strategies name g1, but the achieved one is not joined. The proposal comes first
        // although it was added after the running one.
        QCOMPARE(cards.size(), 2);
        const QVariantMap proposal = cards.at(0).toMap();
        const QVariantMap running = cards.at(1).toMap();
        QCOMPARE(proposal.value("title").toString(), QStringLiteral("Strategy proposed — review"));
        QCOMPARE(proposal.value("chipLabel").toString(), QStringLiteral("Draft"));
        QCOMPARE(proposal.value("chipTone").toInt(), int(ElegantTone::Info));
        QCOMPARE(running.value("title").toString(), QStringLiteral("Weekly interviews"));
        QCOMPARE(running.value("alsoServes").toString(), QStringLiteral("A, B +1 more"));
        QCOMPARE(running.value("reviewed").toString(), QStringLiteral("Reviewed 3d ago · on track"));
        QCOMPARE(running.value("reviewedTone").toInt(), int(ElegantTone::Success));

        // "a" serves under "run" (with g1's name among the others) and its paused strategy.
        QCOMPARE(p.cards("a").size(), 2);
        // The names follow the order of the strategy's goalIds, so g1 leads here, then B, and C is
        // the one left to count.
        QCOMPARE(p.cards("a").at(0).toMap().value("alsoServes").toString(), QStringLiteral("Grow revenue, B +1 more"));
        QCOMPARE(p.of("lonely", GoalsRoles::TitleRole).toString(), QStringLiteral("(Untitled goal)"));
        QCOMPARE(p.of("lonely", GoalsRoles::StrategiesHeaderRole).toString(), QStringLiteral("Strategies"));
        QCOMPARE(p.of("lonely", GoalsRoles::PillLabelRole).toString(), QStringLiteral("Strategize"));
        QVERIFY(p.cards("lonely").isEmpty());
    }

    // The chip agrees with the window beside it: a window that is over is not "On pace".
    void goalStatusBesideItsWindow_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        // %1 is the status and %2 the end of the window. The two-argument arg() fills both in one
        // pass, so the text put in for one is not searched for the other's marker.
        const QString window = QStringLiteral(R"({"status":"%1","horizonKind":"window","horizonStart":"2025-09-01T00:00:00Z","horizonEnd":"%2"})");
        QTest::newRow("on pace, window open") << window.arg("on_pace", "2026-06-30T00:00:00Z") << "On pace" << int(ElegantTone::Success);
        // 1 February lies before the 4 March the test passes in as the present, so the stored
        // "on_pace" is overruled. The row above ends on 30 June and keeps its label.
        QTest::newRow("on pace, window over") << window.arg("on_pace", "2026-02-01T00:00:00Z") << "Off pace" << int(ElegantTone::Warning);
        QTest::newRow("active, window over") << window.arg("active", "2026-02-01T00:00:00Z") << "Off pace" << int(ElegantTone::Warning);
        // An achieved goal keeps its label when the window ends; only goals still being worked on
        // turn to "Off pace".
        QTest::newRow("achieved, window over") << window.arg("achieved", "2026-02-01T00:00:00Z") << "Achieved" << int(ElegantTone::Success);
        QTest::newRow("ongoing") << QStringLiteral(R"({"status":"on_pace","horizonKind":"ongoing"})") << "On pace" << int(ElegantTone::Success);
    }
    void goalStatusBesideItsWindow()
    {
        QFETCH(QString, record);
        QFETCH(QString, label);
        QFETCH(int, tone);
        Json json = J(record.toUtf8().constData());
        json["id"] = "g";
        json["name"] = "Goal";
        const Goal goal = Goal::fromJson(json, FakeClock().now());
        // The present is passed in, so the result depends on this date and not on the day of the
        // run.
        const GoalStatus shown = goal_cards::shownStatus(goal, QDateTime(QDate(2026, 3, 4), QTime(9, 15), Qt::UTC));
        QCOMPARE(shown.label(), label);
        QCOMPARE(goal_cards::statusTone(shown), tone);
    }

    void strategyTones_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("tone");
        QTest::newRow("pending proposal") << R"({"status":"PENDING","proposedAt":"2026-01-01T00:00:00Z"})" << int(ElegantTone::Info);
        // The same status as the row above: the missing proposedAt alone makes the difference
        // between Info and Neutral.
        QTest::newRow("pending, not proposed") << R"({"status":"PENDING"})" << int(ElegantTone::Neutral);
        QTest::newRow("paused") << R"({"status":"PAUSED"})" << int(ElegantTone::Warning);
        QTest::newRow("abandoned") << R"({"status":"ABANDONED"})" << int(ElegantTone::Critical);
        QTest::newRow("superseded") << R"({"status":"SUPERSEDED"})" << int(ElegantTone::Neutral);
    }
    void strategyTones()
    {
        QFETCH(QString, record);
        // QTEST compares the result with the "tone" column of the current row, so that column
        // needs no QFETCH.
        QTEST(goal_cards::strategyTone(goalsPageStrategyOf(record.toUtf8().constData())), "tone");
    }

    void alsoServes_data()
    {
        QTest::addColumn<QString>("goalIds");
        QTest::addColumn<QString>("label");
        QTest::newRow("only this goal") << R"(["me"])" << QString();
        // "x" is in the table below with an empty name, so it is neither shown nor counted.
        QTest::newRow("unknown names left out") << R"(["me","x","a"])" << "A";
        QTest::newRow("two") << R"(["a","me","b"])" << "A, B";
        // "me" is not among these ids, so all five are others: A and B are written out and three
        // are counted.
        QTest::newRow("five") << R"(["a","b","c","d","e"])" << "A, B +3 more";
    }
    void alsoServes()
    {
        QFETCH(QString, goalIds);
        const Strategy s = goalsPageStrategyOf(("{\"goalIds\":" + goalIds + "}").toUtf8().constData());
        const QHash<QString, QString> names{{"me", "Me"}, {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"x", ""}};
        // With no other goal to name, the function gives no value; that is turned into an empty
        // string to fit the column.
        QTEST(goal_cards::alsoServes(s, QStringLiteral("me"), names).value_or(QString()), "label");
    }

    // The prompt reaches the conversation page whole, whatever the name holds.
    void strategizeOpensTheChat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prompt");
        // Left unescaped, "&" would end the query's value and "#" would start the fragment, so the
        // prompt would arrive cut short.
        QTest::newRow("named") << "Grow & win #1" << "Help me build a strategy for: Grow & win #1.";
        // The outer spaces are trimmed and the inner ones stay. A "+" is at risk of being taken
        // for a space when a query is decoded, so it has to survive as itself.
        QTest::newRow("padded plus") << "  1 + 1 = 3 " << "Help me build a strategy for: 1 + 1 = 3.";
        QTest::newRow("untitled") << "" << "Help me build a strategy for this goal.";
    }
    // The goal's id holds a slash and the conversation's id a space, so each step has to escape
    // where a URL needs it and leave the value alone where it does not.
    void strategizeOpensTheChat()
    {
        QFETCH(QString, name);
        GoalsPage p;
        p.rig.goal("g/1", name.toStdString());
        // The rig's fallback does not answer this POST, so the session's reply needs a route of
        // its own.
        p.rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"),
                                 loopback::Reply::json(200, R"({"status":"success","data":{"conversationId":"c 9"}})"));
        GoalsPageController& page = p.open();
        page.tapPill(QStringLiteral("g/1"));
        QTRY_VERIFY(p.rig.router->currentLocation().startsWith(QLatin1String("/conversation/")));
        // Compared in encoded form to show that the space went into the path as "%20".
        QCOMPARE(QUrl(p.rig.router->currentLocation()).path(QUrl::FullyEncoded), QStringLiteral("/conversation/c%209"));
        QTEST(p.rig.pushedQuery(), "prompt");
        // Compared byte for byte, so the order of the keys counts too. Inside JSON the goal's id
        // stays "g/1", without percent escapes.
        QCOMPARE(p.rig.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/setup/sessions")).first().body,
                 QByteArray(R"({"kind":"strategy","originHint":"new","context":{"goalId":"g/1"}})"));
        QCOMPARE(toastLines(p.rig.env.services().toasts()), QStringList());
    }

    void strategizeFailureAndPermission()
    {
        GoalsPage p;
        p.rig.goal("g1", "Grow");
        p.rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"), loopback::Reply::json(500, "{}"));
        GoalsPageController& page = p.open();
        page.strategize(QStringLiteral("g1"));
        // Filtered to the lines that speak of Strategize, so the check does not depend on other
        // toasts.
        QTRY_COMPARE(toastLines(p.rig.env.services().toasts()).filter(QStringLiteral("Strategize")),
                     QStringList{"error|Couldn't start a Strategize session — try again in a moment.|"});
        QCOMPARE(p.rig.router->currentLocation(), QStringLiteral("/goals"));

        // A team member without the permission has no sessions to start from here.
        ReadOnlyTeam team;
        // Set only after the page is open, so a permission remembered from the start would not
        // pass the next check.
        p.rig.env.services().setTeamContext(&team);
        QVERIFY(!page.canStrategize());
        page.tapPill(QStringLiteral("g1"));
        page.restrategize(QStringLiteral("g1"));
        // Lets a request that was wrongly sent reach the server; counting at once could pass
        // before it arrived.
        QVERIFY(settle());
        // The one request is the failed attempt above; neither the pill nor restrategize() has
        // added another.
        QCOMPARE(p.rig.requests("POST", "/setup/sessions"), 1);
    }

    void deleteReloadsListAndStrategies()
    {
        GoalsPage p;
        p.rig.goal("g1", "Grow");
        p.rig.goal("g2", "Keep");
        GoalsPageController& page = p.open();
        QSignalSpy asked(&page, &GoalsPageController::deleteQuestionRequested);
        // Choosing Delete from the menu only asks the question. Nothing is sent until deleteGoal()
        // is called, which stands for the user's yes.
        page.chooseGoalAction(QStringLiteral("g1"), int(GoalsPageController::GoalAction::Delete));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("g1"));

        // A second delete while the first runs is refused, and so is the menu.
        p.rig.env.server().setHeld(true);
        page.deleteGoal(QStringLiteral("g1"));
        QTRY_COMPARE(p.rig.env.server().heldCount(), 1);
        QVERIFY(p.of("g1", GoalsRoles::DeletingRole).toBool());
        page.deleteGoal(QStringLiteral("g1"));
        page.chooseGoalAction(QStringLiteral("g1"), int(GoalsPageController::GoalAction::Delete));
        QCOMPARE(asked.count(), 1);
        // A new spy, so the join made while opening is not counted and one more means exactly the
        // reload.
        QSignalSpy joined(&page, &GoalsPageController::joinEnded);
        // Switched off before the held reply is let go, so the requests that follow the delete are
        // answered straight away.
        p.rig.env.server().setHeld(false);
        p.rig.env.server().releaseHeld();
        QTRY_COMPARE(toastLines(p.rig.env.services().toasts()), QStringList{"success|Deleted|"});
        QTRY_COMPARE(joined.count(), 1);
        p.waitLoaded();
        QCOMPARE(p.rig.requests("DELETE", "/goals/g1"), 1);
        // One read from opening and one after the delete; a third would mean that the list was
        // reloaded twice. The strategy counts below follow the same reckoning.
        QCOMPARE(p.rig.requests("GET", "/goals"), 2);
        QCOMPARE(p.rig.strategyListsFor("ACTIVE"), 2);
        QCOMPARE(p.rig.strategyListsFor("PENDING"), 2);
        QCOMPARE(p.shownIds(), QStringList{"g2"});
        // The reload starts from the first page again and does not go on from where the list had
        // got to.
        QCOMPARE(p.rig.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/goals")).last().queryValue("page"),
                 QStringLiteral("1"));
    }

    void deleteRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A status of 200 alone does not prove the delete: the controller has to read the
        // envelope, and this row fails if it looks only at the code.
        QTest::newRow("error envelope") << 200 << QByteArray(R"({"status":"error"})");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"message":"boom"})");
    }
    void deleteRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        GoalsPage p;
        p.rig.goal("g1", "Grow");
        p.rig.deleteStatus = status;
        p.rig.deleteBody = body;
        GoalsPageController& page = p.open();
        // A raised revision tells whoever listens on the bus to reload, so a refused delete has to
        // leave it unchanged.
        const int revision = p.rig.env.services().entityRefresh().goalsRevision();
        page.deleteGoal(QStringLiteral("g1"));
        QTRY_VERIFY(toastLines(p.rig.env.services().toasts()).contains(QStringLiteral("error|Could not delete this goal|")));
        // The goal is free again after the refusal, so the user can try once more.
        QVERIFY(!p.of("g1", GoalsRoles::DeletingRole).toBool());
        QVERIFY(settle());
        QCOMPARE(p.rig.requests("GET", "/goals"), 1);
        QCOMPARE(p.rig.strategyListsFor("ACTIVE"), 1);
        QCOMPARE(p.rig.env.services().entityRefresh().goalsRevision(), revision);
    }

    void busNotices()
    {
        GoalsPage p;
        p.rig.goal("g1", "Grow");
        p.rig.strategy("old", "Old play", "ACTIVE", J(R"(["g1"])"));
        GoalsPageController& page = p.open();
        EntityRefreshBus& bus = p.rig.env.services().entityRefresh();

        // Another kind of record changed: nothing to reload.
        bus.notifySubjectsChanged();
        QVERIFY(settle());
        QCOMPARE(p.rig.requests("GET", "/goals"), 1);
        // Opening the page reads the strategies three times, once each for active, paused and
        // pending.
        QCOMPARE(p.rig.requests("GET", "/strategies"), 3);

        // Two goals revisions in a row; the first join's replies come last and are dropped.
        QSignalSpy joined(&page, &GoalsPageController::joinEnded);
        p.rig.env.server().setHeld(true);
        bus.notifyGoalsChanged();
        // The join's four reads are held (with whatever else the client asks meanwhile, such as
        // the menu counts).
        QTRY_VERIFY(p.rig.requests("GET", "/goals") == 2 && p.rig.requests("GET", "/strategies") == 6);
        // Nothing is released yet: the older join stays stuck while the newer one is answered at
        // once, which brings the replies in the wrong order on purpose.
        p.rig.env.server().setHeld(false);
        // The records change between the two joins, so the strategy's id tells which join the page
        // has kept.
        p.rig.strategies.clear();
        p.rig.strategy("new", "New play", "ACTIVE", J(R"(["g1"])"));
        bus.notifyGoalsChanged();
        QTRY_COMPARE(joined.count(), 1);
        QCOMPARE(page.strategiesByGoal().value("g1").first().id, QStringLiteral("new"));
        p.rig.env.server().releaseHeld();
        // joinEnded also fires for a join whose result is dropped. The signal says that a join is
        // over, not that its strategies were taken, so the contents are checked again afterwards.
        QTRY_COMPARE(joined.count(), 2);
        p.waitLoaded();
        QCOMPARE(page.strategiesByGoal().value("g1").size(), 1);
        QCOMPARE(page.strategiesByGoal().value("g1").first().id, QStringLiteral("new"));
        QCOMPARE(p.cards("g1").first().toMap().value("title").toString(), QStringLiteral("New play"));
    }

    void searchOverLoadedGoals()
    {
        GoalsPage p;
        p.rig.goal("name", "Grow Revenue");
        p.rig.goal("target", "Quarter", "active", J(R"({"targetKind":"qualitative","targetDescription":"More revenue each week"})"));
        p.rig.goal("other", "Hire a chef");
        GoalsPageController& page = p.open();
        // The padding and the capitals show that the search trims its text and ignores case.
        // "target" matches by its description, as its name holds no such word.
        page.setSearchText(QStringLiteral("  REVENUE "));
        QCOMPARE(p.shownIds(), (QStringList{"name", "target"}));
        QCOMPARE(page.viewState(), GoalState::List);
        page.setSearchText(QStringLiteral("zebra"));
        QCOMPARE(page.viewState(), GoalState::NoMatch);
        QVERIFY(page.controlsVisible());
        page.setSearchText(QString());
        QCOMPARE(p.shownIds().size(), 3);
        // Three goals fit on one page, so searching has nothing more to fetch and asks the server
        // for nothing.
        QCOMPARE(p.rig.requests("GET", "/goals"), 1);
    }

    // The only match sits on a later page: it is fetched without a scroll; "nothing" is said
    // only once no page remains.
    void searchPagesOnForHiddenMatches()
    {
        GoalsPage p;
        for (int i = 0; i < 60; ++i) p.rig.goal(numbered("g", i), numbered("Goal ", i));
        // Item 30 lies on the second page, which holds items 25 to 49, so the first page alone
        // cannot show it.
        p.rig.goals[30]["name"] = "Open a bakery";
        GoalsPageController& page = p.open();
        QCOMPARE(page.list()->count(), 25);
        page.setSearchText(QStringLiteral("bakery"));
        QTRY_COMPARE(p.shownIds(), QStringList{"g30"});
        p.waitLoaded();
        // The match is on page 2, yet all 60 goals end up loaded: paging goes on while the search
        // leaves too little to show.
        QCOMPARE(page.list()->count(), 60);
        QCOMPARE(page.viewState(), GoalState::List);
        page.setSearchText(QStringLiteral("nowhere"));
        // Checked without a wait, because every page is already loaded and the answer is final at
        // once.
        QCOMPARE(page.viewState(), GoalState::NoMatch);
        // 60 goals at 25 a page make three reads, and the second search has added none.
        QCOMPARE(p.rig.requests("GET", "/goals"), 3);
    }

    // A later page that fails stops the paging on, so a failing server is not asked again and
    // again; a new search tries once more.
    void searchStopsPagingOnAFailedPage()
    {
        GoalsPage p;
        for (int i = 0; i < 60; ++i) p.rig.goal(numbered("g", i), numbered("Goal ", i));
        p.rig.failingGoalsPage = 2;
        GoalsPageController& page = p.open();
        page.setSearchText(QStringLiteral("bakery"));
        // The second read is the page that fails; the first came from opening.
        QTRY_COMPARE(p.rig.requests("GET", "/goals"), 2);
        QTRY_VERIFY(!page.list()->loadingMore());
        // Gives a repeated request the time to show up before the count is checked again.
        QVERIFY(settle());
        QCOMPARE(p.rig.requests("GET", "/goals"), 2);
        QCOMPARE(page.list()->count(), 25);
        QVERIFY(page.viewState() != GoalState::NoMatch); // pages remain unread

        p.rig.failingGoalsPage = 0;
        // Goal 59 is on the third page, so finding it takes both the page that failed before and
        // the one after it. The list picks up where it stopped and does not begin anew.
        page.setSearchText(QStringLiteral("goal 59"));
        QTRY_COMPARE(p.shownIds(), QStringList{"g59"});
    }

    void snapshotOfLoadedGoals()
    {
        GoalsPage p;
        p.rig.goal("g1", "Grow", "active", J(R"({"anchorSubjectName":"Main street"})"));
        // The odd spellings are deliberate: "off-pace" has to come out as "off_pace" and "ACTIVE"
        // as "active", which is why the summary counts two active goals.
        p.rig.goal("g2", "Win", "off-pace");
        p.rig.goal("g3", "Keep", "ACTIVE");
        GoalsPageController& page = p.open();
        page.setSearchText(QStringLiteral("grow")); // the search does not narrow it
        const ScreenSnapshot snapshot = page.buildScreenSnapshot(ScreenIntent::addGoal);
        QCOMPARE(snapshot.intent, std::optional<ScreenIntent>(ScreenIntent::addGoal));
        // Compared as text, so the order of the keys counts, and a goal without an anchor has to
        // carry an explicit null and not leave the key out.
        QCOMPARE(dumped(snapshot.modules.first().toJson()),
                 QStringLiteral(R"({"moduleId":"goals.list","title":"Goals","itemCount":3,"summary":"2 Active, 1 Off pace","envelope":{"goals":[)"
                                R"({"id":"g1","name":"Grow","status":"active","anchorSubjectName":"Main street"},)"
                                R"({"id":"g2","name":"Win","status":"off_pace","anchorSubjectName":null},)"
                                R"({"id":"g3","name":"Keep","status":"active","anchorSubjectName":null}]}})"));

        // "New goal" hands this snapshot, with the intent, to a new chat.
        page.addGoal();
        QCOMPARE(p.rig.router->currentLocation(), QStringLiteral("/conversation/new"));
    }
};

MORVANE_TEST(GoalsPageTests)
#include "goals_page_tests.moc"
