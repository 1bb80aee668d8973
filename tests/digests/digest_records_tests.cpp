// The digest record and its client: how strictly a digest reads and how it is written back, the
// derived texts in the user's own time zone (the time of day, the date label across midnight and
// a daylight-saving change, the one-line preview), the history, latest, by-id and audio replies
// with their failure values, the ids sent as one path segment, and the 30 s answer time of the
// audio request alone, which the home's digest rows share.

#include "digests_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "repositories/dashboard_widget_repository.h"
#include "features/digests/digest_repository.h"

#include <QTest>

namespace {

// Checks the digest record on its own and then the repository that reads it from the loopback
// server. The record tests pass in the present moment as an argument, here a fixed noon UTC, so
// "Today" and "Yesterday" do not depend on the day of the run. The reply tests run one table row
// at a time against a fresh rig and compare both the answer and the exact request targets. They
// show how unevenly strict the calls are: the latest digest and the audio need a success mark,
// while the history and a digest by id do without one.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);

// Joins the ids in order. An empty list and a failed history call both give an empty string, so
// historyReplies() also compares the page numbers to tell them apart.
QString idsOf(const QList<Digest>& digests)
{
    QStringList ids;
    for (const Digest& d : digests) ids << d.id;
    return ids.join(u',');
}

} // namespace

class DigestRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the zone that holds for tests without a pin of their own; the rows that need another
    // zone use DigestZonePin.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void readsWithDefaultsAndWritesEveryKey()
    {
        // An empty object is a valid record: every key may be missing. The creation time then
        // falls back to the moment passed in, which is why this digest reads as "Today".
        const Digest bare = Digest::fromJson(J("{}"), kNow);
        QCOMPARE(bare.id, QString());
        QCOMPARE(bare.digestType, QStringLiteral("MORNING"));
        QCOMPARE(bare.createdAt, kNow);
        QVERIFY(!bare.audioUrl && !bare.summary && !bare.updatedAt);
        QVERIFY(!bare.hasAudio());
        QCOMPARE(bare.formattedDate(kNow), QStringLiteral("Today"));

        // The empty audioUrl is present but does not count as audio. It is still written back as
        // an empty string, not as null, so writing a record loses nothing that was read.
        const Digest d = Digest::fromJson(J(R"({"id":"d1","userId":"u1","digestType":"EVENING","content":"Hi","audioUrl":"","summary":"Short","createdAt":"2025-03-04T09:05:00Z","updatedAt":"2025-03-04T10:00:00.250Z"})"), kNow);
        QVERIFY(!d.hasAudio()); // an empty address is no audio
        QCOMPARE(json::dumpQ(d.toJson()),
                 QStringLiteral(R"({"id":"d1","userId":"u1","digestType":"EVENING","content":"Hi","audioUrl":"","summary":"Short",)"
                                R"("createdAt":"2025-03-04T09:05:00.000Z","updatedAt":"2025-03-04T10:00:00.250Z"})"));
        // Read again with a moment nine days later. Equality shows that createdAt comes from the
        // written text and that the fallback is not used when the key is there.
        QCOMPARE(Digest::fromJson(d.toJson(), kNow.addDays(9)), d);
        // Missing optional values are written as null instead of being left out, so the output has
        // the same eight keys for a bare digest as for a full one.
        QCOMPARE(json::dumpQ(bare.toJson()),
                 QStringLiteral(R"({"id":"","userId":"","digestType":"MORNING","content":"","audioUrl":null,"summary":null,)"
                                R"("createdAt":"2025-03-10T12:00:00.000Z","updatedAt":null})"));
        // Gives a changed copy and leaves the other fields as they were; the digest it is called
        // on is const here.
        const Digest copied = d.withAudioUrl(QStringLiteral("https://cdn.example/a.wav"));
        QCOMPARE(copied.audioUrl, std::optional<QString>(QStringLiteral("https://cdn.example/a.wav")));
        QVERIFY(copied.hasAudio());
        QCOMPARE(copied.createdAt, d.createdAt);
        QCOMPARE(copied.summary, d.summary);
    }

    // A missing key gets a default, but a key holding the wrong kind of value fails the whole
    // record. The "soon" rows have the right kind, text, and still fail with the same error,
    // because the text is no date.
    void aValueOfAnotherKindFailsTheRecord_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("id number") << QByteArray(R"({"id":5})");
        QTest::newRow("type list") << QByteArray(R"({"digestType":[]})");
        QTest::newRow("content number") << QByteArray(R"({"content":1})");
        QTest::newRow("audio map") << QByteArray(R"({"audioUrl":{}})");
        QTest::newRow("summary bool") << QByteArray(R"({"summary":true})");
        QTest::newRow("created soon") << QByteArray(R"({"createdAt":"soon"})");
        QTest::newRow("created number") << QByteArray(R"({"createdAt":17})");
        QTest::newRow("updated soon") << QByteArray(R"({"updatedAt":"soon"})");
    }
    void aValueOfAnotherKindFailsTheRecord()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Digest::fromJson(J(body.constData()), kNow));
    }

    void labelsAndTimesOfDay_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        // The hour after midnight is written as 12 AM, not 0; the next row checks the same for
        // noon and PM.
        QTest::newRow("just after midnight") << "EARLY_MORNING" << "2025-03-10T00:05:00Z" << QByteArray("UTC") << "Early Morning Brief" << "12:05 AM" << "Today";
        QTest::newRow("noon") << "LATE_MORNING" << "2025-03-10T12:00:00Z" << QByteArray("UTC") << "Late Morning Brief" << "12:00 PM" << "Today";
        // Only 12 hours and 1 minute before the reference noon, yet "Yesterday": the label goes by
        // calendar day, not by elapsed hours.
        QTest::newRow("last minute") << "AFTERNOON" << "2025-03-09T23:59:00Z" << QByteArray("UTC") << "Afternoon Brief" << "11:59 PM" << "Yesterday";
        QTest::newRow("evening") << "EVENING" << "2025-03-04T19:30:00Z" << QByteArray("UTC") << "Evening Brief" << "7:30 PM" << "Mar 4";
        // The same day and month as the reference but a year earlier, so it must not read as
        // "Today". The year does not appear in the label.
        QTest::newRow("morning") << "MORNING" << "2024-03-10T09:00:00Z" << QByteArray("UTC") << "Daily Brief" << "9:00 AM" << "Mar 10";
        // A type with no label of its own gets the same "Daily Brief" as MORNING. The next row
        // shows that matching is case-sensitive: "evening" also ends up there.
        QTest::newRow("weekly") << "WEEKLY" << "2025-01-01T09:00:00Z" << QByteArray("UTC") << "Daily Brief" << "9:00 AM" << "Jan 1";
        QTest::newRow("lower case") << "evening" << "2025-03-10T09:00:00Z" << QByteArray("UTC") << "Daily Brief" << "9:00 AM" << "Today";
        // Written late in the evening UTC, read in the user's early morning of the next day.
        QTest::newRow("kolkata morning") << "MORNING" << "2025-03-09T23:30:00Z" << QByteArray("Asia/Kolkata") << "Daily Brief" << "5:00 AM" << "Today";
        // 05:35 at +05:30 is 00:05 UTC. The time shown must be the local 5:35 again, neither the
        // UTC time nor one with the offset added twice.
        QTest::newRow("offset kept") << "MORNING" << "2025-03-10T05:35:00+05:30" << QByteArray("Asia/Kolkata") << "Daily Brief" << "5:35 AM" << "Today";
    }
    void labelsAndTimesOfDay()
    {
        QFETCH(QString, type);
        QFETCH(QString, created);
        QFETCH(QByteArray, zone);
        QFETCH(QString, label);
        QFETCH(QString, time);
        QFETCH(QString, date);
        // Placed before the digest is read and kept in scope to the last comparison, since the
        // three texts are worked out in the zone in force at that point.
        DigestZonePin pin(zone);
        Json body = Json::object();
        body["digestType"] = json::toStd(type);
        body["createdAt"] = json::toStd(created);
        const Digest d = Digest::fromJson(body, kNow);
        QCOMPARE(d.typeLabel(), label);
        QCOMPARE(d.timeOfDay(), time);
        QCOMPARE(d.formattedDate(kNow), date);
    }

    void yesterdayIsTheCalendarDayBefore_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("date");
        // Berlin moved its clocks forward on 2025-03-30: that day had 23 hours.
        QTest::newRow("day after the change") << "2025-03-31T00:30:00+02:00" << "2025-03-30T12:00:00+02:00" << "Yesterday";
        // From 00:30 at +01:00 to 00:30 at +02:00 the next day is only 23 hours. A label that
        // asked for a full 24 hours would say "Today" here.
        QTest::newRow("early on the changed day") << "2025-03-31T00:30:00+02:00" << "2025-03-30T00:30:00+01:00" << "Yesterday";
        // Exactly 24 hours before the reference, but two dates back because the day between had 23
        // hours. Subtracting 24 hours to find yesterday would get this one wrong.
        QTest::newRow("two days before") << "2025-03-31T00:30:00+02:00" << "2025-03-29T23:30:00+01:00" << "Mar 29";
        // The other direction: 32 hours lie between the two moments, and it is still the calendar
        // day before.
        QTest::newRow("autumn change") << "2025-10-27T08:00:00+01:00" << "2025-10-26T01:00:00+02:00" << "Yesterday";
    }
    void yesterdayIsTheCalendarDayBefore()
    {
        QFETCH(QString, now);
        QFETCH(QString, created);
        QFETCH(QString, date);
        DigestZonePin pin("Europe/Berlin");
        Json body = Json::object();
        body["createdAt"] = json::toStd(created);
        // The ISO text carries its own offset, so the moment is fixed whatever the zone. It serves
        // as the fallback for reading and as the reference for the label.
        const QDateTime at = QDateTime::fromString(now, Qt::ISODate);
        QCOMPARE(Digest::fromJson(body, at).formattedDate(at), date);
    }

    void previewIsOneLineOfPlainText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("preview");
        QTest::newRow("empty") << "" << "";
        // Heading marks and asterisks go, a link is reduced to its text, and the blank line
        // between the paragraphs becomes a single space.
        QTest::newRow("heading, bold, link") << "## The **harbour** vote\n\nRead [the council's plan](https://example.org/plan) before Friday."
                                             << "The harbour vote Read the council's plan before Friday.";
        QTest::newRow("deep heading and code") << "###### `Budget` lines\nnext" << "Budget lines next";
        // A hash is a heading mark only when a space follows it, so tags survive at the start of
        // the text and within it.
        QTest::newRow("hash without a space stays") << "#hashtag and ##tags" << "#hashtag and ##tags";
        QTest::newRow("blank around") << "\n\n  Only this  \n" << "Only this";
        QTest::newRow("100 kept") << QString(100, u'a') << QString(100, u'a');
        // The cut leaves 100 characters and then adds the three dots, so the preview can be 103
        // long. Exactly 100 stays as it is, as the row above shows.
        QTest::newRow("101 cut") << QString(101, u'a') << QString(100, u'a') + QStringLiteral("...");
        // The raw text is 102 characters long and only 100 once the heading mark is gone. Cutting
        // before stripping would shorten it and add dots.
        QTest::newRow("counted after the marks") << QStringLiteral("# ") + QString(100, u'b') << QString(100, u'b');
    }
    void previewIsOneLineOfPlainText()
    {
        QFETCH(QString, content);
        QFETCH(QString, preview);
        // A default digest is enough, because the preview is taken from the content alone.
        Digest d;
        d.content = content;
        QCOMPARE(d.contentPreview(), preview);
    }

    // Each row asks for page 3. A failed call gives no digests, the asked page and 0 total pages,
    // while a readable reply without pagination gives page 1 of 1. The two outcomes can thus be
    // told apart although neither throws.
    void historyReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: no body
        QTest::addColumn<QString>("ids");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("totalPages");
        // The server's own page number wins: 3 was asked for, and the answer says 2.
        QTest::newRow("digests, page 2 of 5") << 200 << QByteArray(R"({"success":true,"data":{"digests":[{"id":"a"},{"id":"b"}],"pagination":{"page":2,"totalPages":5}}})")
                                              << "a,b" << 2 << 5;
        QTest::newRow("items without success") << 200 << QByteArray(R"({"data":{"items":[{"id":"c"}]}})") << "c" << 1 << 1;
        // The list is found at the top level of the body too, and success false does not stop it
        // from being read.
        QTest::newRow("success false still read") << 200 << QByteArray(R"({"success":false,"digests":[{"id":"e"}]})") << "e" << 1 << 1;
        // An empty "digests" still takes precedence. The fallback to "items" depends on the key
        // being absent, not on the list being empty.
        QTest::newRow("digests before items") << 200 << QByteArray(R"({"data":{"digests":[],"items":[{"id":"x"}]}})") << "" << 1 << 1;
        // A reply without a body counts as an empty first page, not as a failure.
        QTest::newRow("no body") << 204 << QByteArray() << "" << 1 << 1;
        // One bad entry discards the whole page: the readable "a" before it is lost as well, and
        // the result is the same as for a server error.
        QTest::newRow("an id as number") << 200 << QByteArray(R"({"data":{"digests":[{"id":"a"},{"id":5}]}})") << "" << 3 << 0;
        QTest::newRow("a date that does not parse") << 200 << QByteArray(R"({"data":{"digests":[{"id":"a","createdAt":"soon"}]}})") << "" << 3 << 0;
        QTest::newRow("an entry that is no map") << 200 << QByteArray(R"({"data":{"digests":[{"id":"a"},1]}})") << "" << 3 << 0;
        // Pagination is read as strictly as the digests. A total given as text fails the page even
        // though its digest is fine.
        QTest::newRow("total as text") << 200 << QByteArray(R"({"data":{"digests":[{"id":"a"}],"pagination":{"total":"3"}}})") << "" << 3 << 0;
        QTest::newRow("limit as fraction") << 200 << QByteArray(R"({"data":{"digests":[],"pagination":{"limit":20.5}}})") << "" << 3 << 0;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << "" << 3 << 0;
    }
    void historyReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, ids);
        QFETCH(int, page);
        QFETCH(int, totalPages);
        DigestsRig rig;
        rig.server().route("GET", "/digest/history", body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body));
        DigestRepository repository(rig.core().http(), rig.clock());
        const DigestListResponse answer = await(repository.getDigests(3));
        QCOMPARE(idsOf(answer.digests), ids);
        QCOMPARE(answer.pagination.page, page);
        QCOMPARE(answer.pagination.totalPages, totalPages);
        // The list holds exactly one target, so the call must not retry, not even after the 500.
        // The limit of 20 is added by the repository, as the test passes only the page.
        QCOMPARE(rig.targets(), QStringList{QStringLiteral("GET /digest/history?page=3&limit=20")});
    }

    // Each reply is given to both calls, which judge it differently. The latest digest needs a
    // success mark and a "data" entry; a digest by id takes "data" whatever the mark says, or else
    // the body itself.
    void oneDigestReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("latest"); // "-": none
        QTest::addColumn<QString>("byId");
        QTest::newRow("data without success") << 200 << QByteArray(R"({"data":{"id":"a"}})") << "-" << "a";
        QTest::newRow("success true") << 200 << QByteArray(R"({"success":true,"data":{"id":"a"}})") << "a" << "a";
        QTest::newRow("status ok") << 200 << QByteArray(R"({"status":"ok","data":{"id":"a"}})") << "a" << "a";
        QTest::newRow("status success") << 200 << QByteArray(R"({"status":"success","data":{"id":"a"}})") << "a" << "a";
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error","data":{"id":"a"}})") << "-" << "a";
        // Marked as a success but without "data": the latest digest is none, while the call by id
        // reads the body as the digest.
        QTest::newRow("success without data") << 200 << QByteArray(R"({"success":true,"id":"b"})") << "-" << "b";
        QTest::newRow("the body itself") << 200 << QByteArray(R"({"id":"b"})") << "-" << "b";
        QTest::newRow("unreadable data") << 200 << QByteArray(R"({"success":true,"data":{"id":7}})") << "-" << "-";
        QTest::newRow("no body") << 204 << QByteArray() << "-" << "-";
        QTest::newRow("not found") << 404 << QByteArray(R"({"message":"gone"})") << "-" << "-";
        // The body would be a perfect success, but the status decides first, so both calls give
        // none.
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":true,"data":{"id":"a"}})") << "-" << "-";
    }
    void oneDigestReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, latest);
        QFETCH(QString, byId);
        DigestsRig rig;
        rig.server().setFallback([status, body](const loopback::Request&) {
            return body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body);
        });
        DigestRepository repository(rig.core().http(), rig.clock());
        const std::optional<Digest> fromLatest = await(repository.getLatestDigest());
        // The slash must not split the path: it goes out as %2F, so the id stays one segment, as
        // the targets below show. A plain slash would ask for another resource.
        const std::optional<Digest> fromId = await(repository.getDigest(QStringLiteral("a/b")));
        QCOMPARE(fromLatest ? fromLatest->id : QStringLiteral("-"), latest);
        QCOMPARE(fromId ? fromId->id : QStringLiteral("-"), byId);
        QCOMPARE(rig.targets(), (QStringList{QStringLiteral("GET /digest/latest"), QStringLiteral("GET /digest/a%2Fb")}));
    }

    void audioReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The call returns the "data" object as it came, not the address in it. Checking the
        // address is left to the caller, which is why the plain "u" passes in these rows.
        QTest::addColumn<QString>("data"); // "-": none
        QTest::newRow("success envelope") << 200 << QByteArray(R"({"status":"success","data":{"audioUrl":"https:\/\/cdn.example/a.wav"}})")
                                          << "{\"audioUrl\":\"https://cdn.example/a.wav\"}";
        // 201 is accepted as well as 200; a success status and a success mark in the body are both
        // needed.
        QTest::newRow("success true") << 201 << QByteArray(R"({"success":true,"data":{"audioUrl":"u"}})") << R"({"audioUrl":"u"})";
        QTest::newRow("without success") << 200 << QByteArray(R"({"data":{"audioUrl":"u"}})") << "-";
        // The mark is there, but "data" is text where an object is expected, so there is no answer
        // rather than a wrapped string.
        QTest::newRow("data not a map") << 200 << QByteArray(R"({"success":true,"data":"u"})") << "-";
        QTest::newRow("refused") << 503 << QByteArray(R"({"success":true,"data":{"audioUrl":"u"}})") << "-";
    }
    void audioReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, data);
        DigestsRig rig;
        rig.server().setFallback([status, body](const loopback::Request&) { return loopback::Reply::json(status, body); });
        DigestRepository repository(rig.core().http(), rig.clock());
        const std::optional<Json> answer = await(repository.generateAudio(QStringLiteral("a/b")));
        QCOMPARE(answer ? json::dumpQ(*answer) : QStringLiteral("-"), data);
        QCOMPARE(rig.targets(), QStringList{QStringLiteral("POST /digest/a%2Fb/audio")});
        // The POST carries no body: the id in the path is all the server gets.
        QVERIFY(rig.server().requests().first().body.isEmpty());
    }

    void onlyTheAudioRequestWaitsThirtySeconds()
    {
        DigestsRig rig;
        // One audio reply serves all the calls. The first four results are thrown away, since this
        // test looks at the answer time each request was sent with and not at what was read.
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success","data":{"audioUrl":"https:\/\/cdn.example/a.wav"}})"); });
        DigestRepository repository(rig.core().http(), rig.clock());
        (void)await(repository.getDigests(1));
        (void)await(repository.getLatestDigest());
        (void)await(repository.getDigest(QStringLiteral("d1")));
        (void)await(repository.generateAudio(QStringLiteral("d1")));
        // The home's digest rows ask through the same request.
        const DigestAudioUrl home = await(DashboardWidgetRepository(rig.core().http()).digestAudioUrl(QStringLiteral("d2")));
        // Only the dashboard's answer is checked, to show that the call really went through and
        // did not just leave a timeout behind.
        QCOMPARE(home.url, std::optional<QString>(QStringLiteral("https://cdn.example/a.wav")));
        // Listed in the order of the calls, with paths lacking their query. A 0 marks a request
        // sent without an answer time of its own, and 30000 ms are the 30 seconds given to both
        // audio requests. A new slow call needs its own entry here.
        const QList<QPair<QString, qint64>> expected{{QStringLiteral("GET /digest/history"), 0},
                                                     {QStringLiteral("GET /digest/latest"), 0},
                                                     {QStringLiteral("GET /digest/d1"), 0},
                                                     {QStringLiteral("POST /digest/d1/audio"), 30000},
                                                     {QStringLiteral("POST /digest/d2/audio"), 30000}};
        QCOMPARE(rig.timeouts->sent, expected);
    }
};

MORVANE_TEST(DigestRecordsTest)
#include "digest_records_tests.moc"
