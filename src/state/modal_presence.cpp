/*
 * Keeps a count of enter() and exit() calls and signals each change.
 */
#include "state/modal_presence.h"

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
