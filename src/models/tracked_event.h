#pragma once

// A tracked calendar event of the leader (meetings, deadlines, religious and patriotic days,
// ...), with the date rules that put an event on a calendar day and the colours of each type.

#include "utils/json_fwd.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// The order matters: the colour tables go by it.
enum class EventType {
    event, deadline, milestone, reminder, contentPost, meeting, taskDue, automation,
    political, social, content, special, religious, patriotic,
};
constexpr int eventTypeCount = 14;

namespace event_type {
// Upper-cases the text and maps the fourteen wire words; any other text gives `special`.
EventType fromString(const QString& text);
QString toApiString(EventType type); // "CONTENT_POST", "TASK_DUE", else the name upper-cased
QString name(EventType type);        // "contentPost"
QString label(EventType type);       // "Content Post"
QString text(EventType type);        // "EventType.contentPost", the log form
// The type's picture: the asset path ("assets/icons/content_post.svg") and the kit's icon
// glyph that stands for it where the asset is not shipped.
QString iconAsset(EventType type);
QString iconName(EventType type);
// Religious and patriotic days come back every year on the same month and day.
bool isYearly(EventType type);
} // namespace event_type

enum class EventStatus { active, inProgress, completed, cancelled, archived };

namespace event_status {
QString toApiString(EventStatus status); // "ACTIVE", "IN_PROGRESS", ...
QString text(EventStatus status);        // "EventStatus.active"
} // namespace event_status

struct TrackedEvent {
    QString id;
    QString userId;
    QString title;
    std::optional<QString> description;
    // Kept in the zone it arrived in: "Z" stays UTC, a time without a zone is local.
    QDateTime date;
    EventType type = EventType::special;
    QString source = QStringLiteral("MANUAL");
    std::optional<QString> notes;
    QStringList assets;
    std::optional<QString> addedBy;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws json::TypeError for a missing or mistyped required key, a date that is no
    // ISO-8601 time, or an asset that is not a text.
    static TrackedEvent fromJson(const Json& json);
    // All thirteen keys in field order: dates as ISO-8601 text in the zone they are held in,
    // "type" as its wire word, absent optional fields as null.
    Json toJson() const;
    // "05 Mar": the day with two digits and the English three-letter month, from the date's
    // own fields.
    QString formattedDate() const;
    QString toString() const;
};
Q_DECLARE_METATYPE(TrackedEvent)

class CalendarUtils {
public:
    // Year, month and day equal, each read in the zone the value carries (no conversion).
    static bool isSameDay(const QDateTime& a, const QDateTime& b);
    static bool isSameDayForEventType(const QDateTime& eventDate, const QDateTime& day, EventType type);
    // The events on that day, in their given order.
    static QList<TrackedEvent> getEventsForDate(const QDateTime& day, const QList<TrackedEvent>& events);
};

class EventTypeUtils {
public:
    static QColor getCalendarIndicatorColor(EventType type);
    static QList<QColor> getEventTypeGradient(EventType type); // first, second
};

// The events of a span of days, bucketed by their calendar day once, so that a day looks its
// events up instead of scanning the whole list. Yearly events are bucketed by month and day.
class EventDayIndex {
public:
    EventDayIndex() = default;
    // Buckets the events that fall on a day from `first` to `last` (both included).
    EventDayIndex(const QList<TrackedEvent>& events, QDate first, QDate last);

    // The events of that day in list order; empty outside the span.
    QList<TrackedEvent> eventsOn(QDate day) const;
    // "2026-03-07": the year unpadded, month and day padded to two digits.
    static QString dateKey(QDate day);

private:
    QHash<QString, QList<TrackedEvent>> m_byKey;
};
