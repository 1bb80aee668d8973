#include "support/fake_clock.h"
#include "support/test_main.h"

#include "utils/clock.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// What a guarded wait saw: how often it came back, and whether its owner was still there.
struct OwnedWaitSeen {
    int resumed = 0;
    bool ownerAlive = false;
};

// The shape of every owned loop or timer: wait, then check the guard before touching the owner.
QCoro::Task<void> ownedWait(Clock* clock, std::chrono::milliseconds duration, QObject* owner, OwnedWaitSeen* seen)
{
    QPointer<QObject> guard(owner);
    co_await clock->delay(duration, owner);
    ++seen->resumed;
    seen->ownerAlive = !guard.isNull();
}

std::unique_ptr<Clock> makeOwnedWaitClock(bool fake)
{
    if (fake) return std::make_unique<FakeClock>();
    return std::make_unique<SystemClock>();
}

} // namespace

// A wait given an owner ends the moment the owner goes, so that nothing stays suspended on a
// timer to the end of the process; otherwise it runs its time, and ends once.
class OwnedWaitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clocks_data()
    {
        QTest::addColumn<bool>("fake");
        QTest::newRow("system clock") << false;
        QTest::newRow("fake clock") << true;
    }

    void ownerGoingEndsTheWaitAtOnce_data() { clocks_data(); }
    void ownerGoingEndsTheWaitAtOnce()
    {
        QFETCH(bool, fake);
        auto clock = makeOwnedWaitClock(fake);
        auto owner = std::make_unique<QObject>();
        OwnedWaitSeen seen, other;
        ownedWait(clock.get(), 1h, owner.get(), &seen);
        QObject otherOwner;
        ownedWait(clock.get(), 1h, &otherOwner, &other);
        QCOMPARE(seen.resumed, 0);
        owner.reset();
        QCOMPARE(seen.resumed, 1);
        QVERIFY(!seen.ownerAlive);
        QCOMPARE(other.resumed, 0); // a wait of another owner runs on
        if (fake) {
            auto* fakeClock = static_cast<FakeClock*>(clock.get());
            QCOMPARE(fakeClock->pendingDelays(), 1);
            fakeClock->advance(2h);
            QCOMPARE(seen.resumed, 1);
            QCOMPARE(other.resumed, 1);
            QVERIFY(other.ownerAlive);
        }
    }

    void waitRunsItsTimeAndEndsOnce_data() { clocks_data(); }
    void waitRunsItsTimeAndEndsOnce()
    {
        QFETCH(bool, fake);
        auto clock = makeOwnedWaitClock(fake);
        auto owner = std::make_unique<QObject>();
        OwnedWaitSeen seen;
        ownedWait(clock.get(), 5ms, owner.get(), &seen);
        if (fake) static_cast<FakeClock*>(clock.get())->advance(5ms);
        QTRY_COMPARE_WITH_TIMEOUT(seen.resumed, 1, 10000);
        QVERIFY(seen.ownerAlive);
        owner.reset(); // the ended wait is not resumed a second time
        QCOMPARE(seen.resumed, 1);
    }

    // The fake clock completes what is still pending as it goes; an owner that outlives it then
    // finds no link left to a clock that is gone.
    void ownerOutlivingTheFakeClock()
    {
        auto owner = std::make_unique<QObject>();
        OwnedWaitSeen seen;
        {
            FakeClock clock;
            ownedWait(&clock, 1h, owner.get(), &seen);
        }
        QCOMPARE(seen.resumed, 1);
        QVERIFY(seen.ownerAlive);
        owner.reset();
        QCOMPARE(seen.resumed, 1);
    }
};
MORVANE_TEST(OwnedWaitTest)

#include "owned_wait_tests.moc"
