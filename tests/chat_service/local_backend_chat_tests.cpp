/*
 * Runs a whole chat against an in-process backend: a streamed answer, a turn that pauses on an
 * interrupt, and the approval that resumes it. The steps share one conversation and depend on
 * their order, since later checks address messages by their place in the list.
 */
#include "chat_service_tests.h"

#include "support/test_main.h"

#include "config/env_config.h"
#include "local_backend.h"
#include "net/dio_client.h"
#include "services/chat/chat_transcript_model.h"

#include <QSignalSpy>

// A turn sent to the developer's local backend, in-process on free ports.
void ChatLocalBackendTest::scriptedReplyStreamsIntoTheTranscript()
{
    TestEnv env;
    LocalBackend backend;
    QVERIFY(backend.start(true));
    EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, backend.origin(QStringLiteral("ai")));
    DioClient::resetForTests();
    // Initialised only after the address override and the reset, so that the client starts out
    // with the local backend in force.
    DioClient::instance().init();
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("local")));
    // The expiry lies 3600000 ms, one hour, ahead of the test clock, so the token counts as
    // current throughout.
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));

    ChatService chat;
    QSignalSpy rowsChanged(chat.transcriptModel(), &QAbstractItemModel::dataChanged);
    QVERIFY(await(chat.sendMessage(QStringLiteral("What is new today?"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    QVERIFY(!chat.hasError());
    QVERIFY(chat.conversationId());
    // Row 0 is the person's message and row 1 the answer, which is why the answer is read at index
    // 1.
    QCOMPARE(chat.transcriptModel()->count(), 2);
    const Message answer = chat.messages().at(1);
    QVERIFY(answer.content.startsWith(QStringLiteral("Here is what I found: ")));
    QVERIFY(answer.reasoning.value_or(QString()).startsWith(QStringLiteral("The user wants a short answer.")));
    QCOMPARE(answer.toolProgressSources().size(), 1);
    QCOMPARE(answer.suggestedPrompts(), (QStringList{"Draft a reply", "Show me the stories"}));
    // More than 20 updates show that the text arrived piece by piece and not in one final change.
    QVERIFY(rowsChanged.count() > 20);

    QVERIFY(await(chat.sendMessage(QStringLiteral("Set me a goal"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    const Message interrupt = chat.messages().last();
    QCOMPARE(interrupt.messageType, QStringLiteral("interrupt"));
    QVERIFY(interrupt.interruptId.value_or(QString()).startsWith(QStringLiteral("local-interrupt-")));
    QCOMPARE(interrupt.content, QStringLiteral("Shall I set this goal for you?"));

    // Approved, the paused run streams on below the resolved card; a second approval sends nothing.
    const QString interruptId = *interrupt.interruptId;
    QVERIFY(await(chat.sendInterruptResponse(interruptId, QStringLiteral("APPROVE"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    QVERIFY2(!chat.hasError(), qPrintable(chat.errorText()));
    // The continuation is appended after the card, so the resolved interrupt is now second to
    // last.
    const Message resolved = chat.messages().at(chat.messages().size() - 2);
    QCOMPARE(json::toQt(resolved.metadata->value("resolutionKind", std::string())), QStringLiteral("approved"));
    const Message continued = chat.messages().last();
    QVERIFY2(continued.content.startsWith(QStringLiteral("Done.")), qPrintable(continued.content));
    QVERIFY(!continued.thinkingRounds().isEmpty());
    QVERIFY(!await(chat.sendInterruptResponse(interruptId, QStringLiteral("APPROVE"))));
    // The client is a shared instance, so it is reset here to keep this test's setup from reaching
    // later ones.
    DioClient::resetForTests();
}

MORVANE_TEST(ChatLocalBackendTest)
