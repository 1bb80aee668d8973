#pragma once

// Strategy drafts: the plan the assistant drafts for a goal before the leader locks it in.
// The first generation (V1) is a manifest of what the strategy would create; the second (V2)
// lists pieces the server has already committed, by reference. None of these is written back:
// confirming a draft carries no edits.

#include "utils/json_enum.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One proposed action of a decision manifest.
struct ProposedActionManifest {
    QString prose; // trimmed, never empty
    std::optional<int> relevanceScore; // 1 to 10

    // Nothing when "prose" is absent or blank. "relevanceScore": a number is truncated, a text is
    // read as a decimal integer (no score when it is not one), other values give no score; the
    // score is clamped to 1..10.
    static std::optional<ProposedActionManifest> fromJson(const Json& obj);
    bool operator==(const ProposedActionManifest&) const = default;
};

class SufficiencyRating {
public:
    enum Value { sufficient, marginal, insufficient, unknown };
    // Exact match; nothing or no match gives unknown.
    static SufficiencyRating fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(SufficiencyRating)
};

// The nested records below take an object or nothing (a null Json) and always give a record:
// nothing gives the default value. A present non-object fails with json::TypeError.

struct ManifestCadence {
    QString requested;  // as the assistant asked for it, e.g. "daily"
    int clampedMinutes = 0; // the interval the server settled on

    static ManifestCadence fromJson(const Json& value);
    bool operator==(const ManifestCadence&) const = default;
};

// How well the server can serve an item with the data it can reach.
struct SufficiencyAssessment {
    SufficiencyRating rating = SufficiencyRating::unknown;
    QString note;

    static SufficiencyAssessment fromJson(const Json& value);
    bool operator==(const SufficiencyAssessment&) const = default;
};

struct SufficiencyHistogram {
    int sufficient = 0;
    int marginal = 0;
    int insufficient = 0;
    int unknown = 0;

    static SufficiencyHistogram fromJson(const Json& value);
    bool operator==(const SufficiencyHistogram&) const = default;
};

struct ManifestSummary {
    int totalStreams = 0;
    SufficiencyHistogram sufficiencyHistogram;

    static ManifestSummary fromJson(const Json& value);
    bool operator==(const ManifestSummary&) const = default;
};

struct ProposedSubjectManifest {
    QString proposalId;
    QString proposedName;
    QString category; // a server category word such as "COHORT"
    std::optional<QString> relationship;
    std::optional<QString> reasoning;
    std::optional<Json> identifiers; // copied as received, e.g. handles per network

    static std::optional<ProposedSubjectManifest> fromJson(const Json& obj);
};

struct ProposedDecisionManifest {
    QString proposalId;
    QString name;
    QString templateKey; // the rule template the server starts from
    QStringList subjectProposalIds;
    QList<ProposedActionManifest> actions;
    std::optional<QStringList> boundTo; // never an empty list
    std::optional<QString> priority;
    ManifestCadence cadence;
    SufficiencyAssessment sufficiency;
    std::optional<QString> reasoning;

    static std::optional<ProposedDecisionManifest> fromJson(const Json& obj);
};

struct AutoProvisionedInputStreamManifest {
    QString derivedFromDecisionProposalId;
    QString provider;
    QString observationKind;
    int cadenceMinutes = 0;
    SufficiencyAssessment sufficiency;

    static std::optional<AutoProvisionedInputStreamManifest> fromJson(const Json& obj);
};

struct ProposedPlaybookAttachmentManifest {
    QString proposalId;
    QString tag;
    std::optional<QString> title;
    std::optional<QString> reasoning;

    static std::optional<ProposedPlaybookAttachmentManifest> fromJson(const Json& obj);
};

struct SpawnedRoutineManifest {
    QString routineType;
    QString description;
    QString cadence;

    static std::optional<SpawnedRoutineManifest> fromJson(const Json& obj);
};

struct StrategyDraftPayloadV1 {
    QString narrative;
    QString conversationId;
    QList<ProposedDecisionManifest> decisions; // "decisions", or "mandates" when that is absent
    std::optional<QString> goalId;
    std::optional<QString> goalSummary;
    QList<ProposedSubjectManifest> subjects;
    QList<AutoProvisionedInputStreamManifest> inputStreams;
    QList<ProposedPlaybookAttachmentManifest> playbookAttachments;
    QList<SpawnedRoutineManifest> routines;
    ManifestSummary summary;

    static std::optional<StrategyDraftPayloadV1> fromJson(const Json& obj);
};

struct CommittedEntityRef {
    QString id;
    QString name;

    static std::optional<CommittedEntityRef> fromJson(const Json& obj);
    bool operator==(const CommittedEntityRef&) const = default;
};

struct CommittedRoutineRef {
    QString id;
    QString name;
    QString cadenceLabel;

    static std::optional<CommittedRoutineRef> fromJson(const Json& obj);
    bool operator==(const CommittedRoutineRef&) const = default;
};

struct CommittedStreamRef {
    QString id;
    QString label;
    QString provider;
    std::optional<int> cadenceMinutes; // must arrive as a JSON integer
    std::optional<QString> cadenceLabel;

    bool isCalendar() const { return provider.contains(QLatin1String("calendar")); }
    static std::optional<CommittedStreamRef> fromJson(const Json& obj);
    bool operator==(const CommittedStreamRef&) const = default;
};

struct StrategyDraftPayloadV2 {
    QString proposedName;
    QString proposedNarrative;
    std::optional<CommittedEntityRef> attachToStrategy; // an existing strategy the goal would join
    bool attachTargetPaused = false;
    QList<CommittedEntityRef> subjects;
    QList<CommittedEntityRef> decisions;
    QList<CommittedRoutineRef> routines;
    QList<CommittedEntityRef> playbooks;
    QList<CommittedStreamRef> streams;

    static std::optional<StrategyDraftPayloadV2> fromJson(const Json& obj);
};

// Read from a refined draft's "resolutionPayload"; always a record.
struct StrategyDraftResolutionPayload {
    std::optional<QString> refinementNote;

    static StrategyDraftResolutionPayload fromJson(const Json& value);
};
