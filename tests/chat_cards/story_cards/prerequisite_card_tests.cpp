/*
 * Checks the chat cards that ask for an account connection, a data source or a new subject before
 * a plan can go ahead. Some tests run a whole card through StoryCardRun and compare the exact text
 * of its approve and decline answers; others build a card state by itself and drive its connect
 * flow or selection. Where a test follows what a card asks of the app, a PrerequisiteAppRecorder
 * built on the same services collects routes, opened pages, messages and connects, and plays the
 * scripted outcome. The connect flows are coroutines, so a test has to wait for them, or poll,
 * before it reads the result.
 */
#include "story_fixture.h"
#include "prerequisite_recorder.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "services/connections/oauth_connect_launcher.h"
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"

#include <QCoroSignal>
#include <QTest>

namespace {

// The closing brace is left off on purpose: tests append ,"editedPayload":… and then the brace.
// Compared as plain text, so key order and spacing of the answer count too.
const QString kPrereqConfirm = QStringLiteral(R"(int-1 APPROVE {"kind":"confirm-prerequisite-v1","proposalId":"int-1")");

} // namespace

class PrerequisiteCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with connectionCards() by name and runs that function once per row, with
    // a fresh environment each time.
    void connectionCards_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tap"); // what a tap on the connect row did
        QTest::addColumn<QString>("edited");
        // The spaces around X are trimmed for the label and the answer. The name twitter is used
        // only to connect: the answer still says X.
        QTest::newRow("X connects in place as twitter, label as sent")
            << R"({"provider":" X ","reason":"To post"})" << "X" << "connect twitter/-" << R"({"provider":"X"})";
        // The recorder writes a connect as provider/product, with "-" when there is no product, so
        // this row pins both halves of the target.
        QTest::newRow("whatsapp connects as a facebook product")
            << R"({"provider":"whatsapp"})" << "Whatsapp" << "connect facebook/meta_whatsapp" << R"({"provider":"whatsapp"})";
        QTest::newRow("meta ads without an address opens the accounts page")
            << R"({"provider":"meta_ads"})" << "Meta Ads" << "route /settings/accounts" << R"({"provider":"meta_ads"})";
        // The address is trimmed both where it is followed and in the answer, while its query part
        // (?add=camera) is kept.
        QTest::newRow("a connected-accounts route is followed")
            << R"({"provider":"rtsp_camera","oauthInitiateUrl":" /settings/accounts?add=camera "})" << "RTSP camera"
            << "route /settings/accounts?add=camera"
            << R"({"provider":"rtsp_camera","oauthInitiateUrl":"/settings/accounts?add=camera"})";
        // Refusing an address changes only where the tap leads. The answer still returns /tasks as
        // it was sent.
        QTest::newRow("any other app route is refused")
            << R"({"provider":"rtsp_camera","oauthInitiateUrl":"/tasks"})" << "RTSP camera" << "route /settings/accounts"
            << R"({"provider":"rtsp_camera","oauthInitiateUrl":"/tasks"})";
        QTest::newRow("a script address is refused")
            << R"({"provider":"google_ads","oauthInitiateUrl":"javascript:document.cookie"})" << "Google Ads"
            << "route /settings/accounts" << R"({"provider":"google_ads","oauthInitiateUrl":"javascript:document.cookie"})";
        // An outside page leaves the card unconnected, since nothing reports back whether the
        // sign-in was finished.
        QTest::newRow("a sign-in provider's https page opens outside")
            << R"({"provider":"news","oauthInitiateUrl":"https://accounts.google.com/o/oauth2/auth?x=1"})" << "News"
            << "open https://accounts.google.com/o/oauth2/auth?x=1"
            << R"({"provider":"news","oauthInitiateUrl":"https://accounts.google.com/o/oauth2/auth?x=1"})";
        QTest::newRow("plain http of a sign-in provider is refused")
            << R"({"provider":"news","oauthInitiateUrl":"http://accounts.google.com/o"})" << "News"
            << "route /settings/accounts" << R"({"provider":"news","oauthInitiateUrl":"http://accounts.google.com/o"})";
        // This host begins with a sign-in provider's full name but belongs to another domain, so
        // comparing only the start of the address would let it through.
        QTest::newRow("an unknown https host is refused")
            << R"({"provider":"news","oauthInitiateUrl":"https://accounts.google.com.evil.example/o"})" << "News"
            << "route /settings/accounts"
            << R"({"provider":"news","oauthInitiateUrl":"https://accounts.google.com.evil.example/o"})";
        // A blank address is left out of the answer, but a missing provider is still sent, as an
        // empty string. The blank reason must also read as empty.
        QTest::newRow("blank address counts as none, missing provider")
            << R"({"oauthInitiateUrl":"   ","reason":"  "})" << "this vendor" << "route /settings/accounts" << R"({"provider":""})";
    }
    void connectionCards()
    {
        QFETCH(QString, payload);
        QFETCH(QString, label);
        QFETCH(QString, tap);
        QFETCH(QString, edited);
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        StoryCardRun run(env.services(), QStringLiteral("connection-prerequisite-v1"), payload.toUtf8().constData());
        auto* state = run.state<ConnectionPrerequisiteCardState>();
        QVERIFY(state);
        QCOMPARE(state->providerLabel(), label);
        QCOMPARE(state->rowText(), "Connect " + label);
        QCOMPARE(state->note(), "\"Save for later\" keeps this plan. It starts working once " + label + " is connected.");
        // Only the first row has a reason with text in it, so searching the payload for that text
        // tells which rows should show one.
        QCOMPARE(state->reason().isEmpty(), !payload.contains("To post"));
        // Runs the event loop until the flow has ended; without the wait the lists below could be
        // read too early.
        QCoro::waitFor(state->runConnectFlow());
        // The three lists are joined into one text so that a tap doing two things fails as well: a
        // connect plus a route would read "connect … | route …", which no row expects.
        QStringList did;
        for (const QString& c : app.connects) did << "connect " + c;
        for (const QString& r : app.routes) did << "route " + r;
        for (const QString& o : app.opened) did << "open " + o;
        QCOMPARE(did.join(" | "), tap);
        // The recorder's outcome is "success" unless changed, so each connect made in place here
        // ends connected, while routes and opened pages must not mark the card as connected.
        QCOMPARE(state->connected(), tap.startsWith("connect"));
        if (state->connected()) {
            QCOMPARE(state->rowText(), label + " connected");
            QCOMPARE(state->note(), QStringLiteral("You're connected. \"Save for later\" locks this plan in."));
        }
        // The connection changes nothing of the answer.
        QCOMPARE(run.approve(), kPrereqConfirm + R"(,"editedPayload":)" + edited + "}");
        // A decline carries no edited payload, only the kind and the proposal id.
        QCOMPARE(run.decline(), QStringLiteral(R"(int-1 REJECT {"kind":"cancel-prerequisite-v1","proposalId":"int-1"})"));
    }

    // An attempt can end badly in three ways: a normal result whose status is "error", an
    // exception that carries CANCELED, and any other exception. Only the cancel stays silent,
    // because there the user closed the window.
    void connectionOutcomes_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("success") << "success" << true << QStringList();
        QTest::newRow("status error") << "fail" << false << QStringList{"Couldn't connect. Try again."};
        QTest::newRow("window closed") << "cancel" << false << QStringList();
        QTest::newRow("start failed") << "throw" << false << QStringList{"Couldn't connect. Try again."};
    }
    void connectionOutcomes()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, connected);
        QFETCH(QStringList, messages);
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        // The connector reads the outcome when it is called, so it must be set before the flow
        // runs, not before the recorder is built.
        app.outcome = outcome;
        ConnectionPrerequisiteCardState state(J(R"({"provider":"linkedin"})"), &env.services());
        QCoro::waitFor(state.runConnectFlow());
        QCOMPARE(state.connected(), connected);
        // The busy state must be cleared after exceptions too. If it stayed set, the second
        // attempt below would be turned away.
        QVERIFY(!state.connecting());
        QCOMPARE(app.messages, messages);
        // A failed or cancelled connection can be tried again; a connected card takes no more.
        QCoro::waitFor(state.runConnectFlow());
        // The recorder notes a connect before it plays the outcome, so failed attempts count: two
        // after a failure or cancel, one after a success.
        QCOMPARE(app.connects.size(), connected ? 1 : 2);
    }

    void secondTapWhileConnectingStartsNothing()
    {
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        app.outcome = "hold";
        // Held by a plain pointer because the test deletes the card state itself while its
        // connection is still waiting.
        auto* state = new ConnectionPrerequisiteCardState(J(R"({"provider":"reddit"})"), &env.services());
        // Started without waiting for the end: the held connection ends only on release(), so
        // waiting here would block the test for good.
        state->openConnectFlow();
        QTRY_VERIFY(state->connecting());
        QCOMPARE(state->rowText(), QStringLiteral("Connecting Reddit…"));
        state->openConnectFlow();
        // Still one entry after two taps, so the second tap never reached the connector.
        QCOMPARE(app.connects, QStringList{"reddit/-"});
        // The card goes away while the window is open: the result is dropped.
        delete state;
        // release() opens a gate that lives inside the suspended connector, so it may be called
        // only after a connect was held and before that connector has ended.
        app.release();
        // The released connection needs the event loop to finish; checking the messages straight
        // after release() would prove nothing.
        QVERIFY(settle());
        QVERIFY(app.messages.isEmpty());
    }

    void providerLabels_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("label");
        QTest::newRow("table, any case") << "YouTube" << "YouTube";
        QTest::newRow("connection") << "connection" << "this account";
        QTest::newRow("split at underscores") << "google_ads" << "Google Ads";
        // Splitting "a__b" gives "a", "" and "b". The empty middle piece is kept, so joining with
        // spaces leaves two spaces between A and B.
        QTest::newRow("empty pieces stay empty") << "a__b" << "A  B";
        // Only the first letter is raised. The rest keeps its case, so the capital T inside the
        // name survives.
        QTest::newRow("others unchanged") << "tikTok" << "TikTok";
    }
    void providerLabels()
    {
        QFETCH(QString, provider);
        QFETCH(QString, label);
        QCOMPARE(ConnectionPrerequisiteCardState::providerLabelOf(provider), label);
    }

    void sourceAdapterCards_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("rows"); // label:selected:best, in order
        QTest::addColumn<QString>("edited");
        // The 7 is no object and X has an empty id, so both are dropped. The rest sort to C (0.9),
        // A (0.4) and B, which has no confidence and goes last; C is then both selected and marked
        // best.
        QTest::newRow("sorted by confidence, best preselected")
            << R"({"adapterKind":"webhook","candidates":[{"id":"a","label":"A","confidence":0.4},{"id":"b","label":"B"},{"id":"c","label":"C","confidence":0.9},7,{"id":"","label":"X"}]})"
            << "Webhook" << "I need a source to feed this" << "list" << "C:1:1,A:0:0,B:0:0"
            << R"({"adapterKind":"webhook","selectedCandidateId":"c"})";
        // Without confidences the sent order stays and the first candidate is still preselected,
        // but no row may claim to be the best match.
        QTest::newRow("no confidences: no best match")
            << R"({"adapterKind":"erp_query","candidates":[{"id":"a","label":"A"},{"id":"b","label":"B"}]})"
            << "ERP query" << "I need a source to feed this" << "list" << "A:1:0,B:0:0"
            << R"({"adapterKind":"erp_query","selectedCandidateId":"a"})";
        // The second candidate has no label and is dropped. The mode follows the count of valid
        // candidates, not the length of the sent list.
        QTest::newRow("one valid candidate")
            << R"({"adapterKind":"operator_csv","candidates":[{"id":"a","label":"Orders.csv"},{"id":"b"}]})"
            << "CSV upload" << "I need a source to feed this" << "single" << "Orders.csv:1:0"
            << R"({"adapterKind":"operator_csv","selectedCandidateId":"a"})";
        // In the sentence the intent is put in lower case and loses its closing "?!". The answer
        // keeps case and punctuation and only trims the outer spaces.
        QTest::newRow("connection kind with an intent")
            << R"({"adapterKind":"connection","sourceIntent":" Track competitor Pricing?! ","channelLabel":"LinkedIn"})"
            << "LinkedIn" << "To track competitor pricing, I need your LinkedIn account connected." << "connect" << ""
            << R"({"adapterKind":"connection","sourceIntent":"Track competitor Pricing?!"})";
        // The kind is matched in any case but returned as it was written, and a blank intent is
        // left out of the answer.
        QTest::newRow("connection kind, blank intent, no label")
            << R"({"adapterKind":"Connection","sourceIntent":"  "})"
            << "Account" << "I need a connected account to do this." << "connect" << "" << R"({"adapterKind":"Connection"})";
        // Keys that were not sent are not made up: an empty payload gives an empty edited payload.
        QTest::newRow("nothing") << R"({})" << "Source" << "I need a source to feed this" << "connect" << "" << R"({})";
    }
    void sourceAdapterCards()
    {
        QFETCH(QString, payload);
        QFETCH(QString, chip);
        QFETCH(QString, header);
        QFETCH(QString, mode);
        QFETCH(QString, rows);
        QFETCH(QString, edited);
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("source-adapter-prerequisite-v1"), payload.toUtf8().constData());
        auto* state = run.state<SourceAdapterPrerequisiteCardState>();
        QVERIFY(state);
        QCOMPARE(state->chipLabel(), chip);
        QCOMPARE(state->headerSentence(), header);
        QCOMPARE(state->choiceMode(), mode);
        QStringList shown;
        for (const QVariant& row : state->candidateRows()) {
            const QVariantMap m = row.toMap();
            // Writes a row in the form of the rows column, so C:1:1 means that C is selected and
            // is the best match.
            shown << m["label"].toString() + ':' + (m["selected"].toBool() ? '1' : '0') + ':' + (m["bestMatch"].toBool() ? '1' : '0');
        }
        QCOMPARE(shown.join(','), rows);
        QCOMPARE(run.approve(), kPrereqConfirm + R"(,"editedPayload":)" + edited + "}");
    }

    void sourceSelectionAndConnect()
    {
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        // Candidate a is preselected, so ending on b shows that select() replaces the first
        // choice.
        SourceAdapterPrerequisiteCardState list(J(R"({"candidates":[{"id":"a","label":"A","confidence":1},{"id":"b","label":"B"}]})"), &env.services());
        list.select("b");
        list.select("nope"); // not a candidate: the selection stays
        QCOMPARE(list.selectedId(), QStringLiteral("b"));
        QCOMPARE(json::dumpQ(list.composeEditedPayload()), QStringLiteral(R"({"selectedCandidateId":"b"})"));

        // The cards from here on share one recorder through the services, so its lists grow from
        // card to card.
        SourceAdapterPrerequisiteCardState erp(J(R"({"adapterKind":"erp_query"})"), &env.services());
        QCOMPARE(erp.rowText(), QStringLiteral("Connect ERP query to enable this"));
        QCoro::waitFor(erp.runConnect());
        QCOMPARE(app.routes, QStringList{"/settings/accounts"});

        SourceAdapterPrerequisiteCardState account(J(R"({"adapterKind":"connection"})"), &env.services());
        QCOMPARE(account.rowText(), QStringLiteral("Connect an account to enable this"));
        QCoro::waitFor(account.runConnect());
        // The second route comes from this card: a connection kind without a label names no
        // account to connect, so it leads to the accounts page as well.
        QCOMPARE(app.routes.size(), 2);

        // Here the channel label picks the provider, as the kind says only "connection". YouTube
        // connects as a product of google.
        SourceAdapterPrerequisiteCardState youtube(J(R"({"adapterKind":"connection","channelLabel":"YouTube"})"), &env.services());
        QCoro::waitFor(youtube.runConnect());
        // Compares the whole list, which also shows that the two earlier cards connected nothing
        // in place.
        QCOMPARE(app.connects, QStringList{"google/google_youtube"});
        QVERIFY(youtube.connected());
        QCOMPARE(youtube.rowText(), QStringLiteral("YouTube connected"));
    }

    void subjectCreateCards_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("hints");
        QTest::addColumn<QString>("edited");
        // The chip has its own spelling, while the answer sends the category in capitals. Hint
        // rows turn values into text (120, a list as JSON, null as a dash), but the answer returns
        // the hint object with its types and order unchanged.
        QTest::newRow("lower-case category, name trimmed on the way out")
            << R"({"proposedName":"  Acme Corp ","category":"organization","reason":" Competitor ","hintFields":{"site":"acme.example","staff":120,"tags":["a"],"founded":null}})"
            << "Organisation" << "site=acme.example,staff=120,tags=[\"a\"],founded=—"
            << R"({"category":"ORGANIZATION","proposedName":"Acme Corp","hintFields":{"site":"acme.example","staff":120,"tags":["a"],"founded":null}})";
        QTest::newRow("unknown category is other, empty hints still sent")
            << R"({"proposedName":"Rain","category":"Company","hintFields":{}})" << "Other" << ""
            << R"({"category":"OTHER","proposedName":"Rain","hintFields":{}})";
        // A missing name is still sent, as an empty string, whereas hints of the wrong type drop
        // the whole key.
        QTest::newRow("hints that are not an object are left out")
            << R"({"hintFields":[1]})" << "Other" << "" << R"({"category":"OTHER","proposedName":""})";
    }
    void subjectCreateCards()
    {
        QFETCH(QString, payload);
        QFETCH(QString, chip);
        QFETCH(QString, hints);
        QFETCH(QString, edited);
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("subject-create-prerequisite-v1"), payload.toUtf8().constData());
        auto* state = run.state<SubjectCreatePrerequisiteCardState>();
        QVERIFY(state);
        QCOMPARE(state->categoryLabel(), chip);
        QStringList shown;
        for (const QVariant& row : state->hintRows()) shown << row.toMap()["label"].toString() + '=' + row.toMap()["value"].toString();
        QCOMPARE(shown.join(','), hints);
        QCOMPARE(run.approve(), kPrereqConfirm + R"(,"editedPayload":)" + edited + "}");
    }

    void subjectCreateEdits()
    {
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("subject-create-prerequisite-v1"), R"({"proposedName":" Dana ","category":"PERSON"})");
        auto* state = run.state<SubjectCreatePrerequisiteCardState>();
        // The state keeps the spaces as typed; trimming happens only when the answer is composed.
        QCOMPARE(state->name(), QStringLiteral(" Dana "));
        // A null QString must go out as "" and not as a JSON null. An empty name does not hold
        // approve back either.
        state->setName(QString());
        state->setCategory("REGION");
        state->setCategory("PLANET"); // not a category: ignored
        QCOMPARE(state->categoryLabel(), QStringLiteral("Region"));
        QCOMPARE(run.approve(), kPrereqConfirm + R"(,"editedPayload":{"category":"REGION","proposedName":""}})");
    }

    void prerequisitePayloadMustBeAnObject_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("connection") << "connection-prerequisite-v1"
                                    << "A connection setup is needed — but the prerequisite payload was empty.";
        QTest::newRow("source") << "source-adapter-prerequisite-v1"
                                << "I wanted to discover a source but the payload looks empty — please try again.";
        QTest::newRow("subject") << "subject-create-prerequisite-v1"
                                 << "I wanted to add this but couldn't read the details. Please try again.";
    }
    void prerequisitePayloadMustBeAnObject()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fallback);
        TestEnv env;
        // The list holds a valid connection object, yet it is not unwrapped: the card shows its
        // apology instead of guessing.
        StoryCardRun run(env.services(), kind, R"([{"provider":"linkedin"}])");
        QCOMPARE(run.card->bodyKind(), QStringLiteral("fallback"));
        QCOMPARE(run.card->fallbackText(), fallback);
        // Approve is not offered over the apology; the composer alone still answers bare.
        QVERIFY(!run.card->offersApprove());
        QCOMPARE(json::dumpQ(run.card->composeConfirm()->toJson()),
                 QStringLiteral(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1"})"));
        // Declining still works over the apology, so the user can always get the card out of the
        // way.
        QCOMPARE(run.decline(), QStringLiteral(R"(int-1 REJECT {"kind":"cancel-prerequisite-v1","proposalId":"int-1"})"));
    }
};
// The class uses Q_OBJECT in a .cpp file, so moc's output has to be included at the end, after the
// class definition.
MORVANE_TEST(PrerequisiteCardTest)

#include "prerequisite_card_tests.moc"
