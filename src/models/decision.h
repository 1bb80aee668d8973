#pragma once

// A decision rule: a condition the assistant watches for, the ordered response options it picks
// from, and where the rule applies (the scope tokens of boundTo). The server owns every rule;
// pages replace the whole record when a request returns a new one.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Every parser upper-cases the wire text first; declaration order is the pages' order.
class DecisionStatus {
public:
    enum Value { ACTIVE, PAUSED, COMPLETED, ARCHIVED };
    // Missing or unknown text is ACTIVE.
    static DecisionStatus fromString(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(DecisionStatus)
};

class DecisionPriority {
public:
    enum Value { LOW, MEDIUM, HIGH, CRITICAL };
    // "URGENT" and "CRITICAL" both read CRITICAL; missing or unknown text is MEDIUM.
    static DecisionPriority fromString(const std::optional<QString>& text);
    // What updates and the screen snapshot send: "URGENT" for CRITICAL. wire() is the member
    // name, which only the record's own toJson writes.
    QString sent() const;
    MORVANE_WIRE_ENUM(DecisionPriority)
};

class DecisionOrigin {
public:
    enum Value { relevancePrompt, tolviAuthoring, manual, migration };
    // Missing or unknown text is manual.
    static DecisionOrigin fromString(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(DecisionOrigin)
};

class DecisionExecutionType {
public:
    enum Value { draft, conversation };
    // "DRAFT" is draft; everything else, a missing key too, is conversation.
    static DecisionExecutionType fromString(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(DecisionExecutionType)
};

// One response option of a rule.
struct DecisionAction {
    std::optional<QString> id; // none until the server stored it
    QString prose;
    int relevanceScore = 5; // 1..10
    int sortOrder = 0;

    // "id" and "prose" must be text when present (json::TypeError otherwise); the score and the
    // sort order are read leniently (see the .cpp).
    static DecisionAction fromJson(const Json& json);
    // "id" only when there is one, then "prose", "relevanceScore", "sortOrder".
    Json toJson() const;
    bool operator==(const DecisionAction&) const = default;
};

// One recorded firing of a rule.
struct DecisionExecution {
    DecisionExecutionType type = DecisionExecutionType::conversation;
    QString summary;
    QString status; // free text, shown unchanged
    QDateTime createdAt;

    // Lenient: an unparsable time is now, the caller's time. Text fields of another kind fail.
    static DecisionExecution fromJson(const Json& json, const QDateTime& now);
};

struct Decision {
    QString id;
    QString userId;
    QString condition;
    QString action;
    QString description;
    DecisionStatus status = DecisionStatus::ACTIVE;
    DecisionPriority priority = DecisionPriority::MEDIUM;
    int relevanceScore = 5;
    int triggerCount = 0;
    std::optional<QDateTime> lastTriggeredAt;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    QList<DecisionAction> actions; // sorted by sortOrder, ties in reply order
    DecisionOrigin origin = DecisionOrigin::manual;
    QStringList boundTo;

    // A present value of the wrong kind fails (json::TypeError); missing times are now, the
    // caller's time.
    static Decision fromJson(const Json& json, const QDateTime& now);
    // Keys in the wire order, without "relevanceScore"; priority as its member name.
    Json toJson() const;
    Decision copyWith(std::optional<QList<DecisionAction>> actions = std::nullopt,
                      std::optional<DecisionPriority> priority = std::nullopt) const;

    // The text itself up to 80 characters, else its first 80 and "...".
    QString conditionPreview() const;
    QString actionPreview() const;
};

#include <QMetaType>
Q_DECLARE_METATYPE(Decision)
