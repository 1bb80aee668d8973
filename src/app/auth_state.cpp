#include "app/auth_state.h"

#include <memory>

namespace {
std::unique_ptr<AuthState>& slot()
{
    static std::unique_ptr<AuthState> state;
    return state;
}
} // namespace

AuthState::AuthState(QObject* parent)
    : QObject(parent)
{
}

void AuthState::setAuthenticated(bool value)
{
    if (value == m_loggedIn) return;
    m_loggedIn = value;
    Q_EMIT changed();
}

void AuthState::setPostAuthInProgress(bool value)
{
    if (value == m_postAuthInProgress) return;
    m_postAuthInProgress = value;
    Q_EMIT changed();
}

AuthState& AuthState::instance()
{
    auto& state = slot();
    if (!state) state = std::make_unique<AuthState>();
    return *state;
}

void AuthState::resetForTests() { slot() = std::make_unique<AuthState>(); }
