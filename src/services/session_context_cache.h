#pragma once

#include "models/session_context.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AuthService;
class Clock;

// A 300 s cache in front of the session-context fetch. The entry belongs to one user: a
// lookup for another user fetches afresh. Sign-out and the team switch clear it. A cache is a
// handle: its copies share one entry (the sign-in service keeps the one of its root, and hands
// copies to whoever clears it), and a fetch keeps the entry it started with, so that its answer
// never lands in another root's cache and finds it still there when it comes.
class SessionContextCache {
public:
    static constexpr std::chrono::seconds maxAge{300};
    using Fetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    SessionContextCache();

    // The cached context of the user when it is younger than 300 s; otherwise the fetch's
    // result, which replaces the entry when it gives a context (a failed fetch keeps the old one).
    // The entry's age goes by clock.
    QCoro::Task<std::optional<SessionContext>> getSessionContext(Clock& clock, QString userId, Fetch fetch) const;
    // The same for the signed-in user of the sign-in service, in its cache, fetching with one
    // attempt, on the service's clock.
    static QCoro::Task<std::optional<SessionContext>> getSessionContext(AuthService& authService);

    void clear() const;
    bool hasEntry() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
