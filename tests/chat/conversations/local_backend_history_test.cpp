#include "support/test_env.h"
#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "services/conversation_artifact_service.h"

#include <QTest>

// A long conversation of the developer's local backend, in-process on free ports: opened,
// paged back to its start, edited and resent, and its files listed.
class LocalBackendHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longConversationPagesBackAndEdits()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai"), QStringLiteral("api")}));

        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        chat.setHistoryLoader(ChatService::serverHistoryLoader());
        await(chat.initializeConversation(QStringLiteral("conv-002")));
        QVERIFY2(!chat.hasError(), qPrintable(chat.errorText()));
        QCOMPARE(chat.conversationTitleText(), QStringLiteral("Reply to the housing op-ed"));
        QCOMPARE(chat.transcriptModel()->count(), 50);
        QCOMPARE(chat.totalMessages(), 120);
        while (chat.hasMoreMessages()) QVERIFY(await(chat.loadOlderMessages()));
        QCOMPARE(chat.transcriptModel()->count(), 120);
        QCOMPARE(chat.messages().first().id, QStringLiteral("conv-002-m1"));

        // The third message is the user's: the cut leaves two, the edited turn follows.
        QVERIFY(await(chat.editAndResume(QStringLiteral("conv-002-m3"), QStringLiteral("Shorter, please"))));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        QVERIFY2(!chat.hasError(), qPrintable(chat.errorText()));
        await(chat.loadMessages());
        QCOMPARE(chat.transcriptModel()->count(), 4);
        QCOMPARE(chat.messages().at(2).content, QStringLiteral("Shorter, please"));
        QVERIFY(chat.messages().at(3).content.startsWith(QStringLiteral("Here is what I found")));

        // An assistant message cannot be the edited one; the history stays.
        QVERIFY(!await(chat.editAndResume(chat.messages().at(3).id, QStringLiteral("No"))));
        QCOMPARE(chat.errorText(), QStringLiteral("Only your own messages can be edited."));

        QCOMPARE(await(ConversationArtifactService::list(env.services().http(), QStringLiteral("conv-001"))).size(), 3);
    }
};

MORVANE_TEST(LocalBackendHistoryTest)
#include "local_backend_history_test.moc"
