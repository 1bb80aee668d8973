#pragma once

#include <QObject>

// The sign-in state the router listens to, one per composition root (which owns it); both flags
// start false.
class AuthState : public QObject {
    Q_OBJECT
    // A user is signed in; written only through setAuthenticated.
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    // A sign-in page has taken over the navigation after a successful sign-in.
    Q_PROPERTY(bool postAuthInProgress READ postAuthInProgress WRITE setPostAuthInProgress NOTIFY changed)
public:
    explicit AuthState(QObject* parent = nullptr);

    bool loggedIn() const { return m_loggedIn; }
    bool postAuthInProgress() const { return m_postAuthInProgress; }

    // Stores the value and notifies when it differs; an equal value does nothing.
    Q_INVOKABLE void setAuthenticated(bool value);
    void setPostAuthInProgress(bool value);

Q_SIGNALS:
    // Emitted synchronously, so a listening router redirects in the same turn.
    void changed();

private:
    bool m_loggedIn = false;
    bool m_postAuthInProgress = false;
};
