/*
 * Reads one skill strictly from its JSON map and makes copies with the switch changed.
 */
#include "features/work_items/skill_catalog_item.h"

#include "utils/json.h"
#include "utils/json_read.h"

SkillCatalogItem SkillCatalogItem::fromJson(const Json& json)
{
    namespace jx = json::exact;
    SkillCatalogItem s;
    s.key = jx::text(json, "key");
    s.label = jx::text(json, "label");
    s.description = jx::text(json, "description");
    s.category = jx::text(json, "category");
    s.status = jx::text(json, "status", QStringLiteral("tbd"));
    s.isEnabled = jx::optBool(json, "isEnabled").value_or(false);
    return s;
}

SkillCatalogItem SkillCatalogItem::withEnabled(bool enabled) const
{
    // The original stays untouched, so whoever holds it must put the returned copy in its place.
    SkillCatalogItem copy = *this;
    copy.isEnabled = enabled;
    return copy;
}
