// The shared task look: status words and tones, the overdue rule in several zones, the due-date
// label and the tag colours.

#include "support/test_main.h"

#include "models/task_visuals.h"

#include <QTest>

#include <ctime>

using namespace task_visuals;

namespace {

// Pins the process's local zone for one case and puts the old one back.
class ZonePin {
public:
    // m_old is read before the variable is overwritten. tzset makes the C library read TZ again;
    // without it the old zone could stay in force.
    explicit ZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // A TZ that wasn't set reads back as empty, and is then removed rather than set to nothing,
    // since an empty TZ means UTC.
    ~ZonePin()
    {
        if (m_old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

Task withDue(const QString& status, const QDateTime& due)
{
    Task t;
    t.status = status;
    t.dueDate = due;
    return t;
}

} // namespace

class TaskVisualsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusWords_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        // A status outside the known ones is turned into words and takes the tone that PENDING
        // has.
        QTest::newRow("on hold") << "on_hold" << "On Hold" << int(TaskStatusTone::secondary);
        QTest::newRow("empty") << "" << "" << int(TaskStatusTone::secondary);
        // The pieces between underscores are capitalised and joined with blanks: "a", an empty
        // piece and "b" give "A", two blanks and "B".
        QTest::newRow("double blank keeps an empty piece") << "a__b" << "A  B" << int(TaskStatusTone::secondary);
        QTest::newRow("in progress lower") << "in_progress" << "Working on it" << int(TaskStatusTone::blue);
        QTest::newRow("done lower is green") << "done" << "Done" << int(TaskStatusTone::green);
        QTest::newRow("completed") << "COMPLETED" << "Done" << int(TaskStatusTone::green);
        QTest::newRow("blocked") << "BLOCKED" << "Stuck" << int(TaskStatusTone::red);
        QTest::newRow("cancelled") << "Cancelled" << "Cancelled" << int(TaskStatusTone::tertiary);
        QTest::newRow("pending") << "PENDING" << "Not started" << int(TaskStatusTone::secondary);
    }
    void statusWords()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QCOMPARE(formatTaskStatus(status), label);
        QCOMPARE(int(taskStatusTone(status)), tone);
    }

    void overdue_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueDays"); // due at 12:00 UTC of today's local day plus this
        QTest::addColumn<bool>("overdue");
        QTest::newRow("yesterday pending") << QByteArray("Europe/Berlin") << "PENDING" << -1 << true;
        // BLOCKED is exempt like the finished states, though the due day has passed.
        QTest::newRow("yesterday blocked") << QByteArray("Europe/Berlin") << "BLOCKED" << -1 << false;
        QTest::newRow("yesterday done") << QByteArray("Europe/Berlin") << "DONE" << -1 << false;
        QTest::newRow("yesterday completed lower") << QByteArray("Europe/Berlin") << "completed" << -1 << false;
        // The rule goes by days, not hours. Noon UTC is 02:00 in Honolulu, so at 23:55 there the
        // due time is almost 22 hours gone, yet the task isn't overdue on its own day.
        QTest::newRow("today Honolulu") << QByteArray("Pacific/Honolulu") << "PENDING" << 0 << false;
        QTest::newRow("today Tokyo") << QByteArray("Asia/Tokyo") << "PENDING" << 0 << false;
        QTest::newRow("yesterday Tokyo") << QByteArray("Asia/Tokyo") << "IN_PROGRESS" << -1 << true;
    }
    void overdue()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, status);
        QFETCH(int, dueDays);
        QFETCH(bool, overdue);
        // Pinned before the local times below are built, and released when the function is left,
        // also on a failed check that returns early.
        const ZonePin pin(zone);
        // Both ends of the local day: yesterday's task has to be overdue from 00:05 on, today's
        // not even at 23:55.
        for (const QTime& at : {QTime(0, 5), QTime(23, 55)}) {
            const QDateTime now(QDate(2026, 3, 5), at);
            const QDateTime due(now.date().addDays(dueDays), QTime(12, 0), Qt::UTC);
            QCOMPARE(isTaskOverdue(withDue(status, due), now), overdue);
        }
        // A task without a due date is not overdue.
        QVERIFY(!isTaskOverdue(Task{}, QDateTime(QDate(2026, 3, 5), QTime(9, 0))));
    }

    void dueDateLabels_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("label");
        const QDate saturday(2026, 3, 28); // Berlin moves its clocks in the night after
        // The clocks change early on the 29th, so noon UTC is 14:00 in Berlin on that day, and the
        // label must still go by calendar days.
        QTest::newRow("tomorrow over the clock change") << saturday << QDateTime(QDate(2026, 3, 29), QTime(12, 0), Qt::UTC) << "Tomorrow";
        QTest::newRow("today") << saturday << QDateTime(saturday, QTime(23, 0)) << "Today";
        QTest::newRow("yesterday") << saturday << QDateTime(QDate(2026, 3, 27), QTime(12, 0), Qt::UTC) << "Yesterday";
        // No year is shown, even when it differs from today's.
        QTest::newRow("another year") << saturday << QDateTime(QDate(2027, 3, 14), QTime(12, 0), Qt::UTC) << "14 Mar";
        QTest::newRow("no leading zero") << saturday << QDateTime(QDate(2026, 1, 4), QTime(12, 0), Qt::UTC) << "4 Jan";
    }
    void dueDateLabels()
    {
        QFETCH(QDate, today);
        QFETCH(QDateTime, due);
        QFETCH(QString, label);
        const ZonePin pin("Europe/Berlin");
        // A missing label becomes "none", so the comparison fails with a readable text rather than
        // reading an empty optional.
        QCOMPARE(formatTaskDueDate(due, today).value_or(QStringLiteral("none")), label);
        QVERIFY(!formatTaskDueDate(std::nullopt, today));
    }

    void tagColours_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("colour");
        QTest::newRow("empty") << "" << "#ffd97548";
        QTest::newRow("abc") << "abc" << "#fff59e0b";
        // Case counts: "Abc" and "abc" get different colours.
        QTest::newRow("Abc") << "Abc" << "#ffca5d00";
    }
    void tagColours()
    {
        QFETCH(QString, tag);
        QFETCH(QString, colour);
        QCOMPARE(tagColor(tag).name(QColor::HexArgb), colour);
        // Pins the hash itself for one tag, so a failure tells a changed hash from a changed
        // palette.
        if (tag == QLatin1String("abc")) QCOMPARE(tagHash(tag), 0x1A47E90Bu);
    }
};

MORVANE_TEST(TaskVisualsTest)

#include "task_visuals_tests.moc"
