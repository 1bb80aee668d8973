// The image editor under load, in two parts:
//  1. a 12-megapixel PNG (4000 by 3000) from its bytes to the shipped editor's "ready" in a real
//     page of the embedded browser: the page has loaded, the loopback server holds the image's
//     reply until then, and the time runs from its release to the editor's answer to "init"
//     (transfer on the loopback, base64, delivery and the page's decode); target under 1.5 s;
//     the process's peak resident memory is printed;
//  2. three brand thumbnails made from 2000 by 2000 PNGs while a 1 ms timer on the UI thread
//     records its longest gap; target no gap over 16 ms (the decoding runs on a worker). The
//     UI thread's own running time within that gap, and its time waiting for a core, are printed
//     beside it: on a loaded machine a gap can be the core given to other processes.
// It borrows the tests' composition root and window harness, so it is built with the tests.
// Run by hand (offscreen):
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_image_editor

#include "memory_status.h"
#include "stall_watch.h"

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"

#include "features/side_panel/editors/image_editor_controller.h"
#include "features/side_panel/image_editor/image_editor_brand_kits.h"
#include "features/side_panel/bridges/image_editor_bridge.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "utils/json.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

// The side panel's QML module, whose views this loads.
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneSidePanelPlugin)

namespace {

QByteArray benchPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb((x * 255) / width, (y * 255) / height, ((x ^ y) & 0x3F) + 96);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray recordReply(const QString& id, const QString& fileName, const QString& url)
{
    Json data{{"id", json::toStd(id)}, {"fileName", json::toStd(fileName)}, {"documentUrl", json::toStd(url)},
              {"mimeType", "image/png"}, {"metadata", Json::object()}, {"createdAt", "2026-03-01T09:00:00Z"}};
    return QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", data}}));
}

// A page that only records whether the brand kit's answer came.
class AnswerWatch : public QObject, public WebViewController {
public:
    bool answered = false;
    QHash<QString, Handler> handlers;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)>) override
    {
        if (script.contains(QLatin1String("\"type\":\"brandKit\""))) answered = true;
    }
    void registerHandler(const QString& name, Handler handler) override { handlers.insert(name, std::move(handler)); }
    void reload() override {}
    QUrl currentUrl() const override { return QUrl(QString::fromLatin1(image_editor_bridge::kBaseUrl)); }
};

int initToReady(TestEnv& env)
{
    const QByteArray png = benchPng(4000, 3000);
    std::printf("12-megapixel PNG: %.1f MB\n", png.size() / 1048576.0);
    env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/big"),
                       loopback::Reply::json(200, recordReply(QStringLiteral("big"), QStringLiteral("Big.png"), env.server().origin() + QStringLiteral("/files/big.png"))));
    env.server().route(QStringLiteral("GET"), QStringLiteral("/files/big.png"), loopback::Reply::text(200, png, "image/png"));
    env.server().route(QStringLiteral("GET"), QStringLiteral("/brand-kits/default"), loopback::Reply::json(404, "{}"));
    env.server().route(QStringLiteral("GET"), QStringLiteral("/brand-kits"), loopback::Reply::json(200, "{\"status\":\"success\",\"data\":[]}"));
    env.server().setHeld(true);

    // The page's controller as its route makes it (it outlives the page); the image is handed
    // over once the page is up.
    ImageEditorController controller(env.services().http(), env.services().clock(), env.services().urls(), env.services().toasts(), nullptr, nullptr);
    ImageEditorController* editor = &controller;
    KitHarness kit(env.services());
    if (!kit.load("required property ImageEditorController editor\n"
                  "ImageEditorPage { objectName: \"editor\"; anchors.fill: parent; controller: window.editor }",
                  1200, 760, "import Morvane.SidePanel\n", {{QStringLiteral("editor"), QVariant::fromValue(editor)}}))
        return 1;
    auto* view = qobject_cast<PanelWebView*>(kit.item(QStringLiteral("imageEditorWebView")));
    QSignalSpy loaded(view, &PanelWebView::loadStopped);
    editor->setRouteArguments({{QStringLiteral("artifact"),
                                QVariant::fromValue(ImageEditorPageArgs{QStringLiteral("big"), env.server().origin() + QStringLiteral("/files/big.png"),
                                                                        QStringLiteral("Big.png"), QString()})}});
    editor->start();
    if (!QTest::qWaitFor([&] { return !loaded.isEmpty() || !view->failure().isEmpty(); }, 60000) || !view->failure().isEmpty()) {
        std::printf("the editor page did not load: %s\n", qPrintable(view->failure()));
        return 1;
    }
    if (!QTest::qWaitFor([&] { return env.server().heldCount() >= 2; }, 10000)) std::printf("the image was not asked for\n");
    QElapsedTimer timer;
    timer.start();
    env.server().setHeld(false);
    env.server().releaseHeld();
    if (!QTest::qWaitFor([&] { return editor->viewState() == ImageEditorController::ViewState::Editing; }, 30000)) {
        std::printf("the editor never became ready\n");
        return 1;
    }
    const qint64 ms = timer.elapsed();
    std::printf("bytes to the editor's ready: %lld ms (target under 1500 ms) %s\n", static_cast<long long>(ms), ms < 1500 ? "MET" : "NOT MET");
    std::printf("peak resident memory: %.1f MB\n", bench_memory::peakKiB() / 1024.0);
    return 0;
}

int thumbnailsStall(TestEnv& env)
{
    const QByteArray png = benchPng(2000, 2000);
    const char* roles[] = {"logo", "monogram", "watermark"};
    Json kit{{"brandColors", Json::object()}};
    for (const char* role : roles) {
        const QString id = QStringLiteral("brand-%1").arg(QLatin1String(role));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/") + id,
                           loopback::Reply::json(200, recordReply(id, id + QStringLiteral(".png"), env.server().origin() + QStringLiteral("/files/") + id)));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/files/") + id, loopback::Reply::text(200, png, "image/png"));
        kit[std::string(role) + "FileId"] = json::toStd(id);
    }
    env.server().route(QStringLiteral("GET"), QStringLiteral("/brand-kits/default"),
                       loopback::Reply::json(200, QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", kit}}))));
    ImageEditorController editor(env.services().http(), env.services().clock(), env.services().urls(), env.services().toasts(), nullptr, nullptr);
    editor.setArgs(ImageEditorPageArgs{QStringLiteral("big"), env.server().origin() + QStringLiteral("/files/none"), QStringLiteral("Big.png"), QString()});
    editor.setBrandSource(std::make_shared<ImageEditorUserBrandKits>(env.services().http()));
    AnswerWatch page;
    editor.viewCreated(&page);
    StallWatch stalls;
    stalls.start();
    QElapsedTimer total;
    total.start();
    editor.onEditorMessage({QStringLiteral("{\"type\":\"requestBrandKit\",\"requestId\":\"b1\"}")});
    // The wait turns the event loop as the client's would: QTest::qWaitFor sleeps the thread
    // 10 ms between turns, which the watch would count as a stall of the client's.
    while (!page.answered && total.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double longest = stalls.stop();
    if (!page.answered) {
        std::printf("the brand kit was never answered\n");
        return 1;
    }
    std::printf("three brand thumbnails: %lld ms; longest UI-thread gap %.1f ms (target none over 16 ms) %s; in it the UI "
                "thread ran %.1f ms and waited for a core %.1f ms\n",
                static_cast<long long>(total.elapsed()), longest, longest <= 16 ? "MET" : "NOT MET", stalls.longestRan(),
                stalls.longestWaited());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
    QGuiApplication app(argc, argv);
    TestEnv env;
    startSignedInClient(env);
    const int first = initToReady(env);
    const int second = thumbnailsStall(env);
    return first || second;
}
