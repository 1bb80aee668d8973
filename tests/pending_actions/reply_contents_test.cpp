/*
 * Builds one pending-action record for each test, serves it from the loopback server, opens it
 * through the fixture and reads back what the detail controller made of it. replyRecord writes the
 * record, openReply serves and opens it, and the test then asks the part that fits the action
 * type: email, review, dm or comment. The table tests feed payload text in and compare derived
 * texts or flags. The sending tests set up their routes first, act on the controller, and then
 * check the request body, the toasts and whether the record was loaded again.
 */
#include "pending_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"


#include <QLoggingCategory>
#include <QTest>

namespace {

// The debug lines of the process while one is alive, passed on to the handler before it.
class ReplyDebugLines {
public:
    // Only one may be alive at a time: previous() is shared, so a second object would store handle
    // itself as the handler to pass on to, and handle would then call itself without end. The
    // lines are cleared before the handler goes in, so a test sees none from an earlier object.
    ReplyDebugLines()
    {
        // Without this rule the category's debug messages may be filtered out before they reach a
        // message handler, and there would be nothing to collect.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.ui.debug=true"));
        lines().clear();
        previous() = qInstallMessageHandler(&ReplyDebugLines::handle);
    }
    // Puts the earlier handler back and clears the rule set in the constructor. The collected
    // lines stay readable until the next object is made.
    ~ReplyDebugLines()
    {
        qInstallMessageHandler(previous());
        QLoggingCategory::setFilterRules(QString());
    }
    // Static because a Qt message handler is a plain function pointer and has no object to keep
    // state in. The function-local list is made on first use.
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        lines() << message;
        // The check covers a message that comes in after the install but before its result is
        // stored, when previous() may still be null. Passing the message on keeps the normal
        // output while lines are collected.
        if (previous()) previous()(type, context, message);
    }
};

// Serves the record under its own id, or under r1 if it has none, before opening it, since opening
// loads it from the server. The tests read the returned controller straight away, without a wait.
PendingActionDetailController* openReply(PendingFixture& f, const Json& record)
{
    const QString id = QString::fromStdString(record.value("id", "r1"));
    f.serve(id, record);
    return f.open(id);
}

// The payload is given as JSON text and parsed, so a row can hold null, a missing key or a wrong
// type just as a server could send it. A null status leaves the field out.
Json replyRecord(const char* type, const char* status, const char* payload)
{
    Json record{{"id", "r1"}, {"actionType", type}, {"payload", J(payload)}};
    if (status) record["status"] = status;
    return record;
}

} // namespace

// The e-mail, review, direct-message and comment contents: what they derive from the record,
// and the e-mail reply's own send, against the loopback server.
class ReplyContentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names a property of the e-mail content and the text it must give. An unknown
    // property name reads as an empty text, so the names must match exactly, above all in rows
    // that expect an empty result.
    void emailLines_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        // An empty subject counts as present and stays empty. The fallback title is used only when
        // the key is missing or null, as the next two rows show.
        QTest::newRow("empty subject stays empty") << R"({"subject":""})" << "title" << "";
        QTest::newRow("absent subject") << R"({})" << "title" << "(no subject)";
        QTest::newRow("null subject") << R"({"subject":null})" << "title" << "(no subject)";
        QTest::newRow("default mailbox") << R"({})" << "platform" << "GMAIL";
        // The sender line joins name and organisation with "at" when it has both. A display name
        // is taken before fromName, and an organisation on its own appears without the "at".
        QTest::newRow("name at organisation") << R"({"fromName":"Irene","senderOrganization":"Acme"})" << "senderLine"
                                              << "Irene at Acme";
        QTest::newRow("display name first") << R"({"senderDisplayName":"Irene V.","fromName":"irene"})" << "senderLine"
                                            << "Irene V.";
        QTest::newRow("organisation alone") << R"({"senderOrganization":"Acme"})" << "senderLine" << "Acme";
        // 0.875 is 87.5 percent and becomes 88. The next rows show that a number written as text
        // is read too, with 1.7 held at 100, while a word gives no label at all instead of zero
        // percent.
        QTest::newRow("confidence rounds half up") << R"({"classificationConfidence":0.875})" << "confidenceLabel"
                                                   << "Confidence 88%";
        QTest::newRow("confidence text clamped") << R"({"classificationConfidence":"1.7"})" << "confidenceLabel"
                                                 << "Confidence 100%";
        QTest::newRow("confidence word: no chip") << R"({"classificationConfidence":"high"})" << "confidenceLabel" << "";
        QTest::newRow("classification") << R"({"classification":"NEEDS_REPLY"})" << "classificationLabel" << "Needs reply";
        // The count is cut, not rounded: 2.9 gives 2. Text that holds a number is read as one, and
        // zero or a word gives an empty line.
        QTest::newRow("plural thread, cut") << R"({"threadContextCount":2.9})" << "threadLine"
                                            << "2 earlier messages in this thread";
        QTest::newRow("singular thread") << R"({"threadContextCount":"1"})" << "threadLine" << "1 earlier message in this thread";
        QTest::newRow("no thread") << R"({"threadContextCount":0})" << "threadLine" << "";
        QTest::newRow("thread word") << R"({"threadContextCount":"few"})" << "threadLine" << "";
        QTest::newRow("reasoning fallback") << R"({})" << "reasoning"
                                            << "I drafted a reply for this thread — review it below before sending.";
        // A time that can't be parsed is shown as it came, so the user still sees something.
        QTest::newRow("unparsable time as received") << R"({"receivedAt":"yesterday"})" << "receivedText" << "yesterday";
    }
    void emailLines()
    {
        QFETCH(QString, payload);
        QFETCH(QString, property);
        PendingFixture f;
        // The buffer behind qPrintable lives until the end of this statement, which is enough
        // because replyRecord turns the text into JSON before it returns.
        auto* c = openReply(f, replyRecord("EMAIL_REPLY", "PENDING", qPrintable(payload)));
        QCOMPARE(c->contentKind(), QStringLiteral("emailReply"));
        QTEST(c->email()->property(qPrintable(property)).toString(), "expected");
    }

    // The two flags are kept apart. Processed follows the status, whatever its case, while the
    // sent reply also needs responseText: a processed record without it shows no sent reply, and
    // an open record with it still keeps the editor.
    void emailSentReplyReplacesTheEditorOnlyWithItsText_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("processed");
        QTest::addColumn<bool>("sent");
        // The respondedAt value here can't be parsed, and the sent reply must show all the same.
        QTest::newRow("sent") << "APPROVED" << R"({"responseText":"Done","respondedAt":"nope"})" << true << true;
        QTest::newRow("processed without the sent text") << "APPROVED" << R"({"draftReplyText":"Hi"})" << true << false;
        QTest::newRow("lower-case approved is processed") << "approved" << R"({"responseText":"Done"})" << true << true;
        QTest::newRow("open with a sent text") << "PENDING" << R"({"responseText":"Done"})" << false << false;
    }
    void emailSentReplyReplacesTheEditorOnlyWithItsText()
    {
        QFETCH(QString, status);
        QFETCH(QString, payload);
        PendingFixture f;
        auto* c = openReply(f, replyRecord("EMAIL_REPLY", qPrintable(status), qPrintable(payload)));
        QTEST(c->email()->processed(), "processed");
        QTEST(c->email()->showsSentReply(), "sent");
    }

    // Loads the same record twice more, so the draft from the server never changes and any
    // difference in the editor comes from what the user did. Text that was edited survives a load;
    // an empty editor is filled again.
    void emailEditorKeepsEditsAndRefillsWhenEmptied()
    {
        PendingFixture f;
        auto* c = openReply(f, replyRecord("EMAIL_REPLY", "PENDING", R"({"draftReplyText":"Hi Irene"})"));
        QCOMPARE(c->emailDraft(), QStringLiteral("Hi Irene"));
        c->setEmailDraft(QStringLiteral("Hi Irene, see you Monday"));
        c->retry();
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        QCOMPARE(c->emailDraft(), QStringLiteral("Hi Irene, see you Monday"));
        // An editor the user emptied gets the draft back with the next record.
        c->setEmailDraft(QString());
        c->retry();
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        QCOMPARE(c->emailDraft(), QStringLiteral("Hi Irene"));
    }

    // The body column is the exact JSON posted, and the toast column is kind, title and text
    // joined by bars. Only the rows answered with 200 expect a reload.
    void emailSend_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("sent trimmed") << "  Thanks!  " << 200 << "{}" << R"({"draftText":"Thanks!"})" << "success|Reply sent|" << true;
        // An editor holding only spaces still sends, but the draft is left out of the body
        // altogether instead of going out as an empty text.
        QTest::newRow("empty editor") << "   " << 200 << "{}" << "{}" << "success|Reply sent|" << true;
        // Status 501 has a fixed warning of its own, and the message from the server is not shown.
        // For other failures the server's message is shown trimmed, or a general text if the
        // answer holds none, as with "oops", which isn't JSON.
        QTest::newRow("not ready") << "Thanks!" << 501 << R"({"message":"later"})" << R"({"draftText":"Thanks!"})"
                                   << "warning|Not ready to send yet|We are still wiring this up. Your draft is saved." << false;
        QTest::newRow("refused") << "Thanks!" << 422 << R"({"message":" Mailbox disconnected "})" << R"({"draftText":"Thanks!"})"
                                 << "error|Failed to send|Mailbox disconnected" << false;
        QTest::newRow("refused without message") << "Thanks!" << 500 << "oops" << R"({"draftText":"Thanks!"})"
                                                 << "error|Failed to send|Please try again." << false;
    }
    void emailSend()
    {
        QFETCH(QString, editor);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, reloads);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        PendingFixture f;
        // Must be in place before the send, because the 501 line is written while the answer is
        // handled.
        ReplyDebugLines debug;
        f.server().route("POST", "/pending-actions/r1/approve", loopback::Reply::json(status, reply.toUtf8()));
        auto* c = openReply(f, replyRecord("EMAIL_REPLY", "PENDING", R"({"draftReplyText":"Hi"})"));
        c->setEmailDraft(editor);
        // Taken after the record is open, so the first load isn't mistaken for a reload.
        const int loads = f.server().count("GET", "/broadcast/pending-actions/r1");
        c->approveEmailReply();
        // A second tap while the first runs is ignored.
        c->approveEmailReply();
        // The count must be exactly one: if both taps had posted, it would stand at two and the
        // wait would run out.
        QTRY_VERIFY(!c->isSubmitting() && f.server().count("POST", "/pending-actions/r1/approve") == 1);
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/r1/approve")).first().body), body);
        // value(0) gives an empty string while there is no toast yet, so the wait can keep polling
        // where first() would fail on an empty list.
        QTRY_COMPARE(f.toasts().value(0), toast);
        QCOMPARE(f.server().count("GET", "/broadcast/pending-actions/r1") > loads, reloads);
        // A failed send keeps what the user wrote.
        if (!reloads) QCOMPARE(c->emailDraft(), editor);
        if (status == 501) {
            // The body may carry the user's text back: only its size is written.
            const QStringList lines = ReplyDebugLines::lines().filter(QStringLiteral("email-reply approve 501:"));
            QCOMPARE(lines.size(), 1);
            QVERIFY(lines.first().contains(QStringLiteral("status=501 bytes=")));
            // "later" is the message in this row's answer, so finding it in the line would mean
            // the body had been written to the log.
            QVERIFY(!lines.first().contains(QStringLiteral("later")));
        }
    }

    // Covers the stars, the labels and the fallbacks of a review. The rows ending in "second" give
    // only the key that is used when the preferred one is missing.
    void reviewLines_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three stars") << R"({"rating":3})" << "stars" << "★★★☆☆";
        // The text 4.5 gives a dash, while the number 4.9 further down is cut to four stars: text
        // and numbers don't follow the same rule.
        QTest::newRow("rating text 4.5") << R"({"rating":"4.5"})" << "stars" << "—";
        QTest::newRow("no rating") << R"({})" << "stars" << "—";
        // The rating is not held to five. The row has as many filled stars as the rating and as
        // many hollow ones as five minus the rating, neither going below zero: 7 gives seven
        // filled and none hollow, -1 gives none filled and 5 + 1 = 6 hollow.
        QTest::newRow("seven") << R"({"rating":7})" << "stars" << "★★★★★★★";
        QTest::newRow("minus one") << R"({"rating":-1})" << "stars" << "☆☆☆☆☆☆";
        QTest::newRow("real rating cut") << R"({"rating":4.9})" << "stars" << "★★★★☆";
        QTest::newRow("google") << R"({"provider":"google_business_profile"})" << "providerLabel" << "Google";
        QTest::newRow("no provider") << R"({})" << "providerLabel" << "Review";
        // An unknown provider is shown as it came, unlike an unknown surface, which gives no chip.
        QTest::newRow("other provider") << R"({"provider":"yelp"})" << "providerLabel" << "yelp";
        QTest::newRow("no review text") << R"({})" << "reviewText" << "(no review text — star rating only)";
        QTest::newRow("body second") << R"({"body":"Nice"})" << "reviewText" << "Nice";
        QTest::newRow("author second") << R"({"authorName":"Kim"})" << "author" << "Kim";
        QTest::newRow("reply text second") << R"({"replyText":"Thanks"})" << "draftText" << "Thanks";
        QTest::newRow("no draft") << R"({})" << "draftText" << "(no draft text)";
        // The order is surface, territory, date, whatever the payload's own order. The surface
        // gets its display spelling, the territory is put in capitals, and a date that can't be
        // parsed stays as it is.
        QTest::newRow("chips in order") << R"({"surface":"IOS","territory":"de","reviewCreatedAt":"soon"})" << "chips"
                                        << "iOS|DE|soon";
        QTest::newRow("unknown surface") << R"({"surface":"web"})" << "chips" << "";
    }
    void reviewLines()
    {
        QFETCH(QString, payload);
        QFETCH(QString, property);
        PendingFixture f;
        auto* c = openReply(f, replyRecord("REVIEW_REPLY", "PENDING", qPrintable(payload)));
        const QVariant value = c->review()->property(qPrintable(property));
        // The chips are a string list, and QVariant turns a list into text only when it has
        // exactly one entry, so lists are joined here first. The other properties are plain texts.
        QTEST(value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char('|')) : value.toString(), "expected");
    }

    // The record has a draft, yet the body is an empty object: a review is approved without its
    // text being sent along, unlike an e-mail reply.
    void reviewApprovesWithoutADraft()
    {
        PendingFixture f;
        f.server().route("POST", "/pending-actions/r1/approve", loopback::Reply::json(200, "{}"));
        auto* c = openReply(f, replyRecord("REVIEW_REPLY", "PENDING", R"({"draftReplyText":"Thanks!"})"));
        c->approveGeneralized();
        QTRY_COMPARE(f.server().count("POST", "/pending-actions/r1/approve"), 1);
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/r1/approve")).first().body), QStringLiteral("{}"));
    }

    // Entries that have no text or aren't objects give no row. If that leaves none, as with the
    // three entries of the first case, the preview stands in for the conversation.
    void dmConversation_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("rows");    // who:text of each row
        QTest::addColumn<QString>("preview");
        QTest::newRow("empty window texts fall back to the preview")
            << R"({"conversationWindow":[{"text":""},{"direction":"OUTBOUND"},"x"],"inboundPreview":"Free Thursday?"})" << ""
            << "Free Thursday?";
        QTest::newRow("nothing at all") << R"({"conversationWindow":[{"text":""}]})" << "" << "";
        QTest::newRow("outbound in lower case is the leader's")
            << R"({"conversationWindow":[{"text":"Hi","direction":"inbound"},{"text":"Hello","direction":"outbound"},{"text":"?","direction":7}]})"
            << "Them:Hi|You:Hello|Them:?" << "";
    }
    void dmConversation()
    {
        QFETCH(QString, payload);
        QFETCH(QString, preview);
        PendingFixture f;
        auto* c = openReply(f, replyRecord("DM_REPLY", "PENDING", qPrintable(payload)));
        QStringList rows;
        for (const QVariant& row : c->dm()->windowRows()) {
            const QVariantMap map = row.toMap();
            // The outbound flag and the name shown come from the same direction, so they must
            // agree in each row. Anything that isn't outbound, even the number 7, is shown as
            // "Them".
            QCOMPARE(map.value("outbound").toBool(), map.value("who").toString() == QLatin1String("You"));
            rows << map.value("who").toString() + QLatin1Char(':') + map.value("text").toString();
        }
        QTEST(rows.join(QLatin1Char('|')), "rows");
        QCOMPARE(c->dm()->inboundPreview(), preview);
    }

    // A template is needed only when the platform is whatsapp, in any case, and the mode is
    // exactly template-required. The label for the mode looks at the mode alone, and an unknown
    // mode is shown as written.
    void dmModes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("templateNeeded");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("docked");
        QTest::addColumn<bool>("processed");
        QTest::addColumn<QString>("sendMode");
        QTest::newRow("whatsapp template") << "PENDING" << R"({"platform":"WhatsApp","messageMode":"template-required","draftText":"Hi"})"
                                           << true << "Send template" << false << false << "Template required (outside 24h window)";
        // Same mode, other platform: the label still speaks of a template, but the button stays
        // "Send reply" and the composer stays docked.
        QTest::newRow("instagram, same mode") << "PENDING" << R"({"platform":"instagram","messageMode":"template-required","draftText":"Hi"})"
                                              << false << "Send reply" << true << false << "Template required (outside 24h window)";
        QTest::newRow("whatsapp freeform") << "PENDING" << R"({"platform":"whatsapp","messageMode":"freeform"})" << false << "Send reply"
                                           << true << false << "Freeform reply (within 24h window)";
        QTest::newRow("mode in capitals is another word") << "PENDING" << R"({"platform":"whatsapp","messageMode":"TEMPLATE-REQUIRED"})"
                                                          << false << "Send reply" << true << false << "TEMPLATE-REQUIRED";
        QTest::newRow("pending in lower case docks") << "pending" << R"({"messageMode":"window-closed"})" << false << "Send reply" << true
                                                     << false << "Window closed";
        QTest::newRow("approved in lower case is processed") << "approved" << R"({})" << false << "Send reply" << false << true << "";
        // Neither docked nor processed, so one can't be worked out as the opposite of the other:
        // docking needs a pending status, whatever its case.
        QTest::newRow("superseded keeps its buttons") << "SUPERSEDED" << R"({})" << false << "Send reply" << false << false << "";
    }
    void dmModes()
    {
        QFETCH(QString, status);
        QFETCH(QString, payload);
        QFETCH(bool, docked);
        PendingFixture f;
        auto* c = openReply(f, replyRecord("DM_REPLY", qPrintable(status), qPrintable(payload)));
        QTEST(c->dm()->templateNeeded(), "templateNeeded");
        QTEST(c->dm()->primaryLabel(), "primary");
        QCOMPARE(c->composer()->eligible(), docked);
        QTEST(c->dm()->processed(), "processed");
        QTEST(c->dm()->sendModeLabel(), "sendMode");
        // The room below the content: the composer's, else 140.
        if (!docked) QCOMPARE(c->composer()->bottomPadding(), 140.0);
        else QCOMPARE(c->composer()->bottomPadding(), 220.0);
    }

    void templateRequiredWhatsappSendsNothing()
    {
        PendingFixture f;
        // Both routes would answer with success, so an approve sent by mistake would be counted
        // and not lost as an unknown path.
        f.server().route("POST", "/pending-actions/r1/approve", loopback::Reply::json(200, "{}"));
        f.server().route("POST", "/pending-actions/r1/reject", loopback::Reply::json(200, "{}"));
        auto* c = openReply(f, replyRecord("DM_REPLY", "PENDING",
                                           R"({"platform":"whatsapp","messageMode":"template-required","draftText":"Free text"})"));
        // That nothing was sent can't be waited for directly. settle() comes before the count,
        // because a request still on its way wouldn't be in it yet.
        SentRequests sent(f.server(), f.env().services().http());
        c->approveGeneralized();
        QVERIFY(sent.settle());
        QCOMPARE(f.server().count("POST", "/pending-actions/r1/approve"), 0);
        // Decline still acts.
        c->rejectGeneralized();
        QTRY_COMPARE(f.server().count("POST", "/pending-actions/r1/reject"), 1);
    }

    // The composer starts with the draft from the record. Once it is overwritten with spaces, the
    // body holds no draft at all: neither the spaces nor the old text goes out.
    void dmDraftGoesOutAsEdited()
    {
        PendingFixture f;
        f.server().route("POST", "/pending-actions/r1/approve", loopback::Reply::json(200, "{}"));
        auto* c = openReply(f, replyRecord("DM_REPLY", "PENDING", R"({"draftText":"Hi Nora"})"));
        QCOMPARE(c->composer()->draftText(), QStringLiteral("Hi Nora"));
        c->composer()->setDraftText(QStringLiteral("  "));
        c->approveGeneralized();
        QTRY_COMPARE(f.server().count("POST", "/pending-actions/r1/approve"), 1);
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/r1/approve")).first().body), QStringLiteral("{}"));
    }

    // A handle is left out when it is all digits or equals the name, and otherwise follows the
    // name after an @. The post's text wins over its link, and the post counts as missing only
    // when it has neither.
    void commentLines_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("postMissing");
        QTest::newRow("name and handle") << R"({"commentAuthorName":"Lena","commentAuthorHandle":"lena.p"})" << "Lena · @lena.p" << false << true;
        QTest::newRow("digit handle hidden") << R"({"commentAuthorName":"Lena","commentAuthorHandle":"12345"})" << "Lena" << false << true;
        QTest::newRow("handle equal to the name") << R"({"commentAuthorName":"lena","commentAuthorHandle":"lena"})" << "lena" << false << true;
        QTest::newRow("handle alone") << R"({"commentAuthorHandle":"lena"})" << "@lena" << false << true;
        // The handle is a JSON number here. It counts as a digit handle too, and with no name to
        // fall back on the author line stays empty.
        QTest::newRow("digit handle alone") << R"({"commentAuthorHandle":1234})" << "" << false << true;
        QTest::newRow("text over link") << R"({"parentPostText":"Spring","parentPostUrl":"https://x.test/p"})" << "" << false << false;
        QTest::newRow("link alone") << R"({"parentPostUrl":"https://x.test/p"})" << "" << true << false;
    }
    void commentLines()
    {
        QFETCH(QString, payload);
        PendingFixture f;
        auto* c = openReply(f, replyRecord("COMMENT_REPLY", "PENDING", qPrintable(payload)));
        QTEST(c->comment()->authorLine(), "author");
        QTEST(c->comment()->showsPostLink(), "link");
        QTEST(c->comment()->postMissing(), "postMissing");
        // None of the rows carries a comment text, so they all must show the fallback.
        QCOMPARE(c->comment()->commentText(), QStringLiteral("(no comment text)"));
    }

    // Only http and https may open, and the scheme is compared without regard to case. An address
    // without a scheme is refused as well.
    void postLinkOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.instagram.com/p/spring1" << true;
        QTest::newRow("http in capitals") << "HTTP://example.com/p" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("app scheme") << "instagram://media?id=1" << false;
        QTest::newRow("no address") << "not a url" << false;
    }
    void postLinkOpensOnlyWebAddresses()
    {
        QFETCH(QString, url);
        // Declared before the fixture so that it is destroyed after it: the opener handed to the
        // fixture's environment keeps a reference to this list.
        QList<QUrl> opened;
        PendingFixture f;
        f.env().openUrlsWith([&](const QUrl& u) {
            opened << u;
            return true;
        });
        // Written out by hand because the address goes in as a JSON value, not as part of a
        // payload text that would have to be parsed.
        auto* c = openReply(f, Json{{"id", "r1"}, {"actionType", "COMMENT_REPLY"}, {"status", "PENDING"},
                                    {"payload", {{"parentPostUrl", url.toStdString()}}}});
        c->openParentPost();
        QTEST(opened.size() == 1, "opened");
    }
};
// Q_OBJECT in a .cpp file needs the moc output included below, after the class is complete.
MORVANE_TEST(ReplyContentsTest)

#include "reply_contents_test.moc"
