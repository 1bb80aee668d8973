// The notification record's strict reader and the notifications page's controller against the
// loopback server: the query per filter, the filtered list and its empty texts, a failed fetch
// keeping the list, taps marking read before the server hears of it, and marking all.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/notification_model.h"
#include "features/home/notifications/notifications_page_controller.h"
#include "services/notification_service.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Checks how a notification record is read and written, then drives the notifications page
// controller against the loopback server in TestEnv. The controller tests start from open(), which
// sets the GET reply, builds the controller, records the payloads it would navigate with and
// starts the first fetch. They then wait for a request count or for the view state to leave
// Loading before they look at the rows. Holding replies on the server pins down what the page
// shows before an answer and which of two answers wins. The fixed time here is passed to the
// parser as the current time, so an item without a time gets an exact expected stamp.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);

// Status 200 with the body as given: nothing makes it an array, and init() uses it for an object
// too.
loopback::Reply list(const char* json) { return loopback::Reply::json(200, json); }

// One notification of each kind the filter tells apart.
const char* kMixed = R"([
  {"id":"c1","title":"Tweet","data":{"type":"NEW_TWEET"}},
  {"id":"m1","title":"Mention","data":{"type":"ENGAGEMENT_ALERT"}},
  {"id":"s1","title":"Set-up","data":{"notificationType":"onboarding"}},
  {"id":"p1","title":"Approval","data":{"type":"PENDING_APPROVAL"}},
  {"id":"n1","title":"Typeless","read":true},
  {"id":"d1","title":"Message","data":{"type":"INCOMING_DM"}}])";

// Reads the rows the page displays, after its filter and in display order. page.all() is the
// unfiltered list, so the two can differ: after a fetch of six with one group selected, this may
// give a single id.
QStringList shownIds(NotificationsPageController& page)
{
    QStringList ids;
    for (int row = 0; row < page.notifications()->rowCount(); ++row) ids << page.notifications()->at(row).id;
    return ids;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets a server, services and
// request log of its own, and request counts start from nothing.
class NotificationsTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Built over m_env's services, so it is made after m_env and has to be destroyed before it.
    std::unique_ptr<NotificationsPageController> m_page;
    // Payloads handed to the navigator, in order. The test object outlives the rows, so init()
    // empties this.
    QList<Json> m_followed;

    loopback::Server& server() { return m_env->server(); }
    // A page opened over the test's root; its first fetch has answered.
    NotificationsPageController& open(const char* reply)
    {
        // Routed before the fetch below. The same reply also serves the fetches that later toggles
        // start, until a test routes or enqueues another.
        server().route(QStringLiteral("GET"), QStringLiteral("/push-notification"), list(reply));
        m_page = std::make_unique<NotificationsPageController>(m_env->services());
        m_page->setPayloadNavigator([this](const Json& data) { m_followed << data; });
        // Callers still wait for loaded() or for the request count before they rely on this
        // fetch's answer.
        m_page->fetch();
        return *m_page;
    }
    // True for a list, for an empty page and after a failed fetch alike. Toggling a group puts the
    // page back to Loading at once, so waiting on this after a toggle waits for the new answer,
    // not the old state.
    bool loaded() const { return m_page->viewState() != NotificationsPageController::Loading; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        m_env->services().notifications().setSignedInCheck([] { return true; });
        // A default answer for marking all; marksAllRead() routes its own status over it.
        server().route(QStringLiteral("PUT"), QStringLiteral("/push-notification/read-all"), list(R"({"status":"success"})"));
        m_followed.clear();
    }
    void cleanup()
    {
        m_page.reset();
        m_env.reset();
    }

    // The rows fix an order of precedence. For the read flag, "read" beats "isRead", which beats a
    // "readAt" that is not null; for the time, "timestamp" beats "createdAt", which beats the
    // current time passed in. A missing id becomes the text "null" and a numeric one its digits.
    void readsItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("time");
        QTest::newRow("no id") << R"({"title":"t"})" << "null" << false << "2026-03-01T10:00:00Z";
        QTest::newRow("numeric id") << R"({"id":42})" << "42" << false << "2026-03-01T10:00:00Z";
        QTest::newRow("readAt alone") << R"({"id":"a","readAt":"2026-02-01T00:00:00Z"})" << "a" << true << "2026-03-01T10:00:00Z";
        QTest::newRow("isRead false beats readAt") << R"({"id":"a","isRead":false,"readAt":"2026-02-01T00:00:00Z"})" << "a" << false
                                                   << "2026-03-01T10:00:00Z";
        QTest::newRow("read beats isRead") << R"({"id":"a","read":true,"isRead":false})" << "a" << true << "2026-03-01T10:00:00Z";
        QTest::newRow("readAt null") << R"({"id":"a","readAt":null})" << "a" << false << "2026-03-01T10:00:00Z";
        QTest::newRow("createdAt") << R"({"id":"a","createdAt":"2026-02-03T04:05:06Z"})" << "a" << false << "2026-02-03T04:05:06Z";
        QTest::newRow("timestamp first") << R"({"id":"a","timestamp":"2026-02-01T00:00:00Z","createdAt":"2026-02-03T04:05:06Z"})"
                                         << "a" << false << "2026-02-01T00:00:00Z";
    }
    void readsItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QFETCH(bool, read);
        QFETCH(QString, time);
        const NotificationModel n = NotificationModel::fromJson(J(item.toUtf8().constData()), kNow);
        QCOMPARE(n.id, id);
        QCOMPARE(n.read, read);
        // QDateTime equality compares moments, so this does not pin the time zone the parsed value
        // is kept in.
        QCOMPARE(n.timestamp, QDateTime::fromString(time, Qt::ISODate));
    }

    // Except for the last, each row spoils one field of an otherwise acceptable record. Absent
    // fields are fine, as the rows of readsItems_data() show, but a present field of the wrong
    // type must throw instead of falling back to a default. Only the id is lenient: a number is
    // accepted there and refused as a title.
    void refusesMalformedItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("title a number") << R"({"id":"a","title":3})";
        QTest::newRow("body a map") << R"({"id":"a","body":{}})";
        QTest::newRow("time not ISO") << R"({"id":"a","timestamp":"yesterday"})";
        QTest::newRow("read a text") << R"({"id":"a","read":"yes"})";
        QTest::newRow("isRead a number") << R"({"id":"a","isRead":1})";
        QTest::newRow("data a list") << R"({"id":"a","data":[]})";
        QTest::newRow("not a map") << R"("a")";
    }
    void refusesMalformedItems()
    {
        QFETCH(QString, item);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, NotificationModel::fromJson(J(item.toUtf8().constData()), kNow));
    }

    // Writing normalises the record: the number 7 comes out as text, "createdAt" as "timestamp"
    // with milliseconds, and "readAt" as a plain read flag. The "x" shows that "readAt" counts by
    // being there, without having to be a date. The payload is left out of the written form,
    // though the model still holds it and takes its type from it.
    void writesRecord()
    {
        const NotificationModel n = NotificationModel::fromJson(
            J(R"({"id":7,"title":"T","body":"B","createdAt":"2026-02-03T04:05:06Z","readAt":"x","data":{"type":"ACCOUNT"}})"), kNow);
        QCOMPARE(dumped(n.toJson()), QStringLiteral(R"({"id":"7","title":"T","body":"B","timestamp":"2026-02-03T04:05:06.000Z","read":true})"));
        QCOMPARE(n.type(), QStringLiteral("ACCOUNT"));
        QVERIFY(!n.readCopy().data->empty()); // the copy keeps its payload
    }

    // The types of the selected groups are joined by commas into one query value: one group gives
    // two types here, two groups give five.
    void queriesTypesOfSelectedGroups_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("types"); // empty: no query at all
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("mentions") << QStringList{"mentions"} << "ENGAGEMENT_ALERT,RESPONSE_SUGGESTION";
        QTest::newRow("system then messages") << QStringList{"system", "messages"}
                                              << "ONBOARDING,ACCOUNT,CONTACT_SPECIAL_DAY,INCOMING_DM,NEW_CONVERSATION";
    }
    void queriesTypesOfSelectedGroups()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, types);
        NotificationsPageController& page = open("[]");
        QTRY_COMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/push-notification")), 1);
        // Each fetch goes out on a connection of its own, so the server may hear fetches still in
        // flight in any order: the next toggle waits for the fetch before it to have come, so that
        // the last one heard is the newest.
        for (int i = 0; i < groups.size(); ++i) {
            page.toggleTypeGroup(groups.at(i));
            // The opening fetch plus i + 1 toggles: the first toggle, i = 0, brings the count to
            // 2.
            QTRY_COMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/push-notification")), i + 2);
        }
        const loopback::Request last = server().requestsTo(QStringLiteral("GET"), QStringLiteral("/push-notification")).last();
        // Tells a request without any query from one with an empty "types", which the value check
        // below need not do.
        QCOMPARE(last.target.contains(QLatin1Char('?')), !types.isEmpty());
        QCOMPARE(last.queryValue(QStringLiteral("types")), types);
        QCOMPARE(last.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
        QVERIFY(last.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")));
    }

    // The server sends the same reply whatever types are asked for, so the expected ids test the
    // page's own filter. "s1" belongs to system through a lower-case "notificationType", and the
    // typeless "n1" shows only without a filter. The empty title depends on the reply: "No
    // notifications" if it held nothing, even under a filter, and "Nothing matches this filter" if
    // it held items that were all filtered out.
    void filtersByGroups_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("emptyTitle");
        QTest::newRow("all") << QStringList{} << kMixed << QStringList{"c1", "m1", "s1", "p1", "n1", "d1"} << "Filter" << "";
        QTest::newRow("content and system") << QStringList{"content", "system"} << kMixed << QStringList{"c1", "s1"} << "2 types" << "";
        QTest::newRow("one group") << QStringList{"messages"} << kMixed << QStringList{"d1"} << "Messages" << "";
        QTest::newRow("filter, empty reply") << QStringList{"mentions"} << "[]" << QStringList{} << "Mentions" << "No notifications";
        QTest::newRow("filter, nothing matches") << QStringList{"mentions"} << R"([{"id":"x","data":{"type":"NEW_TWEET"}}])"
                                                 << QStringList{} << "Mentions" << "Nothing matches this filter";
        QTest::newRow("no filter, empty reply") << QStringList{} << "[]" << QStringList{} << "Filter" << "No notifications";
    }
    void filtersByGroups()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, reply);
        QFETCH(QStringList, shown);
        QFETCH(QString, tooltip);
        QFETCH(QString, emptyTitle);
        const QByteArray body = reply.toUtf8();
        NotificationsPageController& page = open(body.constData());
        for (const QString& group : groups) page.toggleTypeGroup(group);
        const int fetches = int(groups.size()) + 1;
        // Two groups mean three fetches. The count only says that the requests have arrived, so
        // the page must also have left Loading.
        QTRY_VERIFY(server().count(QStringLiteral("GET"), QStringLiteral("/push-notification")) == fetches && loaded());
        QVERIFY(settle());
        QCOMPARE(shownIds(page), shown);
        QCOMPARE(page.filterTooltip(), tooltip);
        QCOMPARE(page.filterActive(), !groups.isEmpty());
        QCOMPARE(page.viewState(), shown.isEmpty() ? NotificationsPageController::Empty : NotificationsPageController::List);
        if (shown.isEmpty()) QCOMPARE(page.emptyTitle(), emptyTitle);
        // The menu's rows show the selection, in the table's order.
        QStringList selected;
        for (const QVariant& item : page.filterItems()) {
            if (item.toMap().value(QStringLiteral("selected")).toBool()) selected << item.toMap().value(QStringLiteral("value")).toString();
        }
        // The groups were toggled in the row's order but the menu lists them in the table's. The
        // sort key is a position in that table, got by subtracting pointers, so it means something
        // only for groups the table holds.
        QStringList expected = groups;
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            auto at = [](const QString& k) { return notification_groups::find(k) - notification_groups::all().data(); };
            return at(a) < at(b);
        });
        QCOMPARE(selected, expected);
    }

    void failedFetchKeepsList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        // The first item is well formed, yet one bad neighbour makes the whole answer fail: "a"
        // must not appear either.
        QTest::newRow("one malformed item") << 200 << R"([{"id":"a"},{"id":"b","read":"no"}])";
        QTest::newRow("not a list") << 200 << R"({"items":[]})";
        QTest::newRow("server error") << 500 << R"({"message":"down"})";
    }
    // A first good fetch gives the page six items, then the route is changed to fail. The newly
    // chosen filter still applies to the kept items, so all six stay in all() while only "c1" is
    // shown.
    void failedFetchKeepsList()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        NotificationsPageController& page = open(kMixed);
        QTRY_VERIFY(loaded());
        server().route(QStringLiteral("GET"), QStringLiteral("/push-notification"), loopback::Reply::json(status, body.toUtf8()));
        page.toggleTypeGroup(QStringLiteral("content"));
        QCOMPARE(page.viewState(), NotificationsPageController::Loading);
        QTRY_VERIFY(loaded());
        QCOMPARE(page.all().size(), 6);
        QCOMPARE(shownIds(page), QStringList{"c1"});
        QTRY_VERIFY(m_env->logLines().filter(QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Failed to fetch notifications: ")).size() == 1);
    }

    // Both answers carry a NEW_TWEET, which the content group lets through, so "old" would show if
    // the late answer were taken. Its absence therefore comes from the answer being dropped, not
    // from the filter.
    void newerFilterWins()
    {
        NotificationsPageController& page = open("[]");
        QTRY_VERIFY(loaded());
        QSignalSpy answers(&page, &NotificationsPageController::fetchFinished);
        // The older filter's answer is held back until the newer one has been shown.
        server().setHeld(true);
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/push-notification"),
                         list(R"([{"id":"old","data":{"type":"NEW_TWEET"}}])"));
        page.toggleTypeGroup(QStringLiteral("content"));
        // The opening fetch and this toggle's. The older request must have arrived before the next
        // reply is queued, or it could take the one meant for the newer.
        QVERIFY(server().waitForRequests(2));
        // Later replies now go out at once, while the one already held stays back until
        // releaseHeld().
        server().setHeld(false);
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/push-notification"),
                         list(R"([{"id":"new","data":{"type":"NEW_TWEET"}}])"));
        page.toggleTypeGroup(QStringLiteral("mentions"));
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(shownIds(page), QStringList{"new"});
        server().releaseHeld();
        // The late answer also emits fetchFinished, which gives the test a point after which the
        // list must be unchanged.
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(shownIds(page), QStringList{"new"});
        QCOMPARE(page.viewState(), NotificationsPageController::List);
    }

    // The space in the id shows that it is percent-encoded in the request path. An empty payload
    // counts as none: the item is marked read but nothing is followed. An item already read is
    // followed without a request.
    void tapMarksReadThenFollows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sendsRead");
        QTest::addColumn<bool>("follows");
        QTest::newRow("unread, payload") << R"({"id":"a 1","data":{"type":"INCOMING_DM"}})" << true << true;
        QTest::newRow("unread, empty payload") << R"({"id":"a 1","data":{}})" << true << false;
        QTest::newRow("unread, no payload") << R"({"id":"a 1"})" << true << false;
        QTest::newRow("read, payload") << R"({"id":"a 1","read":true,"data":{"type":"INCOMING_DM"}})" << false << true;
    }
    void tapMarksReadThenFollows()
    {
        QFETCH(QString, item);
        QFETCH(bool, sendsRead);
        QFETCH(bool, follows);
        const QByteArray body = "[" + item.toUtf8() + "]";
        NotificationsPageController& page = open(body.constData());
        QTRY_VERIFY(loaded());
        server().setHeld(true);
        page.tapNotification(0);
        // Read at once, before the server answers.
        QVERIFY(page.notifications()->at(0).read);
        // The mark has to reach the full list as well as the displayed row, and the role that
        // views read.
        QVERIFY(page.all().first().read);
        QVERIFY(page.notifications()->data(page.notifications()->index(0), NotificationListModel::ReadRole).toBool());
        if (sendsRead) {
            QVERIFY(server().waitForRequests(2));
            QCOMPARE(server().requests().last().method, QStringLiteral("PUT"));
            QCOMPARE(server().requests().last().target, QStringLiteral("/push-notification/a%201/read"));
            QVERIFY(m_followed.isEmpty()); // it follows once the mark has been sent
            server().releaseHeld();
        }
        // Gives an unwanted request or navigation time to happen; without it, the expectation of
        // zero could pass too early.
        QVERIFY(settle());
        QTRY_COMPARE(m_followed.size(), follows ? 1 : 0);
        // Only the opening GET: no mark was sent.
        if (!sendsRead) QCOMPARE(server().requests().size(), 1);
        if (follows) QCOMPARE(dumped(m_followed.first()), QStringLiteral(R"({"type":"INCOMING_DM"})"));
        else QTRY_VERIFY(!m_env->logLines().filter(QStringLiteral("[NOTIFICATIONS_PAGE] ❓ No data payload, cannot navigate")).isEmpty());
    }

    void marksAllRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server agrees") << 200;
        QTest::newRow("server fails") << 500;
    }
    // The same outcome is expected for both statuses: a failed request neither leaves the page
    // marking nor turns the items back to unread.
    void marksAllRead()
    {
        QFETCH(int, status);
        server().route(QStringLiteral("PUT"), QStringLiteral("/push-notification/read-all"), loopback::Reply::json(status, "{}"));
        NotificationsPageController& page = open(kMixed);
        QTRY_VERIFY(loaded());
        QCOMPARE(page.overflowItems().size(), 2);
        QCOMPARE(page.overflowItems().first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Mark all as read"));
        page.markAllAsRead();
        // Set as soon as the call returns, before the answer has been waited for.
        QVERIFY(page.markingAll());
        QTRY_VERIFY(!page.markingAll());
        QCOMPARE(server().count(QStringLiteral("PUT"), QStringLiteral("/push-notification/read-all")), 1);
        for (const NotificationModel& n : page.all()) QVERIFY(n.read);
        // Everything read: the menu holds only the help row.
        QCOMPARE(page.overflowItems().size(), 1);
        QCOMPARE(page.overflowItems().first().toMap().value(QStringLiteral("value")).toInt(), int(NotificationsPageController::Help));
    }
};

MORVANE_TEST(NotificationsTests)

#include "notifications_tests.moc"
