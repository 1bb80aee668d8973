#pragma once

// The three server actions that move a decision draft on: compose a draft for a channel, approve
// (send) it, and reopen one that was set aside. Every HTTP failure becomes one of two typed
// errors, so that callers tell only two kinds apart; other failures pass through unchanged.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

class DecisionComposeError : public std::runtime_error {
public:
    DecisionComposeError(QString error, QString reason, std::optional<QString> fallbackChannel);

    // A server code, or "unexpected_response" or "network_error"; never empty.
    QString error;
    // The human-readable reason; "" when the server gave none.
    QString reason;
    std::optional<QString> fallbackChannel;

    // "DecisionComposeError(<error>: <reason>)".
    QString toString() const;
};

class DecisionApproveError : public std::runtime_error {
public:
    explicit DecisionApproveError(QString message);

    // The sentence to show; never empty.
    QString message;

    // "DecisionApproveError(<message>)".
    QString toString() const;
};

class PendingActionRepository;

// Holds nothing; make one wherever it is needed. The requests go through the pending-action
// repository.
class DecisionDraftActionApi {
public:
    // Over the pending-action repository of its maker's root.
    explicit DecisionDraftActionApi(PendingActionRepository& repository)
        : m_repository(repository)
    {
    }

    // POST /pending-actions/<id>/compose {"channel"}: the pending action's updated payload.
    QCoro::Task<Json> compose(QString id, QString channel) const;
    // POST /pending-actions/<id>/approve {"chosenChannel", "draftText" when not blank, trimmed}.
    QCoro::Task<void> approve(QString id, QString chosenChannel, std::optional<QString> draftText = std::nullopt) const;
    // POST /pending-actions/<id>/reopen without a body.
    QCoro::Task<void> reopen(QString id) const;

private:
    PendingActionRepository& repository() const { return m_repository; }

    PendingActionRepository& m_repository;
};
