#pragma once

// One pending action record as the review list and the queue read it: the keys they need,
// the parsed time, the lower-cased search text and the card's projection, all made once when
// the record arrives, so that sorting, searching and drawing never read the JSON again.

#include "features/pending_actions/queue/review_row_projection.h"

#include <QDateTime>
#include <QString>
#include <QStringMatcher>

#include <memory>
#include <optional>

namespace pending_review {

struct ReviewRecord {
    Json record;
    // The record's "payload" when it is a map, else an empty map (a view into `record`).
    const Json& payload() const;
    QString id;
    QString actionType;   // upper-cased, "BROADCAST_POST" when missing
    QString platform;     // the record's "platform"
    QString replyPlatform; // the record's "platform", else the payload's
    QString createdAtText;
    std::optional<QDateTime> createdAt;
    qint64 createdAtMs = 0;  // for sorting; meaningful only with createdAt
    QString cardKey;         // other records: "card:<id>"
    QString groupKey;        // comment replies: "<platform>::<parent>" or "row:<id>"
    QString strategyId;
    bool critical = false;
    bool terminal = false;     // a status other than empty or PENDING
    bool optionsPhase = false; // a decision draft that still waits for its direction
    QString searchText;        // lower-cased
    RowProjection projection;  // single cards only; comment replies are threaded rows

    bool isCommentReply() const { return actionType == QLatin1String("COMMENT_REPLY"); }
    bool isBroadcast() const { return actionType == QLatin1String("BROADCAST_POST"); }
    // The row offers "Approve": open, and not a decision draft that asks for its direction.
    bool offersApprove() const { return !terminal && !optionsPhase; }
};
using ReviewRecordPtr = std::shared_ptr<const ReviewRecord>;

ReviewRecordPtr prepareRecord(Json record);

// A search as typed, prepared once for the whole list: the trimmed, lower-cased query and its
// matcher. An empty query matches every record.
class SearchMatch {
public:
    explicit SearchMatch(const QString& query = {});
    bool isEmpty() const { return m_needle.isEmpty(); }
    const QString& needle() const { return m_needle; }
    bool matches(const ReviewRecord& record) const
    {
        return m_needle.isEmpty() || m_matcher.indexIn(record.searchText) >= 0;
    }

private:
    QString m_needle;
    QStringMatcher m_matcher;
};

// ISO-8601 text to a time; none for empty or unparseable text.
std::optional<QDateTime> tryParseDate(const QString& text);
// "Just now", "5m ago", "3h ago", "2d ago", else "7/3/2025"; unparseable text as it is.
QString formatAge(const QString& text, const QDateTime& now);

} // namespace pending_review
