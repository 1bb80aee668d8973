/*
 * Drives the review list as a view would: it hands over prepared records, reads the rows back
 * through the model's roles, and then decides on them one by one or in bulk. The search tests take
 * their expected rows from a second list built from only the matching records, so filtering and
 * building afresh must give the same result. A decision goes to the loopback server, and its
 * answer comes back as a toast, a changed row state and a call to the host. Bulk runs either post
 * at once or emit confirmRequested and wait for answerConfirm.
 */
#include "approvals_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"

#include "features/pending_actions/queue/pending_action_review_list.h"
#include "features/pending_actions/queue/pending_queue.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using pending_review::prepareRecord;
using pending_review::ReviewRecordPtr;

namespace {

// Keeps the order and also the records without an id, so that leaving those out or showing them is
// up to the list under test.
QList<ReviewRecordPtr> prepared(const Json& records)
{
    QList<ReviewRecordPtr> out;
    for (const Json& r : records) out << prepareRecord(r);
    return out;
}

// An empty parent leaves parentPostId out, which puts the comment in a group of its own, keyed by
// its id. The extra fields are written last and so replace the defaults.
Json comment(const QString& id, int minutesAgo, const QString& platform, const QString& parent, Json extra = Json::object())
{
    Json payload{{"platform", platform.toStdString()}, {"draftText", "Thanks!"}, {"commentText", "Nice"}};
    if (!parent.isEmpty()) payload["parentPostId"] = parent.toStdString();
    for (auto& [k, v] : extra.items()) payload[k] = v;
    return ApprovalsFixture::record(id, QStringLiteral("COMMENT_REPLY"), minutesAgo, payload);
}

QVariant roleOf(const PendingActionReviewList& list, int row, int role) { return list.data(list.index(row), role); }

// What a list shows, row by row: key, count line, critical flag and the replies' ids.
QStringList shown(const PendingActionReviewList& list)
{
    QStringList out;
    for (int i = 0; i < list.rowCount(); ++i) {
        QStringList replies;
        for (const QVariant& r : roleOf(list, i, PendingActionReviewList::RepliesRole).toList()) replies << r.toMap().value("actionId").toString();
        // One text for each row lets a single comparison catch a wrong order, count, flag or
        // reply. The instagram group in groupsAndOrder, for example, would read
        // "group:instagram::post-1|2 comments · 3m ago||c1,c2".
        out << list.rowKeys().at(i) + QLatin1Char('|') + roleOf(list, i, PendingActionReviewList::CountLineRole).toString() + QLatin1Char('|')
                + (roleOf(list, i, PendingActionReviewList::CriticalRole).toBool() ? QStringLiteral("critical") : QString())
                + QLatin1Char('|') + replies.join(QLatin1Char(','));
    }
    return out;
}

// The rows a list built from only the matching records shows: what a search must show.
QStringList shownWhenBuiltFrom(ApprovalsFixture& f, const QList<ReviewRecordPtr>& records, const QString& query, int* recordCount = nullptr)
{
    // The records are matched one at a time, and the fresh list is then filled without any query.
    // Its groups, order and counts therefore come from plain building and owe nothing to the
    // filter being tested.
    const pending_review::SearchMatch search(query);
    QList<ReviewRecordPtr> matching;
    for (const ReviewRecordPtr& r : records) {
        if (search.matches(*r)) matching << r;
    }
    PendingActionReviewList fresh(f.env().services());
    fresh.setRecords(matching);
    if (recordCount) *recordCount = fresh.recordCount();
    return shown(fresh);
}

} // namespace

// The review list's rows, row decisions and bulk runs, against the loopback server.
class ReviewListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Critical rows come first, whatever their age, and the others run from newest to oldest, a
    // group being as new as its newest reply. Rows without a date come last. The second half
    // changes the set and checks that the rows are moved, not rebuilt.
    void groupsAndOrder()
    {
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        // Listens to the model's signals and fails the test when they don't fit the rows, so it
        // has to exist before the first setRecords.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Json criticalOld = ApprovalsFixture::record("crit", "GENERIC", 7 * 24 * 60, {{"criticality", "critical"}});
        const Json records = Json::array({
            comment("c1", 5, "instagram", "post-1"),
            ApprovalsFixture::record("undated", "GENERIC", -1),
            comment("c2", 3, "instagram", "post-1"),
            comment("c3", 2, "facebook", "post-1"),
            comment("", 1, "facebook", "post-2"), // no id: not shown
            comment("c4", 4, "facebook", ""),
            ApprovalsFixture::record("fresh", "GENERIC", 1),
            criticalOld,
        });
        list.setRecords(prepared(records));
        // "crit" is seven days old and still leads. After it come "fresh" at 1 minute, the
        // facebook group at 2 (c3), the instagram group at 3 (c2) and c4 at 4, with the undated
        // record last. The comment without an id has no row.
        QCOMPARE(list.rowKeys(), (QStringList{"card:crit", "card:fresh", "group:facebook::post-1", "group:instagram::post-1",
                                             "group:row:c4", "card:undated"}));
        const int instagram = list.rowKeys().indexOf("group:instagram::post-1");
        // The age is that of the newest reply, c2 at 3 minutes, not of c1 at 5.
        QCOMPARE(roleOf(list, instagram, PendingActionReviewList::CountLineRole).toString(), QStringLiteral("2 comments · 3m ago"));
        QCOMPARE(roleOf(list, instagram, PendingActionReviewList::ApproveAllLabelRole).toString(), QStringLiteral("Approve all (2)"));
        const QVariantList replies = roleOf(list, instagram, PendingActionReviewList::RepliesRole).toList();
        QCOMPARE(replies.at(0).toMap().value("actionId").toString(), QStringLiteral("c1")); // oldest first
        const int single = list.rowKeys().indexOf("group:row:c4");
        QCOMPARE(roleOf(list, single, PendingActionReviewList::CountLineRole).toString(), QStringLiteral("1 comment · 4m ago"));
        // With a single reply there is nothing to approve together, so the label is empty.
        QCOMPARE(roleOf(list, single, PendingActionReviewList::ApproveAllLabelRole).toString(), QString());
        QCOMPARE(roleOf(list, 5, PendingActionReviewList::AgeRole).toString(), QString());

        // A new set moves, inserts and removes rows; the tester checks every signal.
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
        Json next = records;
        next.erase(next.begin() + 6); // "fresh" goes
        next.push_back(ApprovalsFixture::record("new", "GENERIC", 0, {{"criticality", "CRITICAL"}}));
        // Index 1 is still the undated record, since the erase happened behind it and the new
        // record went to the end. Its new date puts it ahead of the groups but behind both
        // critical cards, and "new" shows that the critical mark is read in any case.
        next[1]["createdAt"] = ApprovalsFixture::now().toString(Qt::ISODateWithMs).toStdString(); // "undated" now newest
        list.setRecords(prepared(next));
        QCOMPARE(list.rowKeys(), (QStringList{"card:new", "card:crit", "card:undated", "group:facebook::post-1",
                                             "group:instagram::post-1", "group:row:c4"}));
        QCOMPARE(resets.count(), 0);
        QVERIFY(moves.count() >= 1);
    }

    // A search filters the rows built for the records: each query shows what a list of only
    // the matching records shows (groups ranked and counted by their matching replies, repeated
    // ids numbered among the cards shown), one query after another on the same list.
    void searchFiltersTheBuiltRows()
    {
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The data is chosen so that a filter changes more than which rows are there. "red" takes
        // c1, the only critical reply, out of the instagram group, so a flag or rank kept from the
        // full group would show. Two records share the id "dup" and two have none, so the
        // numbering of keys has to follow the cards in view.
        const QList<ReviewRecordPtr> records = prepared(Json::array({
            comment("c1", 9, "instagram", "post-1", {{"commentText", "blue sky"}, {"criticality", "CRITICAL"}}),
            ApprovalsFixture::record("dup", "GENERIC", 8, {{"draftText", "red dup one"}}),
            comment("c2", 1, "instagram", "post-1", {{"commentText", "red sky"}}),
            ApprovalsFixture::record("", "GENERIC", 7, {{"draftText", "no id blue"}}),
            comment("c3", 6, "facebook", "post-2", {{"commentText", "red"}}),
            ApprovalsFixture::record("dup", "GENERIC", 2, {{"draftText", "blue dup two"}}),
            ApprovalsFixture::record("undated", "GENERIC", -1, {{"draftText", "blue"}}),
            comment("c4", 3, "facebook", "post-2", {{"commentText", "blue"}}),
            ApprovalsFixture::record("", "GENERIC", 4, {{"draftText", "red no id"}}),
        }));
        list.setRecords(records);
        // Each query starts from the rows the last one left: "dup two" narrows "dup", "zebra"
        // empties the list, "blue" fills it from nothing, and the last one brings all rows back. "
        // RED " has to find the same as "red".
        for (const QString query : {"", "blue", " RED ", "sky", "dup", "dup two", "zebra", "blue", ""}) {
            int count = 0;
            const QStringList expected = shownWhenBuiltFrom(f, records, query, &count);
            list.setQuery(query);
            QCOMPARE(shown(list), expected);
            QCOMPARE(list.recordCount(), count);
        }
        // New records under a search: the search holds for them.
        list.setQuery("red");
        const QList<ReviewRecordPtr> fewer = records.mid(0, 5);
        list.setRecords(fewer);
        QCOMPARE(shown(list), shownWhenBuiltFrom(f, fewer, "red"));
        // Sets records and query in one call, so the old query "red" must leave no trace in the
        // rows.
        list.setRecords(records, "blue");
        QCOMPARE(shown(list), shownWhenBuiltFrom(f, records, "blue"));
    }

    // A search that keeps every other row of hundreds, and one that brings them back: the rows
    // stay right and every signal consistent however the change is told to the view.
    void searchOverManyScatteredRows()
    {
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Json items = Json::array();
        // Builds 320 cards and 80 comments, the comments spread over seven posts. Odd and even
        // texts alternate, so a search for either removes rows all over the list instead of in one
        // block.
        for (int i = 0; i < 400; ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            if (i % 5 == 0) items.push_back(comment(id, i, "instagram", QStringLiteral("post-%1").arg(i % 7), {{"commentText", i % 2 ? "odd" : "even"}}));
            else items.push_back(ApprovalsFixture::record(id, "GENERIC", i, {{"draftText", i % 2 ? "odd" : "even"}}));
        }
        const QList<ReviewRecordPtr> records = prepared(items);
        list.setRecords(records);
        // Going from "even" by way of all rows to "odd", and then straight back to "even", covers
        // many inserts and removals, with and without a full list in between. The longer "r12"
        // narrows "r1", and going back widens it again.
        for (const QString query : {"even", "", "odd", "even", "r1", "r12", "r1", ""}) {
            list.setQuery(query);
            QCOMPARE(shown(list), shownWhenBuiltFrom(f, records, query));
        }
    }

    // The search scans the records' texts end to end: a query never matches across two records,
    // and texts beyond ASCII, or with a stray surrogate that has no UTF-8 form, match as each
    // record does on its own.
    void searchMatchesEachRecordOnItsOwn()
    {
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        QList<ReviewRecordPtr> records = prepared(Json::array({
            ApprovalsFixture::record("a", "GENERIC", 1, {{"draftText", "ends in alpha"}}),
            ApprovalsFixture::record("b", "GENERIC", 2, {{"draftText", "café au lait 🎉"}}),
            ApprovalsFixture::record("c", "GENERIC", 3, {{"draftText", "日本語 line\nbreak"}}),
            ApprovalsFixture::record("d", "GENERIC", 4, {{"draftText", "Ça"}}),
        }));
        // The lone surrogate is added to a copy of the prepared record, because JSON text is UTF-8
        // and could not carry it through prepareRecord.
        auto stray = std::make_shared<pending_review::ReviewRecord>(*prepareRecord(ApprovalsFixture::record("e", "GENERIC", 5, {{"draftText", "odd"}})));
        stray->searchText += QChar(0xD83C);
        records << stray;
        list.setRecords(records);
        // These are the two halves of the 🎉 in record b, which UTF-16 stores as D83C DF89.
        // Searching for either half alone means a query that starts or ends inside a character.
        const QString high = QString(QChar(0xD83C));
        const QString low = QString(QChar(0xDF89));
        // The first three queries put "generic" behind the last word of record a with a space, a
        // line break and nothing between, to catch a match that runs on into the next record's
        // text. "ça" against "Ça" checks that case is ignored beyond ASCII.
        for (const QString& query : {QStringLiteral("alpha generic"), QStringLiteral("alpha\ngeneric"), QStringLiteral("alphageneric"),
                                     QStringLiteral("a"), QStringLiteral("café"), QStringLiteral("🎉"), QStringLiteral("本語"),
                                     QStringLiteral("line\nbreak"), QStringLiteral("ça"), QStringLiteral("odd"), high, low,
                                     QStringLiteral("odd") + high, QStringLiteral("generic")}) {
            int count = 0;
            const QStringList expected = shownWhenBuiltFrom(f, records, query, &count);
            list.setQuery(query);
            // Passes the query as the message, since a plain comparison of the rows would not say
            // which query failed.
            QVERIFY2(shown(list) == expected, qPrintable(query));
            QCOMPARE(list.recordCount(), count);
        }
        // The reference itself: the query across two records matches neither, the lone high
        // surrogate matches the emoji's first half and the stray one.
        QCOMPARE(shownWhenBuiltFrom(f, records, QStringLiteral("alpha generic")), QStringList());
        // The expected rows and the list could both be wrong in the same way and still agree in
        // the loop, so results that are known beforehand are checked here as well.
        int count = 0;
        shownWhenBuiltFrom(f, records, high, &count);
        QCOMPARE(count, 2);
    }

    // Approved, in any case, takes the buttons away, while a missing status leaves them. A
    // decision draft in its options phase keeps the buttons but asks for a choice of reply;
    // confirmations() shows that such drafts are left out of bulk runs.
    void rowButtons_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("choosesReply");
        QTest::newRow("approved") << R"({"id":"a","actionType":"GENERIC","status":"approved"})" << false << false;
        QTest::newRow("no status") << R"({"id":"a","actionType":"GENERIC"})" << true << false;
        QTest::newRow("options phase") << R"({"id":"a","actionType":"DECISION_DRAFT","payload":{"phase":"options"}})" << true << true;
        QTest::newRow("drafted phase") << R"({"id":"a","actionType":"decision_draft","payload":{"phase":"drafted"}})" << true << false;
    }
    void rowButtons()
    {
        QFETCH(QString, record);
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        list.setRecords({prepareRecord(J(record.toUtf8().constData()))});
        QTEST(roleOf(list, 0, PendingActionReviewList::ShowButtonsRole).toBool(), "buttons");
        QTEST(roleOf(list, 0, PendingActionReviewList::ChoosesReplyRole).toBool(), "choosesReply");
    }

    // Ages are cut to the unit, not rounded: 23 h 59 min is 86,340 seconds, just short of 24
    // hours, and still reads 23h. From seven days on the date itself is shown, so that row depends
    // on the day the fixture takes as now.
    void ages_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("age");
        QTest::newRow("30 s") << 30LL << "Just now";
        // A time ahead of now, as when two clocks differ, reads "Just now" and not as a negative
        // age.
        QTest::newRow("future") << -600LL << "Just now";
        QTest::newRow("59 min") << 59LL * 60 << "59m ago";
        QTest::newRow("23 h 59") << (23LL * 60 + 59) * 60 << "23h ago";
        QTest::newRow("6 d 23 h") << (6LL * 24 + 23) * 3600 << "6d ago";
        QTest::newRow("7 d") << 7LL * 24 * 3600 << "7/3/2025";
    }
    void ages()
    {
        QFETCH(qint64, secondsAgo);
        const QDateTime at = ApprovalsFixture::now().addSecs(-secondsAgo);
        QTEST(pending_review::formatAge(at.toString(Qt::ISODate), ApprovalsFixture::now()), "age");
        // Text that isn't a date comes back unchanged.
        QCOMPARE(pending_review::formatAge(QStringLiteral("yesterday"), ApprovalsFixture::now()), QStringLiteral("yesterday"));
    }

    // These are the same rules as for the author line of an opened comment: a handle of digits or
    // equal to the name is dropped, and a handle without a name stands alone.
    void authorLabels_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("label");
        QTest::newRow("digits") << "Ana" << "12345" << "Ana";
        QTest::newRow("same as name") << "ana" << "ana" << "ana";
        QTest::newRow("no name") << "" << "ana_b" << "@ana_b";
        QTest::newRow("both") << "Ana" << "ana_b" << "Ana · @ana_b";
    }
    void authorLabels()
    {
        QFETCH(QString, author);
        QFETCH(QString, handle);
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        list.setRecords(prepared(Json::array(
            {comment("c1", 1, "x", "p", {{"commentAuthorName", author.toStdString()}, {"commentAuthorHandle", handle.toStdString()}})})));
        QTEST(roleOf(list, 0, PendingActionReviewList::RepliesRole).toList().at(0).toMap().value("author").toString(), "label");
    }

    // Broadcast posts are decided under the /broadcast prefix, the other types without it. The
    // slash in the id must be sent as %2F, or it would split the path in two.
    void singleDecisionPaths_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("path");
        QTest::newRow("post approve") << "BROADCAST_POST" << true << "/broadcast/pending-actions/a%2Fb/approve";
        QTest::newRow("post decline") << "BROADCAST_POST" << false << "/broadcast/pending-actions/a%2Fb/reject";
        QTest::newRow("comment approve") << "COMMENT_REPLY" << true << "/pending-actions/a%2Fb/approve";
        QTest::newRow("generic decline") << "GENERIC" << false << "/pending-actions/a%2Fb/reject";
    }
    void singleDecisionPaths()
    {
        QFETCH(QString, type);
        QFETCH(bool, approve);
        QFETCH(QString, path);
        ApprovalsFixture f;
        // Answers any path with success, so a wrong path shows up in the comparison of the target
        // and not as a failed request.
        f.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        PendingActionReviewList list(f.env().services());
        QStringList resolved;
        PendingActionReviewList::Host host;
        host.itemResolved = [&](const QString& id) { resolved << id; };
        list.setHost(host);
        list.setRecords({prepareRecord(ApprovalsFixture::record("a/b", type, 1, {{"parentPostId", "p"}}))});
        // The answers are held back so that the first request is still open when the second tap
        // comes. Without this, a quick answer could end the first decision and the second tap
        // would be tested against an idle row.
        f.server().setHeld(true);
        SentRequests sent(f.server(), f.env().services().http());
        approve ? list.approve("a/b") : list.decline("a/b");
        approve ? list.approve("a/b") : list.decline("a/b"); // a double tap
        QVERIFY(f.server().waitForRequests(1));
        // Gives a second request time to show up before the count is read; waitForRequests(1)
        // alone would be content with the first.
        QVERIFY(sent.settle());
        QCOMPARE(f.server().requests().size(), 1);
        QCOMPARE(f.server().requests().first().target, path);
        // Decisions from the list carry no body at all, while the detail screen posts at least an
        // empty JSON object.
        QVERIFY(f.server().requests().first().body.isEmpty());
        f.server().releaseHeld();
        // The host hears of the record only after the server has answered, and only once despite
        // the two taps.
        QTRY_COMPARE(resolved, QStringList{"a/b"});
        QCOMPARE(f.toasts(), QStringList{approve ? "success|Approved|" : "success|Declined|"});
    }

    // A 501 shows its fixed warning and not the server's message. Other failures show that message
    // trimmed, and one that is blank after trimming counts as missing.
    void singleFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("501") << 501 << R"({"message":"draft text here"})"
                             << "warning|Not ready to send yet|We are still wiring this up. Your draft is saved.";
        QTest::newRow("message trimmed") << 409 << R"({"message":"  Already handled  "})" << "error|Couldn't approve this|Already handled";
        QTest::newRow("blank message") << 500 << R"({"message":"   "})" << "error|Couldn't approve this|Please try again.";
    }
    void singleFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/a/approve", loopback::Reply::json(status, body.toUtf8()));
        PendingActionReviewList list(f.env().services());
        bool resolved = false;
        PendingActionReviewList::Host host;
        host.itemResolved = [&](const QString&) { resolved = true; };
        list.setHost(host);
        list.setRecords({prepareRecord(ApprovalsFixture::record("a", "GENERIC", 1))});
        // Selects the row first, to show at the end that a failed decision leaves the selection as
        // it was.
        list.toggleSelectionMode();
        list.toggleSelected("a");
        list.approve("a");
        // Read straight after the call, before any event is handled, so the row has to be marked
        // as approving before approve returns. Once the failure is in, the mark must be gone or
        // the row would stay busy.
        QCOMPARE(roleOf(list, 0, PendingActionReviewList::RowActionRole).toInt(), int(PendingActionReviewList::RowAction::Approving));
        QTRY_COMPARE(f.toasts().size(), 1);
        QTEST(f.toasts().first(), "toast");
        QVERIFY(!resolved);
        QCOMPARE(roleOf(list, 0, PendingActionReviewList::RowActionRole).toInt(), int(PendingActionReviewList::RowAction::NoAction));
        QCOMPARE(list.selectedIds(), QStringList{"a"});
    }

    // The numbers in the toast come from the id lists in the answer, not from the rows: the list
    // holds only a and b, yet three sent ids give "3 items sent". Skipped and failed ids both
    // count as not sent, and data of the wrong type is treated like an empty answer.
    void bulkOutcomes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("toast");
        QTest::newRow("all sent") << R"({"approvedActionIds":["a","b","c"]})" << "success|3 items sent|";
        QTest::newRow("mixed") << R"({"approvedActionIds":["a"],"failedActionIds":["b","c"]})"
                               << "warning|1 item sent, 2 could not be sent|";
        QTest::newRow("none sent") << R"({"skippedActionIds":["a","b","c","d"]})" << "error|4 could not be sent|";
        QTest::newRow("empty") << R"({})" << "warning|Nothing to do|I couldn't find anything to act on.";
        QTest::newRow("data not a map") << R"([1,2])" << "warning|Nothing to do|I couldn't find anything to act on.";
    }
    void bulkOutcomes()
    {
        QFETCH(QString, data);
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/bulk-approve",
                         loopback::Reply::json(200, QByteArray(R"({"status":"success","data":)") + data.toUtf8() + "}"));
        PendingActionReviewList list(f.env().services());
        int refreshes = 0;
        PendingActionReviewList::Host host;
        // The co_return makes this lambda a coroutine, which the task it has to return calls for.
        host.refresh = [&refreshes]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        };
        list.setHost(host);
        list.setRecords(prepared(Json::array({ApprovalsFixture::record("a", "GENERIC", 1), ApprovalsFixture::record("b", "GENERIC", 2)})));
        list.toggleSelectionMode();
        list.approveAll();
        // Two records are too few for a question, so the first call starts the run at once. The
        // second finds it busy and must not post again.
        list.approveAll(); // a double tap
        QTRY_VERIFY(!list.bulkBusy());
        QCOMPARE(f.server().count("POST", "/pending-actions/bulk-approve"), 1);
        QTEST(f.toasts().value(0), "toast");
        // The records are fetched again once, whatever the outcome, even if nothing was sent.
        // Leaving selection mode also goes with any answered run; bulkFailureKeepsTheSelection
        // covers the run that fails.
        QCOMPARE(refreshes, 1);
        QVERIFY(!list.selectionMode());
    }

    // Declining asks even for a single record, while approving all or a selection asks only above
    // a limit. A failed run keeps the mode and the selection, so the user can try again without
    // choosing anew.
    void bulkFailureKeepsTheSelection()
    {
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/bulk-reject", loopback::Reply::json(500, "{}"));
        PendingActionReviewList list(f.env().services());
        list.setRecords({prepareRecord(ApprovalsFixture::record("a", "GENERIC", 1))});
        list.toggleSelectionMode();
        list.toggleSelected("a");
        QSignalSpy asked(&list, &PendingActionReviewList::confirmRequested);
        list.declineAll();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Decline all loaded items?"));
        list.answerConfirm(true);
        // Waits for both the idle state and the toast, so the test doesn't depend on which comes
        // first.
        QTRY_VERIFY(!list.bulkBusy() && !f.toasts().isEmpty());
        QCOMPARE(f.toasts().first(), QStringLiteral("error|Could not decline those items|Please try again."));
        QVERIFY(list.selectionMode());
        QCOMPARE(list.selectedIds(), QStringList{"a"});
    }

    // Approving asks when more than 20 records would be sent, and drafts still in their options
    // phase are taken off before that count.
    void confirmations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("optionsDrafts");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<QString>("question"); // empty: sent without asking
        QTest::addColumn<int>("sent");
        QTest::newRow("20 selected") << "selected" << 20 << 0 << false << "" << 20;
        QTest::newRow("21 selected") << "selected" << 21 << 0 << false << "Approve 21 items?|This approves all 21 selected items." << 21;
        // With further pages the question adds that those are not included, since the run covers
        // only what is loaded.
        QTest::newRow("25 loaded with more pages")
            << "all" << 25 << 0 << true
            << "Approve all loaded items?|This approves the 25 items currently loaded. Items on later pages won't be included." << 25;
        // 22 loaded less 2 drafts is 20, so nothing is asked; in the next row 23 less 2 is 21, and
        // the question names 21, not 23.
        QTest::newRow("22 loaded, 2 ask for direction") << "all" << 22 << 2 << false << "" << 20;
        QTest::newRow("23 selected, 2 ask for direction")
            << "selected" << 23 << 2 << false << "Approve 21 items?|This approves all 21 selected items." << 21;
    }
    void confirmations()
    {
        QFETCH(QString, operation);
        QFETCH(int, records);
        QFETCH(int, optionsDrafts);
        QFETCH(bool, hasMore);
        QFETCH(QString, question);
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/bulk-approve", loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        PendingActionReviewList list(f.env().services());
        Json all = Json::array();
        for (int i = 0; i < records; ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            // The drafts are the first records, r0 and r1 when there are two, which lets the last
            // check look for them by id.
            all.push_back(i < optionsDrafts ? ApprovalsFixture::record(id, "DECISION_DRAFT", i, {{"phase", "options"}})
                                            : ApprovalsFixture::record(id, "GENERIC", i));
        }
        list.setRecords(prepared(all));
        list.setHasMore(hasMore, false);
        list.toggleSelectionMode();
        // Selects every record, the drafts too, so leaving them out has to happen when the run is
        // put together.
        for (int i = 0; i < records; ++i) list.toggleSelected(QStringLiteral("r%1").arg(i));
        QSignalSpy asked(&list, &PendingActionReviewList::confirmRequested);
        operation == QLatin1String("all") ? list.approveAll() : list.approveSelected();
        if (!question.isEmpty()) {
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.first().at(0).toString() + QLatin1Char('|') + asked.first().at(1).toString(), question);
            // Nothing may be posted before the question is answered.
            QCOMPARE(f.server().count("POST", "/pending-actions/bulk-approve"), 0);
            list.answerConfirm(true);
        } else {
            QCOMPARE(asked.count(), 0);
        }
        QVERIFY(f.server().waitForRequests(1));
        // The check for drafts below looks for each id with its quotes, because a bare r1 would
        // also be found inside r10.
        const Json ids = requestJson(f.server().requests().first())["pendingActionIds"];
        QTEST(int(ids.size()), "sent");
        // Drafts that still ask for their direction are never sent.
        for (int i = 0; i < optionsDrafts; ++i) QVERIFY(!dumped(ids).contains(QStringLiteral("\"r%1\"").arg(i)));
    }

    // "Approve all" under a search sends the records the search shows, no others.
    void approveAllUnderASearch()
    {
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/bulk-approve", loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        PendingActionReviewList list(f.env().services());
        list.setRecords(prepared(Json::array({ApprovalsFixture::record("a", "GENERIC", 1, {{"draftText", "red"}}),
                                              ApprovalsFixture::record("b", "GENERIC", 2, {{"draftText", "blue"}}),
                                              ApprovalsFixture::record("c", "GENERIC", 3, {{"draftText", "red too"}})})));
        list.setQuery(QStringLiteral("red"));
        // The count covers the records the search shows, here a and c, and the bulk run must send
        // just those two. They are too few for a question, so the post follows at once.
        QCOMPARE(list.recordCount(), 2);
        list.approveAll();
        QVERIFY(f.server().waitForRequests(1));
        QCOMPARE(dumped(requestJson(f.server().requests().first())["pendingActionIds"]), QStringLiteral(R"(["a","c"])"));
    }

    // A group asks even for two replies, far below the limit that holds for the other bulk
    // approvals. The first question is turned down and must send nothing; the second is accepted
    // and followed to its end.
    void groupApproval()
    {
        ApprovalsFixture f;
        f.server().route("POST", "/pending-actions/bulk-approve",
                         loopback::Reply::json(200, R"({"status":"success","data":{"approvedActionIds":["c1","c2"]}})"));
        PendingActionReviewList list(f.env().services());
        // Given newest first on purpose: the ids go out oldest first, c1 before c2, in the order
        // the group shows its replies.
        list.setRecords(prepared(Json::array({comment("c2", 1, "x", "p"), comment("c1", 5, "x", "p")})));
        QSignalSpy asked(&list, &PendingActionReviewList::confirmRequested);
        list.approveGroup("group:x::p");
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Approve all 2 replies on this post?"));
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("This sends all 2 drafted replies under this post."));
        SentRequests sent(f.server(), f.env().services().http());
        list.answerConfirm(false);
        QVERIFY(sent.settle());
        QCOMPARE(f.server().requests().size(), 0);
        list.approveGroup("group:x::p");
        // Holds the answer so that the approving mark of the group can be read while the request
        // is open. It has to be off again once the run is over.
        f.server().setHeld(true);
        list.answerConfirm(true);
        QVERIFY(f.server().waitForRequests(1));
        QVERIFY(roleOf(list, 0, PendingActionReviewList::ApprovingRole).toBool());
        QCOMPARE(dumped(requestJson(f.server().requests().first())), QStringLiteral(R"({"pendingActionIds":["c1","c2"]})"));
        f.server().releaseHeld();
        QTRY_VERIFY(!list.bulkBusy());
        QVERIFY(!roleOf(list, 0, PendingActionReviewList::ApprovingRole).toBool());
        QCOMPARE(f.toasts().first(), QStringLiteral("success|2 items sent|"));
    }

    // The same tap opens a record or, in selection mode, selects it. Ids are encoded before they
    // go into a path, so a space becomes %20 and a slash %2F.
    void tapsAndLinks()
    {
        ApprovalsFixture f;
        PendingActionReviewList list(f.env().services());
        QStringList went;
        list.setNavigator([&went](const QString& to) { went << to; });
        QList<QUrl> opened;
        f.env().openUrlsWith([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        list.setRecords(prepared(Json::array({ApprovalsFixture::record("a b", "GENERIC", 1), ApprovalsFixture::record("", "GENERIC", 2)})));
        list.tapRow("a b");
        // Without an id there is no path to go to, so the navigator isn't called.
        list.tapRow(""); // no id: cannot be opened
        list.openStrategy("s/1");
        list.toggleSelectionMode();
        // The list of visited paths still has two entries after this tap, which shows that
        // selecting does not navigate as well.
        list.tapRow("a b"); // selects instead
        QCOMPARE(went, (QStringList{"/pending-action/a%20b", "/strategies/s%2F1"}));
        QCOMPARE(list.selectedIds(), QStringList{"a b"});

        // As on the detail screen, only web addresses reach the opener; the script and the file
        // address are dropped without a call.
        list.openOriginalPost("javascript:alert(1)");
        list.openOriginalPost("file:///etc/passwd");
        list.openOriginalPost("https://example.com/p/1");
        QCOMPARE(opened, QList<QUrl>{QUrl("https://example.com/p/1")});
    }
};
MORVANE_TEST(ReviewListTest)

#include "review_list_test.moc"
