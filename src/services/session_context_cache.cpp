#include "services/session_context_cache.h"

#include "utils/clock.h"
#include "utils/log_categories.h"


namespace {
struct Entry {
    QString userId;
    SessionContext context;
    QDateTime storedAt;
};

std::optional<Entry>& entry()
{
    static std::optional<Entry> cached;
    return cached;
}

// Raised by clear(): a fetch that started before a sign-out or team switch stores nothing.
quint64& generation()
{
    static quint64 value = 0;
    return value;
}
} // namespace

QCoro::Task<std::optional<SessionContext>> SessionContextCache::getSessionContext(QString userId, Fetch fetch)
{
    if (auto& cached = entry(); cached && cached->userId == userId) {
        const qint64 age = cached->storedAt.secsTo(Clock::instance().now());
        if (age < maxAge.count()) {
            qCDebug(lcAuth).noquote() << "[SessionCache] Using cached context (age: " + QString::number(age) + "s)";
            co_return cached->context;
        }
        qCDebug(lcAuth).noquote() << "[SessionCache] Cache expired (age: " + QString::number(age) + "s)";
    }
    qCDebug(lcAuth).noquote() << "[SessionCache] Fetching fresh session context";
    const quint64 started = generation();
    std::optional<SessionContext> fresh = co_await fetch();
    if (!fresh) {
        qCDebug(lcAuth).noquote() << "[SessionCache] Failed to fetch context";
        co_return std::nullopt;
    }
    if (started != generation()) co_return fresh;
    entry() = Entry{userId, *fresh, Clock::instance().now()};
    qCDebug(lcAuth).noquote() << "[SessionCache] Context cached successfully";
    co_return fresh;
}

void SessionContextCache::clear()
{
    entry().reset();
    ++generation();
}

bool SessionContextCache::hasEntry() { return entry().has_value(); }
