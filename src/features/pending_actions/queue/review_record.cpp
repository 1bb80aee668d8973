/*
 * Turns one pending action's JSON into the prepared record that the queue searches and the review
 * list receives. prepareRecord() reads the fields, parses the time, builds the search text, and
 * then gives the record either a group key, for comment replies, or a card key and projection. The
 * age text and the search matcher are helpers for showing and filtering those records.
 */
#include "features/pending_actions/queue/review_record.h"

#include "models/pending_action.h"

namespace pending_review {

using pending_action::text;

std::optional<QDateTime> tryParseDate(const QString& value)
{
    if (value.isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(value, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

QString formatAge(const QString& value, const QDateTime& now)
{
    if (value.isEmpty()) return {};
    const std::optional<QDateTime> at = tryParseDate(value);
    if (!at) return value;
    // Each unit is cut, not rounded: 7500 seconds are 125 minutes and show as "2h ago". A time in
    // the future gives negative seconds and so "Just now".
    const qint64 seconds = at->secsTo(now);
    if (seconds < 60) return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7) return QString::number(days) + QStringLiteral("d ago");
    // The date as written: a UTC time shows its UTC date.
    const QDate date = at->date();
    return QString::number(date.day()) + QLatin1Char('/') + QString::number(date.month()) + QLatin1Char('/')
        + QString::number(date.year());
}

// Query and search text are both lower-cased, so a case-sensitive matcher is enough. The matcher
// is built from m_needle, which therefore must stay declared before it.
SearchMatch::SearchMatch(const QString& query)
    : m_needle(query.trimmed().toLower())
    , m_matcher(m_needle, Qt::CaseSensitive)
{
}

const Json& ReviewRecord::payload() const { return payloadView(record); }

ReviewRecordPtr prepareRecord(Json json)
{
    auto r = std::make_shared<ReviewRecord>();
    // Refers into json, or to a shared empty map, so json must stay in place until the last read
    // of payload.
    const Json& payload = payloadView(json);
    r->id = text(json, "id");
    r->actionType = pending_action::actionType(json);
    r->platform = text(json, "platform");
    r->replyPlatform = r->platform.isEmpty() ? text(payload, "platform") : r->platform;
    r->createdAtText = text(json, "createdAt");
    r->createdAt = tryParseDate(r->createdAtText);
    if (r->createdAt) r->createdAtMs = r->createdAt->toMSecsSinceEpoch();
    r->strategyId = text(json, "strategyId");
    r->critical = text(payload, "criticality").toUpper() == QLatin1String("CRITICAL");
    const QString status = text(json, "status").toUpper();
    // A missing status counts as open.
    r->terminal = !status.isEmpty() && status != QLatin1String("PENDING");
    r->optionsPhase = r->actionType == QLatin1String("DECISION_DRAFT") && text(payload, "phase") == QLatin1String("options");

    QStringList words;
    for (const char* key : {"actionType", "platform"}) {
        if (std::optional<QString> value = pending_action::optText(json, key)) words << *value;
    }
    if (const Json* p = json::findExact(json, "payload"); p && p->is_object()) {
        for (const char* key : {"draftText", "commentText", "commentAuthorName", "subject", "parentPostText"}) {
            if (std::optional<QString> value = pending_action::optText(*p, key)) words << *value;
        }
    }
    // The words are joined by spaces, so a phrase can match across two neighbouring fields.
    r->searchText = words.join(QLatin1Char(' ')).toLower();
    if (r->isCommentReply()) {
        const QString parent = text(payload, "parentPostId");
        // Replies under the same post on the same platform share a key. Without a parent, the
        // record's id gives a key such as "row:9".
        r->groupKey = parent.isEmpty() ? QStringLiteral("row:") + r->id : r->replyPlatform + QStringLiteral("::") + parent;
    } else {
        r->cardKey = QStringLiteral("card:") + r->id;
        r->projection = projectActionType(r->actionType, json);
    }
    // Moved last, because payload and the projection above read from json.
    r->record = std::move(json);
    return r;
}

} // namespace pending_review
