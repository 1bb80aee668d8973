/*
 * Runs the session load as a coroutine and publishes its outcome as one state with an error text.
 * start() and reload() both launch loadSession(), which takes a new generation number each time.
 * After each wait the load checks that the controller still exists and that its number is still
 * the latest, and otherwise ends without touching anything.
 */
#include "features/home/dashboard/session_page_controller.h"

#include "services/auth_service.h"
#include "utils/async.h"

#include <QPointer>

SessionPageController::SessionPageController(AppServices& services, SessionFetch fetch, QString fallbackError,
                                             QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_fetch(std::move(fetch))
    , m_fallbackError(std::move(fallbackError))
{
}

void SessionPageController::start()
{
    if (m_started || !m_services) return;
    m_started = true;
    starting();
    detach(loadSession(), QStringLiteral("[HomePage] session"));
}

void SessionPageController::reload()
{
    // The earlier session stays readable while loading; it is replaced only when the new load's
    // result arrives.
    m_state = State::Loading;
    m_error.reset();
    Q_EMIT stateChanged();
    detach(loadSession(), QStringLiteral("[HomePage] session"));
}

QString SessionPageController::errorText() const
{
    if (m_state != State::Error) return {};
    return m_error.value_or(m_fallbackError);
}

QCoro::Task<void> SessionPageController::prepare(SessionContext) { co_return; }

QCoro::Task<void> SessionPageController::loadSession()
{
    if (!m_services) co_return;
    QPointer<SessionPageController> self(this);
    // If load 1 is still waiting when a reload starts load 2, the counter reads 2, so load 1 finds
    // 1 != 2 and stops, whichever finishes first.
    const quint64 generation = ++m_generation;
    try {
        std::optional<SessionContext> session;
        if (m_fetch) {
            session = co_await m_fetch();
        } else if (m_services->auth().sessionContext()) {
            session = m_services->auth().sessionContext();
        } else {
            auto fetch = m_services->auth().fetchSessionContext();
            session = co_await std::move(fetch);
        }
        // self is tested first because m_generation is a member and can't be read once the
        // controller is gone.
        if (!self || generation != m_generation) co_return;
        m_session = std::move(session);
        if (m_session) {
            auto readying = prepare(*m_session);
            co_await std::move(readying);
            // prepare() may suspend too, so both conditions have to be checked again.
            if (!self || generation != m_generation) co_return;
        }
        m_error.reset();
        m_state = m_session ? State::Ready : State::Error;
        // Runs before stateChanged, so listeners find the page's own parts in place. A
        // std::exception thrown here is caught below and turns the state to Error.
        if (m_session) ready();
        Q_EMIT stateChanged();
    } catch (const std::exception& e) {
        // A replaced load's failure must not overwrite the state of the newer one.
        if (!self || generation != m_generation) co_return;
        m_error = QString::fromUtf8(e.what());
        m_state = State::Error;
        Q_EMIT stateChanged();
    }
}
