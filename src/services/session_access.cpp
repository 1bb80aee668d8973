#include "services/session_access.h"

#include <stdexcept>

QCoro::Task<void> SessionAccess::signOut(QString reason) const
{
    if (!m_signOut) throw std::logic_error("No sign-in service to sign out through");
    const SignOut signOut = m_signOut; // this access may go while the sign-out runs
    co_await signOut(std::move(reason));
}
