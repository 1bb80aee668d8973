#pragma once

#include "models/session_context.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>

class AppServices;
class TeamContextAccess;

// Where a user lands right after signing in: an operator's home (or onboarding), the one team
// of a member, the remembered team of a member of several (else the team selector), the
// supporter home, or the onboarding entry.
class PostAuthNavigation {
public:
    // Navigates (replacing the location) on the router the root holds once the destination is
    // known, unless the page that asked (or the root) has gone meanwhile.
    static QCoro::Task<void> handlePostAuth(QPointer<QObject> context, QPointer<AppServices> root, SessionContext session);
    // The team context it writes, asked at each use (none once it is gone).
    using TeamSource = std::function<TeamContextAccess*()>;
    // The location it goes to, after writing the root's team context; homes are those of the
    // root's window ("/login" once the root is gone).
    static QCoro::Task<QString> destinationFor(SessionContext session, QPointer<AppServices> root);
};
