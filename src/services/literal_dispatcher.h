#pragma once

// Sends the composer's "You" text word for word to the person on the other side of a
// messaging thread: the binding's kind picks the channel's sender, which posts the text
// through that channel's messaging service. Attachments are not sent on any channel yet.

#include "models/attachment.h"
#include "state/composer_capabilities.h"
#include "state/composer_messaging.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <stdexcept>

class DioClient;

// No sender is registered for the binding's kind.
class LiteralRouteError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class LiteralDispatcher {
public:
    // Completes once the channel accepted the text and the after-send hook ran; fails with the
    // sender's error (and the hook is not called).
    // The text goes through http, the caller's root's client.
    static QCoro::Task<void> send(DioClient& http, LiteralSendBinding binding, QString text, QList<Attachment> attachments = {});
    // The same, for a binding given by its parts.
    static QCoro::Task<void> dispatch(DioClient& http, QString kind, QMap<QString, QString> params, LiteralSendBinding::AfterSend afterSend,
                                      QString text, QList<Attachment> attachments);
    static bool hasRoute(const QString& kind);
};

// The composer's literal sender over LiteralDispatcher.
class LiteralDispatchSender final : public LiteralSender {
public:
    // Sends through http, which must outlive the sender.
    explicit LiteralDispatchSender(DioClient& http)
        : m_http(http)
    {
    }
    QCoro::Task<void> send(LiteralSendBinding binding, QString text, QList<Attachment> attachments) override;

private:
    DioClient& m_http;
};
