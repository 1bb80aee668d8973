/*
 * Keeps one write lease alive for the open document through detached coroutines. start() launches
 * acquire(), and a granted lease launches the renewal loop; acquire() and renew() both get their
 * lease from requestLease(), which yields a value only while the asking session is still current.
 * Cancelling works by counters: end(), a restart or a newer timer moves m_session, m_renewalTimer
 * or m_retryTimer, and a coroutine that wakes with an older number returns without changing the
 * state.
 */
#include "features/side_panel/controller/document_edit_session.h"

#include "net/dio_client.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QPointer>

namespace {

QString leaseFailure(const std::exception& error)
{
    if (const std::optional<RequestFailure> failure = requestFailureOf(error)) return failure->forLog;
    return QString::fromUtf8(error.what());
}

} // namespace

DocumentEditSession::DocumentEditSession(Clock& clock, DioClient* http, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
{
}

DocumentEditSession::~DocumentEditSession()
{
    end();
}

void DocumentEditSession::start(QString backendArtifactId, std::optional<QString> contentHash)
{
    // Must come before the assignments below: end() releases the old lease under the old
    // m_backendArtifactId.
    end();
    m_active = true;
    // A first start() makes this 1; a restart makes it 2 in end() and 3 here, so an answer asked
    // for under 1 no longer matches.
    ++m_session;
    m_backendArtifactId = std::move(backendArtifactId);
    m_contentHash = std::move(contentHash);
    m_leaseToken.reset();
    m_lockedMessage.reset();
    m_attemptFinished = false;
    detach(acquire(m_session), QStringLiteral("[ArtifactPanel] write-lease acquire"));
}

void DocumentEditSession::end()
{
    if (!m_active) return;
    ++m_renewalTimer;
    ++m_retryTimer;
    ++m_session;
    m_active = false;
    // The token is taken out as it is read, so a held lease is released once.
    const std::optional<QString> token = std::exchange(m_leaseToken, std::nullopt);
    if (token && m_http) detach(ArtifactIO::releaseWriteLease(*m_http, m_backendArtifactId, *token), QStringLiteral("[ArtifactPanel] write-lease release"));
}

QCoro::Task<std::optional<WriteLease>> DocumentEditSession::requestLease(quint64 session)
{
    QPointer<DocumentEditSession> self(this);
    const QString id = m_backendArtifactId;
    // Held apart from the session, which may end while the lease is asked for.
    DioClient& http = ArtifactIO::clientOf(m_http);
    // The reference outlives the wait only if the client does; this tells whether it may still be
    // used to give the lease back.
    const std::weak_ptr<bool> alive = http.lifetime();
    QCoro::Task<WriteLease> asking = ArtifactIO::acquireWriteLease(http, id);
    // A lock or a failed request leaves here as an exception, before the session is checked, so
    // the callers make that check in their handlers.
    const WriteLease lease = co_await std::move(asking);
    if (self && self->isCurrent(session)) co_return lease;
    // Granted to a session that ended meanwhile: nobody holds it, so give it back now (the
    // server lets it run out when the client has gone too).
    if (alive.expired()) co_return std::nullopt;
    QCoro::Task<void> giving = ArtifactIO::releaseWriteLease(http, id, lease.leaseToken);
    co_await std::move(giving);
    co_return std::nullopt;
}

QCoro::Task<void> DocumentEditSession::acquire(quint64 session)
{
    QPointer<DocumentEditSession> self(this);
    try {
        QCoro::Task<std::optional<WriteLease>> asking = requestLease(session);
        const std::optional<WriteLease> lease = co_await std::move(asking);
        // A lease that is present also proves that this object exists and the session is current,
        // so the members can be used directly.
        if (!lease) co_return;
        m_leaseToken = lease->leaseToken;
        m_lockedMessage.reset();
        m_attemptFinished = true;
        scheduleRenewal();
    } catch (const WriteLeaseLockedException& locked) {
        if (!self || !self->isCurrent(session)) co_return;
        m_lockedMessage = locked.message();
        m_attemptFinished = true;
    } catch (const std::exception& error) {
        if (!self || !self->isCurrent(session)) co_return;
        // No timer is started here: the renewal loop begins only after a granted lease.
        m_attemptFinished = true;
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] write-lease acquire failed: ") + leaseFailure(error);
    }
    Q_EMIT changed();
}

void DocumentEditSession::scheduleRenewal()
{
    // Moving the counter retires a loop that is still waiting, so two loops never go on side by
    // side.
    detach(renewEvery(m_session, ++m_renewalTimer), QStringLiteral("[ArtifactPanel] write-lease renewal timer"));
}

QCoro::Task<void> DocumentEditSession::renewEvery(quint64 session, quint64 timer)
{
    QPointer<DocumentEditSession> self(this);
    for (;;) {
        co_await m_clock.delay(kRenewalPeriod, self.data());
        if (!self || !self->isCurrent(session) || self->m_renewalTimer != timer) co_return;
        // Like a timer's ticks, a slow renewal does not hold the next one back.
        detach(renew(session), QStringLiteral("[ArtifactPanel] write-lease renewal"));
    }
}

QCoro::Task<void> DocumentEditSession::retryAfterDelay(quint64 session, quint64 retry)
{
    QPointer<DocumentEditSession> self(this);
    co_await m_clock.delay(kRetryDelay, self.data());
    if (!self || !self->isCurrent(session) || self->m_retryTimer != retry) co_return;
    co_await renew(session);
}

QCoro::Task<void> DocumentEditSession::renew(quint64 session)
{
    QPointer<DocumentEditSession> self(this);
    try {
        QCoro::Task<std::optional<WriteLease>> asking = requestLease(session);
        const std::optional<WriteLease> lease = co_await std::move(asking);
        if (!lease) co_return;
        m_leaseToken = lease->leaseToken;
    } catch (const WriteLeaseLockedException& locked) {
        if (!self || !self->isCurrent(session)) co_return;
        m_lockedMessage = locked.message();
        // Without a token canSaveInPlace() is false, and the moved counters stop the waiting loop
        // and a waiting retry.
        m_leaseToken.reset();
        ++m_renewalTimer;
        ++m_retryTimer;
        Q_EMIT changed();
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] write-lease renewal failed: ") + leaseFailure(error);
        if (!self || !self->isCurrent(session)) co_return;
        // A newer failure replaces the retry still waiting. Each failed retry comes back here, so
        // tries follow 120 s after each failure.
        detach(retryAfterDelay(session, ++m_retryTimer), QStringLiteral("[ArtifactPanel] write-lease retry"));
    }
}
