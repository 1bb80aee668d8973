/*
 * Holds one process-wide session in a function-local static, which setInstance() replaces and
 * instance() lends out as a plain pointer.
 */
#include "app/web_auth_session.h"

namespace {
std::shared_ptr<WebAuthSession>& slot()
{
    static std::shared_ptr<WebAuthSession> session;
    return session;
}
} // namespace

WebAuthSession* WebAuthSession::instance() { return slot().get(); }
void WebAuthSession::setInstance(std::shared_ptr<WebAuthSession> session) { slot() = std::move(session); }
