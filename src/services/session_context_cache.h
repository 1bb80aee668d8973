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
// lookup for another user fetches afresh. Sign-out and the team switch clear it.
class SessionContextCache {
public:
    static constexpr std::chrono::seconds maxAge{300};
    using Fetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    // The cached context of the user when it is younger than 300 s; otherwise the fetch's
    // result, which replaces the entry when it gives a context (a failed fetch keeps the old one).
    // The entry's age goes by clock.
    static QCoro::Task<std::optional<SessionContext>> getSessionContext(Clock& clock, QString userId, Fetch fetch);
    // The same for the signed-in user of the sign-in service, fetching with one attempt, on the
    // service's clock.
    static QCoro::Task<std::optional<SessionContext>> getSessionContext(AuthService& authService);

    static void clear();
    static bool hasEntry();

private:
    struct State;
    // The state of the live composition root's cache (it goes with the root).
    static std::shared_ptr<State> state();
    // Where the live composition root keeps it (a spare while none is alive); state() makes it
    // there on first use.
    static std::shared_ptr<void>& rootSlot();
};
