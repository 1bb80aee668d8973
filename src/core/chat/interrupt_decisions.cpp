/*
 * Remembers which chat interrupts the current user has decided, so that none is answered twice. An
 * answer starts with claim() and ends with settle(), or with release() when it may be tried again.
 * Memory holds the full overlay, while the preferences hold a reduced copy under the user's id
 * that outlives the process. Lookups prefer memory and skip entries past the interrupt lifetime.
 * Without a user id nothing is read from or written to the preferences.
 */
#include "core/chat/interrupt_decisions.h"

#include "storage/preference_store.h"
#include "utils/clock.h"

namespace {
// {"<user id>": {"<interrupt id>": {"decidedAtMs": ..., "resolution": ..., ...}}}
const QString kStoredKey = QStringLiteral("chat_interrupt_answers");
// Earlier builds kept every overlay, the person's answer included, for all users under this key.
const QString kFormerKey = QStringLiteral("chat_interrupt_decisions");

// The overlay's keys that say how and when the interrupt was decided, never what was answered.
constexpr const char* kStoredOverlayKeys[] = {"type", "interruptStatus", "resolution", "resolutionKind", "resolvedAt"};

// Copies by allow-list, so a key added to the overlay later stays out of the preferences until it
// is listed. Listed keys whose value isn't a string are dropped too.
Json storableOverlay(const Json& overlay)
{
    Json out = Json::object();
    if (!overlay.is_object()) return out;
    for (const char* key : kStoredOverlayKeys) {
        const Json* value = json::findExact(overlay, key);
        if (value && value->is_string()) out[key] = *value;
    }
    return out;
}

Json readStored(const PreferenceStore& preferences)
{
    const std::optional<QString> text = preferences.getString(kStoredKey);
    const std::optional<Json> parsed = text ? json::parse(text->toUtf8()) : std::nullopt;
    // Missing or unreadable text counts as no entries, and the next write replaces it.
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

void writeStored(PreferenceStore& preferences, const Json& all)
{
    if (all.empty()) {
        preferences.remove(kStoredKey);
    } else {
        preferences.setString(kStoredKey, json::dumpQ(all));
    }
    // Every write also removes the former key, even one that leaves nothing to store; clearAll()
    // relies on that.
    if (preferences.contains(kFormerKey)) preferences.remove(kFormerKey);
    preferences.sync();
}
} // namespace

void InterruptDecisions::setUser(const QString& userId)
{
    if (userId == m_userId) return;
    m_userId = userId;
    // Claims and full overlays belong to the previous user. That user's stored entries stay under
    // their own id.
    m_claimed.clear();
    m_settled.clear();
}

// Clears the stored entries of all users, not just the current one, and emits no signal.
void InterruptDecisions::clearAll()
{
    m_claimed.clear();
    m_settled.clear();
    writeStored(m_preferences(), Json::object());
}

bool InterruptDecisions::fresh(qint64 decidedAtMs) const
{
    // Older than an interrupt's lifetime: the interrupt reads as expired by now.
    return m_clock.nowMs() - decidedAtMs <= chat_interrupts::interruptLifetimeMs;
}

Json InterruptDecisions::loadStored() const
{
    Json out = Json::object();
    if (m_userId.isEmpty()) return out;
    const Json all = readStored(m_preferences());
    const Json* mine = json::findExact(all, json::toStd(m_userId));
    if (!mine || !mine->is_object()) return out;
    for (const auto& [id, entry] : mine->items()) {
        if (!entry.is_object()) continue;
        const std::optional<qint64> at = json::optInteger(entry, "decidedAtMs");
        // Stale and undated entries are only left out of the result here; they leave the
        // preferences when settle() or forget() writes the filtered set back.
        if (!at || !fresh(*at)) continue;
        out[id] = entry;
    }
    return out;
}

void InterruptDecisions::storeForUser(const Json& entries)
{
    if (m_userId.isEmpty()) return;
    Json all = readStored(m_preferences());
    if (entries.empty()) {
        // Removing the user's key lets writeStored() drop the whole setting once no user is left.
        all.erase(json::toStd(m_userId));
    } else {
        all[json::toStd(m_userId)] = entries;
    }
    writeStored(m_preferences(), all);
}

bool InterruptDecisions::claim(const QString& interruptId)
{
    // Fails while another claim is open and also after a decision, whether that is held in memory
    // or only stored.
    if (m_claimed.contains(interruptId) || decision(interruptId)) return false;
    m_claimed.insert(interruptId);
    return true;
}

void InterruptDecisions::release(const QString& interruptId) { m_claimed.remove(interruptId); }

void InterruptDecisions::settle(const QString& interruptId, const Json& overlay)
{
    // Without an open claim the result is ignored. If setUser() switched users while an answer was
    // under way, it is thus not stored for the new user.
    if (!m_claimed.remove(interruptId)) return;
    const qint64 now = m_clock.nowMs();
    m_settled.insert(interruptId, Settled{now, overlay});
    Json entries = loadStored();
    Json entry = storableOverlay(overlay);
    entry["decidedAtMs"] = now;
    entries[json::toStd(interruptId)] = std::move(entry);
    storeForUser(entries);
    // Comes last, so a listener that calls decision() already finds the overlay.
    Q_EMIT settled(interruptId, overlay);
}

// Leaves an open claim in place; only release(), settle(), clearAll() or a change of user ends
// one.
void InterruptDecisions::forget(const QString& interruptId)
{
    m_settled.remove(interruptId);
    Json entries = loadStored();
    if (entries.erase(json::toStd(interruptId)) > 0) storeForUser(entries);
}

std::optional<Json> InterruptDecisions::decision(const QString& interruptId) const
{
    const auto held = m_settled.constFind(interruptId);
    if (held != m_settled.cend() && fresh(held->decidedAtMs)) return held->overlay;
    const Json entries = loadStored();
    const Json* entry = json::findExact(entries, json::toStd(interruptId));
    if (!entry) return std::nullopt;
    // Filtering again takes out "decidedAtMs", which is kept for the age check alone.
    return storableOverlay(*entry);
}

Json InterruptDecisions::decisions() const
{
    Json out = Json::object();
    const Json stored = loadStored();
    for (const auto& [id, entry] : stored.items()) out[id] = storableOverlay(entry);
    for (auto it = m_settled.cbegin(); it != m_settled.cend(); ++it) {
        // Runs after the stored entries so that the full overlay replaces the reduced copy of the
        // same interrupt.
        if (fresh(it->decidedAtMs)) out[json::toStd(it.key())] = it->overlay;
    }
    return out;
}
