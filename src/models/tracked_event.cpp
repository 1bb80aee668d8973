/*
 * Converts tracked events to and from JSON and decides which calendar day an event belongs to. One
 * table, indexed by the numeric value of EventType, holds the wire word, names, icons and colours,
 * so the text and colour functions read from the same row. Reading is strict about required keys
 * and throws at the first bad one, but an unknown type word becomes special. Day matching exists
 * in two forms with the same yearly rule: CalendarUtils scans a list for one day, while
 * EventDayIndex files a whole span into buckets once and then answers by key.
 */
#include "models/tracked_event.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <array>

namespace {

// The fixed facts of one event type. The texts point at string literals, so they stay valid for
// the whole run. The colours are QRgb values laid out as 0xAARRGGBB, and the leading FF makes them
// opaque.
struct EventTypeRow {
    const char* name;
    const char* asset;
    const char* glyph;
    // Must stay in capitals: fromString upper-cases its input before comparing, so a word with a
    // small letter here would never match.
    const char* wire;
    const char* label;
    QRgb indicator;
    QRgb gradientFirst;
    QRgb gradientSecond;
};

// Index for index with EventType.
constexpr std::array<EventTypeRow, eventTypeCount> kEventTypeRows{{
    {"event", "assets/icons/event.svg", "calendar", "EVENT", "Event", 0xFF42A5F5, 0xFF4299E1, 0xFF90CDF4},
    {"deadline", "assets/icons/deadline.svg", "alarmClock", "DEADLINE", "Deadline", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {"milestone", "assets/icons/milestone.svg", "flag", "MILESTONE", "Milestone", 0xFFAB47BC, 0xFF9F7AEA, 0xFFC3A6FF},
    {"reminder", "assets/icons/reminder.svg", "bell", "REMINDER", "Reminder", 0xFFFFA726, 0xFFED8936, 0xFFFBD38D},
    {"contentPost", "assets/icons/content_post.svg", "send", "CONTENT_POST", "Content Post", 0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {"meeting", "assets/icons/meeting.svg", "users", "MEETING", "Meeting", 0xFF1E88E5, 0xFF3182CE, 0xFF63B3ED},
    {"taskDue", "assets/icons/task_due.svg", "squareCheck", "TASK_DUE", "Task Due", 0xFFFFCA28, 0xFFD69E2E, 0xFFF6E05E},
    {"automation", "assets/icons/automation.svg", "automation", "AUTOMATION", "Automation", 0xFF5C6BC0, 0xFF667EEA, 0xFF764BA2},
    {"political", "assets/icons/political.svg", "vote", "POLITICAL", "Political", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {"social", "assets/icons/website.svg", "globe", "SOCIAL", "Social", 0xFF42A5F5, 0xFF3182CE, 0xFF63B3ED},
    {"content", "assets/icons/content.svg", "fileText", "CONTENT", "Content", 0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {"special", "assets/icons/special.svg", "star", "SPECIAL", "Special", 0xFFFFA726, 0xFFD69E2E, 0xFFF6E05E},
    {"religious", "assets/icons/religious.svg", "landmark", "RELIGIOUS", "Religious", 0xFFAB47BC, 0xFF805AD5, 0xFFB794F6},
    {"patriotic", "assets/icons/patriotic.svg", "flag", "PATRIOTIC", "Patriotic", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
}};

// Expects one of the declared enumerators, because the value is used directly as the row number:
// contentPost has the value 4 and gives the fifth row.
const EventTypeRow& eventTypeRow(EventType type) { return kEventTypeRows[static_cast<std::size_t>(type)]; }

// Adds the case of a text that is present but is no time, and names the key in the message so that
// a bad "createdAt" can be told from a bad "date".
QDateTime requiredEventTime(const Json& json, std::string_view key)
{
    const QString text = json::exact::requiredText(json, key);
    const std::optional<QDateTime> time = json::parseIsoTime(text);
    if (!time) throw json::TypeError("type error: \"" + std::string(key) + "\" should be an ISO-8601 time");
    return *time;
}

} // namespace

EventType event_type::fromString(const QString& text)
{
    const QString upper = text.toUpper();
    // The position of the matching row is the enum value, which is why rows and enumerators must
    // keep the same order. "task_due" becomes "TASK_DUE", matches row 6 and gives taskDue;
    // "taskDue" becomes "TASKDUE", matches no row and gives special.
    for (std::size_t i = 0; i < kEventTypeRows.size(); ++i) {
        if (upper == QLatin1String(kEventTypeRows[i].wire)) return static_cast<EventType>(i);
    }
    return EventType::special;
}

QString event_type::toApiString(EventType type) { return QLatin1String(eventTypeRow(type).wire); }
QString event_type::name(EventType type) { return QLatin1String(eventTypeRow(type).name); }
QString event_type::label(EventType type) { return QLatin1String(eventTypeRow(type).label); }
QString event_type::text(EventType type) { return QStringLiteral("EventType.") + name(type); }
QString event_type::iconAsset(EventType type) { return QLatin1String(eventTypeRow(type).asset); }
QString event_type::iconName(EventType type) { return QLatin1String(eventTypeRow(type).glyph); }
// The list scan and the day index both ask here, so a further yearly type needs to be added in
// this one place only.
bool event_type::isYearly(EventType type) { return type == EventType::religious || type == EventType::patriotic; }

QString event_status::toApiString(EventStatus status)
{
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // that has no word yet. The empty return covers a value outside the enum.
    switch (status) {
    case EventStatus::active: return QStringLiteral("ACTIVE");
    case EventStatus::inProgress: return QStringLiteral("IN_PROGRESS");
    case EventStatus::completed: return QStringLiteral("COMPLETED");
    case EventStatus::cancelled: return QStringLiteral("CANCELLED");
    case EventStatus::archived: return QStringLiteral("ARCHIVED");
    }
    return {};
}

QString event_status::text(EventStatus status)
{
    switch (status) {
    case EventStatus::active: return QStringLiteral("EventStatus.active");
    case EventStatus::inProgress: return QStringLiteral("EventStatus.inProgress");
    case EventStatus::completed: return QStringLiteral("EventStatus.completed");
    case EventStatus::cancelled: return QStringLiteral("EventStatus.cancelled");
    case EventStatus::archived: return QStringLiteral("EventStatus.archived");
    }
    return {};
}

TrackedEvent TrackedEvent::fromJson(const Json& json)
{
    namespace ex = json::exact;
    if (!json.is_object()) throw json::TypeError("type error: a tracked event should be a map");
    TrackedEvent e;
    e.id = ex::requiredText(json, "id");
    e.userId = ex::requiredText(json, "userId");
    e.title = ex::requiredText(json, "title");
    e.description = ex::optText(json, "description");
    e.date = requiredEventTime(json, "date");
    // Two fallbacks in a row: "SPECIAL" stands in for an absent type, and fromString turns an
    // unknown word into special. An unknown word is therefore written back as "SPECIAL", not as it
    // came.
    e.type = event_type::fromString(ex::text(json, "type", QStringLiteral("SPECIAL")));
    e.source = ex::text(json, "source", QStringLiteral("MANUAL"));
    e.notes = ex::optText(json, "notes");
    if (const Json* assets = ex::optList(json, "assets")) {
        for (const Json& asset : *assets) {
            // One entry that is not a text rejects the whole event instead of being dropped from
            // the list.
            if (!asset.is_string()) ex::fail("assets", "a list of texts", *assets);
            e.assets << json::toQt(asset.get<std::string>());
        }
    }
    e.addedBy = ex::optText(json, "addedBy");
    // Kept as plain text and not turned into an EventStatus, so a word outside that enum survives
    // reading and writing.
    e.status = ex::text(json, "status", QStringLiteral("ACTIVE"));
    e.createdAt = requiredEventTime(json, "createdAt");
    e.updatedAt = requiredEventTime(json, "updatedAt");
    return e;
}

Json TrackedEvent::toJson() const
{
    // Both branches have to be Json for the conditional to compile. The null keeps the key in the
    // output instead of leaving it out.
    const auto optional = [](const std::optional<QString>& value) -> Json {
        return value ? Json(value->toStdString()) : Json(nullptr);
    };
    Json assetList = Json::array();
    for (const QString& asset : assets) assetList.push_back(asset.toStdString());
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["userId"] = userId.toStdString();
    out["title"] = title.toStdString();
    out["description"] = optional(description);
    // Qt ends the text with Z for UTC, with the offset for a fixed-offset time and with nothing
    // for local time, so the zone kind can be read back. An invalid time gives an empty text.
    out["date"] = date.toString(Qt::ISODateWithMs).toStdString();
    out["type"] = event_type::toApiString(type).toStdString();
    out["source"] = source.toStdString();
    out["notes"] = optional(notes);
    out["assets"] = std::move(assetList);
    out["addedBy"] = optional(addedBy);
    out["status"] = status.toStdString();
    out["createdAt"] = createdAt.toString(Qt::ISODateWithMs).toStdString();
    out["updatedAt"] = updatedAt.toString(Qt::ISODateWithMs).toStdString();
    return out;
}

QString TrackedEvent::formattedDate() const
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    // Must come before the lookup: an invalid date has month 0, which would index the table at -1.
    // For 5 March the month is 3 and months[2] gives "Mar".
    if (!day.isValid()) return {};
    return QStringLiteral("%1 ").arg(day.day(), 2, 10, QLatin1Char('0')) + QLatin1String(months[day.month() - 1]);
}

QString TrackedEvent::toString() const
{
    // The type appears in its log form but the status as stored, for example "type:
    // EventType.meeting, status: ACTIVE".
    return QStringLiteral("TrackedEvent(id: ") + id + QStringLiteral(", title: ") + title + QStringLiteral(", date: ")
        + date.toString(Qt::ISODateWithMs) + QStringLiteral(", type: ") + event_type::text(type)
        + QStringLiteral(", status: ") + status + QLatin1Char(')');
}

bool CalendarUtils::isSameDay(const QDateTime& a, const QDateTime& b) { return a.date() == b.date(); }

bool CalendarUtils::isSameDayForEventType(const QDateTime& eventDate, const QDateTime& day, EventType type)
{
    // The year is ignored in both directions, so an event dated 25 March 2020 matches 25 March of
    // 2026 and of 2015 alike. One dated 29 February matches only in leap years.
    if (event_type::isYearly(type)) {
        const QDate e = eventDate.date();
        const QDate d = day.date();
        return e.month() == d.month() && e.day() == d.day();
    }
    return isSameDay(eventDate, day);
}

QList<TrackedEvent> CalendarUtils::getEventsForDate(const QDateTime& day, const QList<TrackedEvent>& events)
{
    QList<TrackedEvent> out;
    for (const TrackedEvent& e : events) {
        if (isSameDayForEventType(e.date, day, e.type)) out << e;
    }
    return out;
}

// fromRgba takes the alpha from the table value; the QColor constructor for a QRgb would ignore
// it.
QColor EventTypeUtils::getCalendarIndicatorColor(EventType type) { return QColor::fromRgba(eventTypeRow(type).indicator); }

QList<QColor> EventTypeUtils::getEventTypeGradient(EventType type)
{
    const EventTypeRow& row = eventTypeRow(type);
    return {QColor::fromRgba(row.gradientFirst), QColor::fromRgba(row.gradientSecond)};
}

EventDayIndex::EventDayIndex(const QList<TrackedEvent>& events, QDate first, QDate last)
{
    // An unusable span leaves the index empty, so each later lookup finds nothing.
    if (!first.isValid() || !last.isValid() || last < first) return;
    for (const TrackedEvent& e : events) {
        const QDate on = e.date.date();
        // An event without a valid day has no month or day to file it under.
        if (!on.isValid()) continue;
        if (!event_type::isYearly(e.type)) {
            if (on >= first && on <= last) m_byKey[dateKey(on)].append(e);
            continue;
        }
        // 29 February has no day in a common year: QDate is invalid there and the event skips it.
        for (int year = first.year(); year <= last.year(); ++year) {
            // The range check matters for yearly events too, as the first and last year may be
            // partial. With a span from 1 December 2025 to 31 January 2026, an event of 6 January
            // gives 2025-01-06, which is too early, and 2026-01-06, which is kept. A longer span
            // stores one copy of the event for each matching year.
            const QDate yearly(year, on.month(), on.day());
            if (yearly.isValid() && yearly >= first && yearly <= last) m_byKey[dateKey(yearly)].append(e);
        }
    }
}

// A day without a bucket gives an empty list, and the lookup adds nothing to the hash. An invalid
// day is harmless as well, since buckets are made for valid dates only.
QList<TrackedEvent> EventDayIndex::eventsOn(QDate day) const { return m_byKey.value(dateKey(day)); }

// Filling and looking up both build their keys here, so the format can change only for both at
// once and must stay different for each day.
QString EventDayIndex::dateKey(QDate day)
{
    return QString::number(day.year()) + QLatin1Char('-') + QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0'))
        + QLatin1Char('-') + QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0'));
}
