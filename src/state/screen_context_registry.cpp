/*
 * Holds the tiles' modules in a list searched by id and copies them into one snapshot on request.
 * A ScreenContextScope looks after one id in that list: update() writes the entry, and remove() or
 * the destructor takes it out if m_registered is set. The scope refers to the registry without
 * owning it, so when the registry goes first, forget() must be called before the scope is updated,
 * removed or destroyed.
 */
#include "state/screen_context_registry.h"

#include "models/widget_preview/home_widget_preview.h"

ScreenContextRegistry::ScreenContextRegistry(QString source)
    : m_source(std::move(source))
{
}

void ScreenContextRegistry::registerModule(const QString& id, const ScreenSnapshotModule& module)
{
    if (id.isEmpty()) return;
    for (auto& entry : m_modules) {
        if (entry.first == id) {
            entry.second = module;
            return;
        }
    }
    m_modules.append({id, module});
}

void ScreenContextRegistry::unregisterModule(const QString& id)
{
    if (id.isEmpty()) return;
    m_modules.removeIf([&id](const auto& entry) { return entry.first == id; });
}

void ScreenContextRegistry::clearAll() { m_modules.clear(); }

std::optional<ScreenSnapshot> ScreenContextRegistry::snapshot(const QDateTime& now) const
{
    if (m_modules.isEmpty()) return std::nullopt;
    ScreenSnapshot s;
    s.source = m_source;
    s.capturedAt = ScreenSnapshot::utcIso(now);
    for (const auto& entry : m_modules) s.modules.append(entry.second);
    return s;
}

ScreenContextScope::ScreenContextScope(ScreenContextRegistry& registry)
    : m_registry(registry)
{
}

ScreenContextScope::~ScreenContextScope() { remove(); }

void ScreenContextScope::update(const QString& moduleId, const QString& title, const std::optional<QString>& subtitle,
                                const std::optional<Json>& metadata)
{
    // After a change from "a" to "b" only "b" stays registered. With the same id nothing is
    // removed, so the tile keeps its place in the order.
    if (m_registered && moduleId != m_moduleId) m_registry.unregisterModule(m_moduleId);
    m_moduleId = moduleId;
    m_registry.registerModule(moduleId, moduleFor(moduleId, title, subtitle, metadata));
    // The registry ignores an empty id both when registering and when unregistering, so this flag
    // can be true with no entry behind it.
    m_registered = true;
}

void ScreenContextScope::remove()
{
    if (!m_registered) return;
    m_registry.unregisterModule(m_moduleId);
    m_registered = false;
}

ScreenSnapshotModule ScreenContextScope::moduleFor(const QString& moduleId, const QString& title,
                                                   const std::optional<QString>& subtitle,
                                                   const std::optional<Json>& metadata)
{
    return moduleOfMetadata(moduleId, title, subtitle, metadata ? &*metadata : nullptr);
}

ScreenSnapshotModule ScreenContextScope::moduleOfMetadata(const QString& moduleId, const QString& title,
                                                          const std::optional<QString>& subtitle, const Json* metadata)
{
    ScreenSnapshotModule m;
    m.moduleId = moduleId;
    m.title = title;
    m.summary = subtitle;
    m.envelope = metadata && metadata->is_object() ? *metadata : Json::object();
    // Reading the envelope instead of the pointer covers null and non-object metadata, since both
    // have become an empty object by now.
    const Json& meta = m.envelope;
    qint64 count = 0;
    // Three preview items and a remainder read as 4 give an itemCount of 7.
    if (const Json* items = json::findExact(meta, "previewItems"); items && items->is_array()) {
        count += static_cast<qint64>(items->size());
    }
    // A fractional remainder is cut, as the card itself reads it; a text counts nothing.
    count += widget_preview_read::previewRemainder(meta);
    m.itemCount = count;
    return m;
}
