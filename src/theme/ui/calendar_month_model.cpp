/*
 * A list model of one month's day cells in weeks that start on Sunday, together with the header
 * texts and the cells of the month and year pickers. m_month holds the first day of the shown
 * month, and m_index finds the events of a day; it must be rebuilt whenever the month or the
 * events change. Moving to another month resets the model because the number of rows can change,
 * while other changes only refresh the cells. The first and last date limit what can be picked,
 * not how far one can page.
 */
#include "calendar_month_model.h"

#include "utils/clock.h"
#include "utils/json.h"
#include "utils/log_categories.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

const char* const kCalendarMonthLabels[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Always English, like the short labels above, whatever the system's language.
QString calendarFullMonthName(int month) { return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat); }

// An invalid day gives an invalid month.
QDate calendarFirstOfMonth(QDate day) { return QDate(day.year(), day.month(), 1); }

// Each map is turned into JSON text and parsed again so that TrackedEvent::fromJson() can read it.
// An entry that fails on the way is skipped, and the others keep their order.
QList<TrackedEvent> calendarEventsFromMaps(const QVariantList& list)
{
    QList<TrackedEvent> out;
    for (const QVariant& entry : list) {
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(entry.toMap())).toJson(QJsonDocument::Compact);
        const std::optional<Json> json = json::parse(text);
        if (!json) continue;
        try {
            out << TrackedEvent::fromJson(*json);
        } catch (const std::exception& e) {
            qCDebug(lcUi).noquote() << QStringLiteral("[CalendarMonthModel] skipped an event: ") + QString::fromUtf8(e.what());
        }
    }
    return out;
}

} // namespace

// Qt counts Monday as 1 and Sunday as 7, so the remainder makes Sunday 0 and Saturday 6: a month
// that starts on a Wednesday has 3 blank cells before it.
int calendar_grid::leadingBlanks(QDate firstOfMonth) { return firstOfMonth.dayOfWeek() % 7; }

int calendar_grid::rowCount(QDate firstOfMonth)
{
    if (!firstOfMonth.isValid()) return 0;
    // Adding 6 rounds the division up to whole weeks. 31 days from a Saturday give (6 + 31 + 6) /
    // 7 = 6 rows, and 28 days from a Sunday give (0 + 28 + 6) / 7 = 4.
    return (leadingBlanks(firstOfMonth) + firstOfMonth.daysInMonth() + 6) / 7;
}

// The first year of the 12-year page that holds `year`: 2024 gives 2016, and -1 gives -12.
int calendar_grid::yearPageStart(int year)
{
    // Floor division, so that the pages stay 12 years apart before year 0 too.
    return (year >= 0 ? year / 12 : (year - 11) / 12) * 12;
}

// Both limits are inclusive and count as whole days, their time of day being ignored. An invalid
// limit leaves that side open.
bool calendar_grid::isOutOfRange(QDate day, const QDateTime& firstDate, const QDateTime& lastDate)
{
    if (firstDate.isValid() && day < firstDate.date()) return true;
    if (lastDate.isValid() && day > lastDate.date()) return true;
    return false;
}

bool calendar_grid::isMonthOutOfRange(int year, int month, const QDateTime& firstDate, const QDateTime& lastDate)
{
    // One number per month that rises without gaps across the year's end: December 2024 is 24300
    // and January 2025 is 24301.
    const int key = year * 12 + month;
    if (firstDate.isValid() && key < firstDate.date().year() * 12 + firstDate.date().month()) return true;
    if (lastDate.isValid() && key > lastDate.date().year() * 12 + lastDate.date().month()) return true;
    return false;
}

bool calendar_grid::isYearOutOfRange(int year, const QDateTime& firstDate, const QDateTime& lastDate)
{
    if (firstDate.isValid() && year < firstDate.date().year()) return true;
    if (lastDate.isValid() && year > lastDate.date().year()) return true;
    return false;
}

CalendarMonthModel::CalendarMonthModel(const Clock* clock, QObject* parent)
    : QAbstractListModel(parent)
    , m_clock(clock)
{
    // Without a clock the model starts from an invalid date.
    startAt(m_clock ? m_clock->now() : QDateTime());
}

CalendarMonthModel::CalendarMonthModel(const Clock& clock, QObject* parent)
    : CalendarMonthModel(&clock, parent)
{
}

// Sends no reset or change signals, so it fits only the constructor, before a view is attached.
void CalendarMonthModel::startAt(const QDateTime& now)
{
    m_selected = now;
    m_month = calendarFirstOfMonth(m_selected.date());
    m_cellCount = rows() * 7;
    rebuildCache();
}

// A flat list has no rows below an item. The count is a stored value so that views see it change
// only within a model reset.
int CalendarMonthModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cellCount; }

QDate CalendarMonthModel::cellDate(int index) const
{
    // With 3 leading blanks, index 3 is day 1, while index 2 comes out as 0 and returns an invalid
    // date, as do the cells after the month's last day.
    const int day = index - calendar_grid::leadingBlanks(m_month) + 1;
    if (index < 0 || day < 1 || day > m_month.daysInMonth()) return {};
    return QDate(m_month.year(), m_month.month(), day);
}

QVariant CalendarMonthModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cellCount) return {};
    const QDate date = cellDate(index.row());
    if (role == DayRole) return date.isValid() ? date.day() : 0;
    // A blank cell still answers with a value of the role's usual type (an empty list, an empty
    // string or false), so a delegate's bindings keep working; only its date is undefined.
    if (!date.isValid()) {
        if (role == DotColorsRole) return QVariantList{};
        if (role == MoreTextRole) return QString();
        return role == DateRole ? QVariant() : QVariant(false);
    }
    switch (role) {
    case DateRole: return date;
    case SelectedRole: return date == m_selected.date();
    case TodayRole: return date == today();
    case OutOfRangeRole: return calendar_grid::isOutOfRange(date, m_firstDate, m_lastDate);
    case DotColorsRole: {
        QVariantList colors;
        const QList<TrackedEvent> events = m_index.eventsOn(date);
        // At most three dots; MoreTextRole counts the rest, so five events show three dots and
        // "+2".
        for (int i = 0; i < qMin(3, events.size()); ++i)
            colors << EventTypeUtils::getCalendarIndicatorColor(events.at(i).type);
        return colors;
    }
    case MoreTextRole: {
        const qsizetype count = m_index.eventsOn(date).size();
        return count > 3 ? QStringLiteral("+") + QString::number(count - 3) : QString();
    }
    default: return {};
    }
}

QHash<int, QByteArray> CalendarMonthModel::roleNames() const
{
    return {{DayRole, "day"},           {DateRole, "date"},           {SelectedRole, "selected"},
            {TodayRole, "today"},       {OutOfRangeRole, "outOfRange"}, {DotColorsRole, "dotColors"},
            {MoreTextRole, "moreText"}};
}

// Asks the clock each time, so cells read again after midnight mark the new day.
QDate CalendarMonthModel::today() const { return m_clock ? m_clock->now().date() : QDate(); }

void CalendarMonthModel::setSelectedDate(const QDateTime& date)
{
    // The whole date and time are compared, so another time on the same day counts as a change. An
    // invalid date is ignored and the selection stays.
    if (!date.isValid() || date == m_selected) return;
    m_selected = date;
    Q_EMIT selectedDateChanged();
    const QDate month = calendarFirstOfMonth(date.date());
    if (month != m_month) {
        showMonth(month, false);
    } else {
        refreshCells();
    }
}

void CalendarMonthModel::setEvents(const QVariant& events) { takeEvents(events, false); }

void CalendarMonthModel::setEventList(const QList<TrackedEvent>& events) { takeEvents(QVariant::fromValue(events), false); }

// Takes a typed list or a list of maps; a value of any other type leaves the calendar without
// events. The shortcut for an unchanged list tests shared storage, not contents, so an equal list
// built separately is indexed again, and so are maps, whose conversion makes a new list each time.
void CalendarMonthModel::takeEvents(const QVariant& events, bool force)
{
    QList<TrackedEvent> list;
    if (events.metaType() == QMetaType::fromType<QList<TrackedEvent>>()) {
        list = events.value<QList<TrackedEvent>>();
        // The same list object again keeps the cache.
        if (!force && m_eventsValue.metaType() == events.metaType() && list.isSharedWith(m_events)) return;
    } else if (events.canConvert<QVariantList>()) {
        list = calendarEventsFromMaps(events.toList());
    }
    m_eventsValue = events;
    m_events = list;
    // The index comes before the refresh, because dataChanged makes views read the dots from it.
    rebuildCache();
    refreshCells();
    Q_EMIT eventsChanged();
}

void CalendarMonthModel::setFirstDate(const QDateTime& date)
{
    if (date == m_firstDate) return;
    m_firstDate = date;
    // The limits affect the day cells and also the disabled entries of monthCells() and
    // yearCells(), hence shownChanged below. The selection and the shown month stay put even if
    // they now lie outside the limits.
    refreshCells();
    Q_EMIT rangeChanged();
    Q_EMIT shownChanged();
}

void CalendarMonthModel::setLastDate(const QDateTime& date)
{
    if (date == m_lastDate) return;
    m_lastDate = date;
    refreshCells();
    Q_EMIT rangeChanged();
    Q_EMIT shownChanged();
}

void CalendarMonthModel::applyParameters(const QDateTime& selectedDate, const QVariant& events)
{
    // Events go first, so if the date moves to another month, its index is built from the new
    // list.
    takeEvents(events, false);
    setSelectedDate(selectedDate);
}

QString CalendarMonthModel::headerPrimary() const
{
    switch (m_view) {
    case View::Days: return calendarFullMonthName(m_month.month());
    case View::Months: return QString::number(m_month.year());
    case View::Years:
        // The page covers 12 years with both ends included, for example 2016 to 2027.
        return QString::number(m_yearPageStart) + QStringLiteral(" \u2013 ") + QString::number(m_yearPageStart + 11);
    }
    return {};
}

QString CalendarMonthModel::headerSecondary() const
{
    switch (m_view) {
    case View::Days: return QString::number(m_month.year());
    case View::Months: return QStringLiteral("Pick a month");
    case View::Years: return QStringLiteral("Pick a year");
    }
    return {};
}

QVariantList CalendarMonthModel::monthCells() const
{
    QVariantList cells;
    for (int month = 1; month <= 12; ++month) {
        cells << QVariantMap{{QStringLiteral("label"), QLatin1String(kCalendarMonthLabels[month - 1])},
                             {QStringLiteral("value"), month},
                             {QStringLiteral("selected"), month == m_month.month()},
                             {QStringLiteral("disabled"),
                              calendar_grid::isMonthOutOfRange(m_month.year(), month, m_firstDate, m_lastDate)}};
    }
    return cells;
}

QVariantList CalendarMonthModel::yearCells() const
{
    QVariantList cells;
    // The start is set by cycleView() on entering the year view and moved by previous() and
    // next().
    for (int year = m_yearPageStart; year < m_yearPageStart + 12; ++year) {
        cells << QVariantMap{{QStringLiteral("label"), QString::number(year)},
                             {QStringLiteral("value"), year},
                             {QStringLiteral("selected"), year == m_month.year()},
                             {QStringLiteral("disabled"), calendar_grid::isYearOutOfRange(year, m_firstDate, m_lastDate)}};
    }
    return cells;
}

QStringList CalendarMonthModel::weekdayLabels() const
{
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

// Expects the first day of a month, since callers compare m_month with such dates. The month,
// count and index change together between the reset calls, so a view never sees a mixture.
// `report` is true for paging and pickMonth(); setSelectedDate(), pickDate() and pickYear() move
// the grid without monthChanged.
void CalendarMonthModel::showMonth(QDate firstOfMonth, bool report)
{
    beginResetModel();
    m_month = firstOfMonth;
    m_cellCount = rows() * 7;
    rebuildCache();
    endResetModel();
    Q_EMIT shownChanged();
    if (report) Q_EMIT monthChanged(currentMonth());
}

void CalendarMonthModel::rebuildCache()
{
    // Three whole months: the one before the shown month to the one after it.
    const QDate first = m_month.addMonths(-1);
    // Two months on and one day back is the end of the next month: for March, 1 May less a day is
    // 30 April.
    const QDate last = m_month.addMonths(2).addDays(-1);
    m_index = EventDayIndex(m_events, first, last);
}

void CalendarMonthModel::refreshCells()
{
    // With no cells the last index would be -1, so nothing is sent. No roles are named, which
    // tells views to read them all again.
    if (m_cellCount > 0) Q_EMIT dataChanged(index(0), index(m_cellCount - 1));
}

void CalendarMonthModel::previous()
{
    // The step follows the view: a month, a year or a page of 12 years. Paging years moves only
    // the page and leaves the shown month alone, so no model reset is needed.
    switch (m_view) {
    case View::Days: showMonth(m_month.addMonths(-1), true); break;
    case View::Months: showMonth(m_month.addYears(-1), true); break;
    case View::Years:
        m_yearPageStart -= 12;
        Q_EMIT shownChanged();
        break;
    }
}

void CalendarMonthModel::next()
{
    switch (m_view) {
    case View::Days: showMonth(m_month.addMonths(1), true); break;
    case View::Months: showMonth(m_month.addYears(1), true); break;
    case View::Years:
        m_yearPageStart += 12;
        Q_EMIT shownChanged();
        break;
    }
}

void CalendarMonthModel::cycleView()
{
    switch (m_view) {
    case View::Days: m_view = View::Months; break;
    case View::Months:
        m_view = View::Years;
        // Aligned anew on every entry, so the page contains the shown year even if another page
        // was left open before.
        m_yearPageStart = calendar_grid::yearPageStart(m_month.year());
        break;
    case View::Years: m_view = View::Days; break;
    }
    Q_EMIT shownChanged();
}

void CalendarMonthModel::goToToday()
{
    m_view = View::Days;
    // Keeps the current time of day, unlike pickDate(), which selects midnight. The limits are not
    // consulted, and the signals below go out even if today was already selected.
    if (m_clock) m_selected = m_clock->now();
    Q_EMIT selectedDateChanged();
    beginResetModel();
    m_month = calendarFirstOfMonth(m_selected.date());
    m_cellCount = rows() * 7;
    rebuildCache();
    endResetModel();
    Q_EMIT shownChanged();
    Q_EMIT dateSelected(m_selected);
    Q_EMIT monthChanged(currentMonth());
}

// A blank cell or an index outside the grid gives an invalid date, which pickDate() ignores.
void CalendarMonthModel::pickCell(int index) { pickDate(cellDate(index)); }

void CalendarMonthModel::pickDate(const QDate& day)
{
    if (!day.isValid() || calendar_grid::isOutOfRange(day, m_firstDate, m_lastDate)) return;
    m_selected = QDateTime(day, QTime(0, 0));
    Q_EMIT selectedDateChanged();
    // A day in another month brings that month into view; within the shown month a refresh is
    // enough to move the selection mark.
    if (calendarFirstOfMonth(day) != m_month) showMonth(calendarFirstOfMonth(day), false);
    else refreshCells();
    // Sent last, when the grid already shows the picked day.
    Q_EMIT dateSelected(m_selected);
}

void CalendarMonthModel::pickMonth(int month)
{
    // The month is checked against the shown year, the same test that disables its cell in
    // monthCells().
    if (month < 1 || month > 12 || calendar_grid::isMonthOutOfRange(m_month.year(), month, m_firstDate, m_lastDate)) return;
    m_view = View::Days;
    showMonth(QDate(m_month.year(), month, 1), true);
}

void CalendarMonthModel::pickYear(int year)
{
    if (calendar_grid::isYearOutOfRange(year, m_firstDate, m_lastDate)) return;
    // Picking a year leads on to the month view with the month number kept; monthChanged waits
    // until pickMonth() or paging settles on a month.
    m_view = View::Months;
    showMonth(QDate(year, m_month.month(), 1), false);
}
