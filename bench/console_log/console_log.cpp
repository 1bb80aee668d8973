// The developer console under load (run by hand): 10,000 qDebug lines.
//   1. Console closed: what the capture costs per line (target under 5 us).
//   2. Console open with a filter: the longest stall of the UI thread while the lines arrive and
//      the panel's model refilters (target under 16 ms), and how often it refiltered (at most
//      once a frame; frames come from a 16 ms timer here, as a window's would).

#include "app/console_log_service.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "features/developer/debug_console_model.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
// "After the frame" from a 16 ms timer.
class BenchFrames final : public FrameScheduler {
public:
    BenchFrames()
    {
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto callbacks = std::exchange(m_callbacks, {});
            for (auto& c : callbacks) c();
            ++frames;
        });
        m_timer.start();
    }
    Phase phase() const override { return Phase::idle; }
    void addPostFrameCallback(std::function<void()> callback) override { m_callbacks.push_back(std::move(callback)); }
    int frames = 0;

private:
    QTimer m_timer;
    std::vector<std::function<void()>> m_callbacks;
};

void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The normal output is not what is measured.
    qInstallMessageHandler(&quietHandler);
    constexpr int kLines = 10000;

    SystemClock clock;
    ConsoleLogService console(clock);
    console.initialize();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kLines; ++i) qDebug("[Bench] line %d of the run", i);
    const double perLineUs = double(timer.nsecsElapsed()) / 1000.0 / kLines;
    std::printf("console closed: %.2f us a line (target < 5)\n", perLineUs);

    auto frames = std::make_shared<BenchFrames>();
    DebugConsoleModel model(console, clock, frames);
    model.setFilterText(QStringLiteral("line 9"));
    const int refiltersBefore = model.refilters();
    const int framesBefore = frames->frames;
    qint64 longestMs = 0;
    QElapsedTimer stall;
    int printed = 0;
    // Lines come in bursts of 100 between turns of the event loop, as a busy client prints them.
    QTimer burst;
    burst.setInterval(1);
    QObject::connect(&burst, &QTimer::timeout, [&] {
        stall.restart();
        for (int i = 0; i < 100 && printed < kLines; ++i, ++printed) qDebug("[Bench] line %d of the run", printed);
        longestMs = std::max(longestMs, stall.elapsed());
        if (printed >= kLines) {
            burst.stop();
            QTimer::singleShot(100, &app, &QGuiApplication::quit);
        }
    });
    // The frames' own work counts as a stall too.
    QObject::connect(&model, &DebugConsoleModel::countChanged, [&] { longestMs = std::max(longestMs, stall.elapsed()); });
    burst.start();
    app.exec();
    std::printf("console open, filtered: longest stall %lld ms (target < 16); %d refilters over %d frames\n", longestMs,
                model.refilters() - refiltersBefore, frames->frames - framesBefore);
    return 0;
}
