/*
 * Filters a module's data through a table that pairs each key with the JSON type it must have. One
 * loop walks the table and copies the matches, so supporting another key takes a new row and no
 * new code.
 */
#include "features/dashboard/providers/widget_metadata.h"

#include "utils/json.h"

#include <array>

namespace {

enum class MetadataKind { text, array, number, object, boolean };

struct MetadataKey {
    const char* key;
    MetadataKind kind;
};

// The size must equal the number of rows: one row too many does not compile, one too few leaves a
// null key that the loop would pass to find().
constexpr std::array<MetadataKey, 20> kMetadataKeys{{
    {"shapeId", MetadataKind::text},
    {"module", MetadataKind::text},
    {"previewItems", MetadataKind::array},
    {"previewRemainder", MetadataKind::number},
    {"pendingMemoryCaptures", MetadataKind::array},
    {"pendingMemoryCapturesCount", MetadataKind::number},
    {"trackingHealth", MetadataKind::array},
    {"trackingHealthCount", MetadataKind::number},
    {"supportedSizes", MetadataKind::array},
    {"previewVisual", MetadataKind::object},
    {"suggestedActions", MetadataKind::array},
    {"actionQueue", MetadataKind::object},
    {"playbar", MetadataKind::object},
    {"analysis", MetadataKind::object},
    {"widgetInstance", MetadataKind::object},
    // The card's widget instance and its settings ("Tune this widget").
    {"widgetInstanceId", MetadataKind::text},
    {"synthesisFocus", MetadataKind::text},
    {"actionPolicy", MetadataKind::text},
    {"subject", MetadataKind::object},
    {"supportsResync", MetadataKind::boolean},
}};

// Numbers may be whole or fractional, but a number written as text, such as "3", does not pass as
// one.
bool hasMetadataKind(const Json& value, MetadataKind kind)
{
    switch (kind) {
    case MetadataKind::text: return value.is_string();
    case MetadataKind::array: return value.is_array();
    case MetadataKind::number: return value.is_number();
    case MetadataKind::object: return value.is_object();
    case MetadataKind::boolean: return value.is_boolean();
    }
    return false;
}

} // namespace

std::shared_ptr<const Json> buildWidgetMetadata(const Json* moduleData)
{
    if (!moduleData || !moduleData->is_object()) return nullptr;
    Json out = Json::object();
    for (const MetadataKey& entry : kMetadataKeys) {
        const auto found = moduleData->find(entry.key);
        if (found != moduleData->end() && hasMetadataKind(*found, entry.kind)) out[entry.key] = *found;
    }
    // Only the keys are counted, not their contents: {"previewItems": []} still gives metadata.
    if (out.empty()) return nullptr;
    return std::make_shared<const Json>(std::move(out));
}
