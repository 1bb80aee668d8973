/*
 * Turns tracked events and a "now" given by the caller into the calendar's texts, request wording
 * and snapshot. Each function works from its arguments alone and reads no clock, so a fixed "now"
 * gives repeatable results. The labels in generateActions are also the keys that composedRequest
 * compares against, which ties those two together. snapshot stands apart from the display texts:
 * it writes raw ids, ISO dates and type names.
 */
#include "features/office/calendar_rules.h"

#include <QLocale>

QString calendar_rules::heading(const QDateTime& selectedDay, const QDateTime& now)
{
    if (CalendarUtils::isSameDay(selectedDay, now)) return QStringLiteral("Today's Events");
    return QStringLiteral("Events for ") + QLocale(QLocale::English).toString(selectedDay.date(), QStringLiteral("MMMM d, yyyy"));
}

QString calendar_rules::emptyText(const QDateTime& selectedDay, const QDateTime& now)
{
    return CalendarUtils::isSameDay(selectedDay, now) ? QStringLiteral("No events today") : QStringLiteral("No events scheduled");
}

QString calendar_rules::timeText(const TrackedEvent& event, const QDateTime& now)
{
    // Elapsed time decides, not the calendar date. At 20:00, an event at 09:00 the next morning is
    // 46800 seconds away, which divides to 0 and shows "09:00"; one 30 hours away gives 108000 /
    // 86400 = 1, "Tomorrow". An event 23 hours ago also gives 0.
    const qint64 days = now.secsTo(event.date) / 86400; // truncates toward zero
    if (days == 0) {
        const QTime at = event.date.time();
        if (at.hour() == 0 && at.minute() == 0 && at.second() == 0 && at.msec() == 0) return QStringLiteral("Today");
        return at.toString(QStringLiteral("HH:mm"));
    }
    if (days == 1) return QStringLiteral("Tomorrow");
    if (days == -1) return QStringLiteral("Yesterday");
    // The upper end includes part days: 7 days and 23 hours still reads "7d", while 8 days falls
    // through to the formatted date, as does anything two or more days past.
    if (days >= 2 && days <= 7) return QString::number(days) + QLatin1Char('d');
    return event.formattedDate();
}

const QList<calendar_rules::GenerateAction>& calendar_rules::generateActions()
{
    // Built once, on the first call, so the returned reference stays valid afterwards. A label
    // changed here must change in composedRequest too, or that action drops to the general
    // wording.
    static const QList<GenerateAction> actions{
        {QStringLiteral("x"), QStringLiteral("Tweet")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook Post")},
        {QStringLiteral("youtube"), QStringLiteral("Video")},
        {QStringLiteral("content"), QStringLiteral("Poster")},
    };
    return actions;
}

// Labels are matched exactly, case included. The event's type enters as its label and the title
// goes in double quotes.
QString calendar_rules::composedRequest(const QString& actionLabel, const TrackedEvent& event)
{
    const QString label = event_type::label(event.type);
    const QString title = QLatin1Char('"') + event.title + QLatin1Char('"');
    const QString date = event.formattedDate();
    if (actionLabel == QLatin1String("Tweet"))
        return QStringLiteral("Create a compelling tweet about the ") + label + QStringLiteral(" event: ") + title
            + QStringLiteral(" happening on ") + date + QStringLiteral(". Keep it engaging and under 280 characters.");
    if (actionLabel == QLatin1String("Facebook Post"))
        return QStringLiteral("Write an engaging Facebook post about the ") + label + QLatin1Char(' ') + title
            + QStringLiteral(" scheduled for ") + date + QStringLiteral(". Make it informative and shareable.");
    if (actionLabel == QLatin1String("Video"))
        return QStringLiteral("Create a video script about the ") + label + QLatin1Char(' ') + title
            + QStringLiteral(" taking place on ") + date + QStringLiteral(". Include key talking points and a compelling narrative.");
    if (actionLabel == QLatin1String("Poster"))
        return QStringLiteral("Design content for a poster promoting the ") + label + QLatin1Char(' ') + title + QStringLiteral(" on ")
            + date + QStringLiteral(". Include compelling headlines and key information.");
    return QStringLiteral("Create content about the ") + label + QLatin1Char(' ') + title + QStringLiteral(" happening on ") + date
        + QLatin1Char('.');
}

ScreenSnapshot calendar_rules::snapshot(const QList<TrackedEvent>& events, const QDateTime& now)
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("calendar.events");
    module.title = QStringLiteral("Calendar");
    module.itemCount = events.size();
    module.summary = events.isEmpty() ? QStringLiteral("Nothing on the calendar.")
                                      : QString::number(events.size()) + (events.size() == 1 ? QStringLiteral(" event") : QStringLiteral(" events"));
    // Starting from an explicit array keeps "events" a list even when there are no events.
    Json list = Json::array();
    for (const TrackedEvent& e : events) {
        Json item = Json::object();
        item["id"] = e.id.toStdString();
        item["title"] = e.title.toStdString();
        item["date"] = e.date.toString(Qt::ISODateWithMs).toStdString();
        // The type goes out as its name, where composedRequest uses its label.
        item["type"] = event_type::name(e.type).toStdString();
        item["status"] = e.status.toStdString();
        list.push_back(std::move(item));
    }
    module.envelope = Json::object();
    module.envelope["events"] = std::move(list);
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("calendar");
    snapshot.capturedAt = ScreenSnapshot::utcIso(now);
    snapshot.modules.append(std::move(module));
    return snapshot;
}
