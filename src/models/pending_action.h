#pragma once

// The pending action record: one JSON map per draft that waits for a person's decision. The
// client keeps it as the map the server sent and reads it leniently: a missing key or a value
// of another kind falls back to a default, text values are taken by their text form, the action
// type and the status are compared upper-cased.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace pending_action {

// The value under exactly this key as text: strings as they are, numbers and flags in their
// JSON form, "" for a missing key or null.
QString text(const Json& map, std::string_view key);
// The same, but none for a missing key or null (so that "" and absent can be told apart).
std::optional<QString> optText(const Json& map, std::string_view key);

// `actionType` upper-cased; "BROADCAST_POST" when absent.
QString actionType(const Json& record);
// `status` as text, "" when absent.
QString status(const Json& record);
// APPROVED, REJECTED or EXPIRED in any case: the action was decided or lapsed.
bool isProcessed(const QString& status);
// A copy of `payload` when it is a map, else an empty map.
Json payload(const Json& record);
// The maps among the payload's `recipients`, in order; empty when there is no such list.
Json recipientMaps(const Json& payload);

// The `data` of a reply that reports success ("status" "success" or "ok", or "success" true);
// none for any other reply.
std::optional<Json> successData(const Json& body);
// The record held by a successful reply's data: a copy of a map, else {"data": <data>}.
Json recordFromData(const Json& data);

// A list reply: the map items of `data`.`items` (other items dropped) and
// `data`.`pagination`.`totalPages` (1 when missing).
struct PendingActionPage {
    QList<Json> items;
    int totalPages = 1;
};
std::optional<PendingActionPage> listPage(const Json& body);

// The trimmed, non-empty `message` of a failure body, else none.
std::optional<QString> failureMessage(const Json& body);

// What the detail page shows for a record; the first matching kind wins, in this order.
enum class ContentKind {
    recipients,
    commentReply,
    dmReply,
    reviewReply,
    emailReply,
    generic,
    agentInterrupt,
    decisionDraft,
    adSpendChange,
    budgetShift,
    calendarRsvp,
    calendarConflict,
    calendarAction,
    broadcastPost,
};
ContentKind contentKind(const Json& record);
QString contentKindName(ContentKind kind); // "recipients", "commentReply", ...

// Paths of the resource on the main API. Every id goes in as one percent-encoded segment, so
// an id holding "/" or "?" cannot reach another endpoint.
namespace paths {
QString broadcastRecord(const QString& id);   // GET /broadcast/pending-actions/<id>
QString broadcastApprove(const QString& id);  // POST .../approve
QString broadcastReject(const QString& id);   // POST .../reject
QString list();                               // GET /pending-actions
QString approve(const QString& id);           // POST /pending-actions/<id>/approve
QString reject(const QString& id);            // POST /pending-actions/<id>/reject
QString regenerateDraft(const QString& id);   // POST /pending-actions/<id>/regenerate-draft
QString approveRecipients(const QString& id); // POST /pending-actions/<id>/approve-recipients
QString recipientsSummary(const QString& id); // GET /pending-actions/<id>/recipients-summary
QString approveAll(const QString& id);        // POST /pending-actions/<id>/approve-all
QString compose(const QString& id);           // POST /pending-actions/<id>/compose
QString reopen(const QString& id);            // POST /pending-actions/<id>/reopen
QString bulkApprove();                        // POST /pending-actions/bulk-approve
QString bulkReject();                         // POST /pending-actions/bulk-reject
} // namespace paths

// One entry of a multi-recipient send.
struct PendingRecipient {
    QString key;         // `subjectId`, else `id`; empty: it cannot be selected
    QString displayName; // `name`, else `subjectName`, else `subjectId`, else "Recipient"
    QString channel;     // as sent; shown in capitals
    QString draftedText; // `message`, else `draftText`
    bool approved = false; // `approved` is exactly true

    static PendingRecipient fromJson(const Json& map);
};

// What the recipients summary says; none of it when the reply was not a successful map.
struct RecipientsSummary {
    std::optional<QString> hash;
    QString channelMix; // formatted, "" when none
    std::optional<qint64> totalCount;

    static std::optional<RecipientsSummary> fromReply(const Json& body);
};
// "12 SMS · 30 EMAIL": the positive counts in the map's order, "" for none.
QString formatChannelMix(const Json& mix);

} // namespace pending_action
