#include "chat_service_tests.h"

#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/chat/service/ai_service_client.h"
#include "services/conversation_artifact_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "services/file_upload_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <QSignalSpy>

// A turn sent to the developer's local backend, in-process on free ports.
void ChatLocalBackendTest::scriptedReplyStreamsIntoTheTranscript()
{
    TestEnv env;
    LocalBackendRig backend;
    QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));

    ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
    QSignalSpy rowsChanged(chat.transcriptModel(), &QAbstractItemModel::dataChanged);
    QVERIFY(await(chat.sendMessage(QStringLiteral("What is new today?"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    QVERIFY(!chat.hasError());
    QVERIFY(chat.conversationId());
    QCOMPARE(chat.transcriptModel()->count(), 2);
    const Message answer = chat.messages().at(1);
    QVERIFY(answer.content.startsWith(QStringLiteral("Here is what I found: ")));
    QVERIFY(answer.reasoning.value_or(QString()).startsWith(QStringLiteral("The user wants a short answer.")));
    QCOMPARE(answer.toolProgressSources().size(), 1);
    QCOMPARE(answer.suggestedPrompts(), (QStringList{"Draft a reply", "Show me the stories"}));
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
    const Message resolved = chat.messages().at(chat.messages().size() - 2);
    QCOMPARE(json::toQt(resolved.metadata->value("resolutionKind", std::string())), QStringLiteral("approved"));
    const Message continued = chat.messages().last();
    QVERIFY2(continued.content.startsWith(QStringLiteral("Done.")), qPrintable(continued.content));
    QVERIFY(!continued.thinkingRounds().isEmpty());
    QVERIFY(!await(chat.sendInterruptResponse(interruptId, QStringLiteral("APPROVE"))));
}

// The by-hand paths of artifacts and runs: a turn that asks for a document announces it with a
// link that serves the document and suggests what to do with it, an attachment uploads and is served back, a long task counts
// as a running turn when the conversation is opened again, and a stop ends it.
void ChatLocalBackendTest::documentUploadAndRunStatus()
{
    TestEnv env;
    LocalBackendRig backend;
    QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai"), QStringLiteral("api")}));

    ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
    QSignalSpy preOpen(&chat, &ChatService::artifactPreOpenChanged);
    QVERIFY(await(chat.sendMessage(QStringLiteral("Write me a document about the launch"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    QCOMPARE(preOpen.count(), 1);
    QCOMPARE(chat.boundArtifacts().size(), 2);
    const BoundArtifact artifact = chat.boundArtifacts().first();
    QCOMPARE(artifact.kind, QStringLiteral("markdown"));
    QCOMPARE(chat.boundArtifacts().at(1).kind, QStringLiteral("csv"));
    QCOMPARE(artifact.fileName, chat.artifactPreOpen()->fileName);
    // Each reply suggests the follow-ups of what it said; one with none to offer suggests none.
    QCOMPARE(chat.messages().last().suggestedPrompts(), (QStringList{"Shorten the plan", "Add a budget section"}));
    const Json meta = *chat.messages().last().metadata;
    QCOMPARE(json::toQt(meta["artifacts"][0].value("artifactId", std::string())), artifact.artifactId);
    // The link it was bound with has run out by now, as signed links do.
    QVERIFY(QUrl(*artifact.downloadUrl).host() == QLatin1String("localhost"));
    try {
        await(env.services().http().send(RequestOptions::get(*artifact.downloadUrl)));
        QFAIL("an expired link served the document");
    } catch (const HttpFailure& failure) {
        QCOMPARE(failure.statusCode(), std::optional<int>(410));
    }
    // The new chat's conversation is kept: its files list the documents with fresh links, its
    // history the turn.
    const QList<BoundArtifact> files = await(ConversationArtifactService::list(env.services().http(), chat.conversationIdText()));
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.first().artifactId, artifact.artifactId);
    QVERIFY(files.first().downloadUrl != artifact.downloadUrl);
    const HttpResponse document = await(env.services().http().send(RequestOptions::get(*files.first().downloadUrl)));
    QVERIFY(document.bytes.startsWith("# Launch plan"));
    const HttpResponse history = await(env.services().http().send(RequestOptions::get(
        EnvConfig::apiBaseUrl() + QStringLiteral("/conversations/") + chat.conversationIdText())));
    QCOMPARE(history.data["data"]["messages"].size(), std::size_t(2));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hello upload");
    file.close();
    const Attachment staged = Attachment::fromLocalFile({QStringLiteral("notes.txt"), QStringLiteral("s1"), path,
                                                         QStringLiteral("text/plain"), 12});
    const Attachment uploaded = await(FileUploadService::uploadFile(env.services().http(), staged));
    QCOMPARE(uploaded.uploadStatus, UploadStatus::success);
    QVERIFY(uploaded.id.startsWith(QLatin1String("local-upload-")));
    QCOMPARE(await(env.services().http().send(RequestOptions::get(*uploaded.url))).bytes, QByteArray("hello upload"));

    QVERIFY(await(chat.sendMessage(QStringLiteral("Start a long task for me"))));
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
    QVERIFY(chat.messages().last().suggestedPrompts().isEmpty());
    const QString conversation = chat.conversationIdText();
    const auto aiService = std::make_shared<AiServiceClient>(env.services().http());
    ChatService reopened(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource(), aiService);
    await(reopened.initializeConversation(conversation));
    await(reopened.watch().checkRunStatusAndRehydrate());
    QVERIFY(reopened.isStreaming());
    QCOMPARE(reopened.workflowStatusText(), QStringLiteral("Thinking..."));
    reopened.stopGeneration();
    QVERIFY(!reopened.isStreaming());
    QTRY_COMPARE_WITH_TIMEOUT(await(aiService->fetchRunStatus(conversation)), std::optional<bool>(false), 5000);
}

MORVANE_TEST(ChatLocalBackendTest)
