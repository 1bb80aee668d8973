/*
 * Stands between the router and an editor with unsaved text: install() registers decide(), which
 * refuses a leave, has a hook put the question, and keeps a refused navigation in m_held until
 * release() follows it. m_asking is true only while a hook runs, so a questionAsked() arriving
 * from inside it leaves m_held alone.
 */
#include "features/subjects/steering_leave_guard.h"

#include "features/subjects/profile_editors.h"

#include <QUrl>

void SteeringLeaveGuard::install(Router* router, QObject* owner, const QString& location, Hooks hooks)
{
    // Runs before the null check, so a call with a null router or owner still takes down the guard
    // installed earlier.
    remove();
    if (!router || !owner) return;
    m_router = router;
    m_owner = owner;
    m_hooks = std::move(hooks);
    m_held.reset();
    // The guard speaks for the path: the router compares it with the current one without a query.
    const QString path = QUrl(location).path(QUrl::FullyEncoded);
    router->setLocationGuard(owner, path.isEmpty() ? location : path,
                             [this](const Router::LeaveRequest& request) { return decide(request); });
}

void SteeringLeaveGuard::remove()
{
    if (m_router && m_owner) m_router->clearLeaveGuard(m_owner);
    m_router = nullptr;
    m_owner = nullptr;
    m_held.reset();
}

bool SteeringLeaveGuard::decide(const Router::LeaveRequest& request)
{
    // A question already up answers this leave too: nothing is asked twice.
    if (m_asking) return false;
    const bool stepBack = request.kind == Router::LeaveRequest::Kind::stepBack;
    if (stepBack && m_hooks.stepBack) {
        m_held.reset();
        m_asking = true;
        m_hooks.stepBack();
        m_asking = false;
        return false;
    }
    if (!m_hooks.unsaved || !m_hooks.unsaved()) return true;
    // A step back is not kept, so release() then returns false and the caller steps back itself.
    if (stepBack) m_held.reset();
    else m_held = request;
    m_asking = true;
    if (m_hooks.ask) m_hooks.ask();
    m_asking = false;
    return false;
}

bool SteeringLeaveGuard::release()
{
    // Both are copied first because remove() clears m_held and m_router.
    const std::optional<Router::LeaveRequest> held = m_held;
    QPointer<Router> router = m_router;
    remove();
    if (!held || !router) return false;
    router->follow(*held);
    return true;
}

void SteeringLeaveGuard::installOverEditor(Router* router, QObject* owner, const QString& location, ProfileTextSession* editor)
{
    QPointer<ProfileTextSession> open(editor);
    Hooks hooks;
    hooks.unsaved = [open] { return open && open->hasUnsavedChanges(); };
    hooks.ask = [open] {
        if (open) open->backPressed();
    };
    hooks.stepBack = hooks.ask;
    install(router, owner, location, std::move(hooks));
    if (editor && owner) QObject::connect(editor, &ProfileTextSession::unsavedChangesAsked, owner, [this] { questionAsked(); });
}
