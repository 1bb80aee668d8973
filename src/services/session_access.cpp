#include "services/session_access.h"

#include <stdexcept>

namespace {
SessionAccess::Access& access()
{
    static SessionAccess::Access installed;
    return installed;
}
} // namespace

void SessionAccess::install(Access installed) { access() = std::move(installed); }

bool SessionAccess::isSignedIn() { return access().isSignedIn && access().isSignedIn(); }

bool SessionAccess::canSignOut() { return static_cast<bool>(access().signOut); }

QCoro::Task<void> SessionAccess::signOut(QString reason)
{
    if (!access().signOut) throw std::logic_error("No sign-in service to sign out through");
    const auto signOut = access().signOut; // the installed one may be replaced while it runs
    co_await signOut(std::move(reason));
}
