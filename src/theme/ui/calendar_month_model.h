#pragma once

// The state of the kit's calendar card: the shown month as a grid of day cells (Sunday first),
// the month and 12-year pickers, the selectable range and the events of three months around
// the shown one, bucketed by day. The QML card only draws it and forwards taps.

#include "models/tracked_event.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace calendar_grid {
// Blanks before the first day: its weekday with Sunday 0 through Saturday 6.
int leadingBlanks(QDate firstOfMonth);
int rowCount(QDate firstOfMonth);
// The first year of the 12-year page holding `year` (2016 for 2016..2027).
int yearPageStart(int year);
// Absent (invalid) bounds exclude nothing; times of day are ignored.
bool isOutOfRange(QDate day, const QDateTime& firstDate, const QDateTime& lastDate);
bool isMonthOutOfRange(int year, int month, const QDateTime& firstDate, const QDateTime& lastDate);
bool isYearOutOfRange(int year, const QDateTime& firstDate, const QDateTime& lastDate);
} // namespace calendar_grid

class Clock;

class CalendarMonthModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller of the page that shows it, or KitParts.calendar")
    Q_PROPERTY(QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    // A list of TrackedEvent from C++, or a list of event maps (the record's JSON keys).
    Q_PROPERTY(QVariant events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QDateTime firstDate READ firstDate WRITE setFirstDate NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime lastDate READ lastDate WRITE setLastDate NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime currentMonth READ currentMonth NOTIFY shownChanged)
    Q_PROPERTY(int view READ viewInt NOTIFY shownChanged)
    Q_PROPERTY(int yearPageStart READ yearPageStart NOTIFY shownChanged)
    Q_PROPERTY(int rows READ rows NOTIFY shownChanged)
    Q_PROPERTY(QString headerPrimary READ headerPrimary NOTIFY shownChanged)
    Q_PROPERTY(QString headerSecondary READ headerSecondary NOTIFY shownChanged)
    // {label, value, selected, disabled} for each pick cell.
    Q_PROPERTY(QVariantList monthCells READ monthCells NOTIFY shownChanged)
    Q_PROPERTY(QVariantList yearCells READ yearCells NOTIFY shownChanged)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels CONSTANT)
public:
    enum class View { Days, Months, Years };
    Q_ENUM(View)
    enum Role { DayRole = Qt::UserRole + 1, DateRole, SelectedRole, TodayRole, OutOfRangeRole, DotColorsRole, MoreTextRole };

    // Starts at today of the clock it is handed; without one (no root) nothing is today.
    explicit CalendarMonthModel(const Clock* clock, QObject* parent = nullptr);
    explicit CalendarMonthModel(const Clock& clock, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QDateTime selectedDate() const { return m_selected; }
    // Takes a different value as the selection and shows its month; the same value does nothing.
    void setSelectedDate(const QDateTime& date);
    QVariant events() const { return m_eventsValue; }
    void setEvents(const QVariant& events);
    void setEventList(const QList<TrackedEvent>& events);
    QDateTime firstDate() const { return m_firstDate; }
    void setFirstDate(const QDateTime& date);
    QDateTime lastDate() const { return m_lastDate; }
    void setLastDate(const QDateTime& date);

    QDateTime currentMonth() const { return QDateTime(m_month, QTime(0, 0)); }
    View view() const { return m_view; }
    int viewInt() const { return static_cast<int>(m_view); }
    int yearPageStart() const { return m_yearPageStart; }
    int rows() const { return calendar_grid::rowCount(m_month); }
    QString headerPrimary() const;
    QString headerSecondary() const;
    QVariantList monthCells() const;
    QVariantList yearCells() const;
    QStringList weekdayLabels() const;

    // The caller rebuilding the card with its parameters: a different events list rebuilds the
    // cache; a selectedDate other than the held selection is taken and its month shown.
    Q_INVOKABLE void applyParameters(const QDateTime& selectedDate, const QVariant& events);

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void cycleView();
    Q_INVOKABLE void goToToday();
    // Taps; out-of-range and blank cells are ignored.
    Q_INVOKABLE void pickCell(int index);
    Q_INVOKABLE void pickDate(const QDate& day);
    Q_INVOKABLE void pickMonth(int month);
    Q_INVOKABLE void pickYear(int year);

    QList<TrackedEvent> eventsOn(QDate day) const { return m_index.eventsOn(day); }
    // The date of a cell; invalid for a blank.
    QDate cellDate(int index) const;

Q_SIGNALS:
    void selectedDateChanged();
    void eventsChanged();
    void rangeChanged();
    void shownChanged();
    // The picked date (local midnight), or the current date and time after "Today".
    void dateSelected(const QDateTime& date);
    // The first day of the newly shown month, after prev/next, a month pick or "Today".
    void monthChanged(const QDateTime& firstDay);

private:
    // Selects now and shows its month.
    void startAt(const QDateTime& now);
    void showMonth(QDate firstOfMonth, bool report);
    void rebuildCache();
    void refreshCells();
    void takeEvents(const QVariant& events, bool force);
    QDate today() const;

    const Clock* m_clock = nullptr;
    QDateTime m_selected;
    QDate m_month;
    View m_view = View::Days;
    int m_yearPageStart = 0;
    QDateTime m_firstDate;
    QDateTime m_lastDate;
    QVariant m_eventsValue;
    QList<TrackedEvent> m_events;
    EventDayIndex m_index;
    int m_cellCount = 0;
};
