/*
 * Moves the dates in demo data so that they keep their distance from the present. One offset, in
 * whole hours, is worked out on first use and kept for the process. The JSON overloads walk down
 * to each string value and hand it to the text overload, which moves only what matches a date form
 * and returns the rest untouched. Nothing marks a date as moved, so running the same data through
 * twice shifts it twice.
 */
#include "demo_dates.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <cstdlib>

namespace demo_dates {

namespace {
constexpr qint64 kHour = 3600;
constexpr qint64 kFarDays = 730;
} // namespace

QDateTime authoredAt() { return QDateTime(QDate(2026, 3, 4), QTime(9, 15), Qt::UTC); }

qint64 shiftSecondsAt(const QDateTime& startedAt)
{
    // Division drops the fraction toward zero, so the half hour is added with the sign of the
    // difference: 5400 seconds gives 2 hours and -5400 gives -2.
    const qint64 seconds = authoredAt().secsTo(startedAt);
    // Rounded to the nearest hour, halves away from the authored moment.
    const qint64 hours = (seconds + (seconds >= 0 ? kHour / 2 : -kHour / 2)) / kHour;
    return hours * kHour;
}

qint64 shiftSeconds()
{
    static const qint64 seconds = shiftSecondsAt(QDateTime::currentDateTimeUtc());
    return seconds;
}

QString shifted(const QString& text, qint64 seconds)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})?)?$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return text;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid() || std::llabs(authoredAt().date().daysTo(day)) > kFarDays) return text;
    if (!m.hasCaptured(4)) {
        // Counts midnights crossed from 09:15, not full days: 14 hours ends at 23:15 and moves a
        // date by 0 days, 15 hours ends at 00:15 and moves it by 1.
        const qint64 days = authoredAt().date().daysTo(authoredAt().addSecs(seconds).date());
        return day.addDays(days).toString(Qt::ISODate);
    }
    const bool withSeconds = m.hasCaptured(6);
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), withSeconds ? m.captured(6).toInt() : 0);
    if (!time.isValid()) return text;
    // The fields are moved as written: a zone, when there is one, is kept and does not change
    // the arithmetic of a whole-hour shift.
    const QDateTime moved = QDateTime(day, time, Qt::UTC).addSecs(seconds);
    // The fraction and zone are added back as written; a part that was absent adds nothing.
    return moved.toString(withSeconds ? QStringLiteral("yyyy-MM-ddTHH:mm:ss") : QStringLiteral("yyyy-MM-ddTHH:mm")) + m.captured(7)
        + m.captured(8);
}

std::string shifted(const std::string& text)
{
    return shifted(QString::fromStdString(text), shiftSeconds()).toStdString();
}

void shiftAll(nlohmann::ordered_json& json)
{
    if (json.is_string()) {
        json = shifted(json.get<std::string>());
        return;
    }
    if (json.is_structured()) {
        for (auto& value : json) shiftAll(value);
    }
}

QByteArray shiftAll(const QByteArray& jsonText)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(jsonText.toStdString(), nullptr, false);
    if (json.is_discarded()) return jsonText;
    shiftAll(json);
    return QByteArray::fromStdString(json.dump());
}

std::optional<loopback::Reply> shiftAll(std::optional<loopback::Reply> reply)
{
    if (!reply || reply->body.isEmpty()) return reply;
    for (const auto& [name, value] : reply->headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0 && value.contains("json")) {
            reply->body = shiftAll(reply->body);
            // Stops after one move, since a second matching header would shift the body again.
            break;
        }
    }
    return reply;
}

} // namespace demo_dates
