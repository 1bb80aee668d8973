#pragma once

// Interrupt messages and answer sinks shared by the card tests.

#include "support/json_literal.h"
#include "support/loopback_server.h"

#include "widgets/interrupt_card/interrupt_card_view_model.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <memory>

inline Message interruptMessage(const QString& kind, const char* payload, const QString& interruptId = "int-1",
                                const QString& messageId = "msg-1")
{
    Message message;
    message.id = messageId;
    if (!interruptId.isEmpty()) message.interruptId = interruptId;
    message.messageType = QStringLiteral("interrupt");
    Json metadata = Json::object();
    metadata["payloadKind"] = kind.toStdString();
    metadata["payload"] = J(payload);
    message.metadata = metadata;
    return message;
}

// Records every answer as "<id> <action> <event>" and answers true at once.
class RecordingSink final : public InterruptAnswerSink {
public:
    QStringList answers;
    QCoro::Task<bool> answer(QString interruptId, QString action,
                             std::shared_ptr<const ChatResumeEvent> resumeEvent) override
    {
        answers << interruptId + ' ' + action + ' '
                + (resumeEvent ? json::dumpQ(resumeEvent->toJson()) : QStringLiteral("-"));
        co_return true;
    }
};

// Posts every answer to a server, as the chat's interrupt answer does.
class PostingSink final : public InterruptAnswerSink {
public:
    explicit PostingSink(QString url)
        : m_url(std::move(url))
    {
    }
    QCoro::Task<bool> answer(QString interruptId, QString action,
                             std::shared_ptr<const ChatResumeEvent> resumeEvent) override
    {
        Json body = Json::object();
        json::put(body, "interruptId", interruptId);
        json::put(body, "message", QStringLiteral("HITL_ACTION::") + action);
        if (resumeEvent) body["resumeEvent"] = resumeEvent->toJson();
        QNetworkRequest request{QUrl(m_url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QByteArray bytes = QByteArray::fromStdString(json::dump(body));
        QNetworkReply* reply = co_await m_network.post(request, bytes);
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        co_return ok;
    }

private:
    QString m_url;
    QNetworkAccessManager m_network;
};
