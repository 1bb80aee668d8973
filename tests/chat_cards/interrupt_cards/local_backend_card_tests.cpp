/*
 * Drives proposal cards against a running local backend: a prompt goes out through a ChatService,
 * the streamed run ends in an interrupt message, and the card built from that message answers it.
 * Afterwards the tests look at what the conversation holds, either in the same chat once the run
 * has resumed or in a second chat that loads the history. Both tests are data-driven and make
 * their own TestEnv and backend per row. Order matters throughout: the messages are read only
 * after streaming has stopped, since the last one is taken as the result.
 */
#include "support/json_literal.h"
#include "utils/json_read.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "features/chat/service/chat_service.h"
#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"
#include "features/chat_cards/interrupt_card/goal_proposal_card_state.h"
#include "features/chat_cards/interrupts/resolved_interrupt.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"

#include <QCoroTask>
#include <QTest>

// Interrupts of the developer's local backend, answered from their cards through the chat.
class LocalBackendCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names a prompt and the body its card must show. Only the batch of five expects
    // "table"; the other prompts, including the single stream, expect "cards".
    void proposalsAreEditedAndApproved_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("bodyKind");
        QTest::newRow("goal") << "set a goal" << "cards";
        QTest::newRow("one stream") << "watch a stream" << "cards";
        QTest::newRow("a batch of five") << "a batch of five sources" << "table";
        QTest::newRow("rules") << "draft a rule" << "cards";
        QTest::newRow("widget") << "add a widget" << "cards";
        QTest::newRow("subject") << "watch this subject" << "cards";
        QTest::newRow("playbook") << "remember this playbook" << "cards";
        QTest::newRow("routine") << "schedule a routine" << "cards";
        QTest::newRow("sequence") << "a follow-up sequence" << "cards";
        QTest::newRow("project") << "start a project" << "cards";
    }
    void proposalsAreEditedAndApproved()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, bodyKind);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QVERIFY(QCoro::waitFor(chat.sendMessage(prompt)));
        // The interrupt is the last message only once the run has paused, so reading earlier could
        // pick up a partial reply. The wait gives up after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        const Message interrupt = chat.messages().last();
        QCOMPARE(interrupt.messageType, QStringLiteral("interrupt"));
        const QString id = interrupt.interruptId.value_or(QString());
        // The card is looked up by message id and interrupt id together, and takes the metadata as
        // JSON text. Absent metadata becomes an empty object here, which would then fail the
        // bodyKind check instead of dereferencing an empty optional.
        InterruptCardViewModel* card = InterruptCards::cardFor(env.services(), &chat, interrupt.id, id,
                                                               json::dumpQ(interrupt.metadata.value_or(Json::object())));
        QVERIFY(card);
        QCOMPARE(card->bodyKind(), bodyKind);
        // The cast doubles as the row filter: it is null for other card types and also when
        // cards() is empty, because value(0) then yields an invalid QVariant. So only the goal row
        // is edited, with a grouped number.
        if (auto* goal = qobject_cast<GoalProposalCardState*>(card->cards().value(0).value<QObject*>())) {
            goal->setTargetValueText(QStringLiteral("6,000"));
        }
        // Only the batch row has this table. Toggling index 2 drops the third of five sources, and
        // approval must remain possible with four kept.
        if (auto* table = qobject_cast<BatchProposalTableState*>(card->table())) {
            QCOMPARE(table->rows().size(), 5);
            table->toggleKeep(2);
        }
        QVERIFY(card->canApprove());
        QVERIFY(QCoro::waitFor(card->handleApprove()));
        QVERIFY(chat.isInterruptAnswered(id));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        QVERIFY(!chat.hasError());
        // The run streams on after the answer: the last message is the resumed run's reply.
        const QString reply = chat.messages().last().content;
        // Either opening is accepted. The whole reply is printed on failure, since its wording is
        // the only clue to what the resumed run did.
        QVERIFY2(reply.startsWith(QStringLiteral("Done.")) || reply.startsWith(QStringLiteral("Thanks, I've recorded your decisions")),
                 qPrintable(reply));
        // The interrupt is answered: a second approval sends nothing.
        QVERIFY(!QCoro::waitFor(card->handleApprove()));
    }

    // The card is kept in the conversation's history: reopened after the approval, a story
    // proposal reads as settled and links its new project to the studio; a refused one links nothing.
    void answeredStoryProposalSettlesInHistory_data()
    {
        // The action is what the chat sends, the status is what the stored metadata must say
        // afterwards. An empty projectId means that no studio link may appear.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("projectId");
        QTest::newRow("approved") << "APPROVE" << "APPROVED" << "proj-lighthouse";
        QTest::newRow("refused") << "REJECT" << "REJECTED" << "";
    }
    void answeredStoryProposalSettlesInHistory()
    {
        QFETCH(QString, action);
        QFETCH(QString, status);
        QFETCH(QString, projectId);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai"), QStringLiteral("api")}));
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QVERIFY(QCoro::waitFor(chat.sendMessage(QStringLiteral("write me a story"))));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        const QString id = chat.messages().last().interruptId.value_or(QString());
        // Without this check an empty id would be sent as the answer and then searched for in the
        // history.
        QVERIFY(!id.isEmpty());
        QVERIFY(QCoro::waitFor(chat.sendInterruptResponse(id, action)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);

        // A separate ChatService starts without the first one's messages, so what it shows has
        // come through the history loader. The loader has to be set before the conversation is
        // initialized.
        ChatService reopened(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        reopened.setHistoryLoader(ChatService::serverHistoryLoader());
        QCoro::waitFor(reopened.initializeConversation(chat.conversationIdText()));
        const QList<Message> history = reopened.messages();
        // The card is found by the interruptId inside its metadata, not by position, because the
        // resumed run adds messages after it. Metadata is tested before it is dereferenced, as
        // plain messages may have none.
        const auto card = std::find_if(history.begin(), history.end(), [&id](const Message& m) {
            return m.metadata && json::exact::textIf(*m.metadata, "interruptId") == id;
        });
        QVERIFY(card != history.end());
        QCOMPARE(json::exact::textIf(*card->metadata, "interruptStatus").value_or(QString()), status);
        // Stays empty unless a detail row of kind "studio" is met, which is exactly what the
        // refused row compares against.
        QString linked;
        for (const QVariant& row : resolved_interrupt::details(json::dumpQ(*card->metadata), card->content, status)) {
            if (row.toMap().value(QStringLiteral("kind")) == QLatin1String("studio")) linked = row.toMap().value(QStringLiteral("projectId")).toString();
        }
        QCOMPARE(linked, projectId);
    }
};
MORVANE_TEST(LocalBackendCardTest)

#include "local_backend_card_tests.moc"
