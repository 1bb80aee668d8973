/*
 * Turns changes of one flag into paired enter and exit calls, with the destructor making the exit
 * still owed.
 */
#include "theme/ui/modal_presence_guard.h"

#include "app/app_services.h"
#include "state/modal_presence.h"

#include <QQmlEngine>

ModalPresenceGuard::~ModalPresenceGuard()
{
    if (m_active && m_presence) m_presence->exit();
}

void ModalPresenceGuard::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    if (active && !m_presence) {
        if (AppServices* services = AppServices::of(qmlEngine(this))) m_presence = &services->modalPresence();
    }
    // Without services the flag still changes and signals, but nothing is counted.
    if (m_presence) {
        if (active) m_presence->enter();
        else m_presence->exit();
    }
    Q_EMIT activeChanged();
}
