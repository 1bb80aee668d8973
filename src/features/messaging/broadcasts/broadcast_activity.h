#pragma once

// The broadcasts the assistant sent for the user ("sagas" on the server), as the history at
// "/broadcast/activity" lists them: one summary per saga, the status badge, the count chips and
// the age line, and the client that reads one page of them. The rules are pure; the page's
// controller only applies them.

#include "features/messaging/broadcasts/broadcast_saga.h"
#include "net/client_reply.h"
#include "utils/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

class DioClient;

struct SagaSummary {
    QString sagaId;               // empty: the card takes no tap
    QString title;                // "Untitled Broadcast" when missing
    QString starter;              // "Unknown User" when missing
    qint64 totalPosts = 0;
    qint64 completedPosts = 0;
    qint64 successfulPosts = 0;
    qint64 failedPosts = 0;
    qint64 pendingApprovalPosts = 0;
    QString status = QStringLiteral("UNKNOWN");
    QString createdAt;            // as received, "" when missing

    // Lenient: a value of another kind counts as missing (a count that is no number is 0).
    static SagaSummary fromJson(const Json& obj);
};

namespace broadcast_rules {

struct Badge {
    QString text;   // the status as received, "_" read as a blank
    QColor color;
    QString icon;   // the kit's icon name
    bool operator==(const Badge&) const = default;
};
// Colour and icon chosen on the upper-cased status; other: the secondary text colour given.
Badge badge(const QString& status, const QColor& other);

struct Chip {
    QString text;
    QColor color;
    QString icon;
    bool operator==(const Chip&) const = default;
};
// " posts" always, then " completed", " successful", " failed" and " pending" above 0.
QList<Chip> chips(const SagaSummary& saga, const QColor& neutral);

// "Just now", "<m>m ago", "<h>h ago", "<d>d ago", else day/month/year of the parsed value as
// written (a zoned text read in UTC); a text that does not parse as it is; "" for "".
QString age(const QString& createdAt, const QDateTime& now);

// The filter's four values in menu order: "ALL", "IN_PROGRESS", "COMPLETED", "FAILED".
const QList<QString>& filterValues();
QString filterLabel(const QString& value); // "All statuses" for anything else
QString filterIcon(const QString& value);

} // namespace broadcast_rules

struct SagaPage {
    QList<SagaSummary> items;
    int totalPages = 1;
};

class BroadcastActivityClient {
public:
    explicit BroadcastActivityClient(DioClient& http);
    // GET "/broadcast/activity" with "page", "limit" 20 and "status" unless "ALL". A reply whose
    // "status" is "success" or "ok", or whose "success" is true, is read; any other is a failure.
    QCoro::Task<ClientReply<SagaPage>> activity(int page, QString status);

    // GET "/broadcast/saga/<encoded id>": the saga, or none for a success whose "data" is null;
    // a reply that reports no success, or a "data" that is no object, is a failure.
    QCoro::Task<ClientReply<std::optional<SagaDetail>>> saga(QString sagaId);

    // The page of an accepted body; none for a body that reports no success.
    static std::optional<SagaPage> readPage(const Json& body);
    // Whether a body reports success: "status" "success" or "ok", or "success" true.
    static bool accepted(const Json& body);

private:
    DioClient& m_http;
};
