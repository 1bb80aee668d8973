#include "services/session_access.h"

#include <stdexcept>

// installed() is the composition root's (app/app_services.cpp).

void SessionAccess::install(Access access) { installed() = std::move(access); }

bool SessionAccess::isSignedIn() { return installed().isSignedIn && installed().isSignedIn(); }

bool SessionAccess::canSignOut() { return static_cast<bool>(installed().signOut); }

QCoro::Task<void> SessionAccess::signOut(QString reason)
{
    if (!installed().signOut) throw std::logic_error("No sign-in service to sign out through");
    const auto signOut = installed().signOut; // the installed one may be replaced while it runs
    co_await signOut(std::move(reason));
}
