#pragma once

// The drafted replies that wait for a decision in one direct-message thread. The list is
// replaced as a whole on every change and each change is announced; approve and decline show
// the decision at once (an optimistic copy) and put the earlier state back when the server
// refuses. The optimistic copy holds until a refresh that started after the server's answer
// has landed, so a reload that was already on its way cannot flip a decided draft back.

#include "state/composer_messaging.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <exception>
#include <optional>

class Clock;
class PendingActionRepository;

class PendingActionSnapshot {
public:
    QString id;
    QString status; // PENDING, APPROVED, REJECTED, EXPIRED or SUPERSEDED
    QDateTime createdAt;
    std::optional<QString> rejectionReason;
    Json payload = Json::object();
    bool isOptimistic = false;

    // now: the caller's time, the createdAt of a snapshot without a readable one.
    static PendingActionSnapshot fromJson(const Json& map, const QDateTime& now);
    PendingActionSnapshot copyWith(const QString& newStatus) const;

    std::optional<QString> contactPhone() const;
    std::optional<QString> contactDisplay() const;
    std::optional<QString> draftText() const;
    // The contact, else the phone, else "this contact".
    QString recipientDisplay() const;
    // The payload's "channel" as written, else its "platform" lower-cased, else none.
    std::optional<QString> channel() const;
    QString channelDisplay() const;
};

class PendingActionApiError : public std::exception {
public:
    PendingActionApiError(QString message, std::optional<QString> outcome, std::optional<int> status);

    // From any failure of a request: the server's "message" and "outcome" when it answered
    // with a map, else the fallback.
    static PendingActionApiError fromFailure(std::exception_ptr failure, const QString& fallback);

    const QString& message() const { return m_message; }
    const std::optional<QString>& outcome() const { return m_outcome; }
    std::optional<int> status() const { return m_status; }
    QString toString() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::optional<QString> m_outcome;
    std::optional<int> m_status;
    std::string m_what;
};

// It is also the thread's drafts as the composer sees them (ThreadPendingActions).
class PendingActionsForThreadService : public QObject, public ThreadPendingActions {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    // repository: where the thread's drafts are listed and decided (its root's); clock: its
    // root's, the time a draft read without one is given.
    PendingActionsForThreadService(PendingActionRepository& repository, Clock& clock, QString platform, QString threadId,
                                   QObject* parent = nullptr);
    ~PendingActionsForThreadService() override;

    const QString& platform() const { return m_platform; }
    const QString& threadId() const { return m_threadId; }
    const QList<PendingActionSnapshot>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    bool isDisposed() const { return m_disposed; }

    // Reloads the list; joins a reload already on its way. Never throws.
    QCoro::Task<void> refresh();
    // Throw PendingActionApiError when the server refuses.
    QCoro::Task<void> approve(QString id);
    QCoro::Task<void> decline(QString id, std::optional<QString> reason = std::nullopt);
    // A snapshot another service returned (the draft endpoints).
    void upsertSnapshot(const PendingActionSnapshot& snapshot);
    // The composer's side: a drafter's snapshot, and the decline of a draft taken over.
    void upsertSnapshot(const Json& snapshot) override;
    QCoro::Task<void> decline(QString id, QString reason) override;
    void dispose();

Q_SIGNALS:
    void changed();
    void refreshFinished();

private:
    struct Optimistic {
        PendingActionSnapshot snapshot;
        // Refreshes numbered up to this one started before the server's answer; none while
        // the request still runs.
        std::optional<quint64> answeredAfterRefresh;
    };

    QCoro::Task<void> decide(QString id, bool approving, std::optional<QString> reason);
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> refreshStartedAfterNow();
    void replaceItem(const PendingActionSnapshot& snapshot);
    const PendingActionSnapshot* itemOrNull(const QString& id) const;
    void notify();

    QString m_platform;
    QString m_threadId;
    PendingActionRepository& m_repository;
    Clock& m_clock;
    QList<PendingActionSnapshot> m_items;
    bool m_disposed = false;
    QSet<QString> m_running;
    QHash<QString, Optimistic> m_optimistic;
    bool m_refreshing = false;
    quint64 m_refreshCount = 0; // refreshes started so far
};
