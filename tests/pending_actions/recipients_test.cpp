/*
 * Checks how a send to many recipients is listed, ticked and approved. The first two tests drive a
 * RecipientsSection alone. The others serve record b1 through a PendingFixture, open it and drive
 * the detail controller. Approving the ticked rows is one POST; approving all first fetches a
 * summary, asks a question when the list is long, and only then posts, passing on the hash from
 * the summary if there is one. The controller reports isSubmitting() as false while the question
 * is open, so a confirmed send has two waits.
 */
#include "pending_fixture.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A send to n recipients r1..rn by sms; the first `approved` are approved already.
Json recipientsRecord(int n, int approved = 0, const char* status = "PENDING")
{
    Json list = Json::array();
    // Recipients are numbered from 1 and rows from 0, so row 3 is r4. With n = 5 and approved = 1,
    // only r1 in row 0 is approved.
    for (int i = 1; i <= n; ++i) {
        list.push_back(Json{{"subjectId", numbered("r", i)}, {"name", numbered("Person ", i)},
                            {"channel", "sms"}, {"message", "Hello"}, {"approved", i <= approved}});
    }
    // The type is an ordinary broadcast on purpose: the recipients in the payload decide how the
    // record is displayed.
    return Json{{"id", "b1"}, {"actionType", "BROADCAST_POST"}, {"status", status}, {"payload", {{"recipients", list}}}};
}
} // namespace

// The recipients of a multi-recipient send: rows, the ordered selection, and the three
// approvals with their question before large sends.
class RecipientsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAndLabels()
    {
        RecipientsSection s;
        s.setRecord(J(R"({"strategyId":"st","status":"PENDING","payload":{"recipients":[
            {"subjectId":"a","name":"Ana","channel":"email","approved":true},
            "not a recipient",
            {"id":"b","subjectName":"Bo"},
            {"name":"Nobody"}]}})"));
        // Four entries give three rows. The text is dropped, while the map without an id stays as
        // a row that cannot be ticked.
        QCOMPARE(s.count(), 3);
        QCOMPARE(s.summaryLine(), QStringLiteral("3 recipients · 1 already approved"));
        QVERIFY(s.fromStrategy());
        QCOMPARE(s.data(s.index(0), RecipientsSection::ChannelRole).toString(), QStringLiteral("EMAIL"));
        // Row 1 is "b" because the dropped text takes up no row. Its key comes from "id", as it
        // has no "subjectId".
        QCOMPARE(s.data(s.index(1), RecipientsSection::KeyRole).toString(), QStringLiteral("b"));
        // Approved rows and rows without a key do not react.
        for (int row : {0, 2}) {
            QVERIFY(!s.data(s.index(row), RecipientsSection::InteractiveRole).toBool());
            s.toggle(row);
        }
        QCOMPARE(s.selectedCount(), 0);
        QCOMPARE(s.approveSelectedLabel(), QStringLiteral("Approve selected"));

        s.setRecord(J(R"({"strategyId":"","payload":{"recipients":[{"id":"x"}]}})"));
        // An empty strategyId counts as none, and a single recipient gets the singular form.
        QCOMPARE(s.summaryLine(), QStringLiteral("1 recipient · 0 already approved"));
        QVERIFY(!s.fromStrategy());
    }

    void selectionKeepsItsOrderAcrossReloads()
    {
        RecipientsSection s;
        const Json record = recipientsRecord(4);
        s.setRecord(record);
        // Attached after setRecord(), so that it counts the changes made by toggling and nothing
        // from the load.
        QSignalSpy rows(&s, &QAbstractItemModel::dataChanged);
        s.toggle(0); // r1
        s.toggle(2); // r3
        s.toggle(0); // r1 out
        s.toggle(0); // r1 back, now last
        // The selection is kept in the order of ticking, not of the rows. Unticking r1 loses its
        // place, so ticking it again puts it behind r3. The order matters because the ids are sent
        // in it.
        QCOMPARE(s.selection(), (QStringList{"r3", "r1"}));
        QCOMPARE(s.approveSelectedLabel(), QStringLiteral("Approve selected (2)"));
        QCOMPARE(rows.count(), 4); // one row at a time
        // The last toggle was on row 0, and the signal names that row.
        QCOMPARE(rows.last().at(0).toModelIndex().row(), 0);

        s.setRecord(record);
        // Loading the record again must not lose the ticks or reorder them, since a reload can
        // happen while the user is choosing.
        QCOMPARE(s.selection(), (QStringList{"r3", "r1"}));
        QVERIFY(s.data(s.index(2), RecipientsSection::SelectedRole).toBool());

        // A processed action takes no ticks.
        s.setRecord(recipientsRecord(4, 0, "approved"));
        s.toggle(1);
        QCOMPARE(s.selection(), (QStringList{"r3", "r1"}));
    }

    void approveSelected_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("keptSelection");
        // Success clears the ticks. A failure keeps both, so the user can try again without
        // choosing anew.
        QTest::newRow("approved") << 200 << "success|Approved|" << 0;
        QTest::newRow("refused") << 500 << "error|Could not approve those recipients|Please try again." << 2;
    }
    void approveSelected()
    {
        QFETCH(int, status);
        PendingFixture f;
        f.serve(QStringLiteral("b1"), recipientsRecord(5, 1));
        f.server().route("POST", "/pending-actions/b1/approve-recipients", loopback::Reply::json(status, "{}"));
        auto* c = f.open(QStringLiteral("b1"));
        // The record's type is BROADCAST_POST, yet its recipients take precedence.
        QCOMPARE(c->contentKind(), QStringLiteral("recipients"));
        c->approveSelectedRecipients(); // nothing ticked: nothing sent
        QVERIFY(!c->isSubmitting());
        // Row 3 is r4 and row 1 is r2. They are ticked against the row order so that the body
        // below shows that the order of ticking is what gets sent.
        c->toggleRecipient(3);
        c->toggleRecipient(1);
        c->approveSelectedRecipients();
        // The second call comes while the first is still submitting and is ignored, so exactly one
        // POST goes out and nobody is approved twice.
        c->approveSelectedRecipients();
        QTRY_VERIFY(!c->isSubmitting());
        const auto sent = f.posts(QStringLiteral("/pending-actions/b1/approve-recipients"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body), QStringLiteral(R"({"recipientIds":["r4","r2"]})"));
        QTEST(f.toasts().join(QLatin1Char('\n')), "toast");
        QTEST(c->recipients()->selectedCount(), "keptSelection");
    }

    void approveAll_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary"); // the recipients summary reply
        QTest::addColumn<QString>("question"); // "" when none is asked
        QTest::addColumn<QString>("body");     // of the approve-all, after a confirmation
        // Twenty is the largest list sent without a question. The hash is passed on even though
        // this summary's status is "pending".
        QTest::newRow("20 go at once, bound to the hash")
            << 20 << R"({"status":"pending","data":{"recipientsHash":"h20"}})" << "" << R"({"recipientsHash":"h20"})";
        // A short list needs no summary for a question, so an unreadable one does not stop the
        // send. The body merely has no hash.
        QTest::newRow("20 without a summary") << 20 << R"(oops)" << "" << "{}";
        // The list's own length decides whether to ask. Three of the 21 are approved already, yet
        // they count. The part after the bar is the channel mix, empty when the summary has none.
        QTest::newRow("21 asks first") << 21 << R"({"status":"success","data":{"recipientsHash":"h21","channelMix":{"sms":21}}})"
                                       << "I'm about to send to 21 recipients. Once approved, it goes out.|21 SMS"
                                       << R"({"recipientsHash":"h21"})";
        // The list holds 25, but the server's totalCount of 42 goes into the question when it is
        // given. Without it, the text uses the list's length, as in the row above.
        QTest::newRow("the server's count") << 25 << R"({"success":true,"data":{"recipientsHash":"h","totalCount":42}})"
                                            << "I'm about to send to 42 recipients. Once approved, it goes out.|"
                                            << R"({"recipientsHash":"h"})";
        // The server's count changes only the wording. With 25 in the list the question is asked
        // even though the summary says 1.
        QTest::newRow("one recipient") << 25 << R"({"status":"success","data":{"totalCount":1}})"
                                       << "I'm about to send to 1 recipient. Once approved, it goes out.|" << "{}";
    }
    void approveAll()
    {
        QFETCH(int, count);
        QFETCH(QString, summary);
        QFETCH(QString, question);
        PendingFixture f;
        f.serve(QStringLiteral("b1"), recipientsRecord(count, 3));
        f.server().route("GET", "/pending-actions/b1/recipients-summary", loopback::Reply::json(200, summary.toUtf8()));
        f.server().route("POST", "/pending-actions/b1/approve-all", loopback::Reply::json(200, "{}"));
        auto* c = f.open(QStringLiteral("b1"));
        // Row 5 is r6, which is not approved yet. The tick is there to show that sending to
        // everyone clears the selection as well.
        c->toggleRecipient(5);
        QSignalSpy asked(c, &PendingActionDetailController::approveAllConfirmRequested);
        c->approveAllRecipients();
        // Ends either with the send finished or with the question raised, depending on the size of
        // the list.
        QTRY_VERIFY(!c->isSubmitting());
        if (!question.isEmpty()) {
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Send to all of them?"));
            QCOMPARE(asked.first().at(1).toString() + QLatin1Char('|') + asked.first().at(2).toString(), question);
            // Nothing may leave before the user has agreed.
            QCOMPARE(f.posts(QStringLiteral("/pending-actions/b1/approve-all")).size(), 0);
            c->answerApproveAll(true);
            QVERIFY(c->isSubmitting());
            QTRY_VERIFY(!c->isSubmitting());
        } else {
            QCOMPARE(asked.count(), 0);
        }
        const auto sent = f.posts(QStringLiteral("/pending-actions/b1/approve-all"));
        QCOMPARE(sent.size(), 1);
        QTEST(QString::fromUtf8(sent.first().body), "body");
        QCOMPARE(f.toasts(), QStringList{QStringLiteral("success|Sent to everyone|")});
        QCOMPARE(c->recipients()->selectedCount(), 0);
    }

    void approveAllQuestionCancelled()
    {
        PendingFixture f;
        f.serve(QStringLiteral("b1"), recipientsRecord(30));
        f.server().route("GET", "/pending-actions/b1/recipients-summary",
                         loopback::Reply::json(200, R"({"status":"success","data":{"recipientsHash":"h"}})"));
        auto* c = f.open(QStringLiteral("b1"));
        c->approveAllRecipients();
        QTRY_VERIFY(!c->isSubmitting());
        c->answerApproveAll(false);
        // Either answer uses up the question, so a "yes" after the "no" has nothing left to
        // confirm.
        c->answerApproveAll(true); // the question was answered already
        QCOMPARE(f.posts(QStringLiteral("/pending-actions/b1/approve-all")).size(), 0);
    }

    void approveAllFailures_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("summaryStatus");
        QTest::addColumn<int>("approveStatus");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloads");
        // A 409 says that the list no longer matches the hash that was sent. The record is fetched
        // again so that the user decides on the current list; other failures leave it as it is.
        QTest::newRow("list changed") << R"({"status":"success","data":{"recipientsHash":"h"}})" << 200 << 409
                                      << "warning|Recipients updated — review again|The list changed since I checked. Pull up the latest below."
                                      << true;
        // A summary without a hash is still a summary: the question is asked, and it is the POST
        // that fails.
        QTest::newRow("refused") << R"({"status":"success","data":{}})" << 200 << 500
                                 << "error|Could not approve all|Please try again." << false;
        // A refused envelope under HTTP 200 and a failed request in the next row give different
        // messages. Neither gets as far as the question, so their approve status plays no part.
        QTest::newRow("no summary") << R"({"status":"error"})" << 200 << 200 << "error|No recipient summary available|" << false;
        QTest::newRow("summary failed") << R"({})" << 503 << 200
                                        << "error|Could not load the recipient summary|Please try again." << false;
    }
    void approveAllFailures()
    {
        QFETCH(QString, summary);
        QFETCH(int, summaryStatus);
        QFETCH(int, approveStatus);
        PendingFixture f;
        // With 25 recipients the question is due, which makes a usable summary a condition for
        // sending.
        f.serve(QStringLiteral("b1"), recipientsRecord(25));
        f.server().route("GET", "/pending-actions/b1/recipients-summary", loopback::Reply::json(summaryStatus, summary.toUtf8()));
        f.server().route("POST", "/pending-actions/b1/approve-all", loopback::Reply::json(approveStatus, "{}"));
        auto* c = f.open(QStringLiteral("b1"));
        QSignalSpy asked(c, &PendingActionDetailController::approveAllConfirmRequested);
        c->approveAllRecipients();
        QTRY_VERIFY(!c->isSubmitting());
        // The question appears only in the rows whose summary could be read. In the others the
        // submission is already over.
        if (!asked.isEmpty()) {
            c->answerApproveAll(true);
            QTRY_VERIFY(!c->isSubmitting());
        }
        QTEST(f.toasts().join(QLatin1Char('\n')), "toast");
        QFETCH(bool, reloads);
        // Opening the record is one GET on this path, and a reload makes it two.
        QCOMPARE(f.server().count("GET", "/broadcast/pending-actions/b1"), reloads ? 2 : 1);
    }
};
MORVANE_TEST(RecipientsTest)

#include "recipients_test.moc"
