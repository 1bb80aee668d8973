// The detail page's decision draft, paused action and generic contents over the page
// controller: what the decision draft's approve, decline and refine send and show, the card kept
// across the page's reloads, and the generic payload's text.

#include "pending_fixture.h"

#include "features/pending_actions/detail/decision_draft_content.h"
#include "support/test_main.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// status is the one field a caller can change. The ids r1 and r2 give the card its two rule links,
// and r2's label is the number 7, which cardKeptAcrossReloads reads back as the text "7".
Json draftRecord(const char* status = "PENDING")
{
    // A braced list of string and value pairs becomes an object, while {"r2"} and {"work", "home"}
    // become arrays because their elements are plain strings. Keep that difference in mind when
    // adding nested values.
    return Json{{"id", "pa1"},
                {"actionType", "DECISION_DRAFT"},
                {"status", status},
                {"decisionLabels", {{"r1", "Overdue invoices"}, {"r2", 7}}},
                {"payload",
                 {{"phase", "drafted"},
                  {"channel", "email"},
                  {"draftBody", "Hi Asha, a reminder about invoice 42."},
                  {"decisionId", "r1"},
                  {"contributingDecisionIds", {"r2"}},
                  {"ambiguity", {{"question", "Which address?"}, {"options", {"work", "home"}}}}}}};
}

} // namespace

// A test that needs the page builds its own PendingFixture, serves the record before opening it,
// and then reads what the server and the toasts recorded. Request counts therefore start from
// nothing in each test.
class DecisionContentsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void approve_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // The exact request body, compared as text.
        QTest::addColumn<QString>("sent");
        // Written as kind|title|message, so a toast without a message still ends in a bar.
        QTest::addColumn<QString>("toast");
        // GETs of the record, counting the one made by opening the page: 2 means that approving
        // reloaded it, 1 that it did not.
        QTest::addColumn<int>("loads");
        QTest::newRow("no channel, empty object") << "" << 200 << QByteArray("{}") << "{}" << "success|Approved|" << 2;
        QTest::newRow("chosen channel") << "email" << 200 << QByteArray("{}") << R"({"chosenChannel":"email"})" << "success|Approved|" << 2;
        // The reply's own message does not reach the toast here. A 501 gives a fixed warning,
        // unlike the 409 row, where the server's text is shown.
        QTest::newRow("501 is not ready yet") << "email" << 501 << QByteArray(R"({"message":"draft text here"})") << R"({"chosenChannel":"email"})"
                                              << "warning|Not ready to send yet|We are still wiring this up. Your draft is saved." << 1;
        // The server's text is trimmed: " Already sent " is shown as "Already sent".
        QTest::newRow("server message") << "" << 409 << QByteArray(R"({"message":" Already sent "})") << "{}" << "error|Failed to approve|Already sent" << 1;
        // "oops" is not JSON, so there is no message to read and the general advice is shown.
        QTest::newRow("no message") << "" << 500 << QByteArray("oops") << "{}" << "error|Failed to approve|Please try again." << 1;
    }
    void approve()
    {
        QFETCH(QString, channel);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        QFETCH(int, loads);
        PendingFixture f;
        f.serve(QStringLiteral("pa1"), draftRecord());
        // A body that opens with a brace is served as JSON, and "oops" as plain text, so the
        // failure path also meets a reply it cannot parse.
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/approve"), loopback::Reply::text(status, reply, reply.startsWith('{') ? "application/json" : "text/plain"));
        PendingActionDetailController* page = f.open(QStringLiteral("pa1"));
        // The empty string in the channel column stands for no channel and becomes nullopt, which
        // must give {} and not an empty chosenChannel.
        await(page->approveDecisionDraftTask(channel.isEmpty() ? std::nullopt : std::optional<QString>(channel)));
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/pa1/approve")).first().body), sent);
        QCOMPARE(f.toasts(), QStringList{toast});
        // Read with no further wait, so the reload after a successful approve has to be part of
        // the awaited task.
        QCOMPARE(f.server().count(QStringLiteral("GET"), QStringLiteral("/broadcast/pending-actions/pa1")), loads);
        // Holds for the failing rows too: an error must not leave the page locked in its
        // submitting state.
        QVERIFY(!page->isSubmitting());
    }

    // The card's Decline goes out at once, with no reason.
    void declineWithoutDialog()
    {
        PendingFixture f;
        f.serve(QStringLiteral("pa1"), draftRecord());
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/reject"), loopback::Reply::json(200, "{}"));
        PendingActionDetailController* page = f.open(QStringLiteral("pa1"));
        DecisionDraftContent content(f.env().services());
        content.setController(page);
        // The spy has to exist before decline() is called, or a dialog request made during the
        // call would go unseen.
        QSignalSpy dialog(page, &PendingActionDetailController::declineDialogRequested);
        content.detail()->decline();
        // decline() hands back nothing to await, so the test polls. The first GET came from
        // opening the page, and the second shows that the reject went through and the page
        // reloaded.
        QVERIFY(QTest::qWaitFor([&] { return f.server().count(QStringLiteral("GET"), QStringLiteral("/broadcast/pending-actions/pa1")) == 2; }, 5000));
        QCOMPARE(dialog.count(), 0);
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/pa1/reject")).first().body), QStringLiteral("{}"));
    }

    void refine_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("toasts");
        // Three spaces count as no instruction, so even a confirmed answer does nothing.
        QTest::newRow("blank") << true << "   " << QStringList();
        QTest::newRow("cancelled") << false << "shorter" << QStringList();
        QTest::newRow("sent") << true << "shorter" << QStringList{"warning|Not ready yet|Refining this draft isn't wired up yet."};
    }
    void refine()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, text);
        QFETCH(QStringList, toasts);
        PendingFixture f;
        f.serve(QStringLiteral("pa1"), draftRecord());
        PendingActionDetailController* page = f.open(QStringLiteral("pa1"));
        page->answerDecisionDraftRefine(confirmed, text);
        QCOMPARE(f.toasts(), toasts);
        // Checked for every row: the confirmed one ends in the warning toast alone, without a
        // request.
        QVERIFY(f.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/regenerate-draft")).isEmpty());
    }

    // One card model per action id: the page's reload rebuilds its inputs, not its state.
    void cardKeptAcrossReloads()
    {
        PendingFixture f;
        f.serve(QStringLiteral("pa1"), draftRecord());
        PendingActionDetailController* page = f.open(QStringLiteral("pa1"));
        DecisionDraftContent content(f.env().services());
        content.setController(page);
        // Kept so that the address can be compared after the reload. Equal content in a new object
        // would not pass.
        DecisionDraftDetailModel* card = content.detail();
        QVERIFY(card->showActions());
        // One link comes from decisionId and one from contributingDecisionIds.
        QCOMPARE(card->ruleLinks().size(), 2);
        QCOMPARE(card->ruleLinks().at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("7"));
        card->chooseAnswer(QStringLiteral("home"));
        // Serving the same id again changes what the next GET returns. Only the status differs, so
        // what changes on the card below follows from it.
        f.serve(QStringLiteral("pa1"), draftRecord("APPROVED"));
        await(page->reload());
        QCOMPARE(content.detail(), card);
        QCOMPARE(card->chosenAnswer(), QStringLiteral("home"));
        // APPROVED means the card shows work in progress and takes its actions away, though the
        // answer chosen earlier is still there.
        QVERIFY(card->isProcessing());
        QVERIFY(!card->showActions());
        QVERIFY(!card->approveEnabled());
    }

    void stringifyPayload_data()
    {
        QTest::addColumn<QString>("payload"); // empty: absent
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << "" << "(no payload)";
        // A JSON null at the top reads the same as no payload at all.
        QTest::newRow("null") << "null" << "(no payload)";
        // A top-level string is shown without its quotes.
        QTest::newRow("text") << R"("post the recap")" << "post the recap";
        QTest::newRow("map") << R"({"a":1,"b":[2,3]})" << "a: 1\nb: [2, 3]";
        // Only the outer map gets a line per key. An inner map stays on one line in braces, and a
        // null inside it is written as null, not as "(no payload)".
        QTest::newRow("nested") << R"({"c":{"d":"x","e":null},"f":true})" << "c: {d: x, e: null}\nf: true";
        QTest::newRow("number") << "4.5" << "4.5";
    }
    void stringifyPayload()
    {
        QFETCH(QString, payload);
        QFETCH(QString, text);
        // The optional owns the parsed value while the call below looks at it through a pointer.
        // An empty column becomes a null pointer.
        const std::optional<Json> value = payload.isEmpty() ? std::nullopt : std::optional<Json>(J(payload.toUtf8().constData()));
        QCOMPARE(DecisionDraftContent::stringifyPayload(value ? &*value : nullptr), text);
    }

    void agentInterruptAndGeneric()
    {
        PendingFixture f;
        // The summary is only spaces, which counts as missing, so agentSummary() falls back to its
        // fixed sentence.
        f.serve(QStringLiteral("ai"), Json{{"id", "ai"}, {"actionType", "AGENT_INTERRUPT"}, {"status", "PENDING"}, {"payload", {{"summary", "  "}}}});
        PendingActionDetailController* page = f.open(QStringLiteral("ai"));
        DecisionDraftContent content(f.env().services());
        content.setController(page);
        QCOMPARE(page->contentKind(), QStringLiteral("agentInterrupt"));
        QCOMPARE(content.agentSummary(), QStringLiteral("Trevik paused an automatic action for your approval."));
    }
};

MORVANE_TEST(DecisionContentsTests)
#include "decision_contents_test.moc"
