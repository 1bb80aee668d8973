// The decision draft card's model: which view and cards a payload gives, the call card on the
// injected clock (a dialing call turns stale by its own timer), and the compose and recipient
// saves against the loopback server.

#include "pending_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"
#include "widgets/recipient_ask/recipient_ask_model.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The fake clock starts at 2026-03-04T09:15:02.123 local time.
QString minutesAgo(const FakeClock& clock, double minutes)
{
    // The milliseconds matter. For 9 minutes the result is 09:06:02.123 local time, written in
    // UTC. Without the .123 the ten-minute mark would fall at 09:16:02.000, and
    // dialingTurnsStaleByItself, which steps to 09:16:02.123 and expects a fresh call, would find
    // it stale.
    return clock.now().toUTC().addMSecs(static_cast<qint64>(-minutes * 60000)).toString(Qt::ISODateWithMs);
}

// What the model asked of its host. The callbacks set by wire() hold a reference to this object,
// so none of them may run once it is gone.
struct HostCalls {
    int reloads = 0;
    int declines = 0;
    int refines = 0;
    // Read when reload runs, not when wire() is called, so a test may set it before or after
    // wiring.
    bool reloadFails = false;
    // nullopt records an approval without a channel, which stays distinct from an empty channel
    // name.
    QList<std::optional<QString>> approvals;
    QStringList routes;
};

// Gives the model a host whose callbacks only record. routerKnows is the answer openRoute returns
// for any route.
void wire(DecisionDraftDetailModel& model, HostCalls& calls, bool routerKnows = true)
{
    DecisionDraftDetailModel::Host host;
    // The capture lives in the lambda object and not in the coroutine's frame, so the Host has to
    // stay in place while a task runs. None of these bodies awaits anything, so each has recorded
    // its call by the time the call returns, and tests can check the counts straight after.
    host.approve = [&calls](std::optional<QString> channel) -> QCoro::Task<void> {
        calls.approvals.append(channel);
        co_return;
    };
    host.decline = [&calls]() -> QCoro::Task<void> {
        ++calls.declines;
        co_return;
    };
    host.refine = [&calls]() -> QCoro::Task<void> {
        ++calls.refines;
        co_return;
    };
    host.reload = [&calls]() -> QCoro::Task<void> {
        // Counted before the throw, so a reload that fails still shows up as one attempt.
        ++calls.reloads;
        // Thrown inside a coroutine, this is kept in the task and comes out where the model awaits
        // it.
        if (calls.reloadFails) throw std::runtime_error("reload failed");
        co_return;
    };
    host.openRoute = [&calls, routerKnows](const QString& route) {
        calls.routes.append(route);
        return routerKnows;
    };
    model.setHost(std::move(host));
}

// Hands the model a fresh set of inputs, as the host does on a load. With the default id a second
// feed is a reload of the same action, and with another id it is a different action. The
// processing and showActions flags keep their defaults, so a test that needs them fills in Inputs
// itself.
void feed(DecisionDraftDetailModel& model, const Json& payload, QHash<QString, QString> labels = {}, const QString& id = QStringLiteral("pa1"))
{
    DecisionDraftDetailModel::Inputs inputs;
    inputs.actionId = id;
    inputs.payload = payload;
    inputs.decisionLabels = std::move(labels);
    model.setInputs(std::move(inputs));
}

// Flattens the links to "id=label" in the order shown, so one comparison covers order, repeats and
// labels.
QStringList ruleLabels(const DecisionDraftDetailModel& model)
{
    QStringList out;
    for (const QVariant& link : model.ruleLinks()) out << link.toMap().value(QStringLiteral("id")).toString() + QLatin1Char('=') + link.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

class DecisionDetailTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // None of the rows without draft text allows approve. The rows that do have text show what
    // else can hold it back.
    void views_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("labels"); // channel labels joined by "|"
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("approve");
        // Without a phase, missingInfo is not acted on: no field is asked for and approve stays
        // open. The "server missing email" row has a phase and does report the field.
        QTest::newRow("no phase, missingInfo phone") << R"({"missingInfo":"phone","recipient":{"contactId":"c1"},"draftBody":"Hi"})" << false << "none" << false << "" << "" << true;
        // The phase is compared with its case, so "OPTIONS" is not the options phase. The channel
        // card still appears because it goes by the options list.
        QTest::newRow("OPTIONS in capitals") << R"({"phase":"OPTIONS","options":[{"channel":"email"}],"draftBody":"Hi"})" << false << "options" << false << "email" << "" << true;
        // An empty label falls back to the channel name, and the bare string "x" is skipped
        // because it is not an option object, leaving two of the three entries.
        QTest::newRow("options, empty label shows channel") << R"({"phase":"options","options":[{"channel":"email","label":"E-mail"},{"channel":"voice","label":""},"x"]})" << true << "options" << false << "E-mail|voice" << "" << false;
        // The hint decides the card's mode even when there are options, yet the options are still
        // read, so the label "email" is expected here.
        QTest::newRow("connect hint over options") << R"({"phase":"options","connectHint":{"channel":"whatsapp","connectRoute":"/settings/whatsapp"},"options":[{"channel":"email"}]})" << true << "connect" << true << "email" << "" << false;
        // The hint alone is enough for connect mode, but the settings button also needs a route to
        // go to.
        QTest::newRow("connect hint without route") << R"({"phase":"options","connectHint":{"channel":"whatsapp"}})" << true << "connect" << false << "" << "" << false;
        QTest::newRow("neither") << R"({"phase":"options"})" << true << "none" << false << "" << "" << false;
        QTest::newRow("empty draft body") << R"({"phase":"drafted","draftBody":""})" << false << "none" << false << "" << "" << false;
        // A question holds approve even when its text is blank, since no answer has been chosen
        // yet.
        QTest::newRow("empty question holds approve") << R"({"phase":"drafted","draftBody":"Hi","ambiguity":{"question":"  ","options":["a"]}})" << false << "none" << false << "" << "" << false;
        // The server's missingInfo counts although the recipient already has an address. Approve
        // stays open, so a missing field alone does not close it.
        QTest::newRow("server missing email") << R"({"phase":"drafted","draftBody":"Hi","missingInfo":"email","recipient":{"contactId":"c1","email":"a@b.co"}})" << false << "none" << false << "" << "email" << true;
        // A chosenChannel of one space counts as unset, so channel decides. For voice the model
        // checks the number itself: 98765 has five digits, too few to dial, and the phone is
        // reported missing without any missingInfo.
        QTest::newRow("voice, five digits") << R"({"phase":"drafted","chosenChannel":" ","channel":"voice","recipient":{"contactId":"c1","phone":"98765"}})" << false << "none" << false << "" << "phone" << false;
        // Ten digits pass, and the space between them does no harm.
        QTest::newRow("voice, dialable") << R"({"phase":"drafted","channel":"voice","recipient":{"contactId":"c1","phone":"98765 43210"}})" << false << "none" << false << "" << "" << false;
        // There is no email here, yet nothing is reported missing. A recipient is saved under its
        // contactId, and this one has none to save to.
        QTest::newRow("no contact, nothing missing") << R"({"phase":"drafted","channel":"email","recipient":{"name":"Asha"}})" << false << "none" << false << "" << "" << false;
    }
    void views()
    {
        QFETCH(QString, payload);
        QFETCH(bool, options);
        QFETCH(QString, mode);
        QFETCH(bool, settings);
        QFETCH(QString, labels);
        QFETCH(QString, missing);
        QFETCH(bool, approve);
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        feed(model, J(payload.toUtf8().constData()));
        QCOMPARE(model.isOptionsPhase(), options);
        QCOMPARE(model.channelCardMode(), mode);
        QCOMPARE(model.showGoToSettings(), settings);
        // The labels are joined in list order. No options join to an empty string, which is what
        // rows without options expect.
        QStringList shown;
        for (const QVariant& option : model.channelOptions()) shown << option.toMap().value(QStringLiteral("label")).toString();
        QCOMPARE(shown.join(QLatin1Char('|')), labels);
        QCOMPARE(model.missingKind(), missing);
        QCOMPARE(model.approveEnabled(), approve);
    }

    void ruleLinks_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("links");
        // The blank primary id is dropped, the second "a" is not repeated, and the number 3 is
        // skipped because it is not a string.
        QTest::newRow("blank primary, a a b") << R"({"decisionId":"   ","contributingDecisionIds":["a","a",3,"b"]})" << QStringList{"a=a", "b=b"};
        // The primary id moves to the front and is not listed again from the contributing ids.
        QTest::newRow("primary first, once") << R"({"decisionId":"b","contributingDecisionIds":["a","b"]})" << QStringList{"b=b", "a=a"};
        // An id without a label stands in for it, cut to eight characters with an ellipsis. An id
        // of exactly eight characters is shown whole.
        QTest::newRow("10 vs 8 characters") << R"({"decisionId":"abcdefghij","contributingDecisionIds":["abcdefgh"]})" << QStringList{"abcdefghij=abcdefgh…", "abcdefgh=abcdefgh"};
        // r1's label loses its outer spaces, and r2's label is only spaces, so the id is shown
        // instead.
        QTest::newRow("label from the map, trimmed") << R"({"decisionId":"r1","contributingDecisionIds":["r2"]})" << QStringList{"r1=Overdue invoices", "r2=r2"};
    }
    void ruleLinks()
    {
        QFETCH(QString, payload);
        QFETCH(QStringList, links);
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        // All rows share this label map. It knows only r1 and r2, so the rows with other ids run
        // through the fallback to the id.
        feed(model, J(payload.toUtf8().constData()), {{QStringLiteral("r1"), QStringLiteral("  Overdue invoices ")}, {QStringLiteral("r2"), QStringLiteral("  ")}});
        QCOMPARE(ruleLabels(model), links);
    }

    void ruleAndConnectRoutes()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        // The rule id holds a slash and a space. Left as they are, the slash would split the id
        // into two path segments, so "a/b c" has to become a%2Fb%20c. The connect route is already
        // a path: it is trimmed and its slashes are kept.
        feed(model, J(R"({"phase":"options","decisionId":"a/b c","connectHint":{"connectRoute":" /settings/integrations "}})"));
        model.openRule(QStringLiteral("a/b c"));
        model.openConnectRoute();
        QCOMPARE(calls.routes, (QStringList{"/decisions/a%2Fb%20c", "/settings/integrations"}));
    }

    // A dialing call counts as stale after ten minutes, so 11 and 5 minutes fall on either side of
    // the mark.
    void callCard_data()
    {
        QTest::addColumn<QString>("call"); // "%AGO11%" and "%AGO5%" stand for times 11 and 5 minutes back
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<QString>("diagnostic");
        QTest::newRow("dialing 11 min") << R"({"status":"dialing","dispatchedAt":"%AGO11%"})" << "warning" << "How the call went" << "We have not heard back about this call." << false << "";
        QTest::newRow("dialing 5 min") << R"({"status":"dialing","dispatchedAt":"%AGO5%"})" << "info" << "Calling now…" << "We're calling now. You'll see the outcome here once the call ends." << true << "";
        // An empty string still counts as a dispatchedAt, so the old requestedAt is not looked at.
        // With no time to measure from, the call stays in progress.
        QTest::newRow("empty dispatchedAt, old requestedAt") << R"({"status":"dialing","dispatchedAt":"","requestedAt":"%AGO11%"})" << "info" << "Calling now…" << "We're calling now. You'll see the outcome here once the call ends." << true << "";
        // A null, unlike an empty string, passes the question on to requestedAt, and 11 minutes
        // makes the call stale.
        QTest::newRow("null dispatchedAt, old requestedAt") << R"({"status":"dialing","dispatchedAt":null,"requestedAt":"%AGO11%"})" << "warning" << "How the call went" << "We have not heard back about this call." << false << "";
        // 61500 ms is 61.5 seconds, rounded up to 62. The outcome and the talk time are joined by
        // a dot.
        QTest::newRow("answered, 61500 ms") << R"({"status":"answered","callOutcome":"completed","talkMs":61500})" << "success" << "How the call went" << "They answered · Talked for 62 seconds" << false << "";
        // 400.7 ms rounds down to 0 seconds but is still shown, because there was some talk time.
        QTest::newRow("answered, 400 ms") << R"({"status":"answered","talkMs":400.7})" << "success" << "How the call went" << "Talked for 0 seconds" << false << "";
        // Less than one millisecond counts as no talk time, so the sentence about seconds gives
        // way to the general one.
        QTest::newRow("answered, 0.5 ms") << R"({"status":"answered","talkMs":0.5})" << "success" << "How the call went" << "The call finished." << false << "";
        // An outcome the card does not know adds no text and is not shown raw.
        QTest::newRow("answered, neither") << R"({"status":"answered","callOutcome":"odd"})" << "success" << "How the call went" << "The call finished." << false << "";
        QTest::newRow("no answer, voicemail") << R"({"status":"no_answer","callOutcome":" voicemail "})" << "warning" << "How the call went" << "It went to voicemail. You can try again later." << false << "";
        // The reason is trimmed and goes to the diagnostic, while the body keeps its fixed
        // sentence.
        QTest::newRow("failed with reason") << R"({"status":"failed","failureReason":" carrier said no "})" << "critical" << "How the call went" << "The call could not be placed. You can try again." << false << "carrier said no";
        // A blocked call takes its diagnostic from blockedReason and, unlike a failed one, does
        // not suggest trying again.
        QTest::newRow("blocked") << R"({"status":"blocked","blockedReason":"DND"})" << "critical" << "How the call went" << "The call was not placed." << false << "DND";
        // A status without a sentence of its own leaves the body empty, but the card is still
        // there with its usual heading.
        QTest::newRow("queued") << R"({"status":"queued"})" << "info" << "How the call went" << "" << false << "";
    }
    void callCard()
    {
        QFETCH(QString, call);
        QFETCH(QString, tone);
        QFETCH(QString, heading);
        QFETCH(QString, body);
        QFETCH(bool, ring);
        QFETCH(QString, diagnostic);
        PendingFixture f;
        // The times have to be filled in before parsing, and from this fixture's clock, since the
        // model measures the call's age against the same clock.
        call.replace(QStringLiteral("%AGO11%"), minutesAgo(f.env().clock(), 11)).replace(QStringLiteral("%AGO5%"), minutesAgo(f.env().clock(), 5));
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        Json payload = J(R"({"phase":"drafted","draftBody":"Hi"})");
        payload["call"] = J(call.toUtf8().constData());
        feed(model, payload);
        QVERIFY(model.hasCall());
        QCOMPARE(model.callTone(), tone);
        QCOMPARE(model.callHeading(), heading);
        QCOMPARE(model.callBody(), body);
        QCOMPARE(model.callInProgress(), ring);
        QCOMPARE(model.callDiagnostic(), diagnostic);
    }

    // Nothing redraws the card: its own timer on the clock turns the call stale at the mark.
    void dialingTurnsStaleByItself()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        Json payload = J(R"({"phase":"drafted"})");
        // Nine minutes back leaves exactly 60 seconds until the ten-minute mark.
        payload["call"] = Json{{"status", "dialing"}, {"dispatchedAt", minutesAgo(f.env().clock(), 9).toStdString()}};
        feed(model, payload);
        QVERIFY(model.callInProgress());
        // Attached after feed(), so that a change signalled by the new inputs is not counted with
        // those from the timer.
        QSignalSpy changed(&model, &DecisionDraftDetailModel::changed);
        f.env().clock().advance(std::chrono::seconds(60)); // exactly ten minutes: still fresh
        QCOMPARE(changed.count(), 0);
        QVERIFY(model.callInProgress());
        // One millisecond past ten minutes: the call is stale only when its age is greater than
        // the mark, not equal to it.
        f.env().clock().advance(std::chrono::milliseconds(1));
        // One signal and no more: the timer fires once, and the card can redraw without new
        // inputs.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.callTone(), QStringLiteral("warning"));
        QCOMPARE(model.callHeading(), QStringLiteral("How the call went"));
    }

    void staleTimerOfAReplacedCallIsDropped()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        Json payload = J(R"({"phase":"drafted"})");
        payload["call"] = Json{{"status", "dialing"}, {"dispatchedAt", minutesAgo(f.env().clock(), 9).toStdString()}};
        feed(model, payload);
        // Replaces the call while the first one's timer still has a minute to run.
        feed(model, J(R"({"phase":"drafted","call":{"status":"answered"}})"));
        QSignalSpy changed(&model, &DecisionDraftDetailModel::changed);
        // Goes past the moment the first call would have turned stale. A timer left over from it
        // would emit changed here or turn the answered call into a warning.
        f.env().clock().advance(std::chrono::minutes(2));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.callTone(), QStringLiteral("success"));
    }

    void pickChannel_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reloadFails");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<QString>("error");
        QTest::newRow("composed, reloaded") << 200 << QByteArray(R"({"status":"success","data":{"payload":{"phase":"drafted"}}})") << false << 1 << "";
        // The text for people is in reason, which is trimmed. The code in error is not shown.
        QTest::newRow("server reason") << 422 << QByteArray(R"({"error":"whatsapp_unavailable","reason":" WhatsApp is not connected ","fallbackChannel":"email"})") << false << 0 << "WhatsApp is not connected";
        // With only a code to go on, the card uses its own sentence and keeps "invalid_phase" from
        // the user.
        QTest::newRow("code without reason") << 409 << QByteArray(R"({"error":"invalid_phase"})") << false << 0 << "That didn't work. Try again.";
        // The compose itself succeeds and the reload throws. The attempt is counted, and the
        // failure has to end up as text on the card and not escape from the task.
        QTest::newRow("reload fails") << 200 << QByteArray(R"({"status":"ok","data":{"payload":{}}})") << true << 1 << "Something went wrong. Try again.";
    }
    void pickChannel()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reloadFails);
        QFETCH(int, reloads);
        QFETCH(QString, error);
        PendingFixture f;
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose"), loopback::Reply::json(status, body));
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        calls.reloadFails = reloadFails;
        wire(model, calls);
        // The label and the channel differ on purpose of the check below: the request must carry
        // "whatsapp", not the "WhatsApp" shown on the card.
        feed(model, J(R"({"phase":"options","options":[{"channel":"whatsapp","label":"WhatsApp"}]})"));
        model.pickChannel(0);
        // Read right after the call, before the reply can be handled: the model must turn busy at
        // once, or a second click could slip in.
        QVERIFY(model.busy());
        QVERIFY(!model.channelsEnabled());
        // busy must also drop after an error. By then the reload has been tried and the error text
        // is set, so the checks below need no further wait.
        QVERIFY(QTest::qWaitFor([&] { return !model.busy(); }, 5000));
        QCOMPARE(QString::fromUtf8(f.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose")).first().body),
                 QStringLiteral(R"({"channel":"whatsapp"})"));
        QCOMPARE(calls.reloads, reloads);
        QCOMPARE(model.composeError(), error);
    }

    void secondPickWhileBusyIsIgnored()
    {
        PendingFixture f;
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose"), loopback::Reply::json(200, R"({"status":"success","data":{"payload":{}}})"));
        // The reply is held back, which keeps the first pick under way for as long as the test
        // needs it.
        f.server().setHeld(true);
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        feed(model, J(R"({"phase":"options","options":[{"channel":"email"},{"channel":"voice"}]})"));
        model.pickChannel(0);
        // Makes sure the first request has reached the server before the second pick is tried.
        QVERIFY(f.server().waitForRequests(1));
        model.pickChannel(1);
        // Tries the task behind the pick directly as well. The server is still holding its reply,
        // so this await can only come back if the busy model returns at once.
        await(model.pickChannelTask(ActionOption{QStringLiteral("voice"), {}, {}}));
        f.server().releaseHeld();
        QVERIFY(QTest::qWaitFor([&] { return !model.busy(); }, 5000));
        // One compose in total: the two later picks were dropped, not queued until the first one
        // finished.
        QCOMPARE(f.server().count(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose")), 1);
        QCOMPARE(calls.reloads, 1);
    }

    void supplyRecipient_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("adoptedFrom");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("composes");
        QTest::addColumn<QString>("error");
        const QString email = R"({"phase":"drafted","chosenChannel":"email","artifactKind":"email","recipient":{"contactId":"c 1","name":"Asha"}})";
        // The value is trimmed before it is sent. The contact comes wrapped in data here and bare
        // in the next row, and both count as a successful save.
        QTest::newRow("saved, composed again") << email << 200 << QByteArray(R"({"data":{"id":"c 1","name":"Asha"}})") << " asha@example.com " << "" << R"({"email":"asha@example.com"})" << 1 << "";
        // A value taken from a suggestion also records its source under metadata. With an empty
        // adoptedFrom the whole metadata key is left out.
        QTest::newRow("suggestion adopted") << email << 200 << QByteArray(R"({"id":"c 1","name":"Asha"})") << "asha@example.com" << "google_workspace"
                                            << R"({"email":"asha@example.com","metadata":{"adoptedFrom":"google_workspace"}})" << 1 << "";
        // A refused save stops there, with no compose and no reload, and the server's text is
        // shown trimmed.
        QTest::newRow("server message") << email << 422 << QByteArray(R"({"message":" That address bounced "})") << "asha@example.com" << "" << R"({"email":"asha@example.com"})" << 0 << "That address bounced";
        // A message of spaces counts as none, so the general sentence is shown.
        QTest::newRow("blank server message") << email << 500 << QByteArray(R"({"message":"  "})") << "asha@example.com" << "" << R"({"email":"asha@example.com"})" << 0 << "Something went wrong. Try again.";
        // Both channel fields are empty, so there is nothing to compose for. The contact is still
        // saved, under the phone key, and the space inside the number is kept.
        QTest::newRow("no channel: no compose, no reload") << R"({"phase":"drafted","chosenChannel":"","channel":"","missingInfo":"phone","recipient":{"contactId":"c 1"}})" << 200 << QByteArray(R"({"id":"c 1","name":"Asha"})")
                                                           << "98765 43210" << "" << R"({"phone":"98765 43210"})" << 0 << "";
    }
    void supplyRecipient()
    {
        QFETCH(QString, payload);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, value);
        QFETCH(QString, adoptedFrom);
        QFETCH(QString, sent);
        QFETCH(int, composes);
        QFETCH(QString, error);
        PendingFixture f;
        // The contact id holds a space, which cannot stand raw in a request line. It travels
        // encoded and is matched here in its decoded form.
        f.server().route(QStringLiteral("PUT"), QStringLiteral("/contacts/c 1"), loopback::Reply::json(status, reply));
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose"), loopback::Reply::json(200, R"({"status":"success","data":{"payload":{}}})"));
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        feed(model, J(payload.toUtf8().constData()));
        // The missing kind has to be known first, because it decides whether the value is sent as
        // email or as phone.
        QVERIFY(!model.missingKind().isEmpty());
        SentRequests requests(f.server(), f.env().services().http());
        model.supplyRecipient(value, adoptedFrom);
        QVERIFY(model.busy());
        // A compose that works is followed by one reload, so one expected number serves for both
        // counts.
        QVERIFY(QTest::qWaitFor([&] { return !model.busy() && f.server().count(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose")) == composes && calls.reloads == composes; }, 5000));
        // In rows that expect no compose, the wait above ends as soon as busy drops. The counts
        // are therefore compared again after this, so that a late request would be noticed.
        QVERIFY(requests.settleAnswered());
        const QList<loopback::Request> puts = f.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/contacts/c 1"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(QString::fromUtf8(puts.first().body), sent);
        QCOMPARE(f.server().count(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose")), composes);
        QCOMPARE(calls.reloads, composes);
        QCOMPARE(model.recipientError(), error);
    }

    void recipientChecksAndSuggestions()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        // The recipient has no phone, so voice asks for one. The second suggestion carries none
        // either, and the fourth lies beyond the three that are read.
        feed(model, J(R"({"phase":"drafted","channel":"voice","recipient":{"contactId":"c1","suggestions":[{"source":"vendor","label":"Books","phone":"+919876543210"},{"source":"crm","label":"No phone"},{"source":"microsoft","label":"Outlook","phone":"9876543210"},{"source":"x","label":"Fourth","phone":"1"}]}})"));
        QCOMPARE(model.missingKind(), QStringLiteral("phone"));
        QCOMPARE(model.recipientSuggestions().size(), 3); // the card reads the first three
        RecipientAskModel ask;
        ask.setMissingInfo(model.missingKind());
        // The model's list goes to the ask widget unchanged, which ties the keys of the two
        // together: renaming one in the model would empty the chips.
        ask.setSuggestions(model.recipientSuggestions());
        const QVariantList chips = ask.chips();
        QCOMPARE(chips.size(), 2); // of the first three, the two that carry a phone
        QCOMPARE(chips.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Books · +919876543210"));
        QCOMPARE(chips.at(0).toMap().value(QStringLiteral("prompt")).toString(), QStringLiteral("Use this number for this contact?"));
        QCOMPARE(chips.at(0).toMap().value(QStringLiteral("sourceText")).toString(), QStringLiteral("Found in your records · +919876543210"));
        // The second chip is the third suggestion, so a chip's index is not its index in the list.
        // The source decides between "your records" and "your contacts".
        QCOMPARE(chips.at(1).toMap().value(QStringLiteral("sourceText")).toString(), QStringLiteral("Found in your contacts · 9876543210"));
        QCOMPARE(model.recipientFieldWarning(QStringLiteral("phone"), QStringLiteral("98765")), QStringLiteral("That doesn't look like a number we can dial."));
        // An empty string means the value is acceptable. This is the same number that counts as
        // dialable in views.
        QCOMPARE(model.recipientFieldWarning(QStringLiteral("phone"), QStringLiteral("98765 43210")), QString());
        QCOMPARE(model.recipientFieldWarning(QStringLiteral("email"), QStringLiteral("asha@")), QStringLiteral("That doesn't look like an email we can use."));
    }

    void dropFollowUp_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("declines");
        QTest::newRow("Drop it") << true << 1;
        QTest::newRow("Not now") << false << 0;
    }
    void dropFollowUp()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, declines);
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        feed(model, J(R"({"phase":"drafted","missingInfo":"phone","recipient":{"contactId":"c1"}})"));
        QSignalSpy asked(&model, &DecisionDraftDetailModel::dropConfirmRequested);
        // Cancelling only asks the question. The "Not now" row shows that nothing is declined
        // until answerDrop(true).
        model.cancelRecipient();
        QCOMPARE(asked.count(), 1);
        model.answerDrop(confirmed);
        QCOMPARE(calls.declines, declines);
    }

    // The chosen answer goes out as the channel; the card's state stays across a reload of the
    // same action and starts afresh for another one.
    void answerKeptAcrossReloads()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        // The question's options are channel names here, which is why the chosen answer can go out
        // as the channel.
        const Json payload = J(R"({"phase":"drafted","draftBody":"Hi","ambiguity":{"question":"Which one?","options":["email","whatsapp"]},"call":{"transcriptSnippet":"hello"}})");
        feed(model, payload);
        QVERIFY(!model.approveEnabled());
        model.chooseAnswer(QStringLiteral("sms")); // not offered
        QVERIFY(!model.approveEnabled());
        model.chooseAnswer(QStringLiteral("whatsapp"));
        model.toggleTranscript();
        feed(model, payload); // the host's reload
        QCOMPARE(model.chosenAnswer(), QStringLiteral("whatsapp"));
        QVERIFY(model.transcriptOpen());
        model.approve();
        // Exactly one approval, carrying the answer that was chosen before the second feed.
        QCOMPARE(calls.approvals, (QList<std::optional<QString>>{QStringLiteral("whatsapp")}));
        // The payload is the same and only the id changes, so the id alone decides whether the
        // answer and the open transcript are kept or dropped.
        feed(model, payload, {}, QStringLiteral("pa2"));
        QCOMPARE(model.chosenAnswer(), QString());
        QVERIFY(!model.transcriptOpen());
    }

    void processingHoldsTheActions()
    {
        PendingFixture f;
        DecisionDraftDetailModel model(f.env().clock(), f.env().services().pendingActions());
        HostCalls calls;
        wire(model, calls);
        DecisionDraftDetailModel::Inputs inputs;
        inputs.actionId = QStringLiteral("pa1");
        // This draft has text and no open question, so the payload gives no reason to refuse. What
        // stops the three actions is the pair of flags below.
        inputs.payload = J(R"({"phase":"drafted","draftBody":"Hi"})");
        inputs.isProcessing = true;
        inputs.showActions = false;
        model.setInputs(inputs);
        // The actions are called directly, as a late click or a shortcut might do, so the model
        // has to refuse by itself and not rely on hidden buttons.
        model.approve();
        model.decline();
        model.refine();
        // The recording callbacks run to their end within the call, so an action that got through
        // would already be counted here.
        QVERIFY(calls.approvals.isEmpty());
        QCOMPARE(calls.declines + calls.refines, 0);
    }
};

MORVANE_TEST(DecisionDetailTests)
#include "decision_detail_test.moc"
