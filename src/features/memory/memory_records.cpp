#include "features/memory/memory_records.h"

#include "utils/json.h"

#include <nlohmann/json.hpp>

namespace {
QString memoryText(const Json& json, const char* key)
{
    const Json* value = json::find(json, key);
    return value && value->is_string() ? json::toQt(value->get<std::string>()) : QString();
}

std::optional<QDateTime> memoryTime(const Json& json, const char* key)
{
    const Json* value = json::find(json, key);
    if (!value || !value->is_string()) return std::nullopt;
    return json::parseIsoTime(json::toQt(value->get<std::string>()));
}

bool memoryFlag(const Json& json, const char* key)
{
    const Json* value = json::find(json, key);
    return value && value->is_boolean() && value->get<bool>();
}
} // namespace

MemoryNote MemoryNote::fromJson(const Json& json, const QDateTime& readAt)
{
    MemoryNote note;
    note.id = memoryText(json, "id");
    note.title = memoryText(json, "title").trimmed();
    if (note.title.isEmpty()) note.title = QStringLiteral("(Untitled)");
    note.content = memoryText(json, "content");
    note.updatedAt = memoryTime(json, "updatedAt").value_or(readAt);
    note.hasHistory = memoryFlag(json, "hasHistory");
    note.validFrom = memoryTime(json, "validFrom");
    return note;
}

MemorySection MemorySection::fromJson(const Json& json, const QDateTime& readAt)
{
    MemorySection section;
    if (!json.is_object()) return section;
    const Json* items = json::find(json, "items");
    if (!items || !items->is_array()) return section;
    for (const Json& item : *items)
        if (item.is_object()) section.items.append(MemoryNote::fromJson(item, readAt));
    return section;
}

MemoryInventory MemoryInventory::fromJson(const Json& data, const QDateTime& readAt)
{
    const auto section = [&](const char* key) {
        const Json* value = data.is_object() ? json::find(data, key) : nullptr;
        return value ? MemorySection::fromJson(*value, readAt) : MemorySection();
    };
    MemoryInventory inventory;
    inventory.playbook = section("playbook");
    inventory.dailyBriefs = section("dailyBriefs");
    inventory.topicBriefs = section("topicBriefs");
    inventory.pendingReview = section("pendingReview");
    return inventory;
}

MemoryHistoryEntry MemoryHistoryEntry::fromJson(const Json& json)
{
    MemoryHistoryEntry entry;
    entry.title = memoryText(json, "title").trimmed();
    entry.content = memoryText(json, "content");
    entry.validFrom = memoryTime(json, "validFrom");
    entry.validUntil = memoryTime(json, "validUntil");
    entry.current = memoryFlag(json, "current");
    return entry;
}
