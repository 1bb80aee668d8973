#pragma once

// A playbook rule the assistant proposes to remember: a short durable instruction with its
// scope, an optional anchoring subject and, for temporary rules, when it holds.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

class PlaybookScope {
public:
    enum Value { business, permanent, temporary, brandVoice, preferences, relationships, operations, custom };
    // The exact wire text ("playbook:business", ...); anything else, or nothing, gives business.
    static PlaybookScope fromWire(const std::optional<QString>& text);
    QString label() const; // "Business preference", "Permanent rule", ...
    MORVANE_WIRE_ENUM(PlaybookScope)
};

struct PlaybookValidity {
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;

    // Each date only from a non-empty text that reads as ISO-8601.
    static PlaybookValidity fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const PlaybookValidity&) const = default;
};

struct PlaybookSpec {
    QString content;
    PlaybookScope scope = PlaybookScope::business;
    std::optional<QString> subjectId;
    std::optional<PlaybookValidity> validity;
    std::optional<QString> customTag;
    std::optional<QString> updatesNoteId;
    std::optional<QString> mergesIntoNoteId;

    // Missing keys take their defaults; "subjectId", "customTag", "updatesNoteId" and
    // "mergesIntoNoteId" must be text or null, another kind fails with json::TypeError.
    static PlaybookSpec fromJson(const Json& obj);
    Json toJson() const;
    // A copy with the content and the scope given (none keeps the current one); every other
    // field carried over.
    PlaybookSpec copyWith(std::optional<QString> newContent = std::nullopt,
                          std::optional<PlaybookScope> newScope = std::nullopt) const;
    // The scope's label; a custom rule with a tag that is not blank reads "Custom: <tag>".
    QString scopeLabel() const;
    bool operator==(const PlaybookSpec&) const = default;
};

// An existing rule that a proposed one contradicts.
struct PlaybookConflict {
    QString noteId;
    QString content;
    QString reason;

    static PlaybookConflict fromJson(const Json& obj);
    Json toJson() const;
};

class PlaybookProposalDisposition {
public:
    enum Value { create, mergeIntoExisting, conflictsWithExisting };
    // "merge-into-existing" and "conflicts-with-existing", exactly; anything else gives create.
    static PlaybookProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(PlaybookProposalDisposition)
};

class PlaybookConflictResolution {
public:
    enum Value { keepNew, keepOld, keepBoth };
    QString label() const; // "Keep new (supersede old)", ...
    MORVANE_WIRE_ENUM(PlaybookConflictResolution) // "keep-new", "keep-old", "keep-both"
};
