#pragma once

// The records the step-list onboarding exchanges with the backend: which steps exist
// (OnboardingConfig) and where the user stands (OnboardingStatus). They live in a namespace of
// their own: the vertical onboarding configuration has an OnboardingStep of its own.
//
// Reading is strict: text must be text, "order" a JSON integer (1.0 fails), flags booleans,
// lists lists and records maps; a value of another kind fails the whole read with
// json::TypeError. A state word that matches none reads as the fallback state, and a time that is
// no ISO-8601 text reads as none; neither is an error. Writers fix their key order.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace step_list {

// A time as ISO-8601 text, or null when there is none.
Json isoTimeOrNull(const std::optional<QDateTime>& time);

// Each enumeration reads its wire word in any letter case and writes it upper-cased.
class OnboardingStepType {
public:
    enum Value { manual, automated };
    // Anything but "AUTOMATED" (any case), and none, is manual.
    static OnboardingStepType fromJson(const std::optional<QString>& text);
    QString toJson() const { return wire(); }
    MORVANE_WIRE_ENUM(OnboardingStepType)
};

class OnboardingState {
public:
    enum Value { notStarted, inProgress, completed, failed };
    // Unknown and none: notStarted.
    static OnboardingState fromJson(const std::optional<QString>& text);
    QString toJson() const { return wire(); }
    MORVANE_WIRE_ENUM(OnboardingState)
};

class OnboardingStepState {
public:
    enum Value { pending, inProgress, completed, failed, skipped };
    // Unknown and none: pending.
    static OnboardingStepState fromJson(const std::optional<QString>& text);
    QString toJson() const { return wire(); }
    // Completed, failed and skipped.
    bool isTerminal() const { return m_value == completed || m_value == failed || m_value == skipped; }
    MORVANE_WIRE_ENUM(OnboardingStepState)
};

struct OnboardingSubstep {
    QString id;
    QString parentStepId;
    int order = 0;
    QString title;
    std::optional<QString> description;

    static OnboardingSubstep fromJson(const Json& json);
    Json toJson() const;
};

struct OnboardingStep {
    QString id;
    int order = 0;
    QString title;
    std::optional<QString> description;
    // An icon word; the step cards map it to a glyph.
    std::optional<QString> icon;
    OnboardingStepType type = OnboardingStepType::manual;
    QStringList dependsOn;
    bool requiresUserInput = false;
    bool canSkip = false;
    bool hasSubsteps = false;
    QList<OnboardingSubstep> substeps;

    static OnboardingStep fromJson(const Json& json);
    // All eleven keys, absent texts as null.
    Json toJson() const;
};

struct OnboardingConfig {
    QString version = QStringLiteral("1.0.0");
    QList<OnboardingStep> steps;

    static OnboardingConfig fromJson(const Json& json);
    Json toJson() const;
    // A new list, by "order", smallest first; equal orders keep the configuration's order.
    QList<OnboardingStep> sortedSteps() const;
    // The first step with this id.
    std::optional<OnboardingStep> getStepById(const QString& id) const;
};

struct SubstepStatus {
    // The key under which the substep stands in its step's substep map.
    QString id;
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> title;
    std::optional<QString> error;
};

struct StepStatus {
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    // Only from the legacy substep maps of a status reply; never written.
    QList<SubstepStatus> substeps;

    static StepStatus fromJson(const Json& json);
    // {"status", "message", "error", "startedAt", "completedAt"}, absent values as null.
    Json toJson() const;
    // Pending, nothing else set: what every step without an entry reads as.
    static const StepStatus& defaultStatus();
};

struct OnboardingStatus {
    std::optional<QString> userId;
    OnboardingState overallStatus = OnboardingState::notStarted;
    // Step id to status, in the reply's order.
    QList<QPair<QString, StepStatus>> stepStatuses;
    std::optional<QString> currentStepId;

    // Reads the map under "data" when there is one, then "stepStatuses", the legacy status keys
    // and the legacy substep maps of "research", "twitter" and "discovery".
    static OnboardingStatus fromJson(const Json& json);
    // {"userId", "overallStatus", "stepStatuses", "currentStepId"}; substeps are not written.
    Json toJson() const;
    // The entry of the step, or the default status.
    const StepStatus& getStepStatus(const QString& stepId) const;
    bool hasInProgressStep() const;
    // Entries completed or skipped, every entry of the map counted.
    int completedCount() const;
};

} // namespace step_list
