/*
 * Loads a ChatView with a query in its route arguments, moves the test clock on and waits until
 * the transcript holds the question and a settled reply. The first test then reads the rendered
 * text document, the second answers an interrupt through the chat service and looks for the bar
 * that replaces its card. Each test signs in to its own backend before the view loads and resets
 * the HTTP client at its end.
 */
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "services/chat/chat_service.h"
#include "widgets/chat/markdown/markdown_text_item.h"

#include <QQmlContext>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace std::chrono_literals;

// A chat page's view against the in-process local backend: a question handed to a new chat
// goes out by itself, and the streamed reply ends as formatted text (a list and a table).
class ChatViewLocalTest : public QObject {
    Q_OBJECT
private slots:
    void questionStreamsIntoAFormattedReply()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));

        KitHarness kit;
        QVERIFY2(kit.load("ChatView { objectName: \"chat\"; anchors.fill: parent; routeArguments: ({ query: \"What is new today?\" }) }",
                          900, 900),
                 qPrintable(kit.errors()));
        auto* chat = qobject_cast<ChatService*>(kit.item(QStringLiteral("chat"))->property("chat").value<QObject*>());
        QVERIFY(chat);
        // Nothing may be in the transcript before the test clock moves; the two rows awaited below
        // are the question and its reply.
        QTRY_VERIFY(chat->transcriptModel()->isEmpty());
        env.clock().advance(100ms);
        QTRY_VERIFY_WITH_TIMEOUT(chat->transcriptModel()->count() == 2 && !chat->isStreaming(), 20000);
        QVERIFY2(!chat->hasError(), qPrintable(chat->errorText()));

        // The reply's document: the message text item, or the body's markdown run.
        auto replyDocument = [&]() -> QTextDocument* {
            // Looked up afresh on each call, since polling may start before the item exists. With
            // neither item present the result is null and the caller keeps waiting.
            if (auto* item = qobject_cast<MarkdownTextItem*>(kit.item(QStringLiteral("markdownText")))) return item->document();
            QQuickItem* run = kit.item(QStringLiteral("plainBody"));
            auto* doc = run ? run->property("textDocument").value<QQuickTextDocument*>() : nullptr;
            return doc ? doc->textDocument() : nullptr;
        };
        QTRY_VERIFY(replyDocument() && replyDocument()->toPlainText().contains(QStringLiteral("Launch recap")));
        QVERIFY(replyDocument()->toPlainText().startsWith(QStringLiteral("Here is what I found")));
        bool hasTable = false;
        // This walks the root frame's direct children, so a table nested inside another frame
        // would not count.
        for (QTextFrame* f : replyDocument()->rootFrame()->childFrames()) hasTable |= qobject_cast<QTextTable*>(f) != nullptr;
        QVERIFY(hasTable);
        DioClient::resetForTests();
    }

    // An interrupt approved from its card turns into the resolved bar at once, and the run
    // streams on below it.
    void approvedInterruptShowsResolved()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));

        KitHarness kit;
        QVERIFY2(kit.load("ChatView { objectName: \"chat\"; anchors.fill: parent; routeArguments: ({ query: \"Please set a goal\" }) }",
                          900, 900),
                 qPrintable(kit.errors()));
        auto* chat = qobject_cast<ChatService*>(kit.item(QStringLiteral("chat"))->property("chat").value<QObject*>());
        QVERIFY(chat);
        env.clock().advance(100ms);
        QTRY_VERIFY_WITH_TIMEOUT(chat->transcriptModel()->count() == 2 && !chat->isStreaming(), 20000);
        QTRY_VERIFY(kit.item(QStringLiteral("chatInterruptCard")));
        // Row 0 is the question and row 1 the reply. A reply without an interrupt id becomes an
        // empty string, which the next check rejects.
        const QString interruptId = chat->transcriptModel()->at(1).interruptId.value_or(QString());
        QVERIFY(!interruptId.isEmpty());
        chat->respondToInterrupt(interruptId, QStringLiteral("APPROVE"));
        // Both conditions are needed: the answer is recorded and the run that continues after it
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT(chat->isInterruptAnswered(interruptId) && !chat->isStreaming(), 20000);
        QTRY_VERIFY(kit.item(QStringLiteral("resolvedInterruptBar")));
        // Checked without waiting, so the card must already be gone when the resolved bar is
        // found.
        QVERIFY(!kit.item(QStringLiteral("chatInterruptCard")));
        DioClient::resetForTests();
    }
};

MORVANE_TEST(ChatViewLocalTest)
#include "chat_view_local_tests.moc"
