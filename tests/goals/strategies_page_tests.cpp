// The strategies list's controller against the loopback server: the route's goal on every page,
// the status filter from page 1, the hidden setup-session drafts, the search over name and
// narrative, the rows' footers, the empty states, a status that leaves nothing, and the
// snapshot for the assistant.

#include "goals_page_rig.h"

#include "decisions/read_only_team.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/goals/strategies_page_controller.h"
#include "state/active_screen_context.h"

#include <QTest>

namespace {

using StratState = StrategiesPageController::ViewState;
using StratRoles = StrategiesPageController;

// Runs the strategies controller without any QML against a loopback server and checks both what it
// exposes and what it asked for. A test seeds strategies through the rig, open() starts the
// controller and waits for the first page, and the roles, the view state and the recorded GET
// requests are then compared. The number of requests tells the server-side status filter, which
// loads again, from the search, which works on rows already loaded. After each step that loads,
// waitLoaded() has to run before the rows are read.
struct StrategiesPage {
    // Declared before the page so that it is destroyed after it: the controller works on the rig's
    // services.
    GoalsPageRig rig;
    std::unique_ptr<StrategiesPageController> page;

    // The goal is set before start(), so that the first request already carries it. The returned
    // reference lasts until the next open() or the end of the struct.
    StrategiesPageController& open(const QString& goalId = {})
    {
        page = std::make_unique<StrategiesPageController>(rig.env.services());
        page->setGoalId(goalId);
        page->start();
        waitLoaded();
        return *page;
    }
    // A separate void function because QTRY_VERIFY leaves with a bare return, which open() could
    // not do with its reference result.
    void waitLoaded() const
    {
        // A loaded state alone is not enough: a further page may be on its way, and the
        // controller's own list of strategies must have caught up with the model's rows.
        QTRY_VERIFY(page->list()->state() == PagedListModel::State::loaded && !page->list()->loadingMore()
                    && page->loadedStrategies().size() == page->list()->count());
    }
    QVariant role(int row, int role) const { return page->list()->data(page->list()->index(row), role); }
    // Rows that the search leaves out stay in the model with ShownRole false, so the row count
    // alone does not tell what the user sees.
    QStringList shownIds() const
    {
        QStringList out;
        for (int i = 0; i < page->list()->rowCount(); ++i)
            if (role(i, StratRoles::ShownRole).toBool()) out << role(i, StratRoles::StrategyIdRole).toString();
        return out;
    }
    QList<loopback::Request> listRequests() { return rig.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/strategies")); }
};

} // namespace

class StrategiesPageTests : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void routeGoalOnEveryPage_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::newRow("goal g1") << "g1";
        QTest::newRow("no goal") << "";
    }
    // Thirty strategies do not fit on one page, so it takes exactly two requests to reach them
    // all, and the second must repeat the goal.
    void routeGoalOnEveryPage()
    {
        QFETCH(QString, goalId);
        StrategiesPage p;
        for (int i = 0; i < 30; ++i) p.rig.strategy(numbered("s", i), "Play", "ACTIVE", J(R"(["g1"])"));
        StrategiesPageController& page = p.open(goalId);
        page.list()->loadNextPage();
        p.waitLoaded();
        QCOMPARE(page.list()->count(), 30);
        const QList<loopback::Request> sent = p.listRequests();
        QCOMPARE(sent.size(), 2);
        for (const loopback::Request& r : sent) {
            // Without a goal the parameter must be left out altogether. The value check below
            // could not tell that from a parameter sent empty.
            QCOMPARE(r.query.hasQueryItem(QStringLiteral("goalId")), !goalId.isEmpty());
            QCOMPARE(r.queryValue(QStringLiteral("goalId")), goalId);
            QVERIFY(!r.query.hasQueryItem(QStringLiteral("status")));
        }
        QCOMPARE(sent.last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
    }

    void statusFilterStartsOver()
    {
        StrategiesPage p;
        p.rig.strategy("run", "Run", "ACTIVE", J(R"(["g1"])"));
        p.rig.strategy("draft", "Draft one", "PENDING", J(R"(["g1"])"));
        StrategiesPageController& page = p.open();
        // With no filter the key says "any", and it changes with the status.
        QCOMPARE(page.listKey(), QStringLiteral("status=any"));
        page.setStatusFilter(QStringLiteral("PENDING"));
        p.waitLoaded();
        QCOMPARE(page.statusLabel(), QStringLiteral("Drafts"));
        QCOMPARE(page.listKey(), QStringLiteral("status=PENDING"));
        QCOMPARE(p.listRequests().size(), 2);
        QCOMPARE(p.listRequests().last().queryValue(QStringLiteral("status")), QStringLiteral("PENDING"));
        // A new filter starts again from page 1, as its rows have nothing to do with the pages
        // loaded before.
        QCOMPARE(p.listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(p.shownIds(), QStringList{"draft"});
        // Choosing the filter already in force sends nothing. The count stays at two: one request
        // from open() and one from the change.
        page.setStatusFilter(QStringLiteral("PENDING"));
        QVERIFY(settle());
        QCOMPARE(p.listRequests().size(), 2);

        QStringList labels;
        for (const QVariant& o : page.statusOptions()) labels << o.toMap().value("label").toString();
        QCOMPARE(labels, (QStringList{"Everything", "Running", "Drafts", "Paused", "Reached", "Stopped"}));
    }

    // A status with no strategies keeps the controls, so that it can be undone.
    void emptyStatusKeepsTheControls()
    {
        StrategiesPage p;
        p.rig.strategy("run", "Run", "ACTIVE", J(R"(["g1"])"));
        StrategiesPageController& page = p.open();
        // The only strategy is running, so this status matches none. The view is Empty and not
        // NoMatch, which is kept for a search.
        page.setStatusFilter(QStringLiteral("ABANDONED"));
        p.waitLoaded();
        QCOMPARE(page.viewState(), StratState::Empty);
        QVERIFY(page.controlsVisible());
        // An empty status removes the filter and loads the full list again.
        page.setStatusFilter(QString());
        p.waitLoaded();
        QCOMPARE(page.viewState(), StratState::List);
        QCOMPARE(p.shownIds(), QStringList{"run"});
    }

    // A draft is hidden when it has the setup session's name and is still PENDING. The name is
    // served with blanks around it, which must not keep it from being recognised.
    void setupDraftsHidden()
    {
        StrategiesPage p;
        for (int i = 0; i < 22; ++i) p.rig.strategy(numbered("s", i), "Play", i == 0 ? "ACTIVE" : "PAUSED", J(R"(["g1"])"));
        // The same name on an ACTIVE strategy: the name alone must not hide it.
        p.rig.strategies[0]["name"] = " (draft — Setup Session) "; // running: shown
        for (int i = 0; i < 3; ++i) p.rig.strategy(numbered("d", i), " (draft — Setup Session) ", "PENDING", J(R"(["g1"])"));
        StrategiesPageController& page = p.open();
        QCOMPARE(page.list()->count(), 22);
        QVERIFY(p.shownIds().contains(QStringLiteral("s0")));
        // The server's total still counts the hidden drafts: 22 shown plus 3 hidden makes 25. It
        // therefore cannot stand for the number of rows.
        QCOMPARE(page.list()->lastMeta()->total, 25);
    }

    void searchOverNameAndNarrative()
    {
        StrategiesPage p;
        p.rig.strategy("name", "Grow Revenue", "ACTIVE", J("[]"));
        p.rig.strategy("story", "Upsell", "ACTIVE", J("[]"), J(R"({"narrative":"More revenue from the Pro tier"})"));
        p.rig.strategy("other", "Door to door", "ACTIVE", J("[]"));
        StrategiesPageController& page = p.open();
        page.setSearchText(QStringLiteral("revenue"));
        // Matches "Grow Revenue" by name whatever the case, and "Upsell" by its narrative only.
        QCOMPARE(p.shownIds(), (QStringList{"name", "story"}));
        page.setSearchText(QStringLiteral("zebra"));
        // Rows are loaded but none is shown, which is NoMatch rather than Empty. The controls
        // stay, so the text can be changed.
        QCOMPARE(page.viewState(), StratState::NoMatch);
        QVERIFY(page.controlsVisible());
        // Still the one request from open(): the search never went to the server.
        QCOMPARE(p.listRequests().size(), 1);
    }

    // Each count picks its own singular or plural, and zero takes the plural: one goal and no
    // subject give "1 goal · 0 subjects".
    void footers_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("footer");
        QTest::newRow("one goal") << R"({"goalIds":["g1"],"subjectIds":[]})" << "1 goal · 0 subjects";
        QTest::newRow("two goals, a subject") << R"({"goalIds":["g1","g2"],"subjectIds":["s"]})" << "2 goals · 1 subject";
    }
    void footers()
    {
        QFETCH(QString, record);
        QTEST(StrategiesPageController::footer(Strategy::fromJson(J(record.toUtf8().constData()))), "footer");
    }

    void emptyStates_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<bool>("mayEdit");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("action");
        QTest::newRow("no goal") << "" << true << "No play in motion yet" << int(StratRoles::EmptyAction::GoToGoals);
        QTest::newRow("goal") << "g1" << true << "No strategy on this goal yet" << int(StratRoles::EmptyAction::Restrategize);
        QTest::newRow("goal, read-only") << "g1" << false << "No strategy on this goal yet" << int(StratRoles::EmptyAction::None);
    }
    // The heading depends on the goal alone; the action also depends on the right to edit, so a
    // read-only user sees the goal's heading with no action.
    void emptyStates()
    {
        QFETCH(QString, goalId);
        QFETCH(bool, mayEdit);
        StrategiesPage p;
        ReadOnlyTeam team;
        if (!mayEdit) p.rig.env.services().setTeamContext(&team);
        // The session would be granted on every row, so a count of zero below means that it was
        // never asked for, not that it failed.
        p.rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"),
                                 loopback::Reply::json(200, R"({"data":{"conversationId":"c1"}})"));
        StrategiesPageController& page = p.open(goalId);
        QCOMPARE(page.viewState(), StratState::Empty);
        QVERIFY(!page.controlsVisible());
        QTEST(page.emptyHeading(), "heading");
        QTEST(int(page.emptyAction()), "action");
        // Both are called on each row, whatever action it offers. Without a goal, or without the
        // right to edit, restrategize() must send nothing.
        page.restrategize();
        page.goToGoals();
        if (page.emptyAction() == StratRoles::EmptyAction::Restrategize) {
            QTRY_VERIFY(p.rig.router->currentLocation().startsWith(QLatin1String("/conversation/c1?")));
            QCOMPARE(p.rig.pushedQuery(), QStringLiteral("I want to restrategize this strategy."));
            // Compared byte for byte, so the order of the keys counts as well as their values.
            QCOMPARE(p.rig.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/setup/sessions")).first().body,
                     QByteArray(R"({"kind":"strategy","originHint":"restrategize","context":{"goalId":"g1"}})"));
        } else {
            QVERIFY(settle());
            QCOMPARE(p.rig.requests("POST", "/setup/sessions"), 0);
        }
    }

    void snapshotOfLoadedStrategies()
    {
        StrategiesPage p;
        p.rig.strategy("a", "Alpha", "ACTIVE", J(R"(["g1"])"));
        p.rig.strategy("b", "Beta", "PENDING", J("[]"), J(R"({"proposedAt":"2026-01-01T00:00:00Z"})"));
        p.rig.strategy("c", "Gamma", "ACTIVE", J(R"(["g1","g2"])"));
        StrategiesPageController& page = p.open();
        page.setSearchText(QStringLiteral("alpha")); // the search does not narrow it
        const std::optional<ScreenSnapshot> snapshot = page.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("strategies.list"));
        // The summary counts by status: two ACTIVE and one PENDING give "2 Running, 1 Draft". Beta
        // serves no goal, so its entry has no goalIds key at all instead of an empty list.
        QCOMPARE(dumped(snapshot->modules.first().toJson()),
                 QStringLiteral(R"({"moduleId":"strategies.list","title":"Strategies","itemCount":3,"summary":"2 Running, 1 Draft",)"
                                R"("envelope":{"strategies":[{"id":"a","name":"Alpha","status":"ACTIVE","goalIds":["g1"]},)"
                                R"({"id":"b","name":"Beta","status":"PENDING"},)"
                                R"({"id":"c","name":"Gamma","status":"ACTIVE","goalIds":["g1","g2"]}]}})"));
        // Row 1 is Beta, which the search for "alpha" leaves out; its roles can still be read by
        // row.
        QVERIFY(p.role(1, StratRoles::IsProposalRole).toBool());
        QCOMPARE(p.role(1, StratRoles::StatusLabelRole).toString(), QString()); // the "Draft" chip says it once
        QCOMPARE(p.role(0, StratRoles::StatusLabelRole).toString(), QStringLiteral("Running"));
    }
};

MORVANE_TEST(StrategiesPageTests)
#include "strategies_page_tests.moc"
