#include "support/test_main.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
// A small window on screen with its scheduler (shown: frames come once it is exposed).
struct ShownWindow {
    ShownWindow()
    {
        window.resize(64, 64);
        window.show();
    }
    QQuickWindow window;
    QuickFrameScheduler frames{&window};
};
} // namespace

class QuickFrameSchedulerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void callbacksRunAfterAShownFrame()
    {
        ShownWindow shown;
        QQuickWindow& window = shown.window;
        QuickFrameScheduler& frames = shown.frames;
        QList<FrameScheduler::Phase> seenInFrame;
        // Connected after the scheduler, so it sees the phase the scheduler set for the frame.
        connect(&window, &QQuickWindow::afterAnimating, this, [&] { seenInFrame << frames.phase(); });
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
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QQuickWindow& window = shown.window;
        QuickFrameScheduler& frames = shown.frames;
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
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QQuickWindow& window = shown.window;
        QuickFrameScheduler& frames = shown.frames;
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

    // A tick's callbacks run where the animations advance, so what they change is shown by the
    // frame the animations ask for, and adds no frame of its own: with an animation running
    // and a change at every tick, each frame shows the change of the tick that led to it.
    void tickCallbacksJoinTheAnimationsFrames()
    {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QQuickWindow& window = shown.window;
        QuickFrameScheduler& frames = shown.frames;
        QQuickItem moving(window.contentItem());
        QQuickItem growing(window.contentItem());
        QPropertyAnimation turn(&moving, "x");
        turn.setStartValue(0.0);
        turn.setEndValue(1000.0);
        turn.setDuration(100000);
        int animationTicks = 0;
        connect(&turn, &QVariantAnimation::valueChanged, this, [&] { ++animationTicks; });
        int ticks = 0;
        bool done = false;
        QList<int> lagAtSwap; // animation ticks less callbacks run, at each frame from the first callback to the last
        QList<FrameScheduler::Phase> phases;
        connect(
            &window, &QQuickWindow::frameSwapped, this,
            [&] {
                if (ticks > 0 && !done) lagAtSwap << animationTicks - ticks;
            },
            Qt::DirectConnection);
        turn.start();
        QTRY_VERIFY_WITH_TIMEOUT(animationTicks > 0, 10000);
        std::function<void()> grow = [&] {
            if (ticks == 0) animationTicks = 1; // counted from this tick on
            phases << frames.phase();
            growing.setWidth(++ticks);
            if (ticks < 30) frames.addFrameTickCallback(grow);
            else done = true;
        };
        frames.addFrameTickCallback(grow);
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(lagAtSwap.size() >= 2);
        QCOMPARE(lagAtSwap.count(lagAtSwap.first()), lagAtSwap.size());
        QVERIFY(std::all_of(phases.cbegin(), phases.cend(), [](auto p) { return p == FrameScheduler::Phase::frameTick; }));
    }

    // A frame-start callback runs when the frame it asks for begins, before that frame's polish
    // and synchronisation: an item it polishes is polished for that very frame, the one whose
    // swap follows.
    void frameStartCallbacksRunAheadOfTheirFrame()
    {
        ShownWindow shown;
        QQuickWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int animating = 0;
        int ranAtAnimating = -1; // how many frames had reached their synchronisation when it ran
        connect(&window, &QQuickWindow::afterAnimating, this, [&] { ++animating; });
        bool ran = false;
        shown.frames.addFrameStartCallback([&] {
            ran = true;
            ranAtAnimating = animating;
        });
        QVERIFY(!ran);
        const int before = animating;
        QTRY_VERIFY_WITH_TIMEOUT(ran && animating > ranAtAnimating, 10000);
        // No frame reached its synchronisation between the request and the callback.
        QCOMPARE(ranAtAnimating, before);
    }

    void hiddenWindowStillRunsCallbacks_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("after the frame") << false;
        QTest::newRow("at the frame's start") << true;
    }
    void hiddenWindowStillRunsCallbacks()
    {
        QFETCH(bool, atStart);
        QQuickWindow window; // never shown: it draws no frames
        QuickFrameScheduler frames(&window);
        bool ran = false;
        if (atStart) frames.addFrameStartCallback([&] { ran = true; });
        else frames.addPostFrameCallback([&] { ran = true; });
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }
};
MORVANE_TEST(QuickFrameSchedulerTest)

#include "quick_frame_scheduler_tests.moc"
