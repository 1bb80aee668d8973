/*
 * Drives CalendarMonthModel with the time fixed at 4 March 2026, 09:15, so "today" and the month
 * first shown are known. The clock and the services root are built anew before each test, and each
 * test then makes its own model over that clock. Cells are read as a view would read them, by
 * finding the index of a date and asking for a role, while signal spies check what the model
 * announces and how often.
 */
#include "support/clock_root.h"
#include "support/fake_clock.h"
#include "support/test_main.h"

#include "theme/ui/calendar_month_model.h"
#include "utils/clock.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Local midnight is the form in which the model reports picked days and month starts, so results
// can be compared with this directly.
QDateTime localDay(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// The id is made from day and type alone, so two events of the same type on one day would share
// it.
TrackedEvent eventOn(const QDate& day, EventType type)
{
    TrackedEvent e;
    e.id = QString::number(qHash(day)) + QString::number(int(type));
    e.date = QDateTime(day, QTime(9, 0));
    e.type = type;
    return e;
}

// Only the month being shown has cells, so a day in another month gives -1.
int cellIndexOf(const CalendarMonthModel& model, QDate day)
{
    for (int i = 0; i < model.rowCount(); ++i)
        if (model.cellDate(i) == day) return i;
    return -1;
}

// The day must lie in the shown month; otherwise the index is -1 and the role is asked of an
// invalid QModelIndex.
QVariant cellRole(const CalendarMonthModel& model, QDate day, int role) { return model.data(model.index(cellIndexOf(model, day)), role); }
} // namespace

class CalendarModelTest : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeClock> clock;
    // Models hold on to the clock passed by reference, but they are locals of the tests and are
    // gone before cleanup or the next init replaces anything.
    std::unique_ptr<AppServices> m_root;

private Q_SLOTS:
    void init()
    {
        // The clock has to exist before the root, which is built over it. The 09:15 is not
        // arbitrary to the tests: todayFromTheYearView expects it in the date it receives.
        clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
        m_root = rootOverClock(clock);
    }
    void cleanup() { m_root.reset(); }

    // Weeks start on Sunday, and blanks counts the empty cells before the 1st. The rows follow
    // from blanks plus days, divided by 7 and rounded up: August 2026 has 6 + 31 = 37 cells and
    // needs 6 rows, while February 2026 has exactly 28 and needs 4.
    void monthGrid_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("rows");
        QTest::newRow("Feb 2026 starts on a Sunday") << QDate(2026, 2, 1) << 0 << 4;
        QTest::newRow("Aug 2026: 31 days from a Saturday") << QDate(2026, 8, 1) << 6 << 6;
        QTest::newRow("Mar 2026") << QDate(2026, 3, 1) << 0 << 5;
        QTest::newRow("Feb 2024 leap") << QDate(2024, 2, 1) << 4 << 5;
    }
    void monthGrid()
    {
        QFETCH(QDate, month);
        QFETCH(int, blanks);
        QFETCH(int, rows);
        CalendarMonthModel model(*clock);
        // Selecting the 4th rather than the 1st shows that the grid is laid out from the start of
        // the selected month.
        model.setSelectedDate(QDateTime(month.addDays(3), QTime(0, 0)));
        QCOMPARE(model.rows(), rows);
        QCOMPARE(model.rowCount(), rows * 7);
        QCOMPARE(model.cellDate(blanks), month);
        QCOMPARE(model.data(model.index(blanks), CalendarMonthModel::DayRole).toInt(), 1);
        // A blank cell reports day 0. Without the guard, a month starting on Sunday would ask for
        // index -1.
        if (blanks > 0) QCOMPARE(model.data(model.index(blanks - 1), CalendarMonthModel::DayRole).toInt(), 0);
        QCOMPARE(model.cellDate(blanks + month.daysInMonth() - 1), month.addMonths(1).addDays(-1));
        // For February 2026 this is index 28 in a grid of 28 cells, so cellDate must give an
        // invalid date past the end of the grid as well as for a trailing blank.
        QVERIFY(!model.cellDate(blanks + month.daysInMonth()).isValid());
    }

    void dotsAndMore_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("dots");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("three") << 3 << 3 << "";
        // At most three dots are drawn and the rest are counted: 5 - 3 gives "+2".
        QTest::newRow("five") << 5 << 3 << "+2";
    }
    void dotsAndMore()
    {
        QFETCH(int, events);
        QFETCH(int, dots);
        QFETCH(QString, more);
        const QDate day(2026, 3, 12);
        // Five types are listed, so no row may ask for more than five events.
        const EventType types[] = {EventType::meeting, EventType::deadline, EventType::contentPost, EventType::event, EventType::social};
        QList<TrackedEvent> list;
        for (int i = 0; i < events; ++i) list << eventOn(day, types[i]);
        CalendarMonthModel model(*clock);
        // No date is selected, so the model shows the clock's month, March 2026, which holds the
        // 12th.
        model.setEventList(list);
        const QVariantList colors = cellRole(model, day, CalendarMonthModel::DotColorsRole).toList();
        QCOMPARE(colors.size(), dots);
        // The first dot belongs to the first event in the list.
        if (dots > 0) QCOMPARE(colors.constFirst().value<QColor>(), EventTypeUtils::getCalendarIndicatorColor(EventType::meeting));
        QCOMPARE(cellRole(model, day, CalendarMonthModel::MoreTextRole).toString(), more);
    }

    void firstDateLimits()
    {
        CalendarMonthModel model(*clock);
        // The limit is set at 15:00 but works by whole days: the 10th stays in range, and picking
        // it below reports midnight of that day.
        model.setFirstDate(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        model.setSelectedDate(localDay(2026, 3, 20));
        QSignalSpy picked(&model, &CalendarMonthModel::dateSelected);
        for (int d = 1; d <= 31; ++d)
            QCOMPARE(cellRole(model, QDate(2026, 3, d), CalendarMonthModel::OutOfRangeRole).toBool(), d < 10);
        // A pick before the limit is dropped entirely: no signal, and the selection stays on the
        // 20th.
        model.pickDate(QDate(2026, 3, 9));
        QCOMPARE(picked.count(), 0);
        QCOMPARE(model.selectedDate(), localDay(2026, 3, 20));
        model.pickCell(cellIndexOf(model, QDate(2026, 3, 10)));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toDateTime(), localDay(2026, 3, 10));

        // Finds a cell by its label and also gives false when no cell carries that label.
        auto disabled = [](const QVariantList& cells, const QString& label) {
            for (const QVariant& c : cells)
                if (c.toMap().value(QStringLiteral("label")).toString() == label) return c.toMap().value(QStringLiteral("disabled")).toBool();
            return false;
        };
        // February 2026 ends before 10 March and is disabled, while March is only partly before it
        // and stays open. Years below follow the same rule.
        QVERIFY(disabled(model.monthCells(), QStringLiteral("Feb")));
        QVERIFY(!disabled(model.monthCells(), QStringLiteral("Mar")));
        // The first call goes from days to months and the second to years.
        model.cycleView();
        model.cycleView();
        QVERIFY(disabled(model.yearCells(), QStringLiteral("2025")));
        QVERIFY(!disabled(model.yearCells(), QStringLiteral("2026")));
        // An accepted year would switch to the month view, as in yearPager, so staying on Years
        // shows that the pick was refused.
        model.pickYear(2025);
        QCOMPARE(model.view(), CalendarMonthModel::View::Years);
    }

    // The cache follows the shown month: three months ahead, the dots are there.
    void dotsFollowTheShownMonth()
    {
        CalendarMonthModel model(*clock);
        model.setSelectedDate(localDay(2026, 3, 4));
        // The June event is handed over while March is shown, so its dot can appear only if the
        // buckets are rebuilt as the month moves.
        model.setEventList({eventOn(QDate(2026, 6, 18), EventType::deadline)});
        QSignalSpy months(&model, &CalendarMonthModel::monthChanged);
        for (int i = 0; i < 3; ++i) model.next();
        QCOMPARE(months.count(), 3);
        QCOMPARE(months.last().at(0).toDateTime(), localDay(2026, 6, 1));
        QCOMPARE(cellRole(model, QDate(2026, 6, 18), CalendarMonthModel::DotColorsRole).toList().size(), 1);
    }

    void yearPager()
    {
        CalendarMonthModel model(*clock);
        model.setSelectedDate(localDay(2026, 5, 2));
        QSignalSpy months(&model, &CalendarMonthModel::monthChanged);
        model.cycleView();
        QCOMPARE(model.headerPrimary(), QStringLiteral("2026"));
        QCOMPARE(model.headerSecondary(), QStringLiteral("Pick a month"));
        model.cycleView();
        // A page holds twelve years, so one step forward goes from 2016 to 2028.
        QCOMPARE(model.headerPrimary(), QStringLiteral("2016 \u2013 2027"));
        QCOMPARE(model.headerSecondary(), QStringLiteral("Pick a year"));
        model.next();
        QCOMPARE(model.headerPrimary(), QStringLiteral("2028 \u2013 2039"));
        model.pickYear(2030);
        QCOMPARE(model.view(), CalendarMonthModel::View::Months);
        // Picking a year keeps the month of the earlier selection, here May.
        QCOMPARE(model.currentMonth(), localDay(2030, 5, 1));
        // Neither paging through years nor picking one announces a month; that waits until
        // pickMonth settles it. Months are counted from 1, so 9 is September.
        QCOMPARE(months.count(), 0);
        model.pickMonth(9);
        QCOMPARE(model.view(), CalendarMonthModel::View::Days);
        QCOMPARE(months.count(), 1);
        QCOMPARE(model.headerPrimary(), QStringLiteral("September"));
    }

    void todayFromTheYearView()
    {
        CalendarMonthModel model(*clock);
        model.setSelectedDate(localDay(2031, 1, 2));
        model.cycleView();
        model.cycleView();
        // Both signals write to one list because their order matters, which two separate spies
        // could not show.
        QStringList order;
        connect(&model, &CalendarMonthModel::dateSelected, this, [&](const QDateTime& d) { order << QStringLiteral("date ") + d.toString(Qt::ISODate); });
        connect(&model, &CalendarMonthModel::monthChanged, this, [&](const QDateTime& d) { order << QStringLiteral("month ") + d.toString(Qt::ISODate); });
        model.goToToday();
        // The date keeps the clock's time of day, while the month is given as midnight on its 1st.
        QCOMPARE(order, (QStringList{QStringLiteral("date 2026-03-04T09:15:00"), QStringLiteral("month 2026-03-01T00:00:00")}));
        QCOMPARE(model.view(), CalendarMonthModel::View::Days);
        QVERIFY(cellRole(model, QDate(2026, 3, 4), CalendarMonthModel::SelectedRole).toBool());
        QVERIFY(cellRole(model, QDate(2026, 3, 4), CalendarMonthModel::TodayRole).toBool());
    }

    // A caller rebuilding with the same selectedDate after the user picked another one moves
    // the selection back; the same events list keeps the cache.
    void callerRebuild()
    {
        CalendarMonthModel model(*clock);
        const QDateTime given = localDay(2026, 3, 4);
        const QList<TrackedEvent> events{eventOn(QDate(2026, 3, 5), EventType::meeting)};
        model.applyParameters(given, QVariant::fromValue(events));
        model.pickDate(QDate(2026, 3, 20));
        QCOMPARE(model.selectedDate(), localDay(2026, 3, 20));
        // Created after the first call, so the initial setting of the events isn't counted.
        QSignalSpy eventsSet(&model, &CalendarMonthModel::eventsChanged);
        model.applyParameters(given, QVariant::fromValue(events));
        QCOMPARE(model.selectedDate(), given);
        QCOMPARE(eventsSet.count(), 0);
        // Building from iterators gives equal events in separate storage, where copying the QList
        // would share it. The model must treat this as a new list, so equal contents alone don't
        // keep the cache.
        model.applyParameters(given, QVariant::fromValue(QList<TrackedEvent>(events.begin(), events.end())));
        QCOMPARE(eventsSet.count(), 1);
    }
};
MORVANE_TEST(CalendarModelTest)

#include "calendar_model_tests.moc"
