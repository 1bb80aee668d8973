// The demo table and the live counts: the eight feeds of the three layouts, the poultry sheds'
// derived tones, the analytics server's reply read leniently where it may be and refused whole
// where its shape is wrong, and the request sent without any of the backend's credentials.

#include "camera_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/cameras/camera_metrics_service.h"

#include <QElapsedTimer>
#include <QTest>

using loopback::Reply;

// Goes from fixed data to the network: first the demo table and the tones derived in it, then the
// parsing of a reply body on its own, and last a whole fetch against a loopback server. A parsing
// failure therefore shows in reply() without a server involved.
class CameraFeedsTest : public QObject {
    Q_OBJECT

    static const CameraFeed* feedOf(const QList<CameraFeed>& feeds, const QString& id)
    {
        // The pointer leads into the caller's list, so that list must be a named variable that
        // outlives it. An unknown id gives null.
        for (const CameraFeed& feed : feeds) {
            if (feed.id == id) return &feed;
        }
        return nullptr;
    }

private Q_SLOTS:
    // Runs after each data row too. The table and fetch tests both change the camera address,
    // which would otherwise carry over to the next one.
    void cleanup() { EnvConfig::clearTestOverrides(); }

    // The counts and the empty cases come first, as they do not depend on a server address. The
    // URLs are checked after the address is set to a made-up host, so they can be compared as
    // whole text.
    void table()
    {
        QCOMPARE(DemoCameraSource(QStringLiteral("dashboard.poultry")).feeds().size(), 6);
        QCOMPARE(DemoCameraSource(QStringLiteral("dashboard.restaurant")).feeds().size(), 1);
        QCOMPARE(DemoCameraSource(QStringLiteral("dashboard.retail")).feeds().size(), 1);
        QVERIFY(DemoCameraSource(QStringLiteral("dashboard.poultry")).hasFeeds());
        // No template at all and a template without cameras end the same way: no feeds.
        QVERIFY(!DemoCameraSource(std::nullopt).hasFeeds());
        QVERIFY(!DemoCameraSource(QStringLiteral("dashboard.law_firm")).hasFeeds());
        QVERIFY(DemoCameraSource(std::nullopt).feeds().isEmpty());

        // The two ports differ so that a mix-up shows: 8502 has to appear in the direct stream and
        // 8501 in the viewer page.
        EnvConfig::overrideCameraServerForTests({QStringLiteral("http"), QStringLiteral("cams.example"), 8502, 8501});
        const QList<CameraFeed> poultry = DemoCameraSource(QStringLiteral("dashboard.poultry")).feeds();
        QStringList ids;
        for (const CameraFeed& feed : poultry) ids << feed.id;
        // Compared as an ordered list, so moving a shed in the table fails here as well as
        // renaming one.
        QCOMPARE(ids, (QStringList{"site-1-shed-a", "site-1-shed-b", "site-1-shed-c", "site-2-shed-d", "site-2-shed-e", "storage"}));
        const CameraFeed* shedD = feedOf(poultry, QStringLiteral("site-2-shed-d"));
        QCOMPARE(shedD->directStreamUrl, std::optional<QString>(QStringLiteral("http://cams.example:8502/demo_feed/demo2")));
        // Start and end are checked separately, which leaves the webhook's value in the middle
        // open.
        QVERIFY2(shedD->streamPageUrl.startsWith(QStringLiteral("http://cams.example:8501/?video=demo2&mode=video_only&webhook=")),
                 qPrintable(shedD->streamPageUrl));
        QVERIFY(shedD->streamPageUrl.endsWith(QStringLiteral("&camera=CAM_02")));
        // The closing "&" makes the match exact: "demo1" alone would also be found in "demo10".
        QVERIFY(feedOf(poultry, QStringLiteral("storage"))->streamPageUrl.contains(QStringLiteral("video=demo1&")));
        QCOMPARE(shedD->alerts.size(), 3);
        QCOMPARE(shedD->advisories.size(), 3);
        QCOMPARE(shedD->trend, (QList<double>{1, 2, 2, 3, 4, 5, 6}));
        // The feed has a tone of its own, apart from those of its metrics. Shed D is the one with
        // six dead and three alerts.
        QCOMPARE(shedD->tone, CameraTone::Critical);
        QVERIFY(shedD->zones.isEmpty());
        QCOMPARE(feedOf(poultry, QStringLiteral("storage"))->insights.size(), 1);

        const CameraFeed front = DemoCameraSource(QStringLiteral("dashboard.restaurant")).feeds().first();
        QCOMPARE(front.cameraKey, QStringLiteral("CAM_03"));
        // The zones carry the demo occupancy, and a zone with 0 people is still listed.
        QCOMPARE(front.zones, (QList<CameraZone>{{"Seating Zone", 9}, {"Service Zone", 4}, {"Lounge Zone", 0}, {"Entry Zone", 3}}));
        // The last value ties the metric to a live count, here the activity, and the text "62" is
        // what the table holds without one.
        QCOMPARE(front.metrics.at(1), (CameraMetric{"Activity score", "62", CameraTone::Info, CameraLiveKey::Activity}));
        QVERIFY(front.streamPageUrl.contains(QStringLiteral("video=demo3&")));

        // Looks a stream up by camera key alone, without a feed: CAM_04 belongs to none of the
        // feeds checked here by key, yet has a stream. An unknown key gives no value.
        QCOMPARE(demoCameraStreamFor(QStringLiteral("CAM_04")), std::optional<QString>(QStringLiteral("http://cams.example:8502/demo_feed/demo4")));
        QVERIFY(!demoCameraStreamFor(QStringLiteral("CAM_09")));
    }

    // The sheds' numbers as the builder derives them.
    void poultryTones_data()
    {
        // Read down the columns, the rows show the rules. No people is a warning, and 1 to 8 are
        // neutral. No deaths or one is a success and six are critical. No alert is a success, one
        // or two are a warning and three are critical. The change for deaths lies somewhere
        // between one and six, which the rows leave open.
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("people");
        // Tones travel as int, so the enum needs no metatype to be a test column; the test casts
        // them back.
        QTest::addColumn<int>("peopleTone");
        QTest::addColumn<QString>("mortality");
        QTest::addColumn<int>("mortalityTone");
        QTest::addColumn<QString>("alerts");
        QTest::addColumn<int>("alertTone");
        QTest::newRow("A: none dead, no alert") << "site-1-shed-a" << "8" << int(CameraTone::Neutral) << "0" << int(CameraTone::Success)
                                                << "0" << int(CameraTone::Success);
        QTest::newRow("B: one alert") << "site-1-shed-b" << "3" << int(CameraTone::Neutral) << "1" << int(CameraTone::Success) << "1"
                                      << int(CameraTone::Warning);
        QTest::newRow("C: nobody, two alerts") << "site-1-shed-c" << "0" << int(CameraTone::Warning) << "0" << int(CameraTone::Success)
                                               << "2" << int(CameraTone::Warning);
        QTest::newRow("D: six dead, three alerts") << "site-2-shed-d" << "4" << int(CameraTone::Neutral) << "6"
                                                   << int(CameraTone::Critical) << "3" << int(CameraTone::Critical);
        // A dash stands for a figure that does not apply, so it is neutral, where a count of "0"
        // would be a success.
        QTest::newRow("Storage: no mortality") << "storage" << "1" << int(CameraTone::Neutral) << "—" << int(CameraTone::Neutral) << "0"
                                               << int(CameraTone::Success);
    }
    void poultryTones()
    {
        QFETCH(QString, feed);
        const QList<CameraFeed> feeds = DemoCameraSource(QStringLiteral("dashboard.poultry")).feeds();
        // A reference into the list above, which has to stay a named variable for that reason.
        const QList<CameraMetric>& metrics = feedOf(feeds, feed)->metrics;
        QCOMPARE(metrics.size(), 3);
        QFETCH(QString, people);
        QFETCH(int, peopleTone);
        QCOMPARE(metrics[0], (CameraMetric{"People in shed", people, CameraTone(peopleTone), CameraLiveKey::People}));
        QFETCH(QString, mortality);
        QFETCH(int, mortalityTone);
        // Mortality has no live key, so unlike its two neighbours it is not tied to a count from
        // the analytics server.
        QCOMPARE(metrics[1], (CameraMetric{"Mortality / 24h", mortality, CameraTone(mortalityTone), std::nullopt}));
        QFETCH(QString, alerts);
        QFETCH(int, alertTone);
        QCOMPARE(metrics[2], (CameraMetric{"Active alerts", alerts, CameraTone(alertTone), CameraLiveKey::Alerts}));
        // Replacing the text leaves the label, tone and key as they were. For shed C the value
        // becomes "12" while the tone is still the warning it had for "0".
        QCOMPARE(metrics[0].withValue(QStringLiteral("12")), (CameraMetric{"People in shed", "12", CameraTone(peopleTone), CameraLiveKey::People}));
    }

    // In rows where read is false the remaining columns are fillers: the test returns before it
    // looks at them.
    void reply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("humans");
        QTest::addColumn<int>("chickens");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<QStringList>("zones");
        // 7.9 becomes 7 and not 8, and the counts the reply leaves out are 0.
        QTest::newRow("a fraction truncated") << QByteArray(R"({"status":"running","metrics":{"total_humans":7.9}})") << true
                                              << "running" << 7 << 0 << 0 << QStringList{};
        // A missing status does not spoil the reply: it reads as "unknown", which does not count
        // as running, and the alert count is kept.
        QTest::newRow("no status") << QByteArray(R"({"metrics":{"alert_count":2}})") << true << "unknown" << 0 << 0 << 2 << QStringList{};
        // A number given as text is not converted. The "5" counts 0, while the 1200 beside it is
        // still read.
        QTest::newRow("text numbers count 0") << QByteArray(R"({"status":"idle","metrics":{"total_humans":"5","total_chickens":1200}})")
                                              << true << "idle" << 0 << 1200 << 0 << QStringList{};
        // A bad entry costs that zone alone: "3" as text is dropped, 3.6 becomes 3 and a real 0
        // stays. The expected zones are written in sorted order because the test sorts what it
        // got.
        QTest::newRow("a zone given as text is skipped")
            << QByteArray(R"({"status":"running","zone_occupancy":{"Seating Zone":3.6,"Entry Zone":"3","Lounge Zone":0}})") << true
            << "running" << 0 << 0 << 0 << QStringList{"Lounge Zone=0", "Seating Zone=3"};
        // Here the container itself has the wrong type, so the whole reply is refused although its
        // status is fine. A single bad value inside a proper object would be let through.
        QTest::newRow("metrics as a list") << QByteArray(R"({"status":"running","metrics":[1,2]})") << false << "" << 0 << 0 << 0
                                           << QStringList{};
        QTest::newRow("zones as text") << QByteArray(R"({"status":"running","zone_occupancy":"none"})") << false << "" << 0 << 0 << 0
                                       << QStringList{};
        // The object in the list would be readable by itself, but the body must be an object at
        // the top.
        QTest::newRow("a list body") << QByteArray(R"([{"status":"running"}])") << false << "" << 0 << 0 << 0 << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "" << 0 << 0 << 0 << QStringList{};
    }
    void reply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        const std::optional<CameraLiveMetrics> live = CameraLiveMetrics::fromBody(body);
        QCOMPARE(live.has_value(), read);
        // A refused body has nothing more to compare, and going on would read an empty optional.
        if (!live) return;
        QFETCH(QString, status);
        QFETCH(int, humans);
        QFETCH(int, chickens);
        QFETCH(int, alerts);
        QFETCH(QStringList, zones);
        QCOMPARE(live->status, status);
        // Running follows from the status text alone, so "idle" and "unknown" both give false
        // whatever the counts say.
        QCOMPARE(live->isRunning(), status == QLatin1String("running"));
        QCOMPARE(live->humans, humans);
        QCOMPARE(live->chickens, chickens);
        QCOMPARE(live->alertCount, alerts);
        QStringList got;
        for (auto it = live->zoneOccupancy.cbegin(); it != live->zoneOccupancy.cend(); ++it) got << it.key() + '=' + QString::number(it.value());
        // Sorting keeps the comparison independent of the order in which the container hands out
        // its keys.
        got.sort();
        QCOMPARE(got, zones);
    }

    void lastUpdated()
    {
        const auto live = CameraLiveMetrics::fromBody(R"({"status":"running","last_updated":"2026-03-04T09:14:32Z"})");
        // The closing Z makes the time UTC, so the test gives the same result in any time zone.
        QCOMPARE(live->lastUpdated, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 4), QTime(9, 14, 32), Qt::UTC)));
        // An unreadable time empties this one field. The arrow reads through the optional, so the
        // body itself must still have been accepted.
        QVERIFY(!CameraLiveMetrics::fromBody(R"({"last_updated":"yesterday"})")->lastUpdated);
    }

    // Against a loopback server: the request is plain (no credentials, brand or delegation),
    // and every failure gives no counts.
    void fetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("read");
        QTest::newRow("running") << 200 << QByteArray(R"({"status":"running","metrics":{"total_humans":4}})") << 0 << true;
        // The body would be accepted with a 200, so it is the status that makes this a failure.
        QTest::newRow("a 503") << 503 << QByteArray(R"({"status":"running"})") << 0 << false;
        QTest::newRow("a list") << 200 << QByteArray("[]") << 0 << false;
        // The answer is valid but comes after 6 s, so reading it would mean that the client had
        // waited too long.
        QTest::newRow("no answer within 4 s") << 200 << QByteArray(R"({"status":"running"})") << 6000 << false;
    }
    void fetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(bool, read);
        TestEnv env;
        // The backend's own headers would go to the shared client's hosts; this one is another.
        await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("secret-token")));
        // Together with the token above, this gives the client something it could leak. With
        // nothing stored, the header checks at the end would pass without proving anything.
        env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        // A second server, apart from the one in the environment, stands for a host that is not
        // the backend.
        loopback::Server cameras;
        QVERIFY(cameras.listen());
        pointCameraServerAt(cameras.origin(), cameras.origin());
        // The route names the path alone; the camera's query shows up in the target checked below.
        cameras.route(QStringLiteral("GET"), QStringLiteral("/api/metrics"), Reply::json(status, body).withDelay(delayMs));
        CameraMetricsService service;
        QElapsedTimer timer;
        timer.start();
        // The 20 s limit is far above the service's own, so in the slow row it is the service that
        // gives up and not the test.
        const std::optional<CameraLiveMetrics> live = await(service.fetch(QStringLiteral("CAM_01")), 20000);
        QCOMPARE(live.has_value(), read);
        // The bound sits between the 4 s time-out and the answer at 6 s, with room for a slow
        // machine. Staying under it shows that the client stopped by itself.
        if (delayMs) QVERIFY2(timer.elapsed() < 5900, "the time-out is 4 s");
        // The request is on record in the failing rows too, so these checks run for every row.
        const loopback::Request sent = cameras.requests().first();
        QCOMPARE(sent.target, QStringLiteral("/api/metrics?camera=CAM_01"));
        for (const char* header : {"Authorization", "X-Brand", "X-Morvane-Effected-Id", "X-Morvane-Effector-Id"})
            QVERIFY2(!sent.hasHeader(QString::fromLatin1(header)), header);
        // Searches the values under any header name, so a token or leader id sent under a name not
        // listed above is caught as well.
        for (const auto& [name, value] : sent.headers) {
            QVERIFY2(!value.contains("secret-token"), name.constData());
            QVERIFY2(!value.contains("L1"), name.constData());
        }
    }
};
MORVANE_TEST(CameraFeedsTest)

#include "camera_feeds_tests.moc"
