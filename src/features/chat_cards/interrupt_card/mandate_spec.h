#pragma once

// A drafted decision rule: what to watch for, what to do, where, how urgently, how the assistant
// acts and whether it asks first.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QString>
#include <QStringList>

#include <optional>

class MandateActionType {
public:
    enum Value { EMPTY_ACTION, NOTIFY, ALERT, DRAFT, EXECUTE, ESCALATE };
    // Compared in capitals with the names; anything else, or nothing, gives NOTIFY.
    static MandateActionType fromString(const std::optional<QString>& text);
    QString label() const; // "Observe only", "Notify me", ...
    // Whether a rule of this type acts on its own only when told so: every type but observing
    // and notifying asks first unless the draft says otherwise.
    bool asksFirstByDefault() const { return m_value != EMPTY_ACTION && m_value != NOTIFY; }
    MORVANE_WIRE_ENUM(MandateActionType)
};

class MandateSpecPriority {
public:
    enum Value { LOW, MEDIUM, HIGH, URGENT };
    // Compared in capitals with the names; anything else, or nothing, gives MEDIUM.
    static MandateSpecPriority fromString(const std::optional<QString>& text);
    QString label() const; // the lower-case name
    MORVANE_WIRE_ENUM(MandateSpecPriority)
};

class MandateProposalDisposition {
public:
    enum Value { create, update, extend };
    // "update" or "extend" in any case; anything else, or nothing, gives create.
    static MandateProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(MandateProposalDisposition)
};

struct MandateSpec {
    QString name;
    QString condition;
    QString action; // empty: the rule only observes
    std::optional<QString> description;
    QStringList boundTo; // places as "pipeline.layer"
    MandateActionType actionType = MandateActionType::NOTIFY;
    MandateSpecPriority priority = MandateSpecPriority::MEDIUM;
    bool requiresApproval = false;
    QStringList anchorSubjectIds;
    std::optional<QString> updatesMandateId;
    std::optional<QString> extendsMandateId;
    QStringList boundToAddenda;

    // Never fails: a missing value, or one of the wrong kind, takes its default. A missing
    // "requiresApproval" asks first for every action type that acts (a missing flag never
    // removes the human gate).
    static MandateSpec fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const MandateSpec&) const = default;
};

namespace mandate_text {

// "twitter.layer2" -> "Twitter (filter out)"; a place starting with a dot is shown as given.
QString humanReadableBoundTo(const QString& place);
// A short label for what the rule does, from its action text; the type's label when the text
// gives none.
QString deriveActionLabel(const QString& action, MandateActionType type);
// The sentence of the extend notice.
QString extendSentence(const std::optional<QString>& extendedRuleName, const QStringList& addenda);

} // namespace mandate_text
