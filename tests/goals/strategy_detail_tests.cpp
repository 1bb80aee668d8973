// The strategy page's controller over a router of its own and the loopback server: the load and
// its three endings, who may manage, the confirmation rule, each transition and the delete (sent
// once, the returned record shown, the toasts), the texts of the scope, cadence and history
// cards, the proposal card's accept, and the snapshot for the assistant.

#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/goals/strategy_detail_controller.h"
#include "routing/router.h"
#include "view_models/team_context_view_model.h"
#include "features/goals/strategies/strategy_display.h"
#include "features/goals/strategies/strategy_proposal_card_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <map>

namespace {

using View = StrategyDetailController::ViewState;
using Action = StrategyDetailController::Action;

// Builds a route that matches its pattern and yields a bare page with no content. The router is
// needed here only to keep a location and a stack; the controller under test is made by hand in
// open(), not by a route's builder.
RouteDef strategyTestRoute(const QString& pattern)
{
    RouteDef r;
    r.pattern = pattern;
    r.builder = [](const RouteState&) { return PageSpec{QStringLiteral("Page"), {}}; };
    return r;
}

// A running strategy of two named goals, with its expanded references.
const char* kStrategyRunning = R"({"id":"s1","name":"Spring launch","narrative":"  Talk to every regular.  ","status":"ACTIVE",
  "goalIds":["g1","g2"],"subjectIds":["sub1"],"playbookIds":[],
  "expectedTimeToFirstSignalMin":90,"expectedTimeToOutcomeMin":10080,"reviewCronSchedule":"0 8 * * 1",
  "proposedAt":"2026-02-01T09:00:00Z","activatedAt":"2026-03-04T06:15:02Z","lastReviewedAt":"2026-03-04T09:00:00Z",
  "hydrated":{"goals":[{"id":"g1","name":"Grow revenue"},{"id":"g 2/x","name":"Win ward 5"}],
              "subjects":[{"id":"sub1","name":""}],"playbooks":[]}})";

// A proposal: proposed, never activated.
const char* kStrategyProposal = R"({"id":"p1","name":"Door-to-door Saturdays","narrative":"","status":"PENDING",
  "goalIds":["g1"],"proposedAt":"2026-03-01T09:00:00Z","reviewCronSchedule":"0 8 * * 1"})";

// The strategies by id; each transition answers with the stored record moved on (no
// "hydrated"), or with what the test set for it.
struct StrategyPageRig {
    // Members go in reverse order of declaration, so env, with the server and the services, is the
    // last to be torn down, after the router that was handed to it.
    TestEnv env;
    std::map<QString, Json> strategies;
    // The path in the key carries no query: "GET /strategies/s1" also answers the load, which adds
    // an expand parameter. A key set with emplace stays as it is until the map is cleared, so a
    // case that wants a second answer for the same key clears first.
    std::map<QString, loopback::Reply> replies; // "<METHOD> <path>" -> a reply of the test's own
    std::unique_ptr<Router> router;
    std::unique_ptr<StrategyDetailController> page;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();

    StrategyPageRig()
    {
        // The client and the toast layer are set up before any controller exists, because the
        // loads and toasts of every case go through them.
        env.services().http().init();
        env.services().toasts().attachLayer();
        // The fixed time that the relative texts are measured from: kStrategyRunning was activated
        // at 06:15:02, exactly 3 hours earlier, and last reviewed at 09:00:00, 15 minutes and 2
        // seconds earlier. Moving it changes the expected lines in cadenceAndHistory.
        env.clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate));
        RouterConfig config;
        config.initialLocation = QStringLiteral("/strategies");
        // Besides the strategy pages, these are the places the page's links lead to. A case that
        // follows a link to somewhere new needs its pattern added here.
        for (const char* pattern : {"/strategies", "/strategies/:id", "/goals", "/subjects", "/notes/:id", "/approvals",
                                    "/conversation/:id"})
            config.routes << strategyTestRoute(QLatin1String(pattern));
        router = std::make_unique<Router>(config);
        router->start();
        env.services().hold(router.get());
        // The handler keeps a pointer to this rig, so the rig has to stay where it was constructed
        // for as long as the server may call it.
        env.server().setFallback([this](const loopback::Request& r) { return serve(r); });
    }
    ~StrategyPageRig()
    {
        // The controller goes first, while the router, the server and the frame scheduler handle
        // all still stand. Left to the implicit teardown, the rig's frames member would go before
        // it.
        page.reset();
    }

    // Answers a request in a fixed order: a reply set by the test, then the stored record for the
    // id, then a 404 for an unknown id. A request outside /strategies, or with a verb not in the
    // table, gets no reply from here.
    std::optional<loopback::Reply> serve(const loopback::Request& r)
    {
        if (auto it = replies.find(r.method + QLatin1Char(' ') + r.path); it != replies.end()) return it->second;
        // The path is split while still encoded and only the id is decoded afterwards, so an
        // escaped slash cannot cut an id in two. "/strategies/s%201" gives "strategies" and
        // "s%201", which is then looked up as "s 1".
        const QStringList parts = r.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts.first() != QLatin1String("strategies")) return std::nullopt;
        auto it = strategies.find(QUrl::fromPercentEncoding(parts.at(1).toUtf8()));
        if (it == strategies.end()) return loopback::Reply::json(404, R"({"status":"error","message":"Not found."})");
        // Wraps a record in the envelope the client unpacks. A 200 without the "data" key is what
        // the tests use for a reply that has no record.
        auto data = [](const Json& record) {
            return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", record}}.dump()));
        };
        if (r.method == QLatin1String("GET")) return data(it->second);
        // The stored record is left in the map; the delete cases judge by the toast and the
        // location, not by a later load.
        if (r.method == QLatin1String("DELETE")) return loopback::Reply::empty(204);
        static const std::map<QString, const char*> moves{{"activate", "ACTIVE"}, {"pause", "PAUSED"}, {"resume", "ACTIVE"},
                                                          {"abandon", "ABANDONED"}, {"mark-achieved", "ACHIEVED"}};
        if (parts.size() != 3 || !moves.count(parts.at(2))) return std::nullopt;
        // Works on a copy, so the stored record never changes: a GET after a pause would still say
        // ACTIVE. A paused status on the page can therefore have come only from the transition's
        // own reply.
        Json moved = it->second;
        moved.erase("hydrated");
        moved["status"] = moves.at(parts.at(2));
        // Stamped with the rig's current time, which is why a freshly accepted strategy reads
        // "Started Just now".
        if (parts.at(2) == QLatin1String("activate")) moved["activatedAt"] = "2026-03-04T09:15:02Z";
        return data(moved);
    }

    // The record must hold a string "id", which becomes the key; adding the same id again replaces
    // the earlier record.
    void add(const char* record)
    {
        const Json json = J(record);
        strategies[QString::fromStdString(json["id"].get<std::string>())] = json;
    }
    void add(Json json)
    {
        // The key first: Json's assignment takes its operand by value, which would empty json
        // before the key is read.
        const QString id = QString::fromStdString(json["id"].get<std::string>());
        strategies[id] = std::move(json);
    }

    // The list, then the strategy's page pushed on it, its controller started and loaded.
    StrategyDetailController& open(const QString& id, bool wait = true)
    {
        // Each call pushes one more entry and nothing pops the former one, so cases that open
        // several strategies build a stack: after p0, p1 and p2, going back from p2 lands on p1.
        router->push(StrategyDetailController::strategyRoute(id));
        // Assigning here destroys the controller of the previous open(), so a reference or a
        // proposal card obtained from that one must not be used afterwards.
        page = std::make_unique<StrategyDetailController>(env.services());
        // The location is passed as a function, so the controller reads the route as it is at the
        // time of asking. Environment and arguments are both given before start(), which begins
        // the load.
        page->setScreenEnvironment({&env.services().activeScreen(), [this] { return router->currentLocation(); }, frames});
        // The id goes in raw, while strategyRoute() encodes it for the address; the two differ for
        // an id such as "s 1".
        page->setRouteArguments({{QStringLiteral("id"), id}});
        page->start();
        // Passing false leaves the load in flight, which snapshot() needs to look at the page
        // before its record has arrived.
        if (wait) waitLoaded();
        return *page;
    }
    // Runs the event loop until the load has ended in whatever way, so it serves the missing and
    // error cases as well as the good one.
    void waitLoaded() { QTRY_VERIFY(!page->loading()); }
    // Covers transitions and deletes. The controller turns busy within the call that sends, so
    // waiting right after a press does not slip through before the work has begun.
    void waitIdle() { QTRY_VERIFY(!page->busy()); }
    // Counts by method alone, whatever the path, so a transition sent to an unexpected address
    // would show up in the number too.
    int posts()
    {
        int n = 0;
        for (const loopback::Request& r : env.server().requests()) n += r.method == QLatin1String("POST");
        return n;
    }
    QString location() const { return router->currentLocation(); }
};

// A team membership of the given permissions, made current on the test's root.
class MemberOfTeam {
public:
    // teams is declared before m_env and so is initialized first; its initializer uses the
    // parameter because the member is not yet bound. The context is put on the root before the
    // grant, so the grant already reaches whoever listens there.
    MemberOfTeam(TestEnv& env, const QStringList& granted)
        : teams(env.preferences(), env.services().auth())
        , m_env(env)
    {
        m_env.services().setTeamContext(&teams);
        grant(granted);
    }
    // The root holds a plain pointer to teams, and the page outlives this object because cases
    // declare the rig first. The pointer is therefore taken back before teams is destroyed.
    ~MemberOfTeam() { m_env.services().setTeamContext(nullptr); }
    void grant(const QStringList& granted)
    {
        // Starts from an empty membership each time, so a grant replaces the earlier one instead
        // of adding to it: after "goals_view" and then "strategies_management", only the second is
        // held.
        SessionTeamMembership membership;
        membership.leaderId = QStringLiteral("L1");
        membership.leaderName = QStringLiteral("Ola");
        for (const QString& key : granted) membership.permissions.setFlag(key, true);
        await(teams.setCurrentTeam(QStringLiteral("L1"), membership));
    }
    TeamContextViewModel teams;

private:
    TestEnv& m_env;
};

// Pins the process's local zone for one case and puts the old one back.
class StrategyZonePin {
public:
    // Changing the variable is not enough by itself: tzset() makes the C library read it again,
    // both here and when the old value returns. The setting belongs to the whole process, hence
    // the narrow scope.
    explicit StrategyZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~StrategyZonePin()
    {
        // No saved value means the variable is removed, not set to an empty string, since the C
        // library does not treat an empty TZ like a missing one.
        if (m_old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

// Reads one key from each map as text. A boolean comes out as "true" or "false" and an absent key
// as an empty string, so the same helper can compare labels, summaries, tooltips and open flags.
QStringList labelsOf(const QVariantList& items, const char* key = "label")
{
    QStringList out;
    for (const QVariant& item : items) out << item.toMap().value(QLatin1String(key)).toString();
    return out;
}

// Null references remove the whole "hydrated" object, subjects and playbooks included, as in a
// record that was never expanded. Otherwise only the goals inside it are replaced and the other
// two lists stay.
Json withGoals(Json record, const Json& goalIds, const Json& goalRefs)
{
    record["goalIds"] = goalIds;
    if (goalRefs.is_null()) record.erase("hydrated");
    else record["hydrated"]["goals"] = goalRefs;
    return record;
}

} // namespace

// Qt Test runs each private slot as a case and feeds it the rows of the slot with the same name
// plus "_data". Each row builds a rig of its own, so requests, toasts and locations are counted
// from zero.
class StrategyDetailTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 404 is gone, a failure to load is an error whose retry loads again.
    void loadEndings()
    {
        StrategyPageRig rig;
        StrategyDetailController& gone = rig.open(QStringLiteral("nope"));
        QCOMPARE(gone.viewState(), View::Missing);
        QCOMPARE(gone.title(), QStringLiteral("Strategy"));
        QVERIFY(!gone.showsActions());
        // Closing takes the page's entry off the stack, which leaves the list the rig started on.
        gone.close();
        QCOMPARE(rig.location(), QStringLiteral("/strategies"));

        // The record is not stored yet either, but the test's reply is looked up first, so the
        // load meets a 500 and not a 404.
        rig.replies.emplace(QStringLiteral("GET /strategies/s1"), loopback::Reply::json(500, R"({"message":"down"})"));
        StrategyDetailController& failed = rig.open(QStringLiteral("s1"));
        QCOMPARE(failed.viewState(), View::Error);
        QCOMPARE(failed.errorText(), QStringLiteral("Something went wrong on my end. Give it a moment and try again."));
        QVERIFY(!failed.showsActions());
        // With the test's reply gone, the retry falls through to the record stored on the next
        // line.
        rig.replies.clear();
        rig.add(kStrategyRunning);
        failed.retry();
        QTRY_COMPARE(failed.viewState(), View::Content);
        QCOMPARE(failed.errorText(), QString());
        QCOMPARE(failed.title(), QStringLiteral("Spring launch"));
        // Two loads: the failed one and the retry. The earlier load of "nope" went to another path
        // and is not in this count.
        QCOMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/strategies/s1")), 2);
        // The last request is the retry, so this also shows that a retry asks for the expanded
        // references again. The value is fully decoded because the commas may travel escaped.
        QCOMPARE(rig.env.server().requests().constLast().query.queryItemValue(QStringLiteral("expand"), QUrl::FullyDecoded),
                 QStringLiteral("goals,subjects,playbooks"));

        // A reply without a record is gone too, not an error.
        rig.replies.emplace(QStringLiteral("GET /strategies/s1"), loopback::Reply::json(200, R"({"status":"success"})"));
        // The record is still in the map from above; the reply without data wins because the
        // test's replies come first.
        QCOMPARE(rig.open(QStringLiteral("s1")).viewState(), View::Missing);
    }

    // With no team context at all the person is in a workspace of their own and may manage. Inside
    // a team, only the strategies permission counts, and another one does not stand in for it.
    void permission_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("manages");
        QTest::newRow("own workspace") << false << QStringList{} << true;
        QTest::newRow("member with the permission") << true << QStringList{"strategies_management"} << true;
        QTest::newRow("member without it") << true << QStringList{"goals_view"} << false;
    }
    void permission()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, granted);
        QFETCH(bool, manages);
        StrategyPageRig rig;
        // Declared after the rig so that it is destroyed before it, while the services it must
        // detach from still exist.
        std::unique_ptr<MemberOfTeam> team;
        if (member) team = std::make_unique<MemberOfTeam>(rig.env, granted);
        rig.add(kStrategyRunning);
        rig.add(kStrategyProposal);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        QCOMPARE(page.canManage(), manages);
        QCOMPARE(page.showsActions(), manages);
        QCOMPARE(page.showsRestrategize(), manages);
        QCOMPARE(page.showsControls(), manages);
        StrategyDetailController& proposal = rig.open(QStringLiteral("p1"));
        QCOMPARE(proposal.viewState(), View::Proposal);
        QVERIFY(proposal.proposal());
        QCOMPARE(proposal.proposal()->canManage(), manages);
        // Called even when the permission is missing: the card itself has to refuse, since hiding
        // or disabling a button would not stop a direct call.
        proposal.proposal()->accept();
        if (manages) {
            QTRY_COMPARE(rig.posts(), 1);
            rig.waitIdle();
        } else {
            QVERIFY(!proposal.proposal()->accepting());
            // Gives a wrongly sent request time to arrive; checking the count at once would pass
            // even if one were on its way.
            QVERIFY(settle());
            QCOMPARE(rig.posts(), 0);
        }
    }

    // The permission follows the team context as it changes, the proposal card with it.
    void permissionFollowsTheTeam()
    {
        StrategyPageRig rig;
        MemberOfTeam team(rig.env, {QStringLiteral("goals_view")});
        rig.add(kStrategyProposal);
        StrategyDetailController& page = rig.open(QStringLiteral("p1"));
        QVERIFY(!page.canManage());
        // Attached after the load, so the signals of loading are not counted and only the change
        // of team can raise the number.
        QSignalSpy changed(&page, &StrategyDetailController::changed);
        team.grant({QStringLiteral("strategies_management")});
        QVERIFY(changed.count() > 0);
        QVERIFY(page.canManage());
        QVERIFY(page.proposal()->canManage());
        // Back in the personal workspace the right to manage no longer depends on a grant, as in
        // the "own workspace" row above.
        await(team.teams.clearAndNavigateToPersonal());
        QVERIFY(page.canManage());
    }

    // Goal ids and references are JSON text, joined to the record by withGoals(). An empty title
    // and body mean that no confirmation is asked for, and the action travels as an int that the
    // case casts back.
    void confirmations_data()
    {
        QTest::addColumn<QByteArray>("goalIds");
        QTest::addColumn<QByteArray>("goalRefs");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const QByteArray one = R"(["g1"])";
        const QByteArray oneRef = R"([{"id":"g1","name":"Grow revenue"}])";
        const QByteArray two = R"(["g1","g2"])";
        const QByteArray twoRefs = R"([{"id":"g1","name":"Grow revenue"},{"id":"g2","name":"Win ward 5"}])";
        const QByteArray three = R"(["g1","g2","g3"])";
        const QByteArray oneNamed = R"([{"id":"g1","name":"Grow revenue"},{"id":"g2","name":""}])";
        const int pause = static_cast<int>(Action::Pause);
        QTest::newRow("one goal: pause asks nothing") << one << oneRef << pause << "" << "";
        QTest::newRow("one goal: delete") << one << oneRef << static_cast<int>(Action::Delete) << "Delete this strategy?"
                                          << "I'll archive it. The Goal it served is untouched.";
        QTest::newRow("one goal: reached") << one << oneRef << static_cast<int>(Action::MarkAchieved) << "Mark this as reached?"
                                           << "I'll close it out and stop drafting more actions. The goal's progress stays as-is.";
        QTest::newRow("one goal: stop") << one << oneRef << static_cast<int>(Action::Abandon) << "Stop this strategy?"
                                        << "I'll stop drafting actions for this one. You can pick a new direction later.";
        // What counts is the number of goals that can be named, not the number of ids. Here g1 has
        // a name, g2 a blank one and g3 no reference at all, which leaves one name, so the plan is
        // treated as serving a single goal and pause goes ahead unasked.
        QTest::newRow("three ids, one named: no note") << three << oneNamed << pause << "" << "";
        QTest::newRow("two ids, no references: no note") << two << QByteArray("null") << pause << "" << "";
        // Pausing asks only because a second named goal is affected. The other asking actions do
        // so for one goal too, and merely gain the sentence about the shared goals.
        QTest::newRow("two named: pause asks") << two << twoRefs << pause << "Pause this strategy?"
                                               << "This plan also serves: Grow revenue, Win ward 5 — pausing stops work on those too.";
        QTest::newRow("two named: reached")
            << two << twoRefs << static_cast<int>(Action::MarkAchieved) << "Mark this as reached?"
            << "I'll close it out and stop drafting more actions. This plan also serves: Grow revenue, Win ward 5 — marking it "
               "reached closes it out for those too. Each goal's progress stays as-is.";
        QTest::newRow("two named: stop")
            << two << twoRefs << static_cast<int>(Action::Abandon) << "Stop this strategy?"
            << "I'll stop drafting actions for this one. This plan also serves: Grow revenue, Win ward 5 — stopping affects those "
               "too. You can pick a new direction later.";
        QTest::newRow("two named: delete")
            << two << twoRefs << static_cast<int>(Action::Delete) << "Delete this strategy?"
            << "I'll archive it. This plan also serves: Grow revenue, Win ward 5 — deleting removes it for those too. The Goals it "
               "served are untouched.";
        // Two named goals are not enough to make resume ask; the note matters only to the actions
        // that halt or end the work.
        QTest::newRow("resume asks nothing") << two << twoRefs << static_cast<int>(Action::Resume) << "" << "";
    }
    void confirmations()
    {
        QFETCH(QByteArray, goalIds);
        QFETCH(QByteArray, goalRefs);
        QFETCH(int, action);
        QFETCH(QString, title);
        QFETCH(QString, body);
        StrategyPageRig rig;
        rig.add(withGoals(J(kStrategyRunning), J(goalIds.constData()), J(goalRefs.constData())));
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        const auto ask = page.confirmationFor(static_cast<Action>(action));
        QCOMPARE(ask ? ask->title : QString(), title);
        QCOMPARE(ask ? ask->body : QString(), body);
        // The note depends on the references alone and not on the action, so it is expected in the
        // resume row too, where nothing is asked.
        const bool twoNamed = goalRefs.contains("Win ward 5");
        QCOMPARE(page.sharedGoalsNoteText(), twoNamed ? QStringLiteral("Grow revenue, Win ward 5") : QString());
        // Only stopping and deleting are marked destructive. Pausing and marking as reached may
        // ask, but as ordinary confirmations.
        if (ask) QCOMPARE(ask->destructive, action == static_cast<int>(Action::Abandon) || action == static_cast<int>(Action::Delete));
    }

    // Only an explicit confirm goes on: cancel and a tap outside send nothing.
    void onlyTheConfirmGoesOn()
    {
        StrategyPageRig rig;
        rig.add(kStrategyRunning);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        QSignalSpy asked(&page, &StrategyDetailController::confirmationRequested);
        // The running strategy serves two named goals, so pausing has to ask first. The same press
        // on a strategy with one goal would send straight away, which other cases rely on.
        page.pressControl();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(2).toString(), QStringLiteral("Pause"));
        page.answerConfirmation(false);
        page.choose(static_cast<int>(Action::Pause));
        // An invalid variant is the answer of a dialog that was dismissed without a choice; it
        // must count as a no.
        page.answerConfirmation(QVariant());
        page.answerConfirmation(true); // nothing is asked any more
        QVERIFY(settle());
        QCOMPARE(rig.posts(), 0);
        // One question from the control and one from the menu. The late yes in between neither
        // asked again nor sent the pause.
        QCOMPARE(asked.count(), 2);
        page.choose(static_cast<int>(Action::Pause));
        page.answerConfirmation(true);
        rig.waitIdle();
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/strategies/s1/pause")), 1);
        // A toast line is kind, title and detail joined by bars; the trailing bar means there is
        // no detail.
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Paused|"});
        QCOMPARE(page.strategy()->status, StrategyStatus::paused);
        QCOMPARE(page.controlLabel(), QStringLiteral("Resume"));
    }

    // The control and the menu follow the status. A strategy that is running or paused offers its
    // opposite move first, and the three ended states leave only the delete.
    void statusTable_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("controls");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("menu");
        const QStringList running{"Pause", "Mark reached", "Stop", "Delete"};
        QTest::newRow("active") << "ACTIVE" << true << "Pause" << running;
        QTest::newRow("paused") << "PAUSED" << true << "Resume" << QStringList{"Resume", "Mark reached", "Stop", "Delete"};
        QTest::newRow("achieved") << "ACHIEVED" << false << "" << QStringList{"Delete"};
        QTest::newRow("abandoned") << "ABANDONED" << false << "" << QStringList{"Delete"};
        QTest::newRow("superseded") << "SUPERSEDED" << false << "" << QStringList{"Delete"};
    }
    void statusTable()
    {
        QFETCH(QString, status);
        QFETCH(bool, controls);
        QFETCH(QString, control);
        QFETCH(QStringList, menu);
        StrategyPageRig rig;
        Json record = J(kStrategyRunning);
        record["status"] = status.toStdString();
        rig.add(record);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        QCOMPARE(page.showsControls(), controls);
        QCOMPARE(page.controlLabel(), control);
        QCOMPARE(labelsOf(page.menuItems()), menu);
        QStringList destructive;
        for (const QVariant& item : page.menuItems())
            if (item.toMap().value(QStringLiteral("destructive")).toBool()) destructive << item.toMap().value(QStringLiteral("label")).toString();
        // A menu of one entry belongs to an ended strategy, where only Delete is left to be
        // destructive. In the full menu Stop is marked as well, while pausing, resuming and
        // marking as reached are not.
        QCOMPARE(destructive, menu.size() == 1 ? QStringList{"Delete"} : (QStringList{"Stop", "Delete"}));
    }

    // A pending strategy that was never proposed shows the full detail, with the accept button.
    void pendingWithoutProposalShowsTheDetail()
    {
        StrategyPageRig rig;
        Json record = J(kStrategyProposal);
        // The date alone decides which view a pending strategy gets: with it the page shows the
        // proposal card, without it the ordinary detail and no card object.
        record.erase("proposedAt");
        rig.add(record);
        StrategyDetailController& page = rig.open(QStringLiteral("p1"));
        QCOMPARE(page.viewState(), View::Content);
        QVERIFY(!page.proposal());
        QCOMPARE(page.controlLabel(), QStringLiteral("Accept and run this"));
        QCOMPARE(page.historyLines(), QStringList{"Not running yet. Accept the draft to start."});
        QCOMPARE(page.narrativeText(), QStringLiteral("Narrative coming soon."));
        page.pressControl();
        // The label changes within the press itself, before any reply, and no confirmation comes
        // in between.
        QCOMPARE(page.controlLabel(), QStringLiteral("Starting…"));
        rig.waitIdle();
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Strategy running|"});
        QCOMPARE(page.strategy()->status, StrategyStatus::active);
    }

    // A 200 without a record is a failure too, though with no explanation to add. A raised error
    // puts the app's own wording in the detail, never the server's "down".
    void transitionFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no data") << 200 << QByteArray(R"({"status":"success"})") << "error|Could not stop this strategy|";
        QTest::newRow("raised") << 500 << QByteArray(R"({"message":"down"})")
                                << "error|Could not stop this strategy|Something went wrong on my end. Give it a moment and try again.";
    }
    // A failed transition keeps the record as it was and says so; the controls come back.
    void transitionFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        StrategyPageRig rig;
        rig.add(kStrategyRunning);
        rig.replies.emplace(QStringLiteral("POST /strategies/s1/abandon"), loopback::Reply::json(status, body));
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        // Stopping asks even for one goal, so the answer on the next line is needed before
        // anything is sent.
        page.choose(static_cast<int>(Action::Abandon));
        page.answerConfirmation(true);
        rig.waitIdle();
        QTRY_VERIFY(toastLines(rig.env.services().toasts()).contains(toast));
        QCOMPARE(page.strategy()->status, StrategyStatus::active);
        // The expanded references tell the two records apart: a transition's reply has none, so
        // finding them here means the loaded record was kept.
        QVERIFY(page.strategy()->goalRefs);
        QCOMPARE(page.controlLabel(), QStringLiteral("Pause"));
    }

    // The returned record stands in for the old one: without its expanded references each
    // accordion counts ids and cannot open, and an accordion that was open closes.
    void theReturnedRecordIsShown()
    {
        StrategyPageRig rig;
        // Reduced to one named goal so that the pause further down goes out without a
        // confirmation.
        Json record = withGoals(J(kStrategyRunning), J(R"(["g1"])"), J(R"([{"id":"g1","name":"Grow revenue"}])"));
        // Two playbook ids beside an expanded list that is empty. While the record is expanded the
        // list wins and the card says there are none; once the references are gone the ids are
        // counted and it says "2 playbooks".
        record["playbookIds"] = J(R"(["pb1","pb2"])");
        rig.add(record);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        QCOMPARE(labelsOf(page.scopes(), "summary"),
                 (QStringList{"1 goal", "1 subject", "No playbooks yet — proposal is anchored on your profile alone"}));
        QCOMPARE(labelsOf(page.scopes(), "canOpen"), (QStringList{"true", "true", "false"}));
        page.toggleScope(StrategyDetailController::Playbooks); // an empty list never opens
        page.toggleScope(StrategyDetailController::Subjects);
        QCOMPARE(labelsOf(page.scopes(), "open"), (QStringList{"false", "true", "false"}));
        // The subject in the record has an empty name, so its row falls back to a placeholder
        // instead of showing a blank line.
        QCOMPARE(labelsOf(page.scopes().at(1).toMap().value(QStringLiteral("rows")).toList()), QStringList{"(unnamed)"});

        page.pressControl();
        rig.waitIdle();
        QCOMPARE(page.strategy()->status, StrategyStatus::paused);
        // Still the one load from opening the page: the new state was taken from the transition's
        // reply, without fetching the strategy again.
        QCOMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/strategies/s1")), 1);
        QCOMPARE(labelsOf(page.scopes(), "summary"), (QStringList{"1 goal", "1 subject", "2 playbooks"}));
        QCOMPARE(labelsOf(page.scopes(), "canOpen"), (QStringList{"false", "false", "false"}));
        QCOMPARE(labelsOf(page.scopes(), "open"), (QStringList{"false", "false", "false"}));
        // The goals accordion could open before the pause. Without references there are no rows to
        // show, so the toggle has to be ignored.
        page.toggleScope(StrategyDetailController::Goals);
        QCOMPARE(labelsOf(page.scopes(), "open"), (QStringList{"false", "false", "false"}));
    }

    // A second press while a transition runs sends nothing more; a reply after the page closed
    // shows nothing.
    void oneAtATime()
    {
        StrategyPageRig rig;
        rig.add(withGoals(J(kStrategyRunning), J(R"(["g1"])"), J(R"([{"id":"g1","name":"Grow revenue"}])")));
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        // Holding the replies keeps the pause in flight, which makes the presses that follow
        // overlap with it for certain and not by luck of timing.
        rig.env.server().setHeld(true);
        page.pressControl();
        QCOMPARE(page.controlLabel(), QStringLiteral("Pausing…"));
        QVERIFY(page.busy());
        page.pressControl();
        page.choose(static_cast<int>(Action::Pause));
        page.choose(static_cast<int>(Action::Delete));
        // The delete chosen during the pause must not have left a question open; if it had, this
        // yes would send a DELETE, which is counted below.
        page.answerConfirmation(true);
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        rig.waitIdle();
        QCOMPARE(rig.posts(), 1);
        QCOMPARE(rig.env.server().count(QStringLiteral("DELETE"), QStringLiteral("/strategies/s1")), 0);
        const QStringList shownBefore{"success|Paused|"};
        QCOMPARE(toastLines(rig.env.services().toasts()), shownBefore);

        rig.env.server().setHeld(true);
        page.pressControl(); // resume
        // Waits until the request has reached the server before the page is destroyed, so that a
        // reply really is outstanding for a controller that no longer exists. The page reference
        // is dead after the reset.
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        rig.page.reset();
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(rig.posts(), 2);
        QVERIFY(settle());
        // Nothing more was shown for the page that went.
        QCOMPARE(toastLines(rig.env.services().toasts()), shownBefore);
    }

    // Success takes the page off the stack; both failures leave it where it is. A refusal gives no
    // detail, while a lost connection adds the app's text about the network.
    void deletes_data()
    {
        QTest::addColumn<int>("status"); // 0: no connection
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("popped");
        QTest::newRow("deleted") << 204 << "success|Deleted|" << true;
        QTest::newRow("refused") << 409 << "error|Could not delete this strategy|" << false;
        QTest::newRow("raised") << 0
                                << "error|Could not delete this strategy|I couldn't get through just now. Check your connection and try again in a moment."
                                << false;
    }
    void deletes()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, popped);
        StrategyPageRig rig;
        rig.add(kStrategyRunning);
        rig.replies.emplace(QStringLiteral("DELETE /strategies/s1"),
                            status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, R"({"status":"error"})"));
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        // Done after open(), since the load still needs the loopback server. The client was set up
        // in the rig's constructor, so the new base address is also written into its live options.
        if (status == 0) {
            EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
            rig.env.services().http().engine().options().baseUrl = EnvConfig::apiBaseUrl();
        }
        QSignalSpy asked(&page, &StrategyDetailController::confirmationRequested);
        page.choose(static_cast<int>(Action::Delete));
        QCOMPARE(asked.count(), 1);
        page.answerConfirmation(true);
        // A failed connection may take longer to be reported than the default wait allows, hence
        // the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(toastLines(rig.env.services().toasts()).contains(toast), 15000);
        rig.waitIdle();
        QCOMPARE(rig.location(), popped ? QStringLiteral("/strategies") : QStringLiteral("/strategies/s1"));
    }

    // The unit is picked from the minutes before rounding, and halves round up. 90 minutes is 1.5
    // hours and reads "2h"; 1439 is still under a day, so it reads "24h" and not "1d"; 2160 is 1.5
    // days and reads "2d".
    void minutesToHuman_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        for (const auto& [m, t] : std::initializer_list<std::pair<qint64, const char*>>{
                 {45, "45m"}, {59, "59m"}, {60, "1h"}, {90, "2h"}, {150, "3h"}, {1439, "24h"}, {1440, "1d"}, {2160, "2d"},
                 {10080, "7d"}, {30, "30m"}})
            QTest::newRow(t) << m << QString::fromLatin1(t);
    }
    void minutesToHuman()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(strategy_display::minutesToHuman(minutes), text);
    }

    // Ages are cut down, not rounded as the durations above are: 59 minutes and 59 seconds is
    // still "59m ago", and 23 hours and 59 minutes is "23h ago". The row that is over eight days
    // old gets a calendar date instead.
    void when_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("text");
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-05-11T12:00:00Z"), Qt::ISODate);
        QTest::newRow("30 s") << now.addSecs(-30) << "Just now";
        QTest::newRow("59 min") << now.addSecs(-59 * 60 - 59) << "59m ago";
        QTest::newRow("23 h") << now.addSecs(-23 * 3600 - 59 * 60) << "23h ago";
        QTest::newRow("6 days") << now.addDays(-6).addSecs(-3600) << "6d ago";
        // 23:30 on the 2nd in UTC is already the 3rd in Kolkata.
        QTest::newRow("eight days back") << QDateTime::fromString(QStringLiteral("2026-05-02T23:30:00Z"), Qt::ISODate) << "3/5/2026";
    }
    void when()
    {
        QFETCH(QDateTime, t);
        QFETCH(QString, text);
        // The date is written in local time, so the zone is pinned before the call. With an offset
        // of 5:30, 23:30 on the 2nd becomes 05:00 on the 3rd, giving "3/5/2026" with the day
        // first.
        StrategyZonePin zone("Asia/Kolkata");
        QCOMPARE(StrategyDetailController::when(t, QDateTime::fromString(QStringLiteral("2026-05-11T12:00:00Z"), Qt::ISODate)), text);
    }

    // The cadence and history cards of a running strategy, on the test's clock.
    void cadenceAndHistory()
    {
        StrategyPageRig rig;
        rig.add(kStrategyRunning);
        Json custom = J(kStrategyRunning);
        custom["id"] = "s2";
        // The outer spaces must not matter, and the day range makes it differ from the weekly
        // schedule that has a name of its own. Such a schedule is labelled as custom, and its
        // reading in words moves to the tooltip.
        custom["reviewCronSchedule"] = " 0 8 * * 1-5 ";
        custom.erase("expectedTimeToFirstSignalMin");
        custom.erase("expectedTimeToOutcomeMin");
        custom.erase("lastReviewedAt");
        rig.add(custom);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        QCOMPARE(labelsOf(page.cadenceLines(), "text"),
                 (QStringList{"First signal expected in 2h", "Outcome expected in 7d", "Review schedule: Monday mornings"}));
        QCOMPARE(labelsOf(page.cadenceLines(), "tooltip"), (QStringList{"", "", ""}));
        // From the rig's clock: 09:15:02 less 06:15:02 is 3 hours, and less 09:00:00 is 15 minutes
        // once the 2 seconds are dropped.
        QCOMPARE(page.historyLines(), (QStringList{"Started 3h ago", "Last reviewed 15m ago"}));

        StrategyDetailController& other = rig.open(QStringLiteral("s2"));
        // An estimate that is missing leaves its line out altogether, so the schedule is the only
        // line left.
        QCOMPARE(labelsOf(other.cadenceLines(), "text"), QStringList{"Review schedule: Custom schedule"});
        QCOMPARE(labelsOf(other.cadenceLines(), "tooltip"), QStringList{"Weekdays at 8:00 AM"});
        QCOMPARE(other.historyLines().at(1), QStringLiteral("No reviews yet — I'll do the first check on schedule."));

        Json plain = J(kStrategyProposal);
        plain["id"] = "s3";
        plain["status"] = "ACTIVE";
        // This record never had the two estimates, so removing the schedule takes away the last of
        // the three lines and with it the whole card.
        plain.erase("reviewCronSchedule");
        rig.add(plain);
        QVERIFY(!rig.open(QStringLiteral("s3")).hasCadence());
    }

    // Where the page's links go, each id encoded.
    void links()
    {
        StrategyPageRig rig;
        Json record = J(kStrategyRunning);
        // Ids with a slash and a space, so that a link which forgot to encode would give a visibly
        // different location.
        record["parentStrategyId"] = "old/1";
        record["id"] = "s 1";
        rig.add(record);
        StrategyDetailController& page = rig.open(QStringLiteral("s 1"));
        QVERIFY(page.showsSupersession());
        page.openParent();
        // The slash stays escaped; written plainly it would add a path segment, and
        // "/strategies/:id" would no longer match.
        QCOMPARE(rig.location(), QStringLiteral("/strategies/old%2F1"));
        QVERIFY(rig.router->pop());
        page.openApprovals();
        QCOMPARE(rig.location(), QStringLiteral("/approvals?strategyId=s%201"));
        QVERIFY(rig.router->pop());
        // The accordion is opened first, as a person would do before choosing a row.
        page.toggleScope(StrategyDetailController::Goals);
        page.openScopeRow(StrategyDetailController::Goals, 1);
        // Row 1 takes its id from the expanded reference, "g 2/x", and not from the second entry
        // of goalIds, which is "g2". The space and the slash both arrive escaped.
        QCOMPARE(rig.location(), QStringLiteral("/goals?id=g%202%2Fx"));
        QCOMPARE(StrategyDetailController::scopeRoute(StrategyDetailController::Playbooks, QStringLiteral("n/1")),
                 QStringLiteral("/notes/n%2F1"));
        // An unescaped ampersand would end the id at "a" and begin another query parameter.
        QCOMPARE(StrategyDetailController::scopeRoute(StrategyDetailController::Subjects, QStringLiteral("a&b")),
                 QStringLiteral("/subjects?id=a%26b"));
    }

    // Restrategize opens a session for the first goal, naming this strategy, and goes into it.
    void restrategizes()
    {
        StrategyPageRig rig;
        rig.add(kStrategyRunning);
        rig.replies.emplace(QStringLiteral("POST /setup/sessions"),
                            loopback::Reply::json(200, R"({"status":"success","data":{"conversationId":"c9"}})"));
        StrategyDetailController& page = rig.open(QStringLiteral("s1"));
        page.restrategize();
        // Only the beginning is compared: the conversation id must come from the reply, while the
        // wording of the query is left open.
        QTRY_VERIFY(rig.location().startsWith(QLatin1String("/conversation/c9?query=")));
        // Compared as raw text, so the order of the keys counts as well as their values. Of the
        // two goals the first, g1, is sent.
        QCOMPARE(QString::fromUtf8(rig.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/setup/sessions")).first().body),
                 QStringLiteral(R"({"kind":"strategy","originHint":"restrategize","context":{"goalId":"g1","existingStrategyId":"s1"}})"));
    }

    void proposalCard()
    {
        StrategyPageRig rig;
        // A proposal with no name, goals, times or schedule, to bring out each of the card's
        // fallback texts at once.
        rig.add(R"({"id":"p0","name":"","status":"PENDING","proposedAt":"2026-03-01T09:00:00Z"})");
        rig.add(kStrategyProposal);
        Json timed = J(kStrategyProposal);
        timed["id"] = "p2";
        timed["expectedTimeToFirstSignalMin"] = 30;
        timed["expectedTimeToOutcomeMin"] = 10080;
        timed["subjectIds"] = J(R"(["a","b"])");
        rig.add(timed);

        StrategyDetailController& bare = rig.open(QStringLiteral("p0"));
        StrategyProposalCardController* card = bare.proposal();
        // The card belongs to its page, so these checks come before the next open(), which
        // destroys both.
        QVERIFY(card);
        QCOMPARE(card->title(), QStringLiteral("(Untitled strategy)"));
        QCOMPARE(card->narrative(), QStringLiteral("I'll fill the play in once you share more."));
        QCOMPARE(card->scopeChips(), (QStringList{"0 goals", "0 subjects", "0 playbooks"}));
        QVERIFY(!card->hasCadence());
        QCOMPARE(card->cadenceLines(), QStringList{});

        QCOMPARE(rig.open(QStringLiteral("p1")).proposal()->cadenceLines(), QStringList{"Review on Monday mornings"});
        StrategyProposalCardController* timedCard = rig.open(QStringLiteral("p2")).proposal();
        // These records carry no expanded references, so the chips count ids: one goal, the
        // subjects a and b, and no playbooks.
        QCOMPARE(timedCard->scopeChips(), (QStringList{"1 goal", "2 subjects", "0 playbooks"}));
        QCOMPARE(timedCard->cadenceLines(), (QStringList{"First signal expected in 30m", "Outcome expected in 7d", "Review on Monday mornings"}));
        // "Skip for now" closes the page.
        timedCard->skip();
        // p2 was opened on top of p1, so skipping removes only the top entry and shows the one
        // beneath.
        QCOMPARE(rig.location(), QStringLiteral("/strategies/p1"));
    }

    // Accepting runs the page's activate once; a failure gives the button back, a success
    // turns the page into the full detail.
    void acceptingAProposal()
    {
        StrategyPageRig rig;
        rig.add(kStrategyProposal);
        rig.replies.emplace(QStringLiteral("POST /strategies/p1/activate"), loopback::Reply::json(500, R"({"message":"down"})"));
        StrategyDetailController& page = rig.open(QStringLiteral("p1"));
        // A guarded pointer, because the card is destroyed once the strategy runs and the case has
        // to observe that without touching a dead object.
        QPointer<StrategyProposalCardController> card = page.proposal();
        rig.env.server().setHeld(true);
        card->accept();
        QVERIFY(card->accepting());
        QCOMPARE(card->acceptLabel(), QStringLiteral("Starting…"));
        // Both calls fall in the time the first accept is in flight. Neither may act: the count of
        // one POST and the unchanged location are checked after the reply.
        card->accept();
        card->skip(); // off while accepting
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_VERIFY(!card->accepting());
        QCOMPARE(rig.posts(), 1);
        QCOMPARE(rig.location(), QStringLiteral("/strategies/p1"));
        QCOMPARE(card->acceptLabel(), QStringLiteral("Accept and run this"));
        QTRY_VERIFY(toastLines(rig.env.services().toasts()).contains(
            QStringLiteral("error|Could not start this strategy|Something went wrong on my end. Give it a moment and try again.")));
        QCOMPARE(page.viewState(), View::Proposal);

        // Without the test's failing reply the next activate reaches the rig's own table, which
        // answers with an active record.
        rig.replies.clear();
        card->accept();
        QTRY_COMPARE(page.viewState(), View::Content);
        QCOMPARE(rig.posts(), 2);
        QVERIFY(!page.proposal());
        // Polled, since the card may be deleted a little after the page has given it up.
        QTRY_VERIFY(!card);
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("success|Strategy running|")));
        QCOMPARE(page.historyLines().at(0), QStringLiteral("Started Just now"));
    }

    // The status is sent in lower case and the narrative exactly as stored, with its outer spaces.
    // A narrative of nothing but spaces is left out, key and all, and the ids come from the
    // record's id lists.
    void snapshot_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("narrative");
        QTest::addColumn<QString>("envelope");
        QTest::newRow("active") << "ACTIVE" << QByteArray("  Talk to every regular.  ")
                                << R"({"id":"s1","name":"Spring launch","status":"active","narrative":"  Talk to every regular.  ","goalIds":["g1","g2"],"subjectIds":["sub1"]})";
        QTest::newRow("superseded, blank narrative") << "SUPERSEDED" << QByteArray("  ")
                                                     << R"({"id":"s1","name":"Spring launch","status":"superseded","goalIds":["g1","g2"],"subjectIds":["sub1"]})";
    }
    void snapshot()
    {
        QFETCH(QString, status);
        QFETCH(QByteArray, narrative);
        QFETCH(QString, envelope);
        StrategyPageRig rig;
        Json record = J(kStrategyRunning);
        record["status"] = status.toStdString();
        record["narrative"] = narrative.toStdString();
        rig.add(record);
        // Held before the page opens, so the load cannot finish and the snapshot can be asked for
        // while there is no strategy yet.
        rig.env.server().setHeld(true);
        StrategyDetailController& page = rig.open(QStringLiteral("s1"), false);
        // The fake scheduler runs nothing until told to, so work that the page has put off to the
        // next frame happens here.
        rig.frames->pumpFrame();
        ActiveScreenContext& context = rig.env.services().activeScreen();
        QVERIFY(context.hasBuilder());
        // The builder is registered by now but has nothing to describe, so both the page and the
        // context must return nothing instead of an empty snapshot.
        QVERIFY(!page.buildSnapshot());
        QVERIFY(!context.snapshotForRoute(QStringLiteral("/strategies/s1")));
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        rig.waitLoaded();
        const std::optional<ScreenSnapshot> snapshot = context.snapshotForRoute(QStringLiteral("/strategies/s1"));
        QVERIFY(snapshot);
        Json wire = snapshot->toJson();
        QVERIFY(wire.contains("capturedAt"));
        // The capture time is checked for presence and then removed, which lets the rest be
        // compared as one exact string.
        wire.erase("capturedAt");
        QCOMPARE(dumped(wire),
                 QStringLiteral(R"({"source":"strategies.detail","modules":[{"moduleId":"strategies.detail","title":"This strategy","itemCount":1,"envelope":%1}],"targetEntityId":"s1"})")
                     .arg(envelope));
        // The context outlives the page, so a page that goes must take its builder with it;
        // otherwise the context would call into a destroyed controller.
        rig.page.reset();
        QVERIFY(!context.hasBuilder());
    }
};

// The class has Q_OBJECT and is defined in a source file, so the generated code has to be included
// below; without it the meta-object would be missing when linking.
MORVANE_TEST(StrategyDetailTests)
#include "strategy_detail_tests.moc"
