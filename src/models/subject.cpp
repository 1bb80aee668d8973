#include "models/subject.h"

#include <stdexcept>

namespace {
std::optional<QString> strictOptText(const Json& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::invalid_argument(std::string("Subject.") + key + " is not a string");
    return json::toQt(it->get<std::string>());
}

QString textOf(const Json& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return {};
    return json::toText(*it);
}
} // namespace

Subject Subject::fromJson(const Json& json)
{
    Subject s;
    s.id = textOf(json, "id");
    s.name = strictOptText(json, "name").value_or(QString());
    s.category = strictOptText(json, "category").value_or(QStringLiteral("OTHER"));
    s.canonicalId = strictOptText(json, "canonicalId");
    if (const auto it = json.find("metadata"); it != json.end() && it->is_object()) s.metadata = *it;
    if (const auto it = json.find("aliases"); it != json.end() && it->is_array()) {
        for (const auto& alias : *it)
            if (alias.is_string()) s.aliases << json::toQt(alias.get<std::string>());
    }
    return s;
}

CanonicalConstituency CanonicalConstituency::fromJson(const Json& json)
{
    CanonicalConstituency c;
    c.id = textOf(json, "id");
    c.name = textOf(json, "name");
    c.state = textOf(json, "state");
    c.level = textOf(json, "level");
    if (const auto it = json.find("district"); it != json.end() && !it->is_null()) c.district = json::toText(*it);
    return c;
}
