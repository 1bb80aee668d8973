#pragma once

// A bound artifact for a test: an artifact the assistant created, named "<id>.file", with the
// kind and download URL the test gives.

#include "models/bound_artifact.h"

#include <optional>

inline BoundArtifact testBoundArtifact(const QString& id, const QString& kind, std::optional<QString> url = std::nullopt)
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = id + QStringLiteral(".file");
    a.role = BoundArtifactRole::created;
    a.downloadUrl = std::move(url);
    return a;
}
