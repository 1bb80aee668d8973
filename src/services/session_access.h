#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

// The sign-in session as the services that the sign-in service itself calls see it (the error
// handler, the notification service): they cannot include the sign-in service without the
// two including each other round. The sign-in service installs the access when it is made, in
// the composition root alive then (the access goes with it); until then nobody is signed in.
class SessionAccess {
public:
    struct Access {
        std::function<bool()> isSignedIn;
        std::function<QCoro::Task<void>(QString reason)> signOut;
    };
    static void install(Access access);

    static bool isSignedIn();
    // Whether a sign-in service is there to sign out through.
    static bool canSignOut();
    static QCoro::Task<void> signOut(QString reason);

private:
    // What is installed in the live composition root (a spare while none is alive); kept by the
    // root, beside its other objects.
    static Access& installed();
};
