#pragma once

// The action queue that an inbox-style dashboard card carries in its metadata ("actionQueue"):
// the items waiting for the leader's decision, the bulk operations over them, the sentence for an
// empty queue and the item last passed on. Each item is a pending action of the server, so its id
// is what the decision-draft calls take.
//
// Readers take keys exactly as written. Containers are lenient (a value of another kind is
// absent, non-map list entries are skipped) while scalars are strict: a value of the wrong kind
// throws json::TypeError, and one malformed item fails the whole queue.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BulkOperatorScope {
public:
    enum Value { all, sufficientContext };
    // Exactly "all" gives all; any other text, or none, gives sufficientContext.
    static BulkOperatorScope fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(BulkOperatorScope)
};

class ActionItemContextStatus {
public:
    enum Value { sufficient, insufficient, coldStart };
    // "cold-start" is read as coldStart too; any other text, or none, gives sufficient.
    static ActionItemContextStatus fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(ActionItemContextStatus)
};

struct ActionQueueSuppression {
    QString pendingActionId;
    QString rejectedAt; // a date-time, kept as the server wrote it
    QString message = QStringLiteral("You passed on this one.");

    static ActionQueueSuppression fromJson(const Json& obj);
    Json toJson() const;
};

struct BulkOperator {
    QString id;
    QString label;
    int count = 0;
    BulkOperatorScope appliesTo = BulkOperatorScope::sufficientContext;

    static BulkOperator fromJson(const Json& obj);
    Json toJson() const;
};

struct ActionItemPrimaryAction {
    QString label = QStringLiteral("Send");
    QString kind = QStringLiteral("send");

    static ActionItemPrimaryAction fromJson(const Json& obj);
    Json toJson() const;
};

// The channel that must be connected before the item can go out, and the in-app route that
// connects it.
struct ActionConnectHint {
    QString channel;
    QString connectRoute;

    static ActionConnectHint fromJson(const Json& obj);
    Json toJson() const;
};

// A candidate recipient offered when a detail is missing.
struct RecipientSuggestion {
    QString source;
    QString label;
    QString confidence = QStringLiteral("low");
    std::optional<QString> email;
    std::optional<QString> phone;

    static RecipientSuggestion fromJson(const Json& obj);
    Json toJson() const;
};

// One channel an item can go out on.
struct ActionOption {
    QString channel;
    QString artifactKind;
    QString label;

    static ActionOption fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ActionOption&) const = default;
};

// A field of copyWith that can be left as it is, cleared, or set.
template<typename T>
using ActionItemTriState = std::optional<std::optional<T>>;

struct ActionItem;

// The changes copyWith applies. Fields left unset keep the item's value. For the plain optional
// fields a none keeps the value too; only recipientContactId, missingInfo and
// recipientSuggestions can be cleared, by giving them as std::optional<T>{} (none).
struct ActionItemChanges {
    std::optional<bool> callDispatchAvailable;
    std::optional<QString> chosenChannel;
    std::optional<ActionConnectHint> connectHint;
    std::optional<QString> draft;
    std::optional<QString> draftSubject;
    ActionItemTriState<QString> missingInfo;
    std::optional<QList<ActionOption>> options;
    std::shared_ptr<const Json> payload;
    std::optional<QString> phase;
    ActionItemTriState<QString> recipientContactId;
    std::optional<QString> recipientEmail;
    std::optional<QString> recipientName;
    std::optional<QString> recipientPhone;
    ActionItemTriState<QList<RecipientSuggestion>> recipientSuggestions;
    std::optional<int> rung;
    std::optional<QString> situation;
};

struct ActionItem {
    QString id; // the pending action id
    QString source;
    // Local time. The reading time (the reader's `now`) when the server's text is missing or
    // does not parse.
    QDateTime sourceTimestamp;
    // Microseconds beyond sourceTimestamp's milliseconds (0 to 999), kept from the server's text.
    int sourceTimestampMicros = 0;
    std::optional<QString> context;
    std::optional<QString> draft;
    ActionItemContextStatus contextStatus = ActionItemContextStatus::sufficient;
    ActionItemPrimaryAction primaryAction;
    std::shared_ptr<const Json> payload; // a map when set; never changed once read
    std::optional<QString> phase;        // "options" or "drafted"
    std::optional<int> rung;
    std::optional<QString> situation;
    std::optional<QList<ActionOption>> options;
    std::optional<ActionConnectHint> connectHint;
    std::optional<QString> chosenChannel;
    std::optional<QString> draftSubject;
    std::optional<QString> recipientName;
    std::optional<QString> recipientEmail;
    std::optional<QString> recipientPhone;
    bool callDispatchAvailable = false;
    std::optional<QString> recipientContactId;
    std::optional<QString> missingInfo; // "phone" or "email"
    std::optional<QList<RecipientSuggestion>> recipientSuggestions; // at most 3

    // `now`: the time of an item whose own is missing or unreadable (null: none).
    static ActionItem fromJson(const Json& obj, const QDateTime& now);
    Json toJson() const;

    // "messageMode" of the payload; a non-text value throws json::TypeError.
    std::optional<QString> messageMode() const;
    // The payload holds true under "vip".
    bool isVip() const;
    // The first option whose channel is chosenChannel.
    std::optional<ActionOption> chosenOption() const;
    // The server's missingInfo, or what the drafted channel lacks: a dialable phone for "voice",
    // any phone for "whatsapp", an e-mail address for "email".
    std::optional<QString> effectiveMissingInfo() const;

    ActionItem copyWith(const ActionItemChanges& changes) const;
};

struct ActionQueue {
    QList<ActionItem> items;
    QList<BulkOperator> bulkOperators;
    QString synthesisOnEmpty;
    std::optional<ActionQueueSuppression> suppressed;

    // `now` as for ActionItem::fromJson.
    static ActionQueue fromJson(const Json& obj, const QDateTime& now);
    Json toJson() const;

    bool hasRenderableContent() const { return !items.isEmpty() || !synthesisOnEmpty.isEmpty() || suppressed.has_value(); }
};

// The wire form of a source timestamp: UTC, milliseconds, the microseconds only when not zero, "Z".
QString actionTimestampText(const QDateTime& at, int micros = 0);
