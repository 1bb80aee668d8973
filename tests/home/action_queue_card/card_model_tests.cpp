// The action queue card's model against the loopback server (its hold switch shows what a late
// answer does) and the fake clock (the delayed hides): what each tap sends, what the rows then
// show, and what survives a failure.

#include "card_fixture.h"

#include "features/home/tiles/rich_tile_model.h"

#include "support/settle.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Three legacy items: a sufficient freeform one, an insufficient one, a sufficient template one;
// one reconciled drafted item; two operators.
const char* kLegacyQueue = R"({"items":[
  {"id":"a","source":"Asha","draft":"Thanks!","contextStatus":"sufficient","payload":{"messageMode":"freeform"}},
  {"id":"b","source":"Bo","draft":"Hi","contextStatus":"insufficient"},
  {"id":"c","source":"Chidi","draft":"Hello","contextStatus":"sufficient","payload":{"messageMode":"template-required"}},
  {"id":"d","source":"Dee","phase":"drafted","chosenChannel":"email","draft":"Body"}],
  "bulkOperators":[{"id":"all","label":"Send all","count":3,"appliesTo":"all"},
                   {"id":"ready","label":"Send ready ones","count":1,"appliesTo":"sufficient_context"},
                   {"id":"none","label":"Nothing","count":0,"appliesTo":"all"}],
  "synthesisOnEmpty":"All caught up"})";

// Four drafted items that take different ways through a send. "e" has a channel and its address,
// "n" has no chosen channel and so nothing to post, and "v" and "m" are voice items that differ in
// "callDispatchAvailable", which decides between a real call and a note to mark done.
const char* kDrafted = R"({"items":[
  {"id":"e","source":"Ema","phase":"drafted","chosenChannel":"email","draft":"Hello Ema","recipientName":"Ema","recipientEmail":"ema@x.co",
   "options":[{"channel":"email","artifactKind":"email","label":"E-mail"}]},
  {"id":"n","source":"Nia","phase":"drafted","draft":"No channel yet"},
  {"id":"v","source":"Vik","phase":"drafted","chosenChannel":"voice","draft":"Talking points","recipientName":"Vik","recipientPhone":"98765 43210",
   "callDispatchAvailable":true,"options":[{"channel":"voice","artifactKind":"call_note","label":"Call"}]},
  {"id":"m","source":"Mo","phase":"drafted","chosenChannel":"voice","draft":"Talking points","recipientName":"Mo","recipientPhone":"98765 43210",
   "options":[{"channel":"voice","artifactKind":"call_note","label":"Call"}]}]})";

// The order of the options matters: the compose test reads the row's channels by position,
// WhatsApp at 0 and e-mail at 1, and taps the button by the same index.
const char* kOptions = R"({"items":[
  {"id":"o","source":"Ola","phase":"options","situation":"Invoice overdue","contextStatus":"sufficient",
   "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"},{"channel":"email","artifactKind":"email","label":"E-mail"}]}]})";

// Keeps the order of the items, so a comparison with a literal list checks the order as well as
// the picks.
QStringList ids(const QList<ActionItem>& items)
{
    QStringList out;
    for (const ActionItem& item : items) out << item.id;
    return out;
}

} // namespace

// Each test, and each data row of one, builds its own CardFixture, so no server route, toast or
// clock time carries over. The model's Task methods are awaited and have their answer in when the
// next line runs; the plain ones (answerConfirm, sendTap, pickOption) only start the work, so what
// follows them polls with QTRY or lets the loop settle first.
class CardModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bulkPicking_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QStringList>("picked");
        // "d" is visible too but has a phase, which makes it a reconciled item, and a bulk send
        // leaves those out.
        QTest::newRow("all: every visible legacy item") << 0 << QStringList{"a", "b", "c"};
        // "b" falls out for its insufficient context and "c" for its template-required mode
        // although its context is sufficient, which leaves "a" alone.
        QTest::newRow("other: sufficient, freeform or no mode") << 1 << QStringList{"a"};
    }
    void bulkPicking()
    {
        QFETCH(int, op);
        QFETCH(QStringList, picked);
        CardFixture f;
        f.feed(kLegacyQueue);
        // The operator comes from a second parse of the same text, since the model hands its
        // operators out as variant maps and pickForOperator takes the typed one. The items come
        // from the model, so the pick runs over what is visible.
        QCOMPARE(ids(ActionQueueCardModel::pickForOperator(ActionQueue::fromJson(J(kLegacyQueue), QDateTime()).bulkOperators.at(op), f.model->visibleItems())), picked);
        // The operator with a count of 0 is still listed; it is shown disabled rather than left
        // out.
        QCOMPARE(f.model->bulkOperators().size(), 3);
        f.model->confirmBulk(op);
        QCOMPARE(f.model->confirmKind(), ActionQueueCardModel::BulkConfirm);
        // The number in the text is that of the picked items: operator 0 gives "3 drafts ready to
        // send.", operator 1 the singular "1 draft ready to send."
        QCOMPARE(f.model->confirmBody(), QString::number(picked.size()) + (picked.size() == 1 ? " draft ready to send." : " drafts ready to send."));
        QCOMPARE(f.model->confirmLabel(), QStringLiteral("Send ") + QString::number(picked.size()));
        f.model->answerConfirm(false);
        // A post sent by mistake would need a turn of the event loop to reach the server, so the
        // loop settles before the zero is checked.
        QVERIFY(settle());
        QCOMPARE(f.posts("/pending-actions/bulk-approve").size(), 0);
    }

    // A count of 0 is inert; an operator that picks nothing opens no dialog; links show only
    // while a legacy item is visible.
    void bulkInertCases()
    {
        CardFixture f;
        f.feed(kLegacyQueue);
        QVERIFY(!f.model->bulkOperators().at(2).toMap().value("enabled").toBool());
        f.model->confirmBulk(2);
        QCOMPARE(f.model->confirmKind(), ActionQueueCardModel::NoConfirm);
        // The operator claims 4 drafts, but the one item has insufficient context. The pick comes
        // out empty, and that decides, not the count sent by the server.
        f.feed(R"({"items":[{"id":"b","source":"Bo","contextStatus":"insufficient"}],
                  "bulkOperators":[{"label":"Send ready ones","count":4,"appliesTo":"sufficient_context"}]})");
        f.model->confirmBulk(0);
        QCOMPARE(f.model->confirmKind(), ActionQueueCardModel::NoConfirm);
        // The operator has a count of 1 and applies to all, yet the only visible item is
        // reconciled, so the model gives out no operators at all.
        f.feed(R"({"items":[{"id":"d","source":"Dee","phase":"drafted"}],"bulkOperators":[{"label":"Send all","count":1,"appliesTo":"all"}]})");
        QVERIFY(f.model->bulkOperators().isEmpty());
    }

    void bulkApprovesTwoOfThree()
    {
        CardFixture f;
        f.feed(kLegacyQueue);
        // The answer is a 200 that leaves "c" out of the approved ids. Success is judged item by
        // item from that list, so "c" counts as failed although the request went through.
        f.route("POST", "/pending-actions/bulk-approve", 200, R"({"status":"success","data":{"approvedActionIds":["a","b"]}})");
        f.model->confirmBulk(0);
        f.model->answerConfirm(true);
        QTRY_COMPARE(f.model->phaseOf("a"), ActionQueueCardModel::Sent);
        QCOMPARE(requestJson(f.posts("/pending-actions/bulk-approve").first()), J(R"({"pendingActionIds":["a","b","c"]})"));
        QCOMPARE(f.model->phaseOf("b"), ActionQueueCardModel::Sent);
        // The failed item goes back to idle, where it can be sent again, and carries the general
        // error text because the reply gives no reason for it.
        QCOMPARE(f.model->phaseOf("c"), ActionQueueCardModel::Idle);
        QCOMPARE(f.model->sendError("c"), QStringLiteral("Could not send. Please try again."));
        // A toast line reads kind, title and text with bars between; the text is empty here. Both
        // outcomes share one toast instead of one per item.
        QCOMPARE(toastLines(f.env().services().toasts()), QStringList{"warning|2 replies sent, 1 could not be sent|"});
        // The sent rows stay for 700 ms so that their check mark can be seen. At 699 ms all four
        // rows are still there; one more millisecond takes away "a" and "b", while the failed "c"
        // and the untouched "d" remain.
        f.clock().advance(699ms);
        QCOMPARE(f.visibleIds(), (QStringList{"a", "b", "c", "d"}));
        f.clock().advance(1ms);
        QTRY_COMPARE(f.visibleIds(), (QStringList{"c", "d"}));
    }

    void legacyApprove_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // A 501 has a text of its own, which wins over the "later" in the server's message.
        QTest::newRow("501") << 501 << QByteArray(R"({"message":"later"})") << "Not ready to send yet. Your draft is saved.";
        QTest::newRow("server message") << 422 << QByteArray(R"({"message":"  Thread closed  "})") << "Thread closed";
        // The message is trimmed before it is judged, so one of blanks counts as none and the
        // general text takes its place.
        QTest::newRow("blank message") << 500 << QByteArray(R"({"message":"  "})") << "Could not send. Please try again.";
        // An empty error marks the success row; the test branches on it below.
        QTest::newRow("sent") << 200 << QByteArray(R"({"status":"success"})") << "";
    }
    void legacyApprove()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        CardFixture f;
        f.feed(kLegacyQueue);
        f.server().route("POST", "/pending-actions/a/approve", loopback::Reply::json(status, body));
        // Opened before the send so that both endings show in the expansion: a failure leaves the
        // row open with its draft, a success closes it.
        f.model->toggleExpand("a");
        await(f.model->approveLegacyTask("a"));
        // A legacy approve posts no body at all, unlike the send of a drafted item, which names
        // its channel.
        QCOMPARE(f.posts("/pending-actions/a/approve").first().body, QByteArray());
        QCOMPARE(f.model->sendError("a"), error);
        if (!error.isEmpty()) {
            QCOMPARE(f.model->phaseOf("a"), ActionQueueCardModel::Idle);
            QCOMPARE(f.row("a").value("expansion").toInt(), int(ActionQueueCardModel::LegacyExpansion));
            return;
        }
        // Once sent, the row shows a check, can't be opened again and has dropped the expansion it
        // had a moment ago.
        QCOMPARE(f.row("a").value("headEnd").toInt(), int(ActionQueueCardModel::EndCheck));
        QVERIFY(!f.row("a").value("canToggle").toBool());
        QCOMPARE(f.row("a").value("expansion").toInt(), int(ActionQueueCardModel::NoExpansion));
        f.model->approveLegacy("a"); // a double send posts once
        // Moves past the hide delay, so the row goes while the model still remembers it as sent.
        // The post count is read after that, when a second request would have had its chance to
        // arrive.
        f.clock().advance(900ms);
        QTRY_VERIFY(!f.visibleIds().contains("a"));
        QCOMPARE(f.posts("/pending-actions/a/approve").size(), 1);
        // A new draft from the server shows it again, at idle.
        f.feed(QByteArray(kLegacyQueue).replace("Thanks!", "Thanks again!").constData());
        QVERIFY(f.visibleIds().contains("a"));
        QCOMPARE(f.model->phaseOf("a"), ActionQueueCardModel::Idle);
    }

    void draftedSend_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("staysAfterHide");
        // An empty body in the "sent" column means that no post is expected. The row stays because
        // nothing was sent.
        QTest::newRow("no channel: nothing") << "n" << "" << QByteArray() << true;
        // The edit trims to "Hello Ema", which is the server's own draft, so it is no edit and
        // "draftText" is left out of the body.
        QTest::newRow("edit equal after trimming") << "e" << "  Hello Ema \n" << QByteArray(R"({"chosenChannel":"email"})") << false;
        // The trimmed text goes out, not the text as typed.
        QTest::newRow("edited") << "e" << " Hello Ema, thanks " << QByteArray(R"({"chosenChannel":"email","draftText":"Hello Ema, thanks"})") << false;
        // The row stays after the hide delay because the call is still under way; its head says so
        // instead of showing a check.
        QTest::newRow("call dispatched: calling now") << "v" << "" << QByteArray(R"({"chosenChannel":"voice"})") << true;
        QTest::newRow("call note without dispatch") << "m" << "" << QByteArray(R"({"chosenChannel":"voice"})") << false;
    }
    void draftedSend()
    {
        QFETCH(QString, id);
        QFETCH(QString, edit);
        QFETCH(QByteArray, sent);
        QFETCH(bool, staysAfterHide);
        CardFixture f;
        f.feed(kDrafted);
        const QString path = "/pending-actions/" + id + "/approve";
        f.route("POST", path, 200, R"({"status":"success"})");
        if (!edit.isEmpty()) {
            f.model->toggleEdit(id);
            f.model->setEditorText(id, edit);
        }
        await(f.model->sendDraftedTask(id));
        await(f.model->sendDraftedTask(id)); // a second send while sent posts nothing
        QCOMPARE(f.posts(path).size(), sent.isEmpty() ? 0 : 1);
        // Compared byte for byte, so the body must be compact JSON with "chosenChannel" ahead of
        // "draftText".
        if (!sent.isEmpty()) QCOMPARE(f.posts(path).first().body, sent);
        f.clock().advance(900ms);
        // "Still visible" can't be polled for, as it would hold at once. The loop settles first so
        // that a hide that is due has happened before the row is looked up.
        QVERIFY(settle());
        QCOMPARE(f.visibleIds().contains(id), staysAfterHide);
        if (id == QLatin1String("v")) QCOMPARE(f.row("v").value("headEnd").toInt(), int(ActionQueueCardModel::EndCallingNow));
    }

    // "Call" asks first; a cancel sends nothing.
    void callAsksFirst()
    {
        CardFixture f;
        f.feed(kDrafted);
        f.route("POST", "/pending-actions/v/approve", 200, R"({"status":"success"})");
        // "v" and "m" have the same channel, number and draft; only the server's word that it can
        // dispatch the call turns "Mark done" into "Call".
        QCOMPARE(f.row("v").value("sendLabel").toString(), QStringLiteral("Call"));
        QCOMPARE(f.row("m").value("sendLabel").toString(), QStringLiteral("Mark done"));
        QCOMPARE(f.row("e").value("sendLabel").toString(), QStringLiteral("Send"));
        // The dialog belongs to the tap: sendTap asks first for a dispatched call, while
        // sendDraftedTask, used directly in draftedSend, posts without asking.
        f.model->sendTap("v");
        QCOMPARE(f.model->confirmTitle(), QStringLiteral("Call Vik?"));
        // The number is shown as the server sent it, spaces included, so that the user can
        // recognise it.
        QCOMPARE(f.model->confirmBody(), QStringLiteral("We will call 98765 43210 now and handle this follow-up. You will get the outcome when the call ends."));
        f.model->answerConfirm(false);
        QVERIFY(settle());
        QCOMPARE(f.posts("/pending-actions/v/approve").size(), 0);
        // A cancel must leave the item as it was, so a second tap asks again and can then be
        // confirmed.
        f.model->sendTap("v");
        QCOMPARE(f.model->confirmLabel(), QStringLiteral("Call now"));
        f.model->answerConfirm(true);
        QTRY_COMPARE(f.posts("/pending-actions/v/approve").size(), 1);
    }

    void compose_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whatsappDisabled");
        QTest::addColumn<bool>("emailHighlighted");
        // The error code turns the WhatsApp button off and "fallbackChannel" lights up the e-mail
        // one. The reply has no "reason", so the general text shows.
        QTest::newRow("whatsapp unavailable") << 422 << QByteArray(R"({"error":"whatsapp_unavailable","fallbackChannel":"email"})")
                                              << "Something went wrong. Try again." << true << true;
        // The refused channel is turned off here as well, but the reply names no fallback, so no
        // other button is highlighted.
        QTest::newRow("no longer offered") << 409 << QByteArray(R"({"error":"channel_not_offered"})") << "That option isn't available anymore. Pick another."
                                           << true << false;
        // An error that says nothing about the channel leaves its button usable for another try,
        // and the server's reason is shown trimmed.
        QTest::newRow("server reason, retryable") << 503 << QByteArray(R"({"error":"busy","reason":" Try in a minute "})") << "Try in a minute" << false << false;
        // A 200 is not enough: "data" is a list where an object is needed, so this is treated as a
        // failure that can be tried again.
        QTest::newRow("unexpected shape") << 200 << QByteArray(R"({"status":"success","data":[]})") << "Compose endpoint returned an unexpected body shape"
                                          << false << false;
    }
    void compose()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, whatsappDisabled);
        QFETCH(bool, emailHighlighted);
        CardFixture f;
        f.feed(kOptions);
        // With its channels to pick from in the row's head, the item has nothing to open, hence no
        // toggle.
        QCOMPARE(f.row("o").value("headEnd").toInt(), int(ActionQueueCardModel::EndChannels));
        QVERIFY(!f.row("o").value("canToggle").toBool());
        f.server().route("POST", "/pending-actions/o/compose", loopback::Reply::json(status, body));
        await(f.model->pickOptionTask("o", ActionOption{"whatsapp", "message", "WhatsApp"}));
        const QVariantList channels = f.row("o").value("channels").toList();
        QCOMPARE(f.row("o").value("issueText").toString(), message);
        QCOMPARE(channels.at(0).toMap().value("disabled").toBool(), whatsappDisabled);
        QCOMPARE(channels.at(1).toMap().value("disabled").toBool(), false);
        QCOMPARE(channels.at(1).toMap().value("highlighted").toBool(), emailHighlighted);
        QCOMPARE(channels.at(0).toMap().value("glyph").toInt(), int(ActionQueueCardModel::WhatsAppGlyph));
        // A disabled button does nothing.
        f.model->pickOption("o", 0);
        // Settling comes before the count because a total of 1 is already true when the button is
        // disabled; a wrongly sent second compose has to have time to show. An enabled button
        // brings the total to 2.
        QVERIFY(settle());
        QTRY_COMPARE(f.posts("/pending-actions/o/compose").size(), whatsappDisabled ? 1 : 2);
    }

    // A compose reply becomes the local copy: a reply without "missingInfo" clears it, yet the
    // ask shows while the channel lacks its address; the server changing the item drops the copy,
    // a missing "sourceTimestamp" does not count as a change.
    void composedCopy()
    {
        CardFixture f;
        // The item starts out missing a phone and offers only e-mail, so an ask for an e-mail
        // address later on can't be left over from the server's item.
        const char* queue = R"({"items":[{"id":"o","source":"Ola","phase":"options","missingInfo":"phone",
            "options":[{"channel":"email","artifactKind":"email","label":"E-mail"}]}]})";
        f.feed(queue);
        // The reply names e-mail as the channel but gives the recipient no address, only a
        // suggestion of one. Its text comes as "draftBody" and ends up as the row's "draft".
        f.server().route("POST", "/pending-actions/o/compose",
                         loopback::Reply::json(200, composeReply(R"({"phase":"drafted","chosenChannel":"email","draftBody":"Dear Ola",
                             "recipient":{"name":"Ola","contactId":"c1","suggestions":[{"source":"vendor","label":"Books","email":"ola@books.co"}]}})")));
        await(f.model->pickOptionTask("o", ActionOption{"email", "email", "E-mail"}));
        f.model->toggleExpand("o");
        QVariantMap row = f.row("o");
        QCOMPARE(row.value("expansion").toInt(), int(ActionQueueCardModel::DraftedExpansion));
        QCOMPARE(row.value("draft").toString(), QStringLiteral("Dear Ola"));
        // The ask has moved from phone to e-mail: it now follows from the chosen channel and the
        // address it lacks.
        QCOMPARE(row.value("askKind").toString(), QStringLiteral("email"));
        QCOMPARE(row.value("suggestions").toList().size(), 1);
        QCOMPARE(row.value("readyBadge").toString(), QStringLiteral("Ready to send"));
        f.feed(queue); // the same server item (no timestamp, read afresh): the copy stays
        QCOMPARE(f.row("o").value("draft").toString(), QStringLiteral("Dear Ola"));
        // Only the source changes, from "Ola" to "Ola B.", and that is enough to drop the copy.
        // The server's item has no draft, so the composed one is gone and the row's draft is
        // empty.
        f.feed(QByteArray(queue).replace("Ola\",\"phase", "Ola B.\",\"phase").constData());
        QCOMPARE(f.row("o").value("draft").toString(), QString());
        QCOMPARE(f.row("o").value("title").toString(), QStringLiteral("Ola B."));
    }

    // A row names where it came from in words: a source sent as a key reads as its name, a
    // person's or a business's name as it was sent.
    void sourceTitles_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("title");
        QTest::newRow("platform") << QByteArray("instagram") << "Instagram";
        QTest::newRow("business tool") << QByteArray("zoho_books") << "Zoho Books";
        // Capitalising the key's words would give "Whatsapp", so this name has to be known.
        QTest::newRow("whatsapp") << QByteArray("whatsapp") << "WhatsApp";
        // A key without a known name is split at its underscores and each word capitalised:
        // "square_pos" becomes "Square Pos".
        QTest::newRow("an unknown key") << QByteArray("square_pos") << "Square Pos";
        QTest::newRow("a business") << QByteArray("Harbour Events") << "Harbour Events";
        // The underscore alone doesn't make it a key; a handle has to stay as the person writes
        // it.
        QTest::newRow("a handle") << QByteArray("@mira_k") << "@mira_k";
    }
    void sourceTitles()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, title);
        CardFixture f;
        // The same source goes through both kinds of row, the legacy "a" and the reconciled "b".
        // The situation of "b" is a single blank, which counts as none, so its title falls back to
        // the source.
        f.feed(QByteArray(R"({"items":[{"id":"a","source":")" + source + R"(","context":"c","draft":"d"},)"
                          R"({"id":"b","source":")" + source + R"(","situation":" ","phase":"options","options":[]}]})").constData());
        QCOMPARE(f.row("a").value("title").toString(), title);
        QCOMPARE(f.row("b").value("title").toString(), title);
    }

    void emptyOptionsAndConnect()
    {
        CardFixture f;
        // "x" has a blank situation and an empty list of options, so it takes its title from the
        // source and opens to a note that there is nothing to pick. "w" has an option whose
        // channel must be connected first, so it opens to the connect prompt instead of offering
        // the button.
        f.feed(R"({"items":[{"id":"x","source":"Xi","situation":"   ","phase":"options","options":[]},
                            {"id":"w","source":"Wu","phase":"options","options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"}],
                             "connectHint":{"channel":"whatsapp","connectRoute":"/settings/connections"}}]})");
        QCOMPARE(f.row("x").value("title").toString(), QStringLiteral("Xi"));
        f.model->toggleExpand("x");
        QCOMPARE(f.row("x").value("expansion").toInt(), int(ActionQueueCardModel::NoOptionsExpansion));
        QCOMPARE(f.row("w").value("headEnd").toInt(), int(ActionQueueCardModel::EndChevron));
        f.model->toggleExpand("w");
        QCOMPARE(f.row("w").value("expansion").toInt(), int(ActionQueueCardModel::ConnectExpansion));
        QCOMPARE(f.row("w").value("connectLabel").toString(), QStringLiteral("Connect WhatsApp"));
        // Both calls below ask for a route through the same signal, so the spy holds them in call
        // order.
        QSignalSpy routes(f.model.get(), &ActionQueueCardModel::openRouteRequested);
        f.model->openConnect("w");
        f.model->openDetail("a b");
        QCOMPARE(routes.at(0).at(0).toString(), QStringLiteral("/settings/connections"));
        // The id is escaped when it is put into the path, "a b" giving "a%20b", while the hint's
        // route is passed on as it came. No item of that id has to be in the queue.
        QCOMPARE(routes.at(1).at(0).toString(), QStringLiteral("/pending-action/a%20b"));
    }

    void recipientSave_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("puts");
        QTest::addColumn<int>("composes");
        QTest::addColumn<QString>("note");
        // %1 is the chosen channel and %2 takes further fields after the name. The two-argument
        // arg() fills both in one pass, so neither text is searched for the other's marker.
        const QString base = R"({"items":[{"id":"r","source":"Ria","phase":"drafted","chosenChannel":"%1","recipientName":"Ria"%2,
            "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"}]}]})";
        // Without a contact there is nowhere to save the number, so the whole step ends before the
        // first request.
        QTest::newRow("no contact id: nothing") << base.arg("whatsapp", "") << 0 << 0 << "";
        QTest::newRow("chosen option: composed again") << base.arg("whatsapp", R"(,"recipientContactId":"c 1")") << 1 << 1 << "";
        // "sms" is not among the item's options, so the number is saved but there is no option to
        // compose again with, and the note tells the user to pick one.
        QTest::newRow("no chosen option: saved notice") << base.arg("sms", R"(,"recipientContactId":"c 1")") << 1 << 0
                                                        << "Saved. Pick a channel again to refresh this item.";
    }
    void recipientSave()
    {
        QFETCH(QString, queue);
        QFETCH(int, puts);
        QFETCH(int, composes);
        QFETCH(QString, note);
        CardFixture f;
        f.feed(queue.toUtf8().constData());
        f.route("PUT", "/contacts/c 1", 200, R"({"id":"c 1","name":"Ria"})");
        f.server().route("POST", "/pending-actions/r/compose", loopback::Reply::json(200, composeReply(R"({"phase":"drafted","chosenChannel":"whatsapp"})")));
        await(f.model->supplyRecipientTask("r", QStringLiteral("98765 43210"), std::nullopt, QStringLiteral("vendor")));
        QCOMPARE(f.server().requestsTo("PUT", "/contacts/c 1").size(), puts);
        // The number is stored as typed, and the source of the suggestion is kept with the contact
        // as "adoptedFrom".
        if (puts) QCOMPARE(requestJson(f.server().requestsTo("PUT", "/contacts/c 1").first()), J(R"({"phone":"98765 43210","metadata":{"adoptedFrom":"vendor"}})"));
        QTRY_COMPARE(f.posts("/pending-actions/r/compose").size(), composes);
        QCOMPARE(f.model->recipientNote("r"), note);
        // Holds for all three rows: the busy mark has to be cleared on the early return too, or
        // the item would stay locked.
        QVERIFY(!f.model->isBusy("r"));
    }

    void drop_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("cancelled: nothing sent") << false << 200 << QStringList{} << false;
        QTest::newRow("dropped") << true << 200 << QStringList{} << true;
        // A failed drop leaves the item in the list, and the toast carries the server's own
        // message as its text.
        QTest::newRow("failed") << true << 409 << QStringList{"error|Couldn't drop this|Already handled"} << false;
    }
    void drop()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(QStringList, toasts);
        QFETCH(bool, hidden);
        CardFixture f;
        f.feed(kDrafted);
        f.route("POST", "/pending-actions/e/reject", status, status == 200 ? R"({"status":"success"})" : R"({"message":"Already handled"})");
        f.model->requestDrop("e");
        QCOMPARE(f.model->confirmTitle(), QStringLiteral("Drop this follow-up?"));
        f.model->answerConfirm(confirmed);
        if (confirmed) QTRY_COMPARE(f.posts("/pending-actions/e/reject").size(), 1);
        QTRY_COMPARE(!f.visibleIds().contains("e"), hidden);
        // Lets a late post or toast arrive before the checks for none.
        QVERIFY(settle());
        if (!confirmed) QCOMPARE(f.posts("/pending-actions/e/reject").size(), 0);
        if (confirmed) QCOMPARE(requestJson(f.posts("/pending-actions/e/reject").first()), J(R"({"reason":"Declined from the action card"})"));
        // Only the toasts about a failed drop are gathered, so the test doesn't depend on what
        // else the queue holds.
        QStringList errors;
        for (const QString& line : toastLines(f.env().services().toasts()))
            if (line.contains("Couldn't drop")) errors << line;
        QCOMPARE(errors, toasts);
    }

    // A card removed, or started afresh by a new count, while its request is held changes
    // nothing and shows no toast.
    void lateAnswers_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed") << true;
        QTest::newRow("new count") << false;
    }
    void lateAnswers()
    {
        QFETCH(bool, removed);
        CardFixture f;
        f.feed(kLegacyQueue);
        f.route("POST", "/pending-actions/bulk-approve", 500, R"({"message":"down"})");
        f.route("POST", "/pending-actions/a/approve", 200, R"({"status":"success"})");
        // Held before the send, so the request reaches the server while its answer waits until the
        // card has changed.
        f.server().setHeld(true);
        f.model->confirmBulk(0);
        f.model->answerConfirm(true);
        // The request must have left before the card is removed or fed anew; otherwise there would
        // be no late answer to test.
        QVERIFY(f.server().waitForRequests(1));
        if (removed) {
            // Destroys the model with its request still open. The environment, client and toasts
            // live on in the fixture, so the answer still has somewhere to arrive.
            f.model.reset();
        } else {
            // Going from four items to one is the new count. "a" keeps its id and draft, yet
            // starts at idle although the bulk send that includes it is still open.
            f.feed(R"({"items":[{"id":"a","source":"Asha","draft":"Thanks!"}]})");
            QCOMPARE(f.model->phaseOf("a"), ActionQueueCardModel::Idle);
        }
        // Counted before the release, so that only toasts caused by the late answer make a
        // difference.
        const int before = int(toastLines(f.env().services().toasts()).size());
        f.server().releaseHeld();
        QTRY_VERIFY(f.server().requests().size() >= 1);
        QVERIFY(settle());
        // Longer than the delays used for the hides elsewhere, so a timer started by the late
        // answer would have run out by now.
        f.clock().advance(1s);
        QVERIFY(settle());
        QCOMPARE(int(toastLines(f.env().services().toasts()).size()) - before, 0);
        if (!removed) {
            // The held 500 belongs to the send from before the new count, so neither its phase nor
            // its error may land on the new "a".
            QCOMPARE(f.model->phaseOf("a"), ActionQueueCardModel::Idle);
            QCOMPARE(f.model->sendError("a"), QString());
        }
    }

    void suppressedBringBack()
    {
        CardFixture f;
        f.feed(R"({"items":[],"suppressed":{"pendingActionId":"s1","message":"You passed on Asha."}})");
        QCOMPARE(f.model->emptyView(), ActionQueueCardModel::SuppressedShown);
        f.route("POST", "/pending-actions/s1/reopen", 200, R"({"status":"success"})");
        await(f.model->reopenTask());
        QCOMPARE(f.model->reopenState(), ActionQueueCardModel::Reopened);
        await(f.model->reopenTask()); // once only
        QCOMPARE(f.posts("/pending-actions/s1/reopen").size(), 1);
        // The same pending action id keeps the reopened state, even though the message is gone
        // from this feed. The next feed has another id and so a fresh offer.
        f.feed(R"({"items":[],"suppressed":{"pendingActionId":"s1"}})");
        QCOMPARE(f.model->reopenState(), ActionQueueCardModel::Reopened);
        f.feed(R"({"items":[],"suppressed":{"pendingActionId":"s2"}})");
        QCOMPARE(f.model->reopenState(), ActionQueueCardModel::ReopenOffered);
        f.route("POST", "/pending-actions/s2/reopen", 500, R"({"message":"Too late"})");
        await(f.model->reopenTask());
        QCOMPARE(f.model->reopenError(), QStringLiteral("Too late"));
        // With no items and nothing suppressed, the closing text takes the empty view.
        f.feed(R"({"items":[],"synthesisOnEmpty":"All caught up"})");
        QCOMPARE(f.model->emptyView(), ActionQueueCardModel::ClosingTextShown);
        QCOMPARE(f.model->closingText(), QStringLiteral("All caught up"));
    }

    void rowsOfLegacyAndReconciled()
    {
        CardFixture f;
        // Set before the feed, so that the age of "a" is measured from a known time: 8:30 to 10:00
        // is 90 minutes, which reads "1h ago" because only whole hours count.
        f.clock().set(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        // Made from local time and sent as UTC, so the result is the same in whatever time zone
        // the tests run.
        const QString at = QDateTime(QDate(2026, 3, 4), QTime(8, 30)).toUTC().toString(Qt::ISODateWithMs);
        f.feed(QString(R"({"items":[
            {"id":"a","source":"Asha","draft":"Thanks!","contextStatus":"sufficient","payload":{"vip":true},"sourceTimestamp":"%1","context":"Asked about hours"},
            {"id":"t","source":"Tom","draft":"Hi","contextStatus":"sufficient","payload":{"messageMode":"template-required"}},
            {"id":"k","source":"Kim","contextStatus":"coldStart"},
            {"id":"w","source":"Win","payload":{"messageMode":"window-closed"}},
            {"id":"d","source":"Dee","phase":"drafted","chosenChannel":"email","payload":{"messageMode":"template-required"},"draft":"Body","recipientName":"Dee","recipientEmail":"dee@x.co"}]})")
                   .arg(at).toUtf8().constData());
        // "w" is missing because its messaging window is closed; the other four keep the server's
        // order.
        QCOMPARE(f.visibleIds(), (QStringList{"a", "t", "k", "d"}));
        QVariantMap a = f.row("a");
        QCOMPARE(a.value("timeText").toString(), QStringLiteral("1h ago"));
        QCOMPARE(a.value("badges").toList().size(), 2);
        QCOMPARE(a.value("badges").toList().at(1).toMap().value("text").toString(), QStringLiteral("Reply drafted"));
        QCOMPARE(f.row("t").value("badges").toList().first().toMap().value("text").toString(), QStringLiteral("Template"));
        QCOMPARE(f.row("t").value("notice").toString(), QStringLiteral("Last inbound was over 24 hours ago. A template is required to reach out."));
        QCOMPARE(f.row("k").value("notice").toString(), QStringLiteral("New contact. Say hello in your own words."));
        QVariantMap d = f.row("d");
        // The template mode that gives the legacy "t" a badge and a notice doesn't stop the
        // reconciled "d" from being ready to send; it only takes away its editing.
        QCOMPARE(d.value("readyBadge").toString(), QStringLiteral("Ready to send"));
        QVERIFY(!d.value("showEditAction").toBool());
        QCOMPARE(d.value("sendLabel").toString(), QStringLiteral("Send"));
        QCOMPARE(d.value("toLine").toString(), QStringLiteral("To: Dee · dee@x.co"));
        // The model itself refuses the edit, so hiding the action in the view is not the only
        // thing that prevents it.
        f.model->toggleEdit("d");
        QVERIFY(!f.row("d").value("editing").toBool());
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A time 30 seconds ahead, as from a server clock that runs fast, reads "now" instead of a
        // negative age.
        QTest::newRow("future") << qint64(-30) << "now";
        QTest::newRow("59 s") << qint64(59) << "now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        // Units are cut off, not rounded: 3599 s is 59.98 minutes and reads 59, and one second
        // more turns it into "1h ago".
        QTest::newRow("59 min") << qint64(3599) << "59m ago";
        QTest::newRow("1 h") << qint64(3600) << "1h ago";
        QTest::newRow("2 d") << qint64(2 * 86400 + 5) << "2d ago";
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The function takes the present time as an argument, so this test needs no fixture or
        // fake clock.
        const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
        QCOMPARE(ActionQueueCardModel::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    // The rich tile of a queue card makes the card's model when its view first asks and feeds it
    // each card: the working state lives on while the queue reads as before, a new item count
    // starts it afresh, and the routes it asks for are the tile's. The card's review section is
    // fed the same cards.
    void theTileFeedsItsParts()
    {
        CardFixture f;
        // Parses its text afresh on each call, so two cards never share their data, and a queue
        // that "reads as before" has to be recognised by its content, not by its pointer.
        const auto queueCard = [](const char* queue, const char* memories) {
            HomeWidget card;
            card.id = QStringLiteral("w1");
            card.metadata = std::make_shared<const Json>(J((QByteArray(R"({"actionQueue":)") + queue + R"(,"pendingMemoryCaptures":)" + memories + "}").constData()));
            return card;
        };
        RichTileModel tile(f.env().services());
        tile.setWidget(queueCard(kLegacyQueue, R"([{"id":"m1","title":"One"}])"));
        ActionQueueCardModel* queue = tile.actionQueueCard();
        QVERIFY(queue);
        QCOMPARE(queue->widgetId(), QStringLiteral("w1"));
        QCOMPARE(queue->rowCount(), 4);
        // Expansion stands for the working state in this test: it is kept by the model alone and
        // is in none of the cards' data.
        queue->toggleExpand(QStringLiteral("a"));
        HomeReviewSection* memories = tile.memoryReview();
        QCOMPARE(memories->rows()->count(), 1);

        // The same queue in a new card (another copy of its data), with a second memory.
        tile.setWidget(queueCard(kLegacyQueue, R"([{"id":"m1","title":"One"},{"id":"m2","title":"Two"}])"));
        // The tile must hand out the same model. A new one would lose the open row and leave the
        // view with a dead pointer.
        QCOMPARE(tile.actionQueueCard(), queue);
        QVERIFY(queue->isExpanded(QStringLiteral("a")));
        QCOMPARE(memories->rows()->count(), 2);

        // The spy is on the tile while the request is made on the queue's model, so a count of 1
        // proves that the route was passed on, and just once.
        QSignalSpy routes(&tile, &RichTileModel::openRoute);
        queue->openDetail(QStringLiteral("a"));
        QCOMPARE(routes.count(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("/pending-action/a"));

        // "a" is still in the queue, but the count falls from four to one, so its open state is
        // not carried over. The empty list of memories hides the review section in the same step.
        tile.setWidget(queueCard(R"({"items":[{"id":"a","source":"Asha","draft":"Thanks!","contextStatus":"sufficient"}]})", "[]"));
        QCOMPARE(queue->rowCount(), 1);
        QVERIFY(!queue->isExpanded(QStringLiteral("a")));
        QVERIFY(!memories->shown());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included after it, where the
// class is already complete.
MORVANE_TEST(CardModelTests)
#include "card_model_tests.moc"
