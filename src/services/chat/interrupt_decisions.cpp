/*
 * Keeps claims in memory and settled answers as one JSON object under a single preference key. An
 * answer goes from claim to either release or settle, and settle moves it from the set into the
 * stored object before signalling it. Lookups go through load, which parses the stored text afresh
 * and filters it, so they can count on each entry being an object with an object overlay.
 */
#include "services/chat/interrupt_decisions.h"

#include "services/chat/chat_history_rules.h"
#include "storage/preference_store.h"
#include "utils/clock.h"

namespace {
const QString kDecisionsKey = QStringLiteral("chat_interrupt_decisions");

// Entries older than an interrupt's lifetime go: their interrupts read as expired by now.
Json freshDecisions(const Json& entries, qint64 nowMs)
{
    Json fresh = Json::object();
    if (!entries.is_object()) return fresh;
    for (const auto& [id, entry] : entries.items()) {
        if (!entry.is_object()) continue;
        const std::optional<qint64> at = json::optInteger(entry, "decidedAtMs");
        const Json* overlay = json::findExact(entry, "overlay");
        if (!at || !overlay || !overlay->is_object()) continue;
        // An entry aged exactly the lifetime is still kept; only a greater age drops it.
        if (nowMs - *at > chat_history::interruptLifetimeMs) continue;
        fresh[id] = entry;
    }
    return fresh;
}
} // namespace

InterruptDecisions& InterruptDecisions::instance()
{
    static InterruptDecisions decisions;
    return decisions;
}

Json InterruptDecisions::load() const
{
    const std::optional<QString> text = PreferenceStore::instance().getString(kDecisionsKey);
    // No stored text and a parse that gives none both end as an empty object, so a caller sees no
    // decisions and not an error.
    const std::optional<Json> parsed = text ? json::parse(text->toUtf8()) : std::nullopt;
    return freshDecisions(parsed.value_or(Json::object()), Clock::instance().nowMs());
}

void InterruptDecisions::store(const Json& entries)
{
    if (entries.empty()) {
        PreferenceStore::instance().remove(kDecisionsKey);
    } else {
        PreferenceStore::instance().setString(kDecisionsKey, json::dumpQ(entries));
    }
    PreferenceStore::instance().sync();
}

bool InterruptDecisions::claim(const QString& interruptId)
{
    // The set covers answers under way in this process; the store covers settled ones, also from
    // an earlier run.
    if (m_claimed.contains(interruptId) || decision(interruptId)) return false;
    m_claimed.insert(interruptId);
    return true;
}

void InterruptDecisions::release(const QString& interruptId) { m_claimed.remove(interruptId); }

void InterruptDecisions::settle(const QString& interruptId, const Json& overlay)
{
    m_claimed.remove(interruptId);
    Json entries = load();
    // An entry already there for this id is replaced with a new time. As the entries come from
    // load, the write also drops the stale ones from the store.
    entries[json::toStd(interruptId)] = Json{{"decidedAtMs", Clock::instance().nowMs()}, {"overlay", overlay}};
    store(entries);
    // Emitted after the store, so a slot that calls decision() already finds the overlay.
    Q_EMIT settled(interruptId, overlay);
}

void InterruptDecisions::forget(const QString& interruptId)
{
    Json entries = load();
    if (entries.erase(json::toStd(interruptId)) > 0) store(entries);
}

std::optional<Json> InterruptDecisions::decision(const QString& interruptId) const
{
    const Json entries = load();
    const Json* entry = json::findExact(entries, json::toStd(interruptId));
    if (!entry) return std::nullopt;
    return entry->at("overlay");
}

Json InterruptDecisions::decisions() const
{
    Json out = Json::object();
    const Json entries = load();
    for (const auto& [id, entry] : entries.items()) out[id] = entry.at("overlay");
    return out;
}
