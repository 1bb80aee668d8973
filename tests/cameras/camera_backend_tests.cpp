// The local backend's camera analytics server, read through the client's own service: CAM_01
// running with counts that move between polls, CAM_02 idle, CAM_03 with three of its four
// zones, CAM_04 refusing; the picture stream a real multipart JPEG stream; the viewer page
// framing the stream from the other port under the chrome the tile's style sheet hides.

#include "camera_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/cameras/camera_metrics_service.h"
#include "local_backend.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

// Qt Test calls init() and cleanup() around each test, so every test has a backend of its own,
// freshly started. The tests reach it as the client would, through the camera addresses that
// init() points at it, and not through the backend object.
class CameraBackendTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // Comes after the environment so that it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<LocalBackend> m_backend;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_backend = std::make_unique<LocalBackend>();
        QVERIFY(m_backend->start(true));
        // Streams and counts come from the first address and the viewer page from the second, so
        // the two are passed separately.
        pointCameraServerAt(m_backend->origin(QStringLiteral("camera")), m_backend->origin(QStringLiteral("camera-viewer")));
    }
    // Takes things down in the reverse order of init(). Clearing the overrides keeps the camera
    // address of a finished backend out of the next test.
    void cleanup()
    {
        m_backend.reset();
        m_env.reset();
        EnvConfig::clearTestOverrides();
    }

    void liveCounts()
    {
        CameraMetricsService service;
        const auto first = await(service.fetch(QStringLiteral("CAM_01")));
        const auto second = await(service.fetch(QStringLiteral("CAM_01")));
        QVERIFY(first && second);
        QVERIFY(first->isRunning());
        QVERIFY(first->lastUpdated);
        // Two polls in a row must differ, so a backend that answered with fixed counts would fail
        // here.
        QVERIFY(first->humans != second->humans);
        const auto idle = await(service.fetch(QStringLiteral("CAM_02")));
        QVERIFY(idle && !idle->isRunning());
        const auto front = await(service.fetch(QStringLiteral("CAM_03")));
        QVERIFY(front && front->isRunning());
        const QList<CameraFeed> feeds = DemoCameraSource(QStringLiteral("dashboard.restaurant")).feeds();
        int known = 0;
        // Counts which of the four zones in the demo table the reply also names. Three matches
        // mean one zone has no live count, the case in which the client has to do without.
        for (const CameraZone& zone : feeds.first().zones) known += front->zoneOccupancy.contains(zone.name) ? 1 : 0;
        QCOMPARE(known, 3);
        QVERIFY(!await(service.fetch(QStringLiteral("CAM_04"))));
    }

    // Reads through a bare socket because the reply has no end: a test waiting for it to finish
    // would wait forever.
    void stream()
    {
        const QUrl url(*demoCameraStreamFor(QStringLiteral("CAM_02")) + QStringLiteral("?w=320&h=180&fps=20"));
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(socket.waitForConnected(5000));
        // QUrl::path() leaves the query out, so it is put back by hand; without it the size asked
        // for would not reach the server.
        socket.write("GET " + url.path(QUrl::FullyEncoded).toLatin1() + "?" + url.query(QUrl::FullyEncoded).toLatin1()
                     + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray received;
        QVERIFY(QTest::qWaitFor([&] {
            received += socket.readAll();
            // The header says "boundary=frame" without the dashes, so it is not counted. Three
            // markers enclose two whole parts, which shows that the stream goes on after its first
            // picture.
            return received.count("--frame") >= 3;
        }, 10000));
        QVERIFY(received.startsWith("HTTP/1.1 200 OK\r\n"));
        QVERIFY(received.contains("Content-Type: multipart/x-mixed-replace; boundary=frame"));
        // Finds the first marker, then the blank line that ends the part's own headers; the 4
        // steps over that "\r\n\r\n". The JPEG runs from there to the line break before the next
        // marker.
        const qsizetype start = received.indexOf("\r\n\r\n", received.indexOf("--frame")) + 4;
        const qsizetype end = received.indexOf("\r\n--frame", start);
        const QImage frame = QImage::fromData(received.mid(start, end - start), "JPEG");
        // The decoded picture has the w and h of the request, so the server drew to size.
        QCOMPARE(frame.size(), QSize(320, 180));
    }

    // The fourth poultry feed is shed D. Its page is fetched from the viewer's address, but the
    // frame inside has to point at the direct stream.
    void viewerPage()
    {
        const CameraFeed feed = DemoCameraSource(QStringLiteral("dashboard.poultry")).feeds().at(3);
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(feed.streamPageUrl)));
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        const QString page = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        // The quote after the address is left out of the search, so the page may add a query to
        // the stream's URL.
        QVERIFY2(page.contains(QStringLiteral("<iframe src=\"") + *feed.directStreamUrl), qPrintable(page));
        for (const char* part : {"data-testid=\"stHeader\"", "data-testid=\"stToolbar\"", "id=\"MainMenu\"", "<footer"})
            QVERIFY2(page.contains(QLatin1String(part)), part);
    }
};
MORVANE_TEST(CameraBackendTest)

#include "camera_backend_tests.moc"
