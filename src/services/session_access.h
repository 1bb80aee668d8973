#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

// The sign-in session as the services that the sign-in service itself calls see it (the error
// handler, the notification service): they cannot include the sign-in service without the
// two including each other round. The sign-in service hands one over itself to the services it
// wires up; an empty one has nobody signed in and nobody to sign out through.
class SessionAccess {
public:
    using SignOut = std::function<QCoro::Task<void>(QString reason)>;

    SessionAccess() = default;
    SessionAccess(std::function<bool()> isSignedIn, SignOut signOut)
        : m_isSignedIn(std::move(isSignedIn))
        , m_signOut(std::move(signOut))
    {
    }

    bool isSignedIn() const { return m_isSignedIn && m_isSignedIn(); }
    // Throws std::logic_error when there is no sign-in service to sign out through.
    QCoro::Task<void> signOut(QString reason) const;

private:
    std::function<bool()> m_isSignedIn;
    SignOut m_signOut;
};
