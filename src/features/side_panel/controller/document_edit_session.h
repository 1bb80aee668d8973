#pragma once

// The write lease of the document the panel has open with a save path. start() asks for the
// lease without waiting; a granted lease is renewed every 3000 s, a renewal that fails for
// another reason than a lock is tried again 120 s later (the periodic renewal keeps running),
// and a lock leaves the document a local-only editor with the server's message. end() stops
// both timers, forgets the session and releases a held lease without waiting.
//
// Every answer is checked against the session it was asked for: one that arrives after its
// session ended changes nothing, and a lease granted then is released at once (otherwise the
// server would hold a lease nobody has, and reopening the document would meet the user's own
// lock). The timers are waits on the Clock, so tests move them with the fake clock.

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

class DioClient;

class Clock;
struct WriteLease;

class DocumentEditSession : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kRenewalPeriod{3000};
    static constexpr std::chrono::seconds kRetryDelay{120};

    // clock: the lease's renewal and retry waits; http: the root's client the lease is asked
    // through (none: no lease is had).
    DocumentEditSession(Clock& clock, DioClient* http, QObject* parent = nullptr);
    // Ends a session still running.
    ~DocumentEditSession() override;

    // Starts the session of the document (ending one still running) and asks for its lease.
    void start(QString backendArtifactId, std::optional<QString> contentHash);
    // Nothing without a session.
    void end();

    bool isActive() const { return m_active; }
    const QString& backendArtifactId() const { return m_backendArtifactId; }
    // The hash the document had when opened, then the one each save in place returned: the
    // expected hash of the next save.
    const std::optional<QString>& contentHash() const { return m_contentHash; }
    void setContentHash(std::optional<QString> hash) { m_contentHash = std::move(hash); }
    const std::optional<QString>& leaseToken() const { return m_leaseToken; }
    // The text to show while someone else holds the lease.
    const std::optional<QString>& lockedMessage() const { return m_lockedMessage; }
    // The first lease request has ended, in any way.
    bool leaseAttemptFinished() const { return m_attemptFinished; }
    // Holding the lease and not locked.
    bool canSaveInPlace() const { return m_active && m_leaseToken && !m_lockedMessage; }

Q_SIGNALS:
    // The lease was granted or refused, or a renewal met a lock. A renewal that only replaces
    // the token tells nobody.
    void changed();

private:
    // The lease of the session's document; none when the session ended meanwhile (the lease
    // granted then is given back at once).
    QCoro::Task<std::optional<WriteLease>> requestLease(quint64 session);
    QCoro::Task<void> acquire(quint64 session);
    QCoro::Task<void> renew(quint64 session);
    QCoro::Task<void> renewEvery(quint64 session, quint64 timer);
    QCoro::Task<void> retryAfterDelay(quint64 session, quint64 retry);
    void scheduleRenewal();
    bool isCurrent(quint64 session) const { return m_active && session == m_session; }

    DioClient* m_http;
    bool m_active = false;
    // Moves on with every start and end: answers of an older session see it moved.
    Clock& m_clock;
    quint64 m_session = 0;
    // Move on when their timer is cancelled or replaced.
    quint64 m_renewalTimer = 0;
    quint64 m_retryTimer = 0;
    QString m_backendArtifactId;
    std::optional<QString> m_contentHash;
    std::optional<QString> m_leaseToken;
    std::optional<QString> m_lockedMessage;
    bool m_attemptFinished = false;
};
