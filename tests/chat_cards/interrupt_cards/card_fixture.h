#pragma once

// Interrupt messages and answer sinks shared by the card tests.

#include "support/card_view.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_message.h"

#include "net/dio_client.h"
#include "features/chat_cards/interrupt_card/interrupt_card_view_model.h"

#include <QCoroTask>

#include <memory>

inline Message interruptMessage(const QString& kind, const char* payload, const QString& interruptId = "int-1",
                                const QString& messageId = "msg-1")
{
    TestMessage message(messageId);
    if (!interruptId.isEmpty()) message.interruptId(interruptId);
    return message.kind(QStringLiteral("interrupt")).meta("payloadKind", kind.toStdString()).meta("payload", J(payload));
}

// The interrupt as a loaded chat holds it: inbound, of now, in "conv-1", still pending.
inline Message pendingInterruptMessage(Message message, const QDateTime& now)
{
    message.conversationId = QStringLiteral("conv-1");
    message.direction = MessageDirection::INBOUND;
    message.createdAt = now;
    (*message.metadata)["type"] = "interrupt";
    (*message.metadata)["interruptId"] = message.interruptId.value_or(message.id).toStdString();
    (*message.metadata)["interruptStatus"] = "PENDING";
    return message;
}

// Lets a real chat answer interrupts at the test server: signed in for an hour, and every
// answer held at the server (until releaseHeld) before one short reply.
inline void prepareAnsweringChat(TestEnv& env)
{
    env.services().http().init();
    QCoro::waitFor(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    QCoro::waitFor(env.credentials().write(QStringLiteral("token_expires_at"),
                                           QString::number(env.clock().nowMs() + 3600000)));
    env.server().route("POST", "/conversation/respond",
                       loopback::Reply::stream({"data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},"
                                                "\"text\":\"Saved.\"}\n\ndata: [DONE]\n\n"}));
    env.server().setHeld(true);
}
