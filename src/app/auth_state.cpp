/*
 * Both setters store the flag before emitting the shared changed(), so a slot that reads either
 * getter sees the new state.
 */
#include "app/auth_state.h"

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
