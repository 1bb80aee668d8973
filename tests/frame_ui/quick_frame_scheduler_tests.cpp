#include "support/fake_clock.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "utils/clock.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <atomic>
#include <cmath>

class QuickFrameSchedulerTest : public QObject {
    Q_OBJECT

    SystemClock m_clock;

private Q_SLOTS:
    void callbacksRunAfterAShownFrame()
    {
        QQuickWindow window;
        window.resize(64, 64);
        QuickFrameScheduler frames(&window, m_clock);
        QList<FrameScheduler::Phase> seenInFrame;
        // Connected after the scheduler, so it sees the phase the scheduler set for the frame.
        connect(&window, &QQuickWindow::afterAnimating, this, [&] { seenInFrame << frames.phase(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool ran = false;
        FrameScheduler::Phase phaseWhileRunning = FrameScheduler::Phase::idle;
        frames.addPostFrameCallback([&] {
            ran = true;
            phaseWhileRunning = frames.phase();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ran, 10000);
        QCOMPARE(phaseWhileRunning, FrameScheduler::Phase::postFrame);
        QVERIFY(!seenInFrame.isEmpty());
        QCOMPARE(seenInFrame.last(), FrameScheduler::Phase::inFrame);
        QTRY_COMPARE_WITH_TIMEOUT(frames.phase(), FrameScheduler::Phase::idle, 10000);
    }

    // The notice of a swap reaches the UI thread after the swap; a callback added in between
    // is not after that frame and waits for the next one.
    void callbackAddedAfterASwapWaitsForTheNextFrame()
    {
        QQuickWindow window;
        window.resize(64, 64);
        QuickFrameScheduler frames(&window, m_clock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int swaps = 0;
        int swapsWhenAdded = -1;
        int swapsWhenRan = -1;
        connect(
            &window, &QQuickWindow::frameSwapped, this,
            [&] {
                ++swaps;
                if (swapsWhenAdded >= 0) return;
                swapsWhenAdded = swaps;
                frames.addPostFrameCallback([&] { swapsWhenRan = swaps; });
            },
            Qt::DirectConnection);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(swapsWhenRan >= 0, 10000);
        QVERIFY2(swapsWhenRan > swapsWhenAdded, qPrintable(QStringLiteral("added after swap %1, ran after swap %2")
                                                               .arg(swapsWhenAdded).arg(swapsWhenRan)));
    }

    // Frames that nothing paces (no vsync offscreen) come faster than the screen refreshes:
    // callbacks run at most once per refresh, on the clock, and a frame a whole refresh after
    // the last run runs its callbacks at once.
    void callbacksRunAtMostOncePerRefresh()
    {
        QQuickWindow window;
        window.resize(64, 64);
        FakeClock clock;
        QuickFrameScheduler frames(&window, clock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::atomic<int> swaps = 0;
        connect(&window, &QQuickWindow::frameSwapped, this, [&] { ++swaps; }, Qt::DirectConnection);
        const double refreshMs = 1000.0 / (window.screen()->refreshRate() >= 1 ? window.screen()->refreshRate() : 60.0);

        int runs = 0;
        frames.addPostFrameCallback([&] { ++runs; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);

        // The clock stands still: the next frames come sooner than a refresh.
        frames.addPostFrameCallback([&] { ++runs; });
        const int swapsWhenAdded = swaps;
        QTRY_VERIFY_WITH_TIMEOUT(swaps > swapsWhenAdded, 10000);
        window.update();
        const int swapsBefore = swaps;
        QTRY_VERIFY_WITH_TIMEOUT(swaps > swapsBefore, 10000);
        QVERIFY(settle());
        QCOMPARE(runs, 1);
        QCOMPARE(clock.pendingDelays(), 1);
        clock.advance(std::chrono::milliseconds(qint64(std::ceil(refreshMs))));
        QCOMPARE(runs, 2);

        // A refresh later, a frame's callbacks run as soon as it is shown.
        clock.advance(std::chrono::milliseconds(qint64(std::ceil(refreshMs))));
        frames.addPostFrameCallback([&] { ++runs; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 3, 10000);
        QCOMPARE(clock.pendingDelays(), 0);
    }

    void hiddenWindowStillRunsCallbacks()
    {
        QQuickWindow window; // never shown: it draws no frames
        QuickFrameScheduler frames(&window, m_clock);
        bool ran = false;
        frames.addPostFrameCallback([&] { ran = true; });
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }
};
MORVANE_TEST(QuickFrameSchedulerTest)

#include "quick_frame_scheduler_tests.moc"
