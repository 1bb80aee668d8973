/*
 * Converts subjects and constituency catalogue entries between JSON and plain structs. A subject
 * is read strictly in its name, category and canonical id, loosely elsewhere, and can be written
 * back; a catalogue entry is only read.
 */
#include "models/subject.h"

#include "utils/json_read.h"

using namespace json::exact;

Subject Subject::fromJson(const Json& json)
{
    Subject s;
    s.id = optAsText(json, "id").value_or(QString());
    s.name = text(json, "name");
    s.category = text(json, "category", QStringLiteral("OTHER"));
    s.canonicalId = optText(json, "canonicalId");
    // Metadata that is not an object leaves the field absent, so toJson writes null for it; an
    // empty object stays an empty object.
    if (const Json* metadata = objectIf(json, "metadata")) s.metadata = *metadata;
    s.aliases = textItems(at(json, "aliases"));
    return s;
}

Json Subject::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["name"] = json::toStd(name);
    out["category"] = json::toStd(category);
    out["canonicalId"] = json::textOrNull(canonicalId);
    out["metadata"] = metadata ? *metadata : Json(nullptr);
    out["aliases"] = json::fromStringList(aliases);
    return out;
}

CanonicalConstituency CanonicalConstituency::fromJson(const Json& json)
{
    CanonicalConstituency c;
    // Missing texts become empty strings here, while a missing district stays absent and can be
    // told apart.
    c.id = optAsText(json, "id").value_or(QString());
    c.name = optAsText(json, "name").value_or(QString());
    c.state = optAsText(json, "state").value_or(QString());
    c.level = optAsText(json, "level").value_or(QString());
    c.district = optAsText(json, "district");
    return c;
}
