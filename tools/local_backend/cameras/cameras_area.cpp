// The camera analytics server of the demo, as the local backend plays it: the live counts of
// four cameras ("/api/metrics"), a multipart JPEG picture stream per camera ("/demo_feed/demo1"
// to "demo4", generated frames) and the viewer page ("/" on the viewer port) that frames a
// stream under the header, toolbar and menu the client's style sheet hides. The webhook the
// viewer pages notify answers on the main API.

#include "backend_area.h"
#include "cameras/camera_demo.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

// Both switches belong to the process, not to one backend as the poll counts do, so setting one
// changes it for every backend running in it.
bool g_cameraPoultryWorkspace = false;
bool g_cameraSlowRetail = false;

// How many times each camera was asked: the counts move between polls.
struct CameraPolls {
    explicit CameraPolls(LocalBackend&) {}
    // A camera's entry appears at its first poll, starting from 0.
    QHash<QString, int> asked;
};

// The last tint serves demo1 and would serve any other name; takeCameraStream lets only the four
// known names through.
QString cameraStreamTint(const QString& name)
{
    if (name == QLatin1String("demo2")) return QStringLiteral("#3b4a2f");
    if (name == QLatin1String("demo3")) return QStringLiteral("#4a3b2f");
    if (name == QLatin1String("demo4")) return QStringLiteral("#2f3b4a");
    return QStringLiteral("#3f3a2a");
}

// One frame of a stream: a floor in the stream's tint, a few figures walking across it and a
// moving bar, so that a frozen picture shows.
QByteArray demoFrame(const QString& stream, int frame, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QColor floor(cameraStreamTint(stream));
    // A new QImage holds undefined pixels, so the fill has to cover all of it before the figures
    // are drawn.
    image.fill(floor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Six lighter bands, each half as high as its row. Multiplying before dividing keeps the
    // rounding small: at a height of 360 they start at 0, 60, 120 and so on, and are 30 high.
    for (int row = 0; row < 6; ++row) {
        painter.setBrush(floor.lighter(110 + row * 4));
        painter.drawRect(0, height * row / 6, width, height / 12);
    }
    // Time is counted in frames, not read from a clock, so the scene's speed depends on the frame
    // rate: at 15 frames a second t runs in seconds, at 10 a third slower.
    const double t = frame / 15.0;
    for (int i = 0; i < 5; ++i) {
        // Each figure has its own start and speed, and fmod brings it back in at the left. With a
        // width of 640, figure 2 at t = 10 is at 660 + 256 = 916, so it is drawn at 276.
        const double x = std::fmod(t * (40 + i * 13) + i * width / 5.0, double(width));
        // The base lines run from 25% to 73% of the height and the sway adds at most 4%, so no
        // figure leaves the picture.
        const double y = height * (0.25 + 0.12 * i) + std::sin(t + i) * height * 0.04;
        painter.setBrush(QColor::fromHsv((i * 70) % 360, 160, 230));
        painter.drawEllipse(QPointF(x, y), width * 0.018, width * 0.018);
    }
    painter.setBrush(QColor(255, 255, 255, 140));
    // The bar fills the width in 60 frames and starts again; at frame 30 it is half way.
    painter.drawRect(QRectF(0, height - 6, width * std::fmod(t / 4, 1.0), 6));
    // Painting must be finished before the image is encoded.
    painter.end();
    QByteArray jpeg;
    // The buffer writes straight into the byte array, which is therefore the finished JPEG after
    // the save.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 70);
    return jpeg;
}

// Plays one stream on the socket until the client goes.
void playCameraStream(QTcpSocket* socket, const QString& stream, int width, int height, int fps)
{
    // No length is given because the stream has no end. The boundary named here must match the
    // "--frame" line written before each picture.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n"
                  "Cache-Control: no-cache, no-store\r\nConnection: close\r\n\r\n");
    // As a child of the socket the timer is deleted with it, which ends the ticks.
    auto* timer = new QTimer(socket);
    // The lambda below is copied into the timer's connection and into the queued call; the shared
    // counter makes both copies continue one numbering.
    auto frame = std::make_shared<int>(0);
    // Becomes null when the socket is destroyed, which the lambda checks before it writes.
    const QPointer<QTcpSocket> target(socket);
    const auto writeFrame = [target, stream, width, height, frame] {
        // A client that reads slowly gets no pile of old frames.
        if (!target || target->bytesToWrite() > 4 * 1024 * 1024) return;
        // The counter moves only when a frame is written, so after skipped ticks the figures go on
        // from where they stood instead of jumping.
        const QByteArray jpeg = demoFrame(stream, (*frame)++, width, height);
        // The length covers the JPEG bytes alone; the line break written after them belongs to the
        // multipart framing.
        target->write("--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n");
        target->write(jpeg);
        target->write("\r\n");
    };
    QObject::connect(timer, &QTimer::timeout, socket, writeFrame);
    // From here the stream looks after the socket's end: a disconnect deletes the socket, and with
    // it the timer and the connections.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The lower bound keeps the division from being by zero. 10 frames a second gives a tick every
    // 100 ms, 30 one every 33 ms.
    timer->start(1000 / std::max(1, fps));
    // Sends the first picture without waiting for a tick, but queued, so it is drawn once control
    // is back in the event loop and not inside this call.
    QMetaObject::invokeMethod(socket, writeFrame, Qt::QueuedConnection);
}

// True means the socket is taken over for a stream. Each false comes before anything is written to
// it, so the request can still be answered in another way.
bool takeCameraStream(const QString& service, const loopback::Request& request, QTcpSocket* socket)
{
    if (service != QLatin1String("camera") || request.method != QLatin1String("GET")) return false;
    static const QString prefix = QStringLiteral("/demo_feed/");
    if (!request.path.startsWith(prefix)) return false;
    // The rest of the path must equal a known name, so "/demo_feed/demo1/x" is not a stream.
    const QString stream = request.path.mid(prefix.size());
    if (stream != QLatin1String("demo1") && stream != QLatin1String("demo2") && stream != QLatin1String("demo3")
        && stream != QLatin1String("demo4"))
        return false;
    // A missing, unreadable or negative value ends as 0, which stands for "use the default" in the
    // call below. A width of 4000 becomes 1920, and none at all becomes 640.
    const int width = std::clamp(request.queryValue(QStringLiteral("w")).toInt(), 0, 1920);
    const int height = std::clamp(request.queryValue(QStringLiteral("h")).toInt(), 0, 1080);
    const int fps = std::clamp(request.queryValue(QStringLiteral("fps")).toInt(), 0, 30);
    qInfo().noquote() << "[local_backend] camera stream" << stream;
    playCameraStream(socket, stream, width > 0 ? width : 640, height > 0 ? height : 360, fps > 0 ? fps : 10);
    return true;
}

// The numbers depend only on how often the camera was asked before, so a run can be repeated
// exactly. For CAM_01 the people go 5, 6, 7, 8, 5, and an alert shows on every third poll.
BackendArea::Json cameraMetricsOf(const QString& camera, int asked, const QDateTime& now)
{
    using Json = BackendArea::Json;
    const std::string updated = now.addSecs(-2).toString(Qt::ISODate).toStdString();
    if (camera == QLatin1String("CAM_01"))
        return Json{{"status", "running"},
                    {"last_updated", updated},
                    {"metrics", Json{{"total_humans", 5 + asked % 4},
                                     {"total_chickens", 1180 + (asked * 7) % 40},
                                     {"avg_human_activity_score", 48.6 + asked % 5},
                                     {"alert_count", asked % 3 == 2 ? 1 : 0}}}};
    // An idle camera has no "metrics" key at all, rather than counts of zero.
    if (camera == QLatin1String("CAM_02")) return Json{{"status", "idle"}, {"last_updated", updated}};
    // Three of the front floor's four zones, and one the client does not know.
    return Json{{"status", "running"},
                {"last_updated", updated},
                {"metrics", Json{{"total_humans", 14 + asked % 5}, {"avg_human_activity_score", 60 + asked % 7}, {"alert_count", 1}}},
                {"zone_occupancy", Json{{"Seating Zone", 8 + asked % 3}, {"Service Zone", 4}, {"Entry Zone", 2 + asked % 2}, {"Kitchen Zone", 3}}}};
}

void buildCamerasArea(BackendArea& area)
{
    // Each forService call sets the service for the routes registered after it, so moving a route
    // across one of these lines moves it to another server.
    area.forService(QStringLiteral("camera"));
    area.get(QStringLiteral("/api/metrics"), [](const BackendArea::Call& call) {
        const QString camera = call.query(QStringLiteral("camera"));
        // Handled before the counting below, so polls of this camera are not counted.
        if (camera == QLatin1String("CAM_04")) {
            if (g_cameraSlowRetail) return BackendArea::json(BackendArea::Json{{"status", "running"}}).withDelay(6000);
            return BackendArea::error(503, QStringLiteral("Camera CAM_04 is not streaming"));
        }
        // Unknown names are turned away before the table is touched, so they add no entry to it.
        if (camera != QLatin1String("CAM_01") && camera != QLatin1String("CAM_02") && camera != QLatin1String("CAM_03"))
            return BackendArea::notFound(QStringLiteral("Camera"));
        // The increment comes after the read, so the first poll passes 0.
        const int asked = call.backend.store<CameraPolls>().asked[camera]++;
        return BackendArea::json(cameraMetricsOf(camera, asked, call.backend.now()));
    });

    area.forService(QStringLiteral("camera-viewer"));
    area.get(QStringLiteral("/"), [](const BackendArea::Call& call) {
        QString stream = call.query(QStringLiteral("video"), QStringLiteral("demo1"));
        // The name becomes part of the stream's address, so one that no stream answers to is
        // replaced by the first stream.
        if (stream != QLatin1String("demo1") && stream != QLatin1String("demo2") && stream != QLatin1String("demo3")
            && stream != QLatin1String("demo4"))
            stream = QStringLiteral("demo1");
        const QString camera = call.query(QStringLiteral("camera")).toHtmlEscaped();
        // The picture comes from the stream port of the host the page was asked on.
        const QUrl host(QStringLiteral("http://") + call.request.header(QStringLiteral("Host")));
        // Only the port is taken from this origin. The host comes from the page's own request, so
        // a client that reached the page under another name than the backend's finds the stream
        // there too; without a Host header it is the loopback address.
        const QUrl streams(call.backend.origin(QStringLiteral("camera")));
        const QString source = QStringLiteral("http://") + (host.host().isEmpty() ? QStringLiteral("127.0.0.1") : host.host())
            + QLatin1Char(':') + QString::number(streams.port()) + QStringLiteral("/demo_feed/") + stream;
        // Both values are filled in by a single arg() call, which replaces them in one pass: a
        // camera name that contains "%2" stays as text and does not receive the stream's address.
        // Both are HTML-escaped first.
        const QByteArray page = QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Camera %1</title>"
            "<style>body{margin:0;padding:24px;font-family:sans-serif;background:#f4f1ea}"
            "header,footer{padding:12px;background:#222;color:#fff}#MainMenu{float:right}"
            "[data-testid=stToolbar]{padding:8px;background:#ddd}.block-container{padding:32px;max-width:960px}"
            "iframe{border:0;width:100%;aspect-ratio:16/9}</style></head><body>"
            "<header data-testid=\"stHeader\">Camera analytics<span id=\"MainMenu\">☰</span></header>"
            "<div data-testid=\"stToolbar\">Deploy · Settings</div><div data-testid=\"stDecoration\"></div>"
            "<div class=\"stApp\" data-testid=\"stApp\"><div data-testid=\"stAppViewContainer\"><div data-testid=\"stMain\">"
            "<div class=\"block-container\" data-testid=\"stMainBlockContainer\"><div data-testid=\"stVerticalBlock\">"
            "<iframe src=\"%2\" allow=\"autoplay; fullscreen\"></iframe></div></div></div></div></div>"
            "<div data-testid=\"stStatusWidget\">Running…</div><footer>Made with the camera analytics demo</footer>"
            "</body></html>")
                                   .arg(camera, source.toHtmlEscaped())
                                   .toUtf8();
        return loopback::Reply::text(200, page, "text/html; charset=utf-8");
    });

    // Back to the main API, where the notices are sent; the answer is the same for every id and
    // body, and nothing is kept.
    area.forService(QStringLiteral("api"));
    area.post(QStringLiteral("/webhooks/camera-events/{id}"), [](const BackendArea::Call&) {
        return BackendArea::ok(BackendArea::Json{{"received", true}});
    });
}

} // namespace

namespace local_cameras {
bool poultryWorkspace() { return g_cameraPoultryWorkspace; }
void setPoultryWorkspace(bool on) { g_cameraPoultryWorkspace = on; }
bool slowRetailCamera() { return g_cameraSlowRetail; }
void setSlowRetailCamera(bool on) { g_cameraSlowRetail = on; }
} // namespace local_cameras

LOCAL_BACKEND_AREA(cameras, 90, buildCamerasArea)
LOCAL_BACKEND_STREAMS(cameras, takeCameraStream)
