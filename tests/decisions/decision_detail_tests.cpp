// The decision rule page's controller against the loopback server, with the fake clock: who may
// edit, the condition, the status, the importance (shown at once, rolled back, sequenced), the
// times in local time, the delete, a missing rule against an outage, the snapshot, and the
// response options with their form, menus and ordering.

#include "read_only_team.h"

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/decisions/decision_detail_controller.h"
#include "routing/router.h"
#include "view_models/team_context_view_model.h"

#include <QTest>

namespace {

using Body = DecisionDetailController::Body;

// A team context whose membership the test switches.
struct SwitchableTeam : TeamContextViewModel {
    // One flag drives both overrides, so the double has two states: no team with every permission
    // (the default), or a team with none. A page opened on the default state can therefore edit.
    explicit SwitchableTeam(TestEnv& env)
        : TeamContextViewModel(env.preferences(), env.services().auth())
    {
    }
    bool readOnly = false;
    bool hasCurrentTeam() const override { return readOnly; }
    bool hasPermission(const QString&) const override { return !readOnly; }
    void switchTo(bool toReadOnly)
    {
        // The flag changes before the signal goes out, because a listener that asks
        // hasPermission() during changed() must get the new answer.
        readOnly = toReadOnly;
        Q_EMIT changed();
    }
};

// A rule in the server's wire form. Against the rig's clock of 09:35 UTC on 11 July, it was
// created 30 hours ago and updated 72 hours ago, so the footer shows two different time formats:
// "yesterday at 09:05" and "3 days ago".
Json ruleJson(const char* status = "ACTIVE", const char* priority = "MEDIUM", Json actions = Json::array())
{
    return {{"id", "r1"},
            {"condition", "same"},
            {"status", status},
            {"priority", priority},
            {"origin", "TOLVI_AUTHORING"},
            {"createdAt", "2025-07-10T03:35:00Z"},
            {"updatedAt", "2025-07-08T09:35:00Z"},
            {"actions", actions},
            {"boundTo", Json::array({"pipeline:messaging", "news.layer3"})}};
}

// The rule as the server returns it after a save (updated now).
Json savedRule(const char* status, const char* priority, Json actions = Json::array())
{
    // The update time equals the rig's clock, which turns the footer from "Updated 3 days ago"
    // into "Updated today at 15:05". Tests wait for that text to know a reply was taken in, since
    // an importance shown at once gives no such sign.
    Json rule = ruleJson(status, priority, std::move(actions));
    rule["updatedAt"] = "2025-07-11T09:35:00Z";
    return rule;
}
// The footer after savedRule(), at +05:30: created 03:35 UTC is 09:05, updated 09:35 UTC is 15:05.
const QString kSavedTimes = QStringLiteral("Added yesterday at 09:05 · Updated today at 15:05");

// Wraps a rule in the success envelope. The envelope matters: a 200 reply whose status is "error"
// counts as a missing rule.
QByteArray okBody(const Json& rule) { return QByteArray::fromStdString(Json{{"status", "success"}, {"data", rule}}.dump()); }

// The sort orders have a gap (0, 1, 5) on purpose for the checks below: a new option must get 6,
// one above the highest, and not 3, the number of options. An edit must keep the 5, and a move
// renumbers to 0, 1, 2.
Json threeOptions()
{
    return J(R"([{"id":"a","prose":"A","relevanceScore":9,"sortOrder":0},{"id":"b","prose":"B","relevanceScore":7,"sortOrder":1},
                 {"id":"c","prose":"C","relevanceScore":4,"sortOrder":5}])");
}

// The builder returns a placeholder page, as the tests look at the router's location and not at
// what it shows.
RouteDef decisionTestRoute(const QString& pattern)
{
    RouteDef r;
    r.pattern = pattern;
    r.builder = [](const RouteState&) { return PageSpec{QStringLiteral("Page"), {}}; };
    return r;
}

// Everything one test needs: a server with default replies, a fixed clock, a router standing on
// the rule's page, and the controller. The constructor doesn't create the controller, so a test
// can replace replies, set a team or hold the server before open() sends the first request.
struct DetailRig {
    TestEnv env;
    std::unique_ptr<Router> router;
    // Declared last, so that even without the reset in the destructor it would go before the
    // router and the environment whose services it was built with.
    std::unique_ptr<DecisionDetailController> page;

    explicit DetailRig(const Json& rule = ruleJson())
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        // Every expected time text in the page tests is counted from this moment.
        env.clock().set(QDateTime::fromString(QStringLiteral("2025-07-11T09:35:00Z"), Qt::ISODate));
        RouterConfig config;
        // The router starts on the rule's own page, so a test can tell staying there from going
        // back to the list.
        config.initialLocation = QStringLiteral("/decisions/r1");
        config.routes << decisionTestRoute(QStringLiteral("/decisions")) << decisionTestRoute(QStringLiteral("/decisions/:id"));
        router = std::make_unique<Router>(config);
        router->start();
        // The services get a plain pointer; the rig keeps ownership of the router.
        env.services().hold(router.get());
        // Default replies, which a test can override by calling route() again for the same path
        // before open().
        env.server().route("GET", "/decisions/r1", loopback::Reply::json(200, okBody(rule)));
        // The three runs lie 90 seconds, 25 hours and 8 days before the clock, one for each of
        // minutes, days and a plain date. The second has an empty summary and status, to show what
        // the page puts in their place.
        env.server().route("GET", "/decisions/r1/executions",
                           loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                               {"type":"DRAFT","summary":"Drafted a reply","status":"pending","createdAt":"2025-07-11T09:33:30Z"},
                               {"type":"CONVERSATION","summary":"","status":"","createdAt":"2025-07-10T08:35:00Z"},
                               {"type":"CONVERSATION","summary":"Told you","status":"done","createdAt":"2025-07-03T09:35:00Z"}]}})"));
    }
    ~DetailRig()
    {
        page.reset();
        env.services().setTeamContext(nullptr);
    }
    // Creates and starts the page without waiting, so the caller can still see the loading state.
    // The zone and the rule id are set before start(), which begins the loading.
    DecisionDetailController& open()
    {
        page = std::make_unique<DecisionDetailController>(env.services());
        page->setTimeZone(QTimeZone(5 * 3600 + 1800)); // 09:35 UTC is 15:05 here
        page->setRuleId(QStringLiteral("r1"));
        page->start();
        return *page;
    }
    // Like open(), but runs the event loop until the rule is shown. A test that wants to hold a
    // save must call setHeld(true) after this, or the page's own reads would be held too.
    DecisionDetailController& loaded()
    {
        DecisionDetailController& p = open();
        // QTRY_COMPARE leaves its function with a plain return when it fails, which doesn't
        // compile in a function that returns a reference. The lambda gives it a void function to
        // leave; after a failure the test is marked failed but the caller still gets the page.
        [&] { QTRY_COMPARE(p.body(), Body::Content); }();
        return p;
    }
    // Counts requests as they arrive, answered or not, so a held PUT is already in the list.
    QList<loopback::Request> puts() { return env.server().requestsTo("PUT", "/decisions/r1"); }
    QStringList putBodies()
    {
        QStringList out;
        for (const loopback::Request& r : puts()) out << QString::fromUtf8(r.body);
        return out;
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data supplies the
// rows for its namesake. Tests that need a page build a new DetailRig for every row, so no
// replies, toasts or requests carry over.
class DecisionDetailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editingFollowsThePermission()
    {
        // The page must follow a permission that changes while it is open, in both directions and
        // without loading the rule again.
        DetailRig rig;
        SwitchableTeam team(rig.env);
        rig.env.services().setTeamContext(&team);
        // Holding the replies keeps the page in its loading state for the next two checks. Editing
        // is already allowed then, but the menu also needs a loaded rule.
        rig.env.server().setHeld(true);
        DecisionDetailController& page = rig.open();
        QVERIFY(page.canEdit());
        QVERIFY(!page.showsMenu()); // not while loading
        // Two separate steps: setHeld(false) lets later requests through, and releaseHeld()
        // answers those already waiting.
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(page.body(), Body::Content);
        QVERIFY(page.showsMenu());

        QSignalSpy permission(&page, &DecisionDetailController::permissionChanged);
        team.switchTo(true);
        // Checked with no event loop in between, so the page has to pass the change on directly,
        // and once.
        QCOMPARE(permission.count(), 1);
        QVERIFY(!page.canEdit());
        QVERIFY(!page.showsMenu());
        // Nothing that edits reacts.
        page.toggleStatus();
        page.startEditingCondition();
        page.setPriority(DecisionPriority::CRITICAL);
        page.openScopePicker();
        page.openActionEditor(-1);
        page.deleteRule();
        // A PUT sent by mistake would reach the server a little later, so the check for none has
        // to come after a wait. This holds for each settle() in these tests.
        QVERIFY(settle());
        QVERIFY(!page.editingCondition());
        QVERIFY(!page.scopePicker());
        QVERIFY(!page.actionEditor()->isOpen());
        // An importance shows at once when it is accepted, so an unchanged value means the call
        // was refused before it touched the page.
        QCOMPARE(page.priority(), int(DecisionPriority::MEDIUM));
        QVERIFY(rig.puts().isEmpty());

        team.switchTo(false);
        QVERIFY(page.canEdit());
        page.startEditingCondition();
        QVERIFY(page.editingCondition());
    }

    // The typed text is trimmed before it is judged. Text that ends up blank or equal to the
    // current condition closes the editor without a request or a toast. A failed save keeps the
    // editor open with the draft, so nothing typed is lost.
    void condition_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("sent");     // empty: nothing sent
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("stillEditing");
        QTest::newRow("same but spaces") << " same " << false << "" << QStringList{} << false;
        QTest::newRow("empty") << "   " << false << "" << QStringList{} << false;
        QTest::newRow("changed") << "  Whenever a VIP writes \n" << false << R"({"condition":"Whenever a VIP writes"})"
                                 << QStringList{"success|Saved|"} << false;
        QTest::newRow("refused") << "Whenever a VIP writes" << true << R"({"condition":"Whenever a VIP writes"})"
                                 << QStringList{"error|Couldn't save|Please try again."} << true;
    }
    void condition()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, sent);
        QFETCH(QStringList, toasts);
        QFETCH(bool, stillEditing);
        Json saved = ruleJson();
        saved["condition"] = "Whenever a VIP writes";
        DetailRig rig;
        // The reply is the same for every row; in the rows that send nothing it stays unused.
        rig.env.server().route("PUT", "/decisions/r1", refused ? loopback::Reply::json(500, "{}") : loopback::Reply::json(200, okBody(saved)));
        DecisionDetailController& page = rig.loaded();
        page.startEditingCondition();
        // The draft starts from the current condition, not from an empty field.
        QCOMPARE(page.conditionDraft(), QStringLiteral("same"));
        page.setConditionDraft(typed);
        page.saveCondition();
        if (sent.isEmpty()) {
            QVERIFY(settle());
            QVERIFY(rig.puts().isEmpty());
        } else {
            // The busy flag is set inside saveCondition(), before any reply can arrive.
            QVERIFY(page.savingCondition());
            QTRY_COMPARE(toastLines(rig.env.services().toasts()), toasts);
            QCOMPARE(rig.putBodies(), QStringList{sent});
        }
        QCOMPARE(page.editingCondition(), stillEditing);
        QVERIFY(!page.savingCondition());
        if (stillEditing) QCOMPARE(page.conditionDraft(), typed);
        // The new text shows after a successful reply and not before, unlike the importance, which
        // changes at once.
        QCOMPARE(page.condition(), refused || sent.isEmpty() ? QStringLiteral("same") : QStringLiteral("Whenever a VIP writes"));
    }

    void status_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("label");
        // The button knows two directions: ACTIVE goes to PAUSED, and a rule that isn't active,
        // here COMPLETED, goes to ACTIVE.
        QTest::newRow("completed turns on") << "COMPLETED" << false << R"({"status":"ACTIVE"})" << "success|Rule turned on|" << "Active";
        QTest::newRow("active pauses") << "ACTIVE" << false << R"({"status":"PAUSED"})" << "warning|Rule paused|" << "Paused";
        QTest::newRow("refused") << "ACTIVE" << true << R"({"status":"PAUSED"})" << "error|Couldn't update this rule|" << "Active";
    }
    void status()
    {
        QFETCH(QString, from);
        QFETCH(bool, refused);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        QFETCH(QString, label);
        DetailRig rig(ruleJson(from.toLatin1().constData()));
        // The expected request body also supplies the status for the server's reply, so a row
        // can't ask for one status and be answered with another.
        const Json wanted = J(sent.toUtf8().constData());
        // The pointer from c_str() stays valid because the temporary string lives to the end of
        // the full statement, and ruleJson() has copied the text by then.
        rig.env.server().route("PUT", "/decisions/r1",
                               refused ? loopback::Reply::json(503, "{}") : loopback::Reply::json(200, okBody(ruleJson(wanted["status"].get<std::string>().c_str()))));
        DecisionDetailController& page = rig.loaded();
        QCOMPARE(page.statusButtonLabel(), from == QLatin1String("ACTIVE") ? QStringLiteral("Pause") : QStringLiteral("Activate"));
        page.toggleStatus();
        QVERIFY(page.statusBusy());
        // If this second call weren't ignored, a second body would appear in putBodies() below and
        // the comparison with a single entry would fail.
        page.toggleStatus(); // ignored while one runs
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{toast});
        QCOMPARE(rig.putBodies(), QStringList{sent});
        QVERIFY(!page.statusBusy());
        // After a refusal the label is the old one: the 503 row asks for PAUSED and still ends on
        // "Active".
        QCOMPARE(page.statusLabel(), label);
    }

    void priority_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void priority()
    {
        QFETCH(bool, refused);
        DetailRig rig;
        // CRITICAL in the code is "URGENT" on the wire, in the request as well as in the reply.
        rig.env.server().route("PUT", "/decisions/r1", refused ? loopback::Reply::json(500, "{}") : loopback::Reply::json(200, okBody(savedRule("ACTIVE", "URGENT"))));
        DecisionDetailController& page = rig.loaded();
        // Choosing the importance the rule already has is not a change and sends nothing.
        page.setPriority(DecisionPriority::MEDIUM); // the current one
        QVERIFY(settle());
        QVERIFY(rig.puts().isEmpty());
        page.setPriority(DecisionPriority::CRITICAL);
        QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL)); // at once
        QTRY_COMPARE(rig.puts().size(), 1);
        QCOMPARE(rig.putBodies().first(), QStringLiteral(R"({"priority":"URGENT"})"));
        if (refused) {
            QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"error|Couldn't save|Please try again."});
            // The refused save is rolled back to the importance from before the choice.
            QCOMPARE(page.priority(), int(DecisionPriority::MEDIUM));
        } else {
            // The importance already has its final value here, so the footer time is what shows
            // that the reply was taken in. A successful importance save makes no toast.
            QTRY_COMPARE(page.timesLine(), kSavedTimes);
            QVERIFY(toastLines(rig.env.services().toasts()).isEmpty());
            QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL));
        }
    }

    // Importance saves go out one at a time. While one is running, a newer choice is shown at once
    // but sent after the first is answered. The failure of a save that has been overtaken neither
    // rolls back the display nor makes a toast.
    void quickPrioritiesEndOnTheNewest()
    {
        DetailRig rig;
        // Queued replies are used up in order: the first PUT gets the 500 and the second the 200.
        rig.env.server().enqueue("PUT", "/decisions/r1", loopback::Reply::json(500, "{}"));
        rig.env.server().enqueue("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(savedRule("ACTIVE", "URGENT"))));
        DecisionDetailController& page = rig.loaded();
        rig.env.server().setHeld(true);
        page.setPriority(DecisionPriority::HIGH);
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        page.setPriority(DecisionPriority::CRITICAL); // waits for the first
        QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL));
        // The second choice is on the screen but has not been sent yet.
        QCOMPARE(rig.puts().size(), 1);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld(); // "High" fails
        QTRY_COMPARE(rig.puts().size(), 2);
        QCOMPARE(rig.putBodies(), (QStringList{R"({"priority":"HIGH"})", R"({"priority":"URGENT"})"}));
        QTRY_COMPARE(page.timesLine(), kSavedTimes);
        QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL)); // never "Medium" while the server holds "Urgent"
        QVERIFY(toastLines(rig.env.services().toasts()).isEmpty());
    }

    // A reworded condition answered while an importance save is on its way does not bring the
    // old importance back for a moment.
    void conditionReplyKeepsAPendingPriority()
    {
        // Two different fields are saved at the same time here. The importance PUT is held, the
        // condition PUT overtakes it, and the condition's reply still carries the old importance.
        DetailRig rig;
        Json stored = savedRule("ACTIVE", "URGENT");
        // One minute later than the other reply, so the footer tells which of the two was taken in
        // last: 15:06 for the importance, 15:05 for the condition.
        stored["updatedAt"] = "2025-07-11T09:36:00Z";
        // The queued reply belongs to the first PUT, even though that one is held and answered
        // last. The route below serves the PUT after it.
        rig.env.server().enqueue("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(stored)));
        rig.env.server().route("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(savedRule("ACTIVE", "MEDIUM"))));
        DecisionDetailController& page = rig.loaded();
        rig.env.server().setHeld(true);
        page.setPriority(DecisionPriority::CRITICAL);
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        // New requests pass from here on, while the importance PUT stays held until releaseHeld().
        rig.env.server().setHeld(false);
        page.startEditingCondition();
        page.setConditionDraft(QStringLiteral("reworded"));
        page.saveCondition();
        QTRY_VERIFY(!page.savingCondition());
        QCOMPARE(page.condition(), QStringLiteral("same")); // the reply's own condition
        // The condition's reply says MEDIUM. The page takes the condition from that reply but
        // keeps the importance still on its way.
        QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL));
        rig.env.server().releaseHeld();
        QTRY_COMPARE(page.timesLine(), QStringLiteral("Added yesterday at 09:05 · Updated today at 15:06"));
        QCOMPARE(page.priority(), int(DecisionPriority::CRITICAL));
        QCOMPARE(rig.putBodies(), (QStringList{R"({"priority":"URGENT"})", R"({"condition":"reworded"})"}));
    }

    // Units are cut off, not rounded: 90 seconds is 1m, and 5 hours and 59 seconds is 5h. At 8
    // days the text becomes a date, day before month, so 3/7/2025 is 3 July.
    void relativeTimes_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << 30 << "just now";
        QTest::newRow("90 s") << 90 << "1m ago";
        QTest::newRow("5 h") << 5 * 3600 + 59 << "5h ago";
        QTest::newRow("25 h") << 25 * 3600 << "1d ago";
        QTest::newRow("8 days") << 8 * 86400 << "3/7/2025";
    }
    void relativeTimes()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-07-11T09:35:00Z"), Qt::ISODate);
        // The current time and the zone are arguments, so this needs neither a rig nor a clock.
        QCOMPARE(DecisionDetailController::relativeTime(now, now.addSecs(-secondsAgo), QTimeZone(19800)), text);
    }

    void footerTimes_data()
    {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<int>("zoneOffset");
        QTest::addColumn<QString>("text");
        // 09:35 UTC is 15:05 at +05:30.
        QTest::newRow("today") << 2 << 19800 << "today at 13:05";
        // 30 hours before 09:35 UTC on 11 July is 03:35 UTC on 10 July, which is 09:05 at +05:30.
        // The next row takes the same instant at offset 0 and must show 03:35.
        QTest::newRow("30 h, local") << 30 << 19800 << "yesterday at 09:05";
        QTest::newRow("30 h, UTC") << 30 << 0 << "yesterday at 03:35";
        // Three days back gives a count of days; a full week back gives a date.
        QTest::newRow("3 days") << 72 << 19800 << "3 days ago";
        QTest::newRow("a week") << 7 * 24 << 19800 << "4/7/2025";
        // Late yesterday evening, less than a day ago, is still yesterday.
        QTest::newRow("yesterday 23:05") << 16 << 19800 << "yesterday at 23:05";
    }
    void footerTimes()
    {
        QFETCH(int, hoursAgo);
        QFETCH(int, zoneOffset);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-07-11T09:35:00Z"), Qt::ISODate);
        QCOMPARE(DecisionDetailController::formatDateTime(now, now.addSecs(-3600LL * hoursAgo), QTimeZone(zoneOffset)), text);
    }

    // Each origin code becomes a sentence for the user.
    void footerAndExecutions_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("line");
        QTest::newRow("relevance prompt") << "RELEVANCE_PROMPT" << "Set up during onboarding";
        QTest::newRow("authoring") << "TOLVI_AUTHORING" << "I suggested it";
        QTest::newRow("manual") << "MANUAL" << "You asked me for this in chat";
        QTest::newRow("migration") << "MIGRATION" << "Carried over";
    }
    void footerAndExecutions()
    {
        QFETCH(QString, origin);
        QFETCH(QString, line);
        Json rule = ruleJson();
        rule["origin"] = origin.toStdString();
        DetailRig rig(rule);
        DecisionDetailController& page = rig.open();
        // The runs count as loading from the start, before the rule itself has been read.
        QVERIFY(page.executionsLoading());
        QTRY_VERIFY(!page.executionsLoading());
        QCOMPARE(page.originLine(), line);
        QCOMPARE(page.timesLine(), QStringLiteral("Added yesterday at 09:05 · Updated 3 days ago"));
        const QVariantList runs = page.executions();
        QCOMPARE(runs.size(), 3);
        // The line joins status and age. The run of 09:33:30 is 90 seconds old, hence "1m ago".
        QCOMPARE(runs.at(0).toMap().value("meta").toString(), QStringLiteral("pending · 1m ago"));
        QVERIFY(runs.at(0).toMap().value("draft").toBool());
        QCOMPARE(runs.at(1).toMap().value("summary").toString(), QStringLiteral("Something happened"));
        QCOMPARE(runs.at(1).toMap().value("meta").toString(), QStringLiteral("1d ago"));
        QCOMPARE(runs.at(2).toMap().value("meta").toString(), QStringLiteral("done · 3/7/2025"));
    }

    // A rule that doesn't exist and a read that failed lead to different pages. A 404 or an
    // unsuccessful envelope means missing. A 500, or a rule that can't be read because its
    // condition is a number, means an error that can be tried again.
    void missingRuleAndOutage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("shown");
        QTest::newRow("404") << 404 << QByteArray(R"({"status":"error"})") << int(Body::Missing);
        QTest::newRow("unsuccessful reply") << 200 << QByteArray(R"({"status":"error"})") << int(Body::Missing);
        QTest::newRow("500") << 500 << QByteArray("{}") << int(Body::Error);
        QTest::newRow("unreadable rule") << 200 << QByteArray(R"({"status":"success","data":{"id":"r1","condition":42}})") << int(Body::Error);
    }
    void missingRuleAndOutage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, shown);
        DetailRig rig;
        // Replaces the rig's default reply, and has to come before open(), which sends the
        // request.
        rig.env.server().route("GET", "/decisions/r1", loopback::Reply::json(status, body));
        DecisionDetailController& page = rig.open();
        QTRY_COMPARE(int(page.body()), shown);
        QVERIFY(!page.showsMenu());
        // The runs are not asked for when the rule itself couldn't be loaded.
        QCOMPARE(rig.env.server().count("GET", "/decisions/r1/executions"), 0);
        if (page.body() == Body::Missing) {
            page.backToRules();
            QCOMPARE(rig.router->currentLocation(), QStringLiteral("/decisions"));
            return;
        }
        // "Try again" reads the rule again.
        rig.env.server().route("GET", "/decisions/r1", loopback::Reply::json(200, okBody(ruleJson())));
        page.retry();
        // retry() goes back to the loading state at once, before the new reply.
        QCOMPARE(page.body(), Body::Loading);
        QTRY_COMPARE(page.body(), Body::Content);
        // One read from open() and one from retry().
        QCOMPARE(rig.env.server().count("GET", "/decisions/r1"), 2);
    }

    // A confirmed delete that succeeds goes to the list; a cancelled or refused one stays on the
    // rule.
    void deleting_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QString>("location");
        QTest::newRow("deleted") << true << 200 << QStringList{"success|Rule deleted|"} << "/decisions";
        QTest::newRow("cancelled") << false << 200 << QStringList{} << "/decisions/r1";
        QTest::newRow("refused") << true << 500 << QStringList{"error|Couldn't delete this rule|"} << "/decisions/r1";
    }
    void deleting()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(QStringList, toasts);
        QFETCH(QString, location);
        DetailRig rig;
        rig.env.server().route("DELETE", "/decisions/r1", loopback::Reply::json(status, R"({"status":"success"})"));
        DecisionDetailController& page = rig.loaded();
        // deleteRule() sends no request; it asks through this signal. The test plays the dialog
        // and gives the answer with answerDelete().
        QSignalSpy asked(&page, &DecisionDetailController::deleteQuestionRequested);
        page.deleteRule();
        QCOMPARE(asked.count(), 1);
        page.answerDelete(confirmed);
        if (confirmed) QTRY_COMPARE(toastLines(rig.env.services().toasts()), toasts);
        else QVERIFY(settle());
        QCOMPARE(rig.env.server().count("DELETE", "/decisions/r1"), confirmed ? 1 : 0);
        QCOMPARE(rig.router->currentLocation(), location);
        // The page keeps its content in every row, even after a successful delete, so it doesn't
        // turn into the missing page on the way out.
        QCOMPARE(page.body(), Body::Content);
    }

    void snapshot()
    {
        // The rule arrives with "CRITICAL" and is written out as "URGENT" below: both names are
        // read as the same importance, and one is written.
        DetailRig rig(ruleJson("PAUSED", "CRITICAL"));
        DecisionDetailController& page = rig.open();
        // Before the rule has loaded there is nothing to serialize, and callers must expect an
        // empty result.
        QVERIFY(!page.serializeRule());
        QTRY_COMPARE(page.body(), Body::Content);
        QCOMPARE(dumped(*page.serializeRule()),
                 QStringLiteral(R"({"id":"r1","condition":"same","status":"PAUSED","priority":"URGENT","boundTo":["pipeline:messaging","news.layer3"]})"));
        const std::optional<ScreenSnapshot> snapshot = page.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("decisions.detail"));
        QCOMPARE(snapshot->modules.size(), 1);
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This decision"));
        QCOMPARE(snapshot->targetEntityId, std::optional<QString>(QStringLiteral("r1")));
    }

    // A move is offered where there is a neighbour to swap with, so the first option has no "Move
    // up", the last no "Move down", and a single one has neither.
    void optionMenus_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("first") << false << 0 << QStringList{"Edit", "Move down", "Remove"};
        QTest::newRow("middle") << false << 1 << QStringList{"Edit", "Move up", "Move down", "Remove"};
        QTest::newRow("last") << false << 2 << QStringList{"Edit", "Move up", "Remove"};
        QTest::newRow("single") << true << 0 << QStringList{"Edit", "Remove"};
    }
    void optionMenus()
    {
        QFETCH(bool, single);
        QFETCH(int, index);
        QFETCH(QStringList, entries);
        DetailRig rig(ruleJson("ACTIVE", "MEDIUM", single ? J(R"([{"id":"a","prose":"A"}])") : threeOptions()));
        DecisionDetailController& page = rig.loaded();
        QStringList labels;
        for (const QVariant& row : page.actionMenu(index)) labels << row.toMap().value("label").toString();
        QCOMPARE(labels, entries);
    }

    void removeOnlyOption_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void removeOnlyOption()
    {
        QFETCH(bool, refused);
        DetailRig rig(ruleJson("ACTIVE", "MEDIUM", J(R"([{"id":"a","prose":"A","relevanceScore":8}])")));
        rig.env.server().route("PUT", "/decisions/r1", refused ? loopback::Reply::json(500, "{}") : loopback::Reply::json(200, okBody(ruleJson())));
        DecisionDetailController& page = rig.loaded();
        page.chooseActionMenu(0, QStringLiteral("remove"));
        // Removing shows at once, with no question first, and a refused save brings the option
        // back.
        QVERIFY(page.actions().isEmpty()); // at once
        QTRY_COMPARE(toastLines(rig.env.services().toasts()).size(), 1);
        // Removing the last option sends an empty list. The field has to be there, as it is what
        // tells the server to clear the options.
        QCOMPARE(rig.putBodies(), QStringList{R"({"actions":[]})"});
        QCOMPARE(toastLines(rig.env.services().toasts()).first(), refused ? QStringLiteral("error|Couldn't save|Please try again.") : QStringLiteral("success|Saved|"));
        QCOMPARE(page.actions().size(), refused ? 1 : 0);
    }

    void addAndEditOptions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("relevance");
        QTest::addColumn<QString>("startLabel");
        QTest::addColumn<QString>("sent");
        // A new option starts at 6/10, is sent without an id, has its prose trimmed, and gets sort
        // order 6, one above the highest existing 5.
        QTest::newRow("new option after 0, 1 and 5")
            << -1 << "  reply politely  " << 6.0 << "6/10"
            << R"({"actions":[{"id":"a","prose":"A","relevanceScore":9,"sortOrder":0},{"id":"b","prose":"B","relevanceScore":7,"sortOrder":1},{"id":"c","prose":"C","relevanceScore":4,"sortOrder":5},{"prose":"reply politely","relevanceScore":6,"sortOrder":6}]})";
        // The form starts from the option's own 4/10. The id "c" and sort order 5 stay as they
        // were, and a relevance of 2.5 is sent as the whole number 3.
        QTest::newRow("edit keeps id and order")
            << 2 << "C, but kinder" << 2.5 << "4/10"
            << R"({"actions":[{"id":"a","prose":"A","relevanceScore":9,"sortOrder":0},{"id":"b","prose":"B","relevanceScore":7,"sortOrder":1},{"id":"c","prose":"C, but kinder","relevanceScore":3,"sortOrder":5}]})";
    }
    void addAndEditOptions()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(double, relevance);
        QFETCH(QString, startLabel);
        QFETCH(QString, sent);
        DetailRig rig(ruleJson("ACTIVE", "MEDIUM", threeOptions()));
        rig.env.server().route("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(ruleJson("ACTIVE", "MEDIUM", threeOptions()))));
        DecisionDetailController& page = rig.loaded();
        DecisionActionEditor& form = *page.actionEditor();
        // An index of -1 opens the form for a new option; 0 and up edits the option at that place.
        page.openActionEditor(index);
        QVERIFY(form.isOpen());
        QCOMPARE(form.title(), index < 0 ? QStringLiteral("Add a response option") : QStringLiteral("Edit response option"));
        QCOMPARE(form.relevanceLabel(), startLabel);
        // Blank prose keeps Save off; the slider stays within 1..10.
        form.setProse(QStringLiteral("   "));
        QVERIFY(!form.canSave());
        // Submitting with blank prose does nothing, so the form stays open even if submit() is
        // called past a disabled button.
        form.submit();
        QVERIFY(form.isOpen());
        form.setRelevance(0);
        QCOMPARE(form.relevanceLabel(), QStringLiteral("1/10"));
        form.setRelevance(11);
        QCOMPARE(form.relevanceLabel(), QStringLiteral("10/10"));
        form.setProse(typed);
        form.setRelevance(relevance);
        QVERIFY(form.canSave());
        form.submit();
        // The form closes on submit, before the server has answered.
        QVERIFY(!form.isOpen());
        QTRY_COMPARE(rig.puts().size(), 1);
        QCOMPARE(rig.putBodies().first(), sent);
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Saved|"});
    }

    void cancelledFormSendsNothing()
    {
        DetailRig rig(ruleJson("ACTIVE", "MEDIUM", threeOptions()));
        DecisionDetailController& page = rig.loaded();
        page.openActionEditor(0);
        QCOMPARE(page.actionEditor()->prose(), QStringLiteral("A"));
        page.actionEditor()->setProse(QStringLiteral("changed"));
        page.actionEditor()->cancel();
        QVERIFY(!page.actionEditor()->isOpen());
        QVERIFY(settle());
        QVERIFY(rig.puts().isEmpty());
        // The form works on its own copy: the page's option stays "A" until a submit.
        QCOMPARE(page.actions().first().toMap().value("prose").toString(), QStringLiteral("A"));
    }

    // Option saves queue like the importance: each move shows at once, the second waits for the
    // first to be answered, and the later list is what remains.
    void quickMovesReachTheServerInOrder()
    {
        DetailRig rig(ruleJson("ACTIVE", "MEDIUM", threeOptions()));
        // The replies leave out the relevance scores on purpose. The second request below still
        // carries 7, 4 and 9, so it must be built from the list on the page and not from the first
        // reply.
        const Json firstMove = J(R"([{"id":"b","prose":"B","sortOrder":0},{"id":"a","prose":"A","sortOrder":1},{"id":"c","prose":"C","sortOrder":2}])");
        const Json secondMove = J(R"([{"id":"b","prose":"B","sortOrder":0},{"id":"c","prose":"C","sortOrder":1},{"id":"a","prose":"A","sortOrder":2}])");
        rig.env.server().enqueue("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(ruleJson("ACTIVE", "MEDIUM", firstMove))));
        rig.env.server().enqueue("PUT", "/decisions/r1", loopback::Reply::json(200, okBody(ruleJson("ACTIVE", "MEDIUM", secondMove))));
        DecisionDetailController& page = rig.loaded();
        rig.env.server().setHeld(true);
        page.chooseActionMenu(0, QStringLiteral("moveDown")); // a, b, c -> b, a, c
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        // Index 1 refers to the list as shown now. "A" already stands there after the first move,
        // though the server hasn't answered yet.
        page.chooseActionMenu(1, QStringLiteral("moveDown")); // b, a, c -> b, c, a
        QCOMPARE(rig.puts().size(), 1);
        QStringList shown;
        for (const QVariant& a : page.actions()) shown << a.toMap().value("prose").toString();
        QCOMPARE(shown, (QStringList{"B", "C", "A"}));
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(rig.puts().size(), 2);
        // Each request carries the whole list, renumbered from 0 in its new order, so "C" goes
        // from sort order 5 to 2.
        QCOMPARE(rig.putBodies(),
                 (QStringList{R"({"actions":[{"id":"b","prose":"B","relevanceScore":7,"sortOrder":0},{"id":"a","prose":"A","relevanceScore":9,"sortOrder":1},{"id":"c","prose":"C","relevanceScore":4,"sortOrder":2}]})",
                              R"({"actions":[{"id":"b","prose":"B","relevanceScore":7,"sortOrder":0},{"id":"c","prose":"C","relevanceScore":4,"sortOrder":1},{"id":"a","prose":"A","relevanceScore":9,"sortOrder":2}]})"}));
        // Two saves in a row end in a single toast.
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Saved|"});
        // The order holds after the replies are in: "a" is still last, as in the second move.
        QCOMPARE(page.rule()->actions.last().id, std::optional<QString>(QStringLiteral("a")));
        // Out of range moves do nothing.
        page.moveAction(0, -1);
        page.moveAction(2, 3);
        QVERIFY(settle());
        // Still the two requests from before, so neither move past an end was sent.
        QCOMPARE(rig.puts().size(), 2);
    }
};

MORVANE_TEST(DecisionDetailTest)
#include "decision_detail_tests.moc"
