#pragma once

// Proposals of a routine (a scheduled check-in), a follow-up sequence and a project. Each payload
// wraps the spec the person may edit, the assistant's reasoning and its open questions; only the
// specs are written back, in the confirm event's "editedPayload".
//
// Readers give nothing when a required key is missing and throw json::TypeError when a present
// value has the wrong JSON kind.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An open question of the assistant about one spec field. The three families share this shape.
struct ProposalAmbiguity {
    QString field;
    QString question;
    std::optional<QString> suggestion;

    // Nothing unless both "field" and "question" are present.
    static std::optional<ProposalAmbiguity> fromJson(const Json& obj);
    bool operator==(const ProposalAmbiguity&) const = default;
};
using RoutineProposalAmbiguity = ProposalAmbiguity;
using SequenceProposalAmbiguity = ProposalAmbiguity;
using ProjectProposalAmbiguity = ProposalAmbiguity;

struct RoutineProposalSpecV1 {
    QString name;
    QString intent;
    QString action;    // what the routine does when it runs
    QString clockCron; // five-field cron expression
    QString timezone;
    QString cadenceLabel; // the schedule in words

    static std::optional<RoutineProposalSpecV1> fromJson(const Json& obj);
    Json toJson() const;
    RoutineProposalSpecV1 copyWith(const QString& newName, const QString& newAction) const;
    bool operator==(const RoutineProposalSpecV1&) const = default;
};

struct RoutineProposalPayloadV1 {
    static inline const QString kCreate = QStringLiteral("create");
    static inline const QString kAdjustExisting = QStringLiteral("adjust-existing");

    RoutineProposalSpecV1 spec;
    QString proposalIndexId;
    QString disposition = kCreate; // kAdjustExisting or kCreate, never absent
    std::optional<QString> reasoning;
    QList<RoutineProposalAmbiguity> ambiguities;
    std::optional<QString> existingRoutineId;
    std::optional<QString> existingRoutineName;
    std::optional<QString> adjustmentNote;

    bool adjustsExisting() const { return disposition == kAdjustExisting; }
    static std::optional<RoutineProposalPayloadV1> fromJson(const Json& obj);
};

struct SequenceProposalStepV1 {
    int order = 0; // the position as the server numbers it
    int offsetDays = 0;
    int offsetHours = 0;
    int offsetMinutes = 0;
    QString channel;
    QString brief;
    QString cadenceLabel;

    // Always a step: every field has a default.
    static std::optional<SequenceProposalStepV1> fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const SequenceProposalStepV1&) const = default;
};

struct SequenceProposalSpecV1 {
    QString name;
    std::optional<QString> description;
    QList<SequenceProposalStepV1> steps; // in the order received
    bool stopOnReply = false;
    std::optional<int> maxSteps;
    QStringList enrollContactIds;

    static std::optional<SequenceProposalSpecV1> fromJson(const Json& obj);
    Json toJson() const;
    SequenceProposalSpecV1 copyWith(const QString& newName) const;
    bool operator==(const SequenceProposalSpecV1&) const = default;
};

struct SequenceProposalPayloadV1 {
    SequenceProposalSpecV1 spec;
    QString proposalIndexId;
    std::optional<QString> disposition; // as sent
    std::optional<QString> reasoning;
    QList<SequenceProposalAmbiguity> ambiguities;

    static std::optional<SequenceProposalPayloadV1> fromJson(const Json& obj);
};

struct ProjectProposalMemberLink {
    QString memberKind; // what kind of thing is linked
    QString memberId;
    QString memberName;
    std::optional<QString> role;

    static std::optional<ProjectProposalMemberLink> fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ProjectProposalMemberLink&) const = default;
};

struct ProjectProposalSpec {
    QString name;
    std::optional<QString> brief;
    std::optional<QString> targetDate; // as the server wrote it, not parsed
    QList<ProjectProposalMemberLink> initialMemberLinks;

    static std::optional<ProjectProposalSpec> fromJson(const Json& obj);
    Json toJson() const;
    ProjectProposalSpec copyWith(const QString& newName) const;
    bool operator==(const ProjectProposalSpec&) const = default;
};

struct ProjectProposalPayloadV1 {
    ProjectProposalSpec spec;
    QString proposalIndexId;
    std::optional<QString> disposition; // as sent
    std::optional<QString> reasoning;
    QList<ProjectProposalAmbiguity> ambiguities;

    static std::optional<ProjectProposalPayloadV1> fromJson(const Json& obj);
};
