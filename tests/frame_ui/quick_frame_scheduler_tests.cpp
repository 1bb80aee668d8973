#include "support/test_main.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTest>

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
