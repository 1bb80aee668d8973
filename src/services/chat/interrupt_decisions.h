#pragma once

// The interrupts this user has answered, shared by every chat controller of the process and
// kept across restarts. A decision is final: an answer is on its way (claimed) or the server
// took it (settled); either way no second answer goes out for the same interrupt, whichever
// window or run tries. A settled decision is kept until the server's own copy of the
// interrupt reports it settled, and at most an hour, after which the interrupt has expired.

#include "utils/json.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class InterruptDecisions : public QObject {
    Q_OBJECT
public:
    static InterruptDecisions& instance();

    // Takes the right to answer; false when an answer is on its way or was taken.
    bool claim(const QString& interruptId);
    // The answer did not go out: the interrupt may be answered again.
    void release(const QString& interruptId);
    // The server took the answer; overlay is the metadata the card shows until the server's
    // copy arrives.
    void settle(const QString& interruptId, const Json& overlay);
    // The server's copy now reports the outcome itself.
    void forget(const QString& interruptId);

    bool inFlight(const QString& interruptId) const { return m_claimed.contains(interruptId); }
    // The overlay of a settled decision still in force.
    std::optional<Json> decision(const QString& interruptId) const;
    // Every settled decision still in force, by interrupt id.
    Json decisions() const;

Q_SIGNALS:
    void settled(const QString& interruptId, const Json& overlay);

private:
    Json load() const;
    void store(const Json& entries);

    QSet<QString> m_claimed;
};
