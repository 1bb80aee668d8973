#pragma once

// A chat with one pending interrupt against the test's loopback server, and the helpers the
// card views share: the visible item of a name, taps and typing.

#include "support/card_view.h"

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_message.h"

#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Loads a card window whose `required property` lines ask for view models, each the one the
// installed cards make for a transcript row of its kind, owned by owner (which outlives the
// window).
inline QQuickWindow* loadCardWindow(KitHarness& h, const char* body, int width, int height, QObject& owner,
                                    std::initializer_list<std::pair<const char*, ChatRowKind::Value>> states)
{
    QVariantMap initial;
    for (const auto& [name, kind] : states) {
        initial.insert(QString::fromLatin1(name), QVariant::fromValue(madeCardState(h.services(), kind, &owner)));
    }
    return h.load(body, width, height, {}, initial);
}

// The continuation the AI service streams after an answer.
inline void serveResumedRun(TestEnv& env)
{
    env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                       loopback::Reply::stream({R"(data: {"metadata":{"type":"llm_token","isSynthesis":true},"text":"Noted."})"
                                                "\n\ndata: [DONE]\n\n"},
                                               1));
}

// Signed in, with a chat on "conv-1" that shows the interrupt (the message id is "msg-1").
inline std::unique_ptr<ChatService> signedInChat(TestEnv& env, const QString& interruptId, const char* payloadKind)
{
    env.services().http().init();
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
    auto chat = std::make_unique<ChatService>(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
    await(chat->initializeConversation(QStringLiteral("conv-1")));
    TestMessage m(QStringLiteral("msg-1"));
    m.conversation(QStringLiteral("conv-1")).kind(QStringLiteral("interrupt")).inbound().at(env.clock().now());
    m.role(QStringLiteral("assistant")).meta("type", "interrupt").meta("interruptStatus", "PENDING").meta("payloadKind", payloadKind);
    if (!interruptId.isEmpty()) m.interruptId(interruptId).meta("interruptId", json::toStd(interruptId));
    chat->setNormalizedMessages({m});
    return chat;
}

// The compact resume event of the n-th answer the AI service received.
inline QString resumeEventOf(TestEnv& env, int n = 0)
{
    const QList<loopback::Request> sent = env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/conversation/respond"));
    if (n >= sent.size()) return QStringLiteral("<none>");
    const Json body = requestJson(sent.at(n));
    return body.contains("resumeEvent") ? json::dumpQ(body.at("resumeEvent")) : QStringLiteral("<no event>");
}
