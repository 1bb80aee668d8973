/*
 * Converts an artifact bound to a conversation from and to JSON. fromJson accepts two keys for the
 * id and two for the download address, while toJson writes only artifactId and downloadUrl, so a
 * record read from id and url comes out under the other names. The role goes through one table in
 * both directions.
 */
#include "models/bound_artifact.h"

#include "utils/json_enum.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace bound_artifact_role {

namespace {
// The wire texts are upper case because fromWire upper-cases its input before the lookup:
// "derived" becomes "DERIVED" and matches.
const json::enums::Entry<BoundArtifactRole> kRoles[] = {
    {BoundArtifactRole::created, "CREATED"},
    {BoundArtifactRole::derived, "DERIVED"},
    {BoundArtifactRole::referenced, "REFERENCED"},
};
} // namespace

QString toWire(BoundArtifactRole role) { return json::enums::wireOf(role, kRoles); }

BoundArtifactRole fromWire(const std::optional<QString>& text)
{
    if (!text) return BoundArtifactRole::referenced;
    return json::enums::find(text->toUpper(), kRoles).value_or(BoundArtifactRole::referenced);
}

} // namespace bound_artifact_role

BoundArtifact BoundArtifact::fromJson(const Json& obj)
{
    BoundArtifact a;
    // A value found here is neither absent nor null, so optText returns text or throws, and the
    // dereference is valid. An empty artifactId is kept; id is not tried.
    if (at(obj, "artifactId")) a.artifactId = *optText(obj, "artifactId");
    else a.artifactId = text(obj, "id");
    a.kind = text(obj, "kind");
    a.fileName = text(obj, "fileName");
    a.role = bound_artifact_role::fromWire(textIf(obj, "role"));
    a.summary = textIf(obj, "summary");
    a.downloadUrl = textIf(obj, "downloadUrl");
    if (!a.downloadUrl) a.downloadUrl = textIf(obj, "url");
    a.boundAt = isoTimeIfValid(obj, "boundAt");
    a.parentArtifactId = textIf(obj, "parentArtifactId");
    a.fingerprint = textIf(obj, "fingerprint");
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
    // An invalid time is left out, just like an absent one.
    if (boundAt && boundAt->isValid()) out["boundAt"] = json::toStd(json::isoString(*boundAt));
    json::putIf(out, "parentArtifactId", parentArtifactId);
    json::putIf(out, "fingerprint", fingerprint);
    return out;
}

bool BoundArtifact::sameFields(const BoundArtifact& o) const
{
    // The fields are listed by hand, since operator== compares ids alone; a new field must be
    // added here to be noticed.
    return artifactId == o.artifactId && kind == o.kind && fileName == o.fileName && role == o.role
        && summary == o.summary && downloadUrl == o.downloadUrl && boundAt == o.boundAt
        && parentArtifactId == o.parentArtifactId && fingerprint == o.fingerprint;
}
