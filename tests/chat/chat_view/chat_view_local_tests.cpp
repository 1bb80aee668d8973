#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/chat/markdown/markdown_text_item.h"

#include <QQmlContext>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace std::chrono_literals;

namespace {
// A chat view over the controller the test made.
const QByteArray kChatViewOf = "required property ChatViewController chatView\n"
                               "ChatView { objectName: \"chat\"; anchors.fill: parent; controller: window.chatView }";
} // namespace

// A chat page's view against the in-process local backend: a question handed to a new chat
// goes out by itself, and the streamed reply ends as formatted text (a list and a table).
class ChatViewLocalTest : public QObject {
    Q_OBJECT
private slots:
    // A reply that writes a plan and its budget: the plan opens in the panel from its expired
    // signed link through one fresh link, under its lease, saves in place, and the next turn
    // carries its id and fingerprint.
    void boundDocumentOpensSavesAndGoesWithTheNextTurn()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai"), QStringLiteral("api")}));
        FloatingComposerSession session{env.services().frameSource()};
        auto* chat = new ChatService(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        ChatViewController view(env.services(), chat, &session);
        chat->setParent(&view);
        view.setArtifactPanelObject(&panel);
        view.setRouteArguments({});
        view.start();
        view.attachToApp();

        QVERIFY(await(view.handleSendMessage(QStringLiteral("Write me a document about the launch"), {}, std::nullopt)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isStreaming(), 20000);
        QCOMPARE(chat->boundArtifacts().size(), 2);
        QCOMPARE(chat->boundArtifacts().at(1).kind, QStringLiteral("csv"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.hasArtifact() && !panel.loading(), 10000);
        QCOMPARE(panel.artifactTitle(), QStringLiteral("Launch plan v1.md"));
        const OpenArtifact open = *panel.openArtifact();
        QVERIFY(open.url().contains(QStringLiteral(".ok")));
        QCOMPARE(open.openedFromConversationId, chat->conversationId());
        QTRY_VERIFY(panel.content().canSaveInPlace());

        auto* plan = qobject_cast<MarkdownBuffer*>(open.artifact.data());
        QVERIFY(plan);
        plan->textController()->setText(plan->rawMarkdown() + QStringLiteral("4. Thank the first teams\n"));
        await(panel.saveToSource());
        QVERIFY(!plan->isDirty());
        QVERIFY(panel.error().isEmpty());
        const QString fingerprint = *panel.openFingerprint();

        // The next turn goes to a server that records it.
        env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                           loopback::Reply::stream({"data: {\"metadata\":{\"type\":\"complete\"}}\n\n", "data: [DONE]\n\n"}));
        EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, env.server().origin());
        QVERIFY(await(view.handleSendMessage(QStringLiteral("Tighten it"), {}, std::nullopt)));
        QTRY_COMPARE(env.server().count(QStringLiteral("POST"), QStringLiteral("/conversation/respond")), 1);
        const QByteArray body = env.server().requests().constLast().body;
        QVERIFY2(body.contains("\"activeArtifactId\":\"" + open.backendArtifactId->toUtf8() + '"'), body.constData());
        QVERIFY(body.contains(fingerprint.toUtf8()));
        QTRY_VERIFY(!chat->isStreaming());
    }

    void questionStreamsIntoAFormattedReply()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));

        // The chat page's view, its controller made as its page makes it.
        ChatViewController view(env.services());
        view.setRouteArguments({{QStringLiteral("query"), QStringLiteral("What is new today?")}});
        KitHarness kit(env.services());
        QVERIFY2(kit.load(kChatViewOf, 900, 900, {}, {{QStringLiteral("chatView"), QVariant::fromValue(&view)}}),
                 qPrintable(kit.errors()));
        auto* chat = qobject_cast<ChatService*>(kit.item(QStringLiteral("chat"))->property("chat").value<QObject*>());
        QVERIFY(chat);
        QTRY_VERIFY(chat->transcriptModel()->isEmpty());
        env.clock().advance(100ms);
        QTRY_VERIFY_WITH_TIMEOUT(chat->transcriptModel()->count() == 2 && !chat->isStreaming(), 20000);
        QVERIFY2(!chat->hasError(), qPrintable(chat->errorText()));

        // The reply's document: the message text item, or the body's markdown run.
        auto replyDocument = [&]() -> QTextDocument* {
            if (auto* item = qobject_cast<MarkdownTextItem*>(kit.item(QStringLiteral("markdownText")))) return item->document();
            QQuickItem* run = kit.item(QStringLiteral("plainBody"));
            auto* doc = run ? run->property("textDocument").value<QQuickTextDocument*>() : nullptr;
            return doc ? doc->textDocument() : nullptr;
        };
        QTRY_VERIFY(replyDocument() && replyDocument()->toPlainText().contains(QStringLiteral("Launch recap")));
        QVERIFY(replyDocument()->toPlainText().startsWith(QStringLiteral("Here is what I found")));
        bool hasTable = false;
        for (QTextFrame* f : replyDocument()->rootFrame()->childFrames()) hasTable |= qobject_cast<QTextTable*>(f) != nullptr;
        QVERIFY(hasTable);
    }

    // An interrupt approved from its card turns into the resolved bar at once, and the run
    // streams on below it.
    void approvedInterruptShowsResolved()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));

        // The chat page's view, its controller made as its page makes it.
        ChatViewController view(env.services());
        view.setRouteArguments({{QStringLiteral("query"), QStringLiteral("Please set a goal")}});
        KitHarness kit(env.services());
        ChatCardsFeature cards(kit.services());
        QVERIFY2(kit.load(kChatViewOf, 900, 900, {}, {{QStringLiteral("chatView"), QVariant::fromValue(&view)}}),
                 qPrintable(kit.errors()));
        auto* chat = qobject_cast<ChatService*>(kit.item(QStringLiteral("chat"))->property("chat").value<QObject*>());
        QVERIFY(chat);
        env.clock().advance(100ms);
        QTRY_VERIFY_WITH_TIMEOUT(chat->transcriptModel()->count() == 2 && !chat->isStreaming(), 20000);
        QTRY_VERIFY(kit.item(QStringLiteral("chatInterruptCard")));
        const QString interruptId = chat->transcriptModel()->at(1).interruptId.value_or(QString());
        QVERIFY(!interruptId.isEmpty());
        chat->respondToInterrupt(interruptId, QStringLiteral("APPROVE"));
        QTRY_VERIFY_WITH_TIMEOUT(chat->isInterruptAnswered(interruptId) && !chat->isStreaming(), 20000);
        QTRY_VERIFY(kit.item(QStringLiteral("resolvedInterruptBar")));
        QVERIFY(!kit.item(QStringLiteral("chatInterruptCard")));
    }
};

MORVANE_TEST(ChatViewLocalTest)
#include "chat_view_local_tests.moc"
