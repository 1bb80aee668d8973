// One broadcast's page with 200 posts, each carrying a picture of about 1.5 MB served by a
// loopback server: the page opened offscreen and scrolled from top to bottom a screen at a time,
// printing the peak resident memory above what the process held before the page loaded and the
// slowest frame of the scroll.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_broadcast_saga_scroll [posts]
// Target: a peak under 150 MB above the page before it loaded.

#include "support/loopback_server.h"

#include "config/env_config.h"
#include "features/messaging/broadcasts/broadcast_activity.h"
#include "features/messaging/broadcasts/broadcast_saga_controller.h"
#include "utils/json.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "../bench_stats.h"
#include "../memory_status.h"
#include "../page_stage.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneMessagingPlugin)

namespace {

// A photograph-like JPEG of about 1.5 MB: noise compresses poorly, as camera pictures do.
QByteArray sagaBenchPicture()
{
    QImage image(1500, 1125, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 5 + int(noise.bounded(90))) & 0xFF, (y / 4 + int(noise.bounded(90))) & 0xFF, int(noise.bounded(256)));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 94);
    return jpeg;
}

QByteArray sagaBenchReply(const QString& origin, int posts)
{
    static const char* const kPlatforms[] = {"facebook", "instagram", "twitter", "linkedin"};
    Json list = Json::array();
    for (int i = 0; i < posts; ++i) {
        const std::string url = origin.toStdString() + benchNumbered("/broadcast/saga-media/bench-", i) + ".jpg";
        list.push_back(Json{{"platform", kPlatforms[i % 4]},
                            {"user", Json{{"name", benchNumbered("Harbour Friends ", i % 9)}}},
                            {"status", i % 10 == 3 ? "FAILED" : "SUCCESS"},
                            {"postUrl", benchNumbered("https://example.com/p/", i)},
                            {"content", Json{{"text", benchNumbered("Join us at the town hall on Friday at 6 pm, post ", i)},
                                             {"media", Json::array({Json{{"type", "image"}, {"url", url}}})}}}});
    }
    const Json saga{{"conversationTitle", "Rally invite for Friday"}, {"invokingUser", Json{{"name", "Alex Morgan"}}},
                    {"status", "COMPLETED"}, {"createdAt", "2026-03-06T09:05:00Z"}, {"conversationId", "conv-001"}, {"posts", list}};
    return QByteArray::fromStdString(Json{{"status", "success"}, {"data", saga}}.dump());
}

bool sagaBenchWait(const std::function<bool()>& done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The post pictures by their state: loaded, failed, still loading, or let go (far from the view).
struct SagaBenchPictures {
    int ready = 0;
    int failed = 0;
    int loading = 0;
    int released = 0;
};

// Walks the visual tree: the posts' delegates are children of their column by item, not by object.
void sagaBenchCount(QQuickItem* item, SagaBenchPictures& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String("postPicture")) {
            for (QQuickItem* inner : child->childItems()) {
                if (!inner->inherits("QQuickImage")) continue;
                const int status = inner->property("status").toInt(); // Null, Ready, Loading, Error
                if (status == 1) ++out.ready;
                else if (status == 3) ++out.failed;
                else if (status == 2) ++out.loading;
                else ++out.released;
            }
        }
        sagaBenchCount(child, out);
    }
}

SagaBenchPictures sagaBenchPictures(QQuickItem* page)
{
    SagaBenchPictures out;
    sagaBenchCount(page, out);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    const int posts = benchSizeArg(argc, argv, 1, 200);
    QTemporaryDir dir;
    loopback::Server server;
    if (!server.listen(0)) return 1;
    const QByteArray picture = sagaBenchPicture();
    const QByteArray reply = sagaBenchReply(server.origin(), posts);
    int pictureRequests = 0;
    server.setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.target.startsWith(QLatin1String("/broadcast/saga/"))) return loopback::Reply::json(200, reply);
        if (r.target.startsWith(QLatin1String("/broadcast/saga-media/"))) {
            ++pictureRequests;
            return loopback::Reply::text(200, picture, "image/jpeg");
        }
        return std::nullopt;
    });
    int result = 0;
    {
        BenchPageStage stage(dir.path(), server);
        BroadcastActivityClient client(stage.root.http());
        BroadcastSagaDetailController::Deps deps{client, QStringLiteral("bench-saga"), std::nullopt, [](const QString&) {},
                                                 [](const QUrl&) { return true; }, {}};
        auto controller = std::make_unique<BroadcastSagaDetailController>(std::move(deps));

        // Settle the empty window first so the baseline holds the engine and the scene graph.
        const int shown = stage.frames;
        sagaBenchWait([&] { return stage.frames > shown; });
        const long beforeKiB = bench_memory::currentKiB();
        bench_memory::resetPeak();

        QQmlComponent component(&stage.engine, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastSagaDetailPage.qml")));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}}));
        auto* page = qobject_cast<QQuickItem*>(made.get());
        if (!page) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        page->setParentItem(stage.window.contentItem());
        page->setSize(stage.window.size());
        controller->start();
        if (!sagaBenchWait([&] { return controller->view() == BroadcastSagaDetailController::View::Ready; })) {
            std::fprintf(stderr, "the saga did not load\n");
            return 1;
        }
        auto* flick = page->findChild<QQuickItem*>(QStringLiteral("sagaContent"));
        const int loaded = stage.frames;
        sagaBenchWait([&] { return stage.frames > loaded; });

        // A screen at a time to the end, each step timed from the move to the frame that shows it.
        std::vector<double> frameMs;
        int peakReady = 0;
        while (flick && !flick->property("atYEnd").toBool() && frameMs.size() < 5000) {
            const int seen = stage.frames;
            QElapsedTimer step;
            step.start();
            flick->setProperty("contentY", flick->property("contentY").toDouble() + flick->height());
            if (!sagaBenchWait([&] { return stage.frames > seen; })) break;
            frameMs.push_back(double(step.nsecsElapsed()) / 1e6);
            // The reader looks at each screen until its pictures are in, so each one is decoded.
            sagaBenchWait([&] { return sagaBenchPictures(page).loading == 0; });
            peakReady = std::max(peakReady, sagaBenchPictures(page).ready);
        }
        const bool atEnd = flick && flick->property("atYEnd").toBool();
        // Every picture settles (loaded or failed) before the peak is read.
        sagaBenchWait([&] { return sagaBenchPictures(page).loading == 0; });
        const int settled = stage.frames;
        sagaBenchWait([&] { return stage.frames > settled; }, 5000);
        const SagaBenchPictures pictures = sagaBenchPictures(page);
        const long peakKiB = bench_memory::peakKiB();
        const double aboveMB = (peakKiB - beforeKiB) / 1024.0;
        std::printf("saga of %d posts, each with a %.2f MB picture (%d requests; at the end %d pictures held, %d failed, %d loading, %d let"
                    " go; at most %d held at once)\n",
                    posts, double(picture.size()) / (1024.0 * 1024.0), pictureRequests, pictures.ready, pictures.failed, pictures.loading,
                    pictures.released, peakReady);
        std::printf("  scrolled to the end in %d screens (at the end: %s): slowest frame %.1f ms, median %.1f ms\n", int(frameMs.size()),
                    atEnd ? "yes" : "no", frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()),
                    frameMs.empty() ? 0.0 : benchMedian(frameMs));
        std::printf("  resident %.1f MB before the page loaded, peak %.1f MB: %.1f MB above (target: under 150 MB), %.1f MB now\n",
                    beforeKiB / 1024.0, peakKiB / 1024.0, aboveMB, bench_memory::currentKiB() / 1024.0);
        // What the page still holds once the allocator gives back the freed transfer buffers.
        malloc_trim(0);
        std::printf("  resident %.1f MB after the allocator returned its free memory\n", bench_memory::currentKiB() / 1024.0);
        result = atEnd && pictures.loading == 0 ? 0 : 1;
        made.reset();
        controller.reset();
    }
    EnvConfig::clearTestOverrides();
    return result;
}
