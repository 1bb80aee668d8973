/*
 * Checks withTimeLimit for tasks with and without a value, on a fake clock that the tests move by
 * hand. Each test starts awaitValue or awaitWork, which race a timed task against a limit of 1000
 * ms and leave the result as text in a Seen. The test then advances the clock and compares the
 * Seen, so both the Seen and the clock must outlive the race.
 */
#include "support/fake_clock.h"
#include "support/test_main.h"

#include "utils/async.h"

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A task that takes `ms` on the clock (none at all when negative) and then gives 42 or throws.
QCoro::Task<int> timedValue(FakeClock* clock, int ms, bool fails)
{
    // A QCoro task runs from the moment it is called, so with a negative ms nothing suspends and
    // the task has ended or failed before withTimeLimit is given it.
    if (ms >= 0) co_await clock->delay(std::chrono::milliseconds(ms));
    if (fails) throw std::runtime_error("refused");
    co_return 42;
}

QCoro::Task<void> timedWork(FakeClock* clock, int ms, bool fails)
{
    if (ms >= 0) co_await clock->delay(std::chrono::milliseconds(ms));
    if (fails) throw std::runtime_error("refused");
}

// What the awaiting side saw, written once when the race is decided.
struct Seen {
    int times = 0;
    QString outcome;
};

QCoro::Task<void> awaitValue(FakeClock* clock, int ms, bool fails, Seen* seen)
{
    QString outcome;
    try {
        QCoro::Task<int> task = timedValue(clock, ms, fails);
        const std::optional<int> value = co_await withTimeLimit(std::move(task), *clock, 1000ms);
        // An empty optional means the limit came first. A task's own exception comes out of the
        // co_await instead and is told apart by its text, "refused".
        outcome = value ? QString::number(*value) : QStringLiteral("timed out");
    } catch (const std::exception& e) {
        outcome = QString::fromUtf8(e.what());
    }
    // Counted rather than flagged, so that a late end of the task resuming this side again would
    // show as 2.
    ++seen->times;
    seen->outcome = outcome;
}

QCoro::Task<void> awaitWork(FakeClock* clock, int ms, bool fails, Seen* seen)
{
    QString outcome;
    try {
        QCoro::Task<void> task = timedWork(clock, ms, fails);
        const bool inTime = co_await withTimeLimit(std::move(task), *clock, 1000ms);
        outcome = inTime ? QStringLiteral("done") : QStringLiteral("timed out");
    } catch (const std::exception& e) {
        outcome = QString::fromUtf8(e.what());
    }
    ++seen->times;
    seen->outcome = outcome;
}

} // namespace

// A task raced against a limit on the injected clock: the first to end decides, once, and
// whatever the task comes to after the limit reaches no one.
class TimeLimitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstToEndDecides_data()
    {
        QTest::addColumn<bool>("withValue");
        QTest::addColumn<int>("taskMs");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("outcome");
        for (bool withValue : {true, false}) {
            const QString done = withValue ? QStringLiteral("42") : QStringLiteral("done");
            const char* kind = withValue ? "value" : "void";
            QTest::addRow("%s: ends in time", kind) << withValue << 400 << false << done;
            QTest::addRow("%s: fails in time", kind) << withValue << 400 << true << "refused";
            QTest::addRow("%s: already ended", kind) << withValue << -1 << false << done;
            QTest::addRow("%s: already failed", kind) << withValue << -1 << true << "refused";
            QTest::addRow("%s: ends after the limit", kind) << withValue << 5000 << false << "timed out";
            QTest::addRow("%s: fails after the limit", kind) << withValue << 5000 << true << "timed out";
        }
    }
    void firstToEndDecides()
    {
        QFETCH(bool, withValue);
        QFETCH(int, taskMs);
        QFETCH(bool, fails);
        QFETCH(QString, outcome);
        FakeClock clock;
        Seen seen;
        if (withValue)
            awaitValue(&clock, taskMs, fails, &seen);
        else
            awaitWork(&clock, taskMs, fails, &seen);

        if (taskMs >= 0) {
            QCOMPARE(seen.times, 0);
            clock.advance(999ms);
            // At 999 ms the limit is still 1 ms away: a 400 ms task has been decided, while a 5000
            // ms task must not have been reported yet.
            QCOMPARE(seen.times, taskMs < 999 ? 1 : 0);
        }
        clock.advance(10s); // the task's own end, when late, changes nothing
        QCOMPARE(seen.times, 1);
        QCOMPARE(seen.outcome, outcome);
        // Neither the limit's delay nor the task's own may be left waiting on the clock, whichever
        // of the two won.
        QCOMPARE(clock.pendingDelays(), 0);
    }

    void manyRacesOnOneClockStayApart()
    {
        FakeClock clock;
        Seen fast, slow, failing;
        awaitValue(&clock, 200, false, &fast);
        awaitValue(&clock, 3000, false, &slow);
        awaitWork(&clock, 600, true, &failing);
        clock.advance(700ms);
        QCOMPARE(fast.outcome, QStringLiteral("42"));
        QCOMPARE(failing.outcome, QStringLiteral("refused"));
        QCOMPARE(slow.times, 0);
        // Now at 1000 ms in all, the limit of the slow race. Its task would end at 3000 ms, which
        // the next advance passes without a fourth result.
        clock.advance(300ms);
        QCOMPARE(slow.outcome, QStringLiteral("timed out"));
        clock.advance(5s);
        QCOMPARE(fast.times + slow.times + failing.times, 3);
    }
};
MORVANE_TEST(TimeLimitTest)

#include "time_limit_tests.moc"
