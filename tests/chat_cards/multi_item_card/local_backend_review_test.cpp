// The local backend's "review" turn: a multi-item interrupt in the chat, answered from its card.

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "features/chat/service/chat_service.h"
#include "features/chat_cards/multi_item_hitl_card/multi_item_hitl_card.h"

#include <QTest>

// Runs one whole review turn: a message brings the interrupt, its card collects the decisions, and
// the submitted answer sets off a second reply from the backend.
class LocalBackendReviewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reviewInterruptAnswered()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("ai")}));
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QVERIFY(QCoro::waitFor(chat.sendMessage(QStringLiteral("review the open day replies"))));
        // The interrupt is read from the last message, so the stream has to end first; until then
        // the last message may be another one or incomplete.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        const Message interrupt = chat.messages().last();
        QVERIFY(interrupt.isMultiItemInterrupt());
        const QString id = interrupt.interruptId.value_or(QString());
        MultiItemHitlCardModel* card = MultiItemHitlCards::cardFor(env.services(), &chat, interrupt.id, id, json::dumpQ(interrupt.metadata.value_or(Json::object())),
                                                                   interrupt.content);
        QVERIFY(card);
        QCOMPARE(card->rowCount(), 3);
        QCOMPARE(card->totalActions(), 14);
        QVERIFY(card->csvUrl().has_value());
        QVERIFY(!card->allDecided()); // the third item's default is no decision word
        // Rows count from zero. The first item keeps its default, the second is changed to rework
        // with a note, and the third, the undecided one, gets the decision that submitting needs.
        card->setDecision(1, MultiItemDecision::Rework);
        card->setFeedback(1, QStringLiteral("Add the slides too"));
        card->setDecision(2, MultiItemDecision::Reject);
        // Awaiting the task makes the answered check below valid at once. The reply to that answer
        // is a new stream, which needs its own wait.
        await(card->submitTask());
        QVERIFY(chat.isInterruptAnswered(id));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        QVERIFY(!chat.hasError());
        QVERIFY(chat.messages().last().content.startsWith(QStringLiteral("Thanks, I've recorded your decisions")));
    }
};

MORVANE_TEST(LocalBackendReviewTests)
#include "local_backend_review_test.moc"
