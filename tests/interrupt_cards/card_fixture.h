#pragma once

// Interrupt messages and answer sinks shared by the card tests.

#include "support/json_literal.h"

#include "widgets/interrupt_card/interrupt_card_view_model.h"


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
