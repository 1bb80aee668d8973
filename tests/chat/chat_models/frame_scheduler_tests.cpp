#include "chat_model_tests.h"

#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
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
    frames.addPostFrameCallback([] { throw std::runtime_error("boom"); }); // logged, goes no further
    frames.addPostFrameCallback([&] { ran << QStringLiteral("second"); });
    QVERIFY(ran.isEmpty());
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
    FakeClock clock;
    ActiveScreenContext context(std::make_shared<TimerFrameScheduler>(), clock);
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
    frames.addPostFrameCallback([&] { ++runs; });
    QCOMPARE(frames.framesRequested(), 1);
    QCOMPARE(frames.pendingCallbacks(), 1);
    frames.pumpFrame();
    QCOMPARE(runs, 3);
}

void FrameSchedulerTest::rootObjectsFollowASchedulerInstalledLater()
{
    // The app makes its root objects before its window exists and installs the window's
    // scheduler afterwards; the objects must then coalesce by that window's frames.
    TestEnv env;
    ActiveScreenContext context{env.services().frameSource(), env.services().clock()};
    FloatingComposerSession session{env.services().frameSource()};
    QSignalSpy contextChanged(&context, &ActiveScreenContext::changed);
    QSignalSpy sessionChanged(&session, &FloatingComposerSession::changed);
    auto frames = std::make_shared<FakeFrameScheduler>();
    env.services().setFrames(frames);
    frames->beginFrame();
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/a"));
    context.setBuilder(nullptr);
    session.setDraft(QStringLiteral("one"));
    session.setDraft(QStringLiteral("two"));
    QCOMPARE(contextChanged.count(), 0);
    QCOMPARE(sessionChanged.count(), 0);
    frames->endFrame();
    QCOMPARE(contextChanged.count(), 1);
    QCOMPARE(sessionChanged.count(), 1);
}

void FrameSchedulerTest::waitingWorkMovesToAnInstalledScheduler()
{
    // Work asked for while the page loads, before the window's scheduler is installed, runs
    // after that window's first frame instead of being dropped with the stand-in.
    TestEnv env;
    int runs = 0;
    env.services().frames()->addPostFrameCallback([&runs] { ++runs; });
    auto frames = std::make_shared<FakeFrameScheduler>();
    env.services().setFrames(frames);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    QCOMPARE(frames->pendingCallbacks(), 1);
    frames->pumpFrame();
    QCOMPARE(runs, 1);
}

MORVANE_TEST(FrameSchedulerTest)
