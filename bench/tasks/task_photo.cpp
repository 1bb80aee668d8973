// The photo picker's re-encoding, run by hand: a 24-megapixel camera JPEG (6000 x 4000, on its
// side with an EXIF quarter turn) written again upright as a JPEG at quality 85 into a private
// folder, five times; prints the median and worst time (target under 600 ms) and the UI thread's
// longest stall while it ran (target under 16 ms), with how much of that stall the thread was
// running and how long it waited for a core. Figures mean something only from an optimised build:
//   build/bench/bench_task_photo [megapixels]

#include "bench_stats.h"
#include "stall_watch.h"

#include "features/office/task_photo_picker.h"

#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A camera-like picture (gradients and grain, which JPEG cannot squeeze to nothing) stored on
// its side, with the EXIF block that says so.
QByteArray benchCameraJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(grain.bounded(24));
            line[x] = qRgb((x * 255 / width + n) & 0xff, (y * 255 / height + n) & 0xff, (128 + n) & 0xff);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 92);
    QByteArray exif("Exif\0\0II\x2a\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00", 32);
    QByteArray segment("\xff\xe1", 2);
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xff);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int megapixels = benchSizeArg(argc, argv, 1, 24);
    const int height = int(std::lround(std::sqrt(megapixels * 1e6 / 1.5)));
    const int width = height * 3 / 2;

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("camera.jpg"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(benchCameraJpeg(width, height));
    file.close();
    std::printf("source: %d x %d JPEG, %.1f MB\n", width, height, double(QFileInfo(source).size()) / 1e6);

    std::vector<double> runs;
    double worstStall = 0;
    double worstRan = 0;
    double worstWaited = 0;
    for (int run = 0; run < 5; ++run) {
        StallWatch stalls;
        stalls.start();
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        std::optional<PickedTaskPhoto> photo;
        auto work = [&]() -> QCoro::Task<void> {
            auto encoding = task_photo::reencode(source, dir.filePath(QStringLiteral("out")));
            photo = co_await encoding;
            done = true;
        };
        auto running = work();
        if (!QTest::qWaitFor([&done] { return done; }, 60000) || !photo) return 1;
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        const double stall = stalls.stop();
        if (stall > worstStall) {
            worstStall = stall;
            worstRan = stalls.longestRan();
            worstWaited = stalls.longestWaited();
        }
        QFile::remove(photo->path);
    }
    std::printf("re-encoded %d MP at quality 85: median %.0f ms, worst %.0f ms (target under 600 ms)\n", megapixels, benchMedian(runs),
                *std::max_element(runs.begin(), runs.end()));
    std::printf("UI thread's longest stall: %.1f ms, of which it ran %.1f ms and waited for a core %.1f ms (target under 16 ms)\n",
                worstStall, worstRan, worstWaited);
    return 0;
}
