#include "theme/ui/modal_presence_guard.h"

#include "state/modal_presence.h"

ModalPresenceGuard::~ModalPresenceGuard()
{
    if (m_active) ModalPresence::instance().exit();
}

void ModalPresenceGuard::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    if (active) {
        ModalPresence::instance().enter();
    } else {
        ModalPresence::instance().exit();
    }
    Q_EMIT activeChanged();
}
