/*
 * Pins down when post-frame callbacks run. The timer scheduler defers them to the next event loop
 * turn, whereas the fake one runs them when a test ends or pumps a frame. A screen context on the
 * timer scheduler shows that changes are announced at once when no frame is in progress.
 */
#include "chat_model_tests.h"

#include "state/active_screen_context.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"
#include "utils/frame_scheduler.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

void FrameSchedulerTest::timerSchedulerRunsOnTheNextTurn()
{
    TimerFrameScheduler frames;
    QStringList ran;
    frames.addPostFrameCallback([&] {
        QCOMPARE(frames.phase(), FrameScheduler::Phase::postFrame);
        ran << QStringLiteral("first");
        // One added while the callbacks run waits for the next turn.
        frames.addPostFrameCallback([&] { ran << QStringLiteral("later"); });
    });
    // Placed between two good callbacks to prove that a throwing one does not stop those queued
    // after it.
    frames.addPostFrameCallback([] { throw std::runtime_error("boom"); }); // logged, goes no further
    frames.addPostFrameCallback([&] { ran << QStringLiteral("second"); });
    QVERIFY(ran.isEmpty());
    // Must be registered before the loop turns. Qt Test also fails the test if this exact warning
    // never arrives.
    QTest::ignoreMessage(QtWarningMsg, "[FrameScheduler] post-frame callback failed: boom");
    QCoreApplication::processEvents();
    QCOMPARE(ran, (QStringList{"first", "second"}));
    QCOMPARE(frames.phase(), FrameScheduler::Phase::idle);
    QCoreApplication::processEvents();
    QCOMPARE(ran, (QStringList{"first", "second", "later"}));
}

void FrameSchedulerTest::timerSchedulerNotifiesAtOnce()
{
    // Without a window nothing is ever inside a frame: changes are announced right away.
    ActiveScreenContext context(std::make_shared<TimerFrameScheduler>());
    QSignalSpy changed(&context, &ActiveScreenContext::changed);
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/x"));
    QCOMPARE(changed.count(), 1);
}

void FrameSchedulerTest::fakeSchedulerRunsCallbacksAddedDuringAFrame()
{
    FakeFrameScheduler frames;
    int runs = 0;
    frames.beginFrame();
    frames.addPostFrameCallback([&] { ++runs; });
    frames.addPostFrameCallback([&] { ++runs; });
    QCOMPARE(frames.framesRequested(), 0); // a frame is already in progress
    frames.endFrame();
    QCOMPARE(runs, 2);
    // Outside a frame, adding a callback has to request one, so the count goes from 0 to 1.
    frames.addPostFrameCallback([&] { ++runs; });
    QCOMPARE(frames.framesRequested(), 1);
    QCOMPARE(frames.pendingCallbacks(), 1);
    frames.pumpFrame();
    QCOMPARE(runs, 3);
}

MORVANE_TEST(FrameSchedulerTest)
