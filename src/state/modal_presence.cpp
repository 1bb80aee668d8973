#include "state/modal_presence.h"

ModalPresence& ModalPresence::instance()
{
    static ModalPresence* presence = new ModalPresence; // lives as long as the process
    return *presence;
}

void ModalPresence::enter()
{
    ++m_count;
    Q_EMIT countChanged();
}

void ModalPresence::exit()
{
    if (m_count <= 0) return;
    --m_count;
    Q_EMIT countChanged();
}

void ModalPresence::resetForTests()
{
    if (m_count == 0) return;
    m_count = 0;
    Q_EMIT countChanged();
}
