#pragma once

// A subject (a person, organisation, topic, ...) the assistant proposes to watch.

#include "utils/json_enum.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

class SubjectSpecCategory {
public:
    enum Value { PERSON, ORGANIZATION, PHENOMENON, EVENT, REGION, TOPIC, MEDIA_OUTLET, SELF, WORKFLOW, COHORT, OTHER };
    // How a page marks the kind: most are neutral; what is happening (a situation, an event) is
    // news, and the user's own organisation stands out.
    enum class Tone { neutral, info, success };
    // Compared in capitals with each name; anything else, or nothing, gives OTHER.
    static SubjectSpecCategory fromString(const std::optional<QString>& text);
    QString label() const; // "Person", "Organisation", "Ongoing situation", ...
    Tone tone() const;
    MORVANE_WIRE_ENUM(SubjectSpecCategory)
};

struct SubjectSpec {
    QString name;
    QStringList aliases;
    SubjectSpecCategory category = SubjectSpecCategory::OTHER;
    Json metadata = Json::object();
    std::optional<QString> canonicalId;
    std::optional<QString> matchesExistingSubjectId;

    static SubjectSpec fromJson(const Json& obj);
    Json toJson() const;
    // The same spec with the given parts replaced; metadata, canonical id and matched id are
    // always carried over.
    SubjectSpec copyWith(std::optional<QString> newName = std::nullopt, std::optional<QStringList> newAliases = std::nullopt,
                         std::optional<SubjectSpecCategory> newCategory = std::nullopt) const;
};

// Whether a subject proposal makes a new subject or reuses one the person already has.
class SubjectProposalDisposition {
public:
    enum Value { create, matchExisting };
    // "match-existing" or "matchexisting" in any case; anything else, or nothing, create.
    static SubjectProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(SubjectProposalDisposition)
};
