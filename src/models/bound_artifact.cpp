#include "models/bound_artifact.h"

#include "models/record_json.h"

namespace bound_artifact_role {

QString toWire(BoundArtifactRole role)
{
    switch (role) {
    case BoundArtifactRole::created: return QStringLiteral("CREATED");
    case BoundArtifactRole::derived: return QStringLiteral("DERIVED");
    case BoundArtifactRole::referenced: break;
    }
    return QStringLiteral("REFERENCED");
}

BoundArtifactRole fromWire(const std::optional<QString>& text)
{
    if (!text) return BoundArtifactRole::referenced;
    const QString upper = text->toUpper();
    if (upper == QLatin1String("CREATED")) return BoundArtifactRole::created;
    if (upper == QLatin1String("DERIVED")) return BoundArtifactRole::derived;
    return BoundArtifactRole::referenced;
}

} // namespace bound_artifact_role

BoundArtifact BoundArtifact::fromJson(const Json& obj)
{
    BoundArtifact a;
    if (recjson::at(obj, "artifactId")) a.artifactId = *recjson::text(obj, "artifactId");
    else a.artifactId = recjson::text(obj, "id", QString());
    a.kind = recjson::text(obj, "kind", QString());
    a.fileName = recjson::text(obj, "fileName", QString());
    a.role = bound_artifact_role::fromWire(recjson::textIfString(obj, "role"));
    a.summary = recjson::textIfString(obj, "summary");
    a.downloadUrl = recjson::textIfString(obj, "downloadUrl");
    if (!a.downloadUrl) a.downloadUrl = recjson::textIfString(obj, "url");
    a.boundAt = recjson::isoDateOrNull(obj, "boundAt");
    a.parentArtifactId = recjson::textIfString(obj, "parentArtifactId");
    a.fingerprint = recjson::textIfString(obj, "fingerprint");
    return a;
}

Json BoundArtifact::toJson() const
{
    Json out = Json::object();
    out["artifactId"] = json::toStd(artifactId);
    out["kind"] = json::toStd(kind);
    out["fileName"] = json::toStd(fileName);
    out["role"] = json::toStd(bound_artifact_role::toWire(role));
    json::putIf(out, "summary", summary);
    json::putIf(out, "downloadUrl", downloadUrl);
    if (boundAt && boundAt->isValid()) out["boundAt"] = json::toStd(recjson::isoText(*boundAt));
    json::putIf(out, "parentArtifactId", parentArtifactId);
    json::putIf(out, "fingerprint", fingerprint);
    return out;
}

bool BoundArtifact::sameFields(const BoundArtifact& o) const
{
    return artifactId == o.artifactId && kind == o.kind && fileName == o.fileName && role == o.role
        && summary == o.summary && downloadUrl == o.downloadUrl && boundAt == o.boundAt
        && parentArtifactId == o.parentArtifactId && fingerprint == o.fingerprint;
}
