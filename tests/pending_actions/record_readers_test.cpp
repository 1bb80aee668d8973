/*
 * Checks the functions that turn loosely typed JSON into records, pages, recipients, summaries and
 * request paths. They are called directly, without a server or controller. Most tests are tables
 * in which each row holds a JSON text, parsed by J(), and the value expected from it. The common
 * rule is that a missing or wrongly typed field gives a default or no value, so one odd field does
 * not spoil the rest of a reply.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "models/pending_action.h"
#include "features/pending_actions/detail/pending_action_post.h"

#include <QTest>

using namespace pending_action;

// The lenient readers of the record, its envelope and the paths of the resource.
class RecordReadersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dispatch_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("kind");
        // Missing, null, unknown and numeric types all end at broadcastPost, so a record of a type
        // not known here can still be shown.
        QTest::newRow("no type") << R"({"id":"a"})" << "broadcastPost";
        QTest::newRow("null type") << R"({"actionType":null})" << "broadcastPost";
        QTest::newRow("lower case") << R"({"actionType":"comment_reply"})" << "commentReply";
        QTest::newRow("dm") << R"({"actionType":"DM_REPLY"})" << "dmReply";
        QTest::newRow("propose new time") << R"({"actionType":"CALENDAR_PROPOSE_NEW_TIME"})" << "calendarRsvp";
        QTest::newRow("calendar delete") << R"({"actionType":"calendar_delete"})" << "calendarAction";
        QTest::newRow("unknown type") << R"({"actionType":"VENDOR_RECONNECT"})" << "broadcastPost";
        QTest::newRow("number type") << R"({"actionType":7})" << "broadcastPost";
        // One map among the recipients is enough to win over the type, even beside a stray text.
        // If no entry is a map, as in the next row, the type decides.
        QTest::newRow("recipients beat the type")
            << R"({"actionType":"DM_REPLY","payload":{"recipients":["x",{"id":"r1"}]}})" << "recipients";
        QTest::newRow("recipients of texts only") << R"({"actionType":"DM_REPLY","payload":{"recipients":["x",3]}})"
                                                   << "dmReply";
        // The recipients must be a list. A single map is not taken as a list of one.
        QTest::newRow("recipients as one map") << R"({"payload":{"recipients":{"id":"r1"}}})" << "broadcastPost";
        // The payload is the text "recipients" itself, which must not be confused with a payload
        // that has such a field.
        QTest::newRow("text payload") << "{\"actionType\":\"GENERIC\",\"payload\":\"recipients\"}" << "generic";
        QTest::newRow("list payload") << R"({"payload":[{"recipients":[{"id":"r"}]}]})" << "broadcastPost";
    }
    void dispatch()
    {
        QFETCH(QString, record);
        QFETCH(QString, kind);
        // The pointer from qPrintable() is valid only until the end of the full expression, so it
        // is passed straight to J() and must not be stored.
        QCOMPARE(contentKindName(contentKind(J(qPrintable(record)))), kind);
    }

    void textOfAnyValue()
    {
        // Each field has an unexpected kind of value: a number as id, a boolean as platform, a
        // null title, and a list where the payload should be a map.
        const Json r = J(R"({"id":42,"status":"SUPERSEDED","platform":true,"title":null,"payload":[1]})");
        QCOMPARE(text(r, "id"), QStringLiteral("42"));
        QCOMPARE(text(r, "platform"), QStringLiteral("true"));
        // Null counts as absent, whereas numbers and booleans are turned into text.
        QCOMPARE(optText(r, "title"), std::nullopt);
        QCOMPARE(status(r), QStringLiteral("SUPERSEDED"));
        // SUPERSEDED is still open: the contents keep their decision buttons.
        QVERIFY(!isProcessed(status(r)));
        QVERIFY(isProcessed(QStringLiteral("approved")));
        // A payload that is not a map reads as an empty one, so callers can look up fields without
        // checking its kind first.
        QCOMPARE(payload(r), Json::object());
        QCOMPARE(actionType(r), QStringLiteral("BROADCAST_POST"));
    }

    void envelope_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("record"); // "" when the reply is refused
        QTest::newRow("success") << R"({"status":"success","data":{"id":"a"}})" << R"({"id":"a"})";
        QTest::newRow("ok") << R"({"status":"ok","data":{"id":"a"}})" << R"({"id":"a"})";
        // Data that is not a map is wrapped under "data", so that the record is a map in every
        // case.
        QTest::newRow("success flag, list data") << R"({"success":true,"data":[1,2]})" << R"({"data":[1,2]})";
        // The flag has to be the boolean true; the text "true" does not count.
        QTest::newRow("success flag as text") << R"({"success":"true","data":{}})" << "";
        QTest::newRow("error status") << R"({"status":"error","data":{"id":"a"}})" << "";
        QTest::newRow("a list") << R"([{"status":"success"}])" << "";
        // Success without data is still a success. The result holds a null, which is wrapped like
        // the list above.
        QTest::newRow("no data") << R"({"status":"success"})" << R"({"data":null})";
    }
    void envelope()
    {
        QFETCH(QString, body);
        QFETCH(QString, record);
        const std::optional<Json> data = successData(J(qPrintable(body)));
        if (record.isEmpty()) {
            QVERIFY(!data);
        } else {
            // Tests that a value is present, not what it is: a JSON null inside the optional
            // passes.
            QVERIFY(data);
            QCOMPARE(dumped(recordFromData(*data)), dumped(J(qPrintable(record))));
        }
    }

    void listDropsTextItems()
    {
        const auto page = listPage(J(R"({"success":true,"data":{"items":[{"id":"a"},"stray",{"id":"b"}],
                                     "pagination":{"totalPages":3}}})"));
        QVERIFY(page);
        // The stray text is gone before the items are counted, so "b" moves up to index 1.
        QCOMPARE(page->items.size(), 2);
        QCOMPARE(text(page->items.at(1), "id"), QStringLiteral("b"));
        QCOMPARE(page->totalPages, 3);
        // Without pagination the list is a single page, which keeps a queue from asking for a
        // second one.
        QCOMPARE(listPage(J(R"({"status":"success","data":{"items":[]}})"))->totalPages, 1);
    }

    void failureMessage_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("trimmed") << R"({"message":"  No quota left "})" << "No quota left";
        // A blank message is the same as none, so that no empty text is shown. The comparison
        // below reads an absent message as "", so the table does not tell the two apart.
        QTest::newRow("blank") << R"({"message":"   "})" << "";
        QTest::newRow("number") << R"({"message":5})" << "";
        QTest::newRow("text body") << R"("oops")" << "";
    }
    void failureMessage()
    {
        QFETCH(QString, body);
        QFETCH(QString, message);
        // The namespace is spelled out because this test method has the same name and would hide
        // the function.
        QCOMPARE(pending_action::failureMessage(J(qPrintable(body))).value_or(QString()), message);
    }

    void pathsEncodeTheIdAsOneSegment()
    {
        QCOMPARE(paths::broadcastRecord(QStringLiteral("pa-1")), QStringLiteral("/broadcast/pending-actions/pa-1"));
        // The slash inside the id becomes %2F. Left as it was, it would split the id and address a
        // different path.
        QCOMPARE(paths::approve(QStringLiteral("a/b")), QStringLiteral("/pending-actions/a%2Fb/approve"));
        // The dots stay, but with the slash encoded they cannot climb a level. An unencoded ? or #
        // would start a query or fragment and cut off "/reject".
        QCOMPARE(paths::reject(QStringLiteral("../x?y#z")), QStringLiteral("/pending-actions/..%2Fx%3Fy%23z/reject"));
        QCOMPARE(paths::broadcastApprove(QStringLiteral("a b")), QStringLiteral("/broadcast/pending-actions/a%20b/approve"));
        QCOMPARE(paths::approveAll(QStringLiteral("x")), QStringLiteral("/pending-actions/x/approve-all"));
        QCOMPARE(paths::recipientsSummary(QStringLiteral("x")), QStringLiteral("/pending-actions/x/recipients-summary"));
        QCOMPARE(paths::approveRecipients(QStringLiteral("x")), QStringLiteral("/pending-actions/x/approve-recipients"));
        QCOMPARE(paths::regenerateDraft(QStringLiteral("x")), QStringLiteral("/pending-actions/x/regenerate-draft"));
        QCOMPARE(paths::compose(QStringLiteral("x")), QStringLiteral("/pending-actions/x/compose"));
        QCOMPARE(paths::reopen(QStringLiteral("x")), QStringLiteral("/pending-actions/x/reopen"));
        QCOMPARE(paths::bulkApprove(), QStringLiteral("/pending-actions/bulk-approve"));
        QCOMPARE(paths::bulkReject(), QStringLiteral("/pending-actions/bulk-reject"));
        QCOMPARE(paths::list(), QStringLiteral("/pending-actions"));
    }

    void recipient_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("approved");
        // The subjectId wins over the id when both are given.
        QTest::newRow("subject first") << R"({"subjectId":"s1","id":"i1","name":"Ana","message":"Hi"})" << "s1" << "Ana"
                                       << "Hi" << false;
        // The second choices apply here: id, subjectName and draftText. The number 7 becomes the
        // text "7".
        QTest::newRow("id when no subject") << R"({"id":7,"subjectName":"Bo","draftText":"Yo","approved":true})" << "7"
                                            << "Bo" << "Yo" << true;
        // Without any name the key is displayed, so the row can still be told apart.
        QTest::newRow("subject id as the name") << R"({"subjectId":"s9"})" << "s9" << "s9" << "" << false;
        // With neither name nor key a general word is displayed. The text "true" does not count as
        // approved, so a wrongly typed flag cannot mark someone as done.
        QTest::newRow("nothing") << R"({"approved":"true"})" << "" << "Recipient" << "" << false;
    }
    void recipient()
    {
        QFETCH(QString, map);
        const PendingRecipient r = PendingRecipient::fromJson(J(qPrintable(map)));
        QTEST(r.key, "key");
        QTEST(r.displayName, "name");
        QTEST(r.draftedText, "draft");
        QTEST(r.approved, "approved");
    }

    void summary_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("mix");
        QTest::addColumn<qint64>("total"); // -1: none
        // The 30.7 is cut to 30 and not rounded. A channel with 0 is left out, and so is "fax",
        // whose count is a text.
        QTest::newRow("full") << R"({"status":"success","data":{"recipientsHash":"h1","channelMix":{"sms":12,"email":30.7,
                                     "whatsapp":0,"fax":"3"},"totalCount":42}})" << true << "h1" << "12 SMS · 30 EMAIL" << 42LL;
        // The text "5" is not taken as a total. The summary is still there, only without a hash,
        // mix or total.
        QTest::newRow("no hash, text total") << R"({"success":true,"data":{"totalCount":"5"}})" << true << "" << "" << -1LL;
        QTest::newRow("unsuccessful") << R"({"status":"error","data":{"recipientsHash":"h"}})" << false << "" << "" << -1LL;
        // Unlike a record, a summary is not wrapped: data that is no map gives no summary at all.
        QTest::newRow("data not a map") << R"({"status":"success","data":[]})" << false << "" << "" << -1LL;
    }
    void summary()
    {
        QFETCH(QString, body);
        QFETCH(bool, present);
        const auto s = RecipientsSummary::fromReply(J(qPrintable(body)));
        QCOMPARE(s.has_value(), present);
        // Rows without a summary end here, so their remaining columns are only placeholders.
        if (!s) return;
        QTEST(s->hash.value_or(QString()), "hash");
        QTEST(s->channelMix, "mix");
        QTEST(s->totalCount.value_or(-1), "total");
    }
};
MORVANE_TEST(RecordReadersTest)

#include "record_readers_test.moc"
