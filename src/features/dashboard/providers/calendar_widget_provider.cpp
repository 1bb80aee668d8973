/*
 * Builds the upcoming events card: the subtitle from two counters, the description from the event
 * list. The counters and the list are separate fields of the module, so the number in the subtitle
 * need not equal the number of lines below it. Without data there is no card.
 */
#include "features/dashboard/providers/calendar_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json_read.h"

#include <QLocale>

namespace {

// "Jan 5, 3:07 PM" in the user's local time. A start with a zone or an offset is turned into
// local time; one without is local already and shown as written. The words stay English
// whatever the system's language, like the rest of the card.
QString calendarStartText(const QDateTime& start)
{
    // With AP in the pattern, h counts in twelve hours without a leading zero: 15:07 local time is
    // shown as "3:07 PM".
    return QLocale(QLocale::English).toString(start.toLocalTime(), QStringLiteral("MMM d, h:mm AP"));
}

QString calendarEventLines(const Json* events)
{
    QStringList lines;
    for (const Json* event : summary_card::firstMaps(events, "upcomingEvents")) {
        // The comparison is exact and case-sensitive; a missing type or any other value gets the
        // pin instead of the calendar.
        const bool meeting = json::exact::text(*event, "eventType") == QLatin1String("MEETING");
        QString line = (meeting ? QStringLiteral("📅 ") : QStringLiteral("📌 "))
                       + json::exact::text(*event, "title", QStringLiteral("Untitled event"));
        // An event whose start is missing or can't be read keeps its line, with the title alone.
        if (const std::optional<QDateTime> start = json::exact::isoTimeIfValid(*event, "startDate"))
            line += QStringLiteral(" - ") + calendarStartText(*start);
        lines.append(line);
    }
    return summary_card::joinLines(lines);
}

} // namespace

CalendarWidgetProvider::CalendarWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("calendar"), 9, QStringLiteral("CalendarProvider"))
{
}

std::optional<HomeWidget> CalendarWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("calendar_upcoming"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Upcoming Events"),
                                               57443,
                                               QStringLiteral("assets/icons/calendar.svg"),
                                               0xFF2C6ECB,
                                               QStringLiteral("View Calendar"),
                                               QStringLiteral("/calendar"),
                                               true};
    // Has to precede the reads below, which dereference the pointer.
    if (!data) return std::nullopt;
    const qint64 upcoming = summary_card::integer(*data, "upcomingEventsCount");
    const qint64 overdue = summary_card::integer(*data, "overdueCount");
    const Json* events = json::exact::optList(*data, "upcomingEvents");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    // Overdue events count too: with 0 upcoming and 2 overdue the card must not claim that nothing
    // is scheduled.
    if (upcoming == 0 && overdue == 0) {
        card.subtitle = QStringLiteral("Nothing scheduled");
    } else {
        QString subtitle = summary_card::counted(upcoming, QStringLiteral("event"), QStringLiteral("events"));
        // An overdue count of 2 adds " • 2 overdue"; at 0 the subtitle ends after the events.
        if (overdue >= 1) subtitle += QStringLiteral(" • ") + QString::number(overdue) + QStringLiteral(" overdue");
        card.subtitle = subtitle;
    }
    card.description = calendarEventLines(events);
    return card;
}
