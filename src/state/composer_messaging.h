#pragma once

// What the floating composer needs of messaging when a page lends it a literal-send binding:
// a sender for literal replies, the server's reply drafter and the thread's pending drafts.
// The messaging area fills these in; the composer only calls them.

#include "models/attachment.h"
#include "state/composer_capabilities.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// The reply drafter has no message of the thread to draft from.
class ColdStartNoSeedError : public std::runtime_error {
public:
    explicit ColdStartNoSeedError(const std::string& message = "no message to draft from") : std::runtime_error(message) {}
};

// Sends a literal reply through the binding's channel; completes once the channel took it and
// the binding's after-send hook ran, throws when the send failed.
class LiteralSender {
public:
    virtual ~LiteralSender() = default;
    virtual QCoro::Task<void> send(LiteralSendBinding binding, QString text, QList<Attachment> attachments) = 0;
};

// The server's drafter of replies; each call yields the snapshot of the drafted pending action.
class ReplyDraftApi {
public:
    virtual ~ReplyDraftApi() = default;
    virtual QCoro::Task<Json> draftForThread(QString threadId, QString platform, std::optional<QString> platformAccountId,
                                             std::optional<QString> guidance) = 0;
    virtual QCoro::Task<Json> regenerateDraft(QString pendingActionId, std::optional<QString> guidance) = 0;
};

// The pending drafts of one thread, as the thread page binds them to the composer session.
class ThreadPendingActions {
public:
    virtual ~ThreadPendingActions() = default;
    virtual void upsertSnapshot(const Json& snapshot) = 0;
    virtual QCoro::Task<void> decline(QString pendingActionId, QString reason) = 0;
};
