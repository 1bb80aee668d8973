/*
 * Holds the payload readers that need more than a call to the exact-key readers: each looks the
 * key up with field or list, then checks the kind.
 */
#include "models/chat_payloads/payload_json.h"

#include <limits>
#include <string>

namespace payload_json {

std::optional<int> optTruncated(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    // JSON integers take the strict reader, which does its own range check; only numbers with a
    // fraction part or exponent, and non-numbers, go on.
    if (v->is_number_integer()) return optInteger(obj, key);
    const auto n = json::exact::optTruncated(obj, key);
    // Checked after the cut and before the cast: 2147483647.9 passes as 2147483647, 3000000000.0
    // fails.
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        fail(key, "a number within range", *v);
    return static_cast<int>(*n);
}

std::optional<bool> optTruth(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, "a truth value", *v);
    return v->get<bool>();
}

const Json* optObject(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return nullptr;
    if (!v->is_object()) fail(key, "an object", *v);
    return v;
}

QStringList textElements(const Json& obj, const char* key)
{
    QStringList out;
    if (const Json* items = list(obj, key)) {
        for (const Json& item : *items) {
            if (item.is_string()) out.append(QString::fromStdString(item.get_ref<const std::string&>()));
        }
    }
    return out;
}

} // namespace payload_json
