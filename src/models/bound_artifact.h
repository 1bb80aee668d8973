#pragma once

// An artifact bound to a conversation: made or derived by the assistant in it, or referenced
// by the user from the document library. Its identity is its artifact id.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

enum class BoundArtifactRole { created, derived, referenced };

namespace bound_artifact_role {
QString toWire(BoundArtifactRole role); // "CREATED", "DERIVED", "REFERENCED"
// Upper-cased "CREATED" or "DERIVED"; anything else (absent included) is referenced.
BoundArtifactRole fromWire(const std::optional<QString>& text);
} // namespace bound_artifact_role

struct BoundArtifact {
    QString artifactId{};
    QString kind{};
    QString fileName{};
    BoundArtifactRole role = BoundArtifactRole::referenced;
    std::optional<QString> summary{};
    std::optional<QString> downloadUrl{};
    std::optional<QDateTime> boundAt{};
    std::optional<QString> parentArtifactId{};
    std::optional<QString> fingerprint{};

    static BoundArtifact fromJson(const Json& obj);
    Json toJson() const;

    // Equal when the artifact ids are, whatever the other fields hold.
    friend bool operator==(const BoundArtifact& a, const BoundArtifact& b) { return a.artifactId == b.artifactId; }
    // Field by field, for callers that must see a changed summary or fingerprint.
    bool sameFields(const BoundArtifact& other) const;
};

inline size_t qHash(const BoundArtifact& artifact, size_t seed = 0) { return qHash(artifact.artifactId, seed); }
