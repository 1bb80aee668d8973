#include "theme/ui/elegant/elegant_loading_controller.h"

#include "state/modal_presence.h"
#include "utils/frame_scheduler.h"

#include <QPointer>

ElegantLoadingController::ElegantLoadingController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

ElegantLoadingController::~ElegantLoadingController()
{
    // A controller released while its dialog is still up gives its count back.
    if (m_shown && m_services) m_services->modalPresence().exit();
}

void ElegantLoadingController::setMessage(const QString& message)
{
    if (m_disposed || message == m_message) return;
    m_message = message;
    Q_EMIT messageChanged();
}

void ElegantLoadingController::show()
{
    if (m_shown || m_disposed) return;
    m_shown = true;
    m_built = false;
    m_drawn = false;
    ++m_showing;
    m_pendingClose = false;
    m_services->modalPresence().enter();
    Q_EMIT shownChanged();
    Q_EMIT openRequested();
}

void ElegantLoadingController::dismiss()
{
    if (!m_shown) return;
    if (!m_drawn) {
        m_pendingClose = true;
        Q_EMIT shownChanged();
        return;
    }
    Q_EMIT closeRequested();
}

void ElegantLoadingController::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    Q_EMIT shownChanged();
}

void ElegantLoadingController::dialogBuilt()
{
    if (!m_shown || m_built) return;
    m_built = true;
    // Once the frame in which the dialog is first drawn has passed, a close asked for before it
    // is carried out and later ones act at once.
    m_services->frames()->addPostFrameCallback([self = QPointer(this), showing = m_showing] {
        if (!self || !self->m_shown || self->m_showing != showing) return;
        self->m_drawn = true;
        if (self->m_pendingClose) {
            self->m_pendingClose = false;
            Q_EMIT self->shownChanged();
            Q_EMIT self->closeRequested();
        }
    });
}

void ElegantLoadingController::dialogClosed()
{
    if (!m_shown) return;
    m_shown = false;
    m_built = false;
    m_drawn = false;
    if (m_services) m_services->modalPresence().exit();
    Q_EMIT shownChanged();
}
