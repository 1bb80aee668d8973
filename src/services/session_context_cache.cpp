#include "services/session_context_cache.h"

#include "utils/clock.h"
#include "utils/log_categories.h"

#include <memory>

namespace {
struct SessionCacheEntry {
    QString userId;
    SessionContext context;
    QDateTime storedAt;
};
} // namespace

struct SessionContextCache::State {
    std::optional<SessionCacheEntry> entry;
    // Raised by clear(): a fetch that started before a sign-out or team switch stores nothing.
    quint64 generation = 0;
};

SessionContextCache::SessionContextCache()
    : m_state(std::make_shared<State>())
{
}

QCoro::Task<std::optional<SessionContext>> SessionContextCache::getSessionContext(Clock& clock, QString userId, Fetch fetch) const
{
    const std::shared_ptr<State> state = m_state;
    if (auto& cached = state->entry; cached && cached->userId == userId) {
        const qint64 age = cached->storedAt.secsTo(clock.now());
        if (age < maxAge.count()) {
            qCDebug(lcAuth).noquote() << "[SessionCache] Using cached context (age: " + QString::number(age) + "s)";
            co_return cached->context;
        }
        qCDebug(lcAuth).noquote() << "[SessionCache] Cache expired (age: " + QString::number(age) + "s)";
    }
    qCDebug(lcAuth).noquote() << "[SessionCache] Fetching fresh session context";
    const quint64 started = state->generation;
    std::optional<SessionContext> fresh = co_await fetch();
    if (!fresh) {
        qCDebug(lcAuth).noquote() << "[SessionCache] Failed to fetch context";
        co_return std::nullopt;
    }
    if (started != state->generation) co_return fresh;
    const QDateTime storedAt = clock.now();
    state->entry = SessionCacheEntry{userId, *fresh, storedAt};
    qCDebug(lcAuth).noquote() << "[SessionCache] Context cached successfully";
    co_return fresh;
}

void SessionContextCache::clear() const
{
    m_state->entry.reset();
    ++m_state->generation;
}

bool SessionContextCache::hasEntry() const { return m_state->entry.has_value(); }
