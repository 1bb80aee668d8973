#include "support/test_main.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <cmath>

class QuickFrameSchedulerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void callbacksRunAfterAShownFrame()
    {
        QQuickWindow window;
        window.resize(64, 64);
        QuickFrameScheduler frames(&window);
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
        QuickFrameScheduler frames(&window);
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
    // callbacks run at most once per refresh. Kept busy with a callback after every run, and a
    // frame asked for after every swap, the runs are never closer than three quarters of a
    // refresh (a frame that soon is held to the refresh), and they keep coming.
    void callbacksRunAtMostOncePerRefresh()
    {
        QQuickWindow window;
        window.resize(64, 64);
        QuickFrameScheduler frames(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        connect(&window, &QQuickWindow::frameSwapped, &window, [&window] { window.update(); }, Qt::QueuedConnection);
        const double refreshMs = 1000.0 / (window.screen()->refreshRate() >= 1 ? window.screen()->refreshRate() : 60.0);

        QElapsedTimer clock;
        clock.start();
        QList<qint64> runs;
        std::function<void()> again = [&] {
            runs << clock.elapsed();
            if (runs.size() < 12) frames.addPostFrameCallback(again);
        };
        frames.addPostFrameCallback(again);
        window.update();
        QTRY_COMPARE_WITH_TIMEOUT(runs.size(), 12, 20000);
        for (int i = 1; i < runs.size(); ++i)
            QVERIFY2(double(runs[i] - runs[i - 1]) >= std::floor(refreshMs * 0.75),
                     qPrintable(QStringLiteral("runs %1 ms apart").arg(runs[i] - runs[i - 1])));
    }

    void hiddenWindowStillRunsCallbacks()
    {
        QQuickWindow window; // never shown: it draws no frames
        QuickFrameScheduler frames(&window);
        bool ran = false;
        frames.addPostFrameCallback([&] { ran = true; });
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }
};
MORVANE_TEST(QuickFrameSchedulerTest)

#include "quick_frame_scheduler_tests.moc"
