#pragma once

// The interrupts the signed-in user has answered, shared by every chat controller of a root (the
// root owns one and hands it to each chat it makes).
// A decision is final: an answer is on its way (claimed) or the server took it (settled);
// either way no second answer goes out for the same interrupt, whichever window or run tries.
// A settled decision is kept until the server's own copy of the interrupt reports it settled,
// and at most an hour, after which the interrupt has expired.
//
// What the person answered (a question card's text, a refined draft's notes) is held in memory
// only, for the card to show until the server's copy arrives. The preferences keep, per user,
// no more than the once-only rule needs across a restart: the interrupt's id, the kind of
// answer and when it was given. Another user sees none of it, and sign-out removes it all.

#include "storage/preference_store.h"
#include "utils/json.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class Clock;

namespace chat_interrupts {
// An interrupt not answered within an hour has expired; so has a decision older than that.
inline constexpr qint64 interruptLifetimeMs = 3600000;
} // namespace chat_interrupts

class InterruptDecisions : public QObject {
    Q_OBJECT
public:
    // The decisions are kept in the store the source gives at each read and write; their age
    // is read on clock.
    InterruptDecisions(Clock& clock, PreferenceStoreSource preferences)
        : m_clock(clock)
        , m_preferences(std::move(preferences))
    {
    }

    // The user whose decisions count; empty while nobody is signed in (decisions are then kept
    // in memory only). A change of user drops what this process held for the last one; the
    // stored decisions of each user stay theirs.
    void setUser(const QString& userId);
    // Sign-out: every decision goes, in memory and in the preferences.
    void clearAll();

    // Takes the right to answer; false when an answer is on its way or was taken.
    bool claim(const QString& interruptId);
    // The answer did not go out: the interrupt may be answered again.
    void release(const QString& interruptId);
    // The server took the answer; overlay is the metadata the card shows until the server's
    // copy arrives. An answer claimed before the user changed is no longer this user's and is
    // not kept.
    void settle(const QString& interruptId, const Json& overlay);
    // The server's copy now reports the outcome itself.
    void forget(const QString& interruptId);

    bool inFlight(const QString& interruptId) const { return m_claimed.contains(interruptId); }
    // The overlay of a settled decision still in force: the whole overlay when it was settled in
    // this process, the kind and time alone when it comes from an earlier run.
    std::optional<Json> decision(const QString& interruptId) const;
    // Every settled decision still in force, by interrupt id.
    Json decisions() const;

Q_SIGNALS:
    void settled(const QString& interruptId, const Json& overlay);

private:
    struct Settled {
        qint64 decidedAtMs = 0;
        Json overlay;
    };

    // This user's stored decisions still in force, by interrupt id.
    Json loadStored() const;
    void storeForUser(const Json& entries);
    bool fresh(qint64 decidedAtMs) const;

    Clock& m_clock;
    PreferenceStoreSource m_preferences;
    QString m_userId;
    QSet<QString> m_claimed;
    QHash<QString, Settled> m_settled;
};
