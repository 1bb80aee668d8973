// Questions and strategy drafts of the developer's local backend, answered through their cards.

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat/service/chat_service.h"
#include "features/chat_cards/cards/question_card_message.h"
#include "features/chat_cards/cards/source_cadence_row.h"
#include "features/chat_cards/cards/strategy_draft_card.h"

#include <QCoroTask>
#include <QTest>

namespace {
// Talks to a local backend with no window: a prompt makes the backend ask something, and a card
// state object answers it. A test calls start() first, because chat is null until it succeeds,
// then ask() for the interrupt, and hands the chat, ids and metadata to a card. After answering it
// waits for the card to finish and for resumed(), and only then reads the last message, which is
// the backend's reply. The cadence test needs only start(), as its row talks to the repository
// directly.
struct LocalChat {
    TestEnv env;
    LocalBackendRig backend;
    // Declared last and so destroyed first, while the services in env that it was built from still
    // exist.
    std::unique_ptr<ChatService> chat;

    bool start()
    {
        if (!backend.startSignedIn(env, {QStringLiteral("ai"), QStringLiteral("api")})) return false;
        chat = std::make_unique<ChatService>(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        return true;
    }
    // The interrupt the turn ended in.
    Message ask(const QString& prompt)
    {
        // An empty Message stands for failure: the send was turned down, or the turn was still
        // streaming after 20 seconds.
        if (!QCoro::waitFor(chat->sendMessage(prompt))) return {};
        if (!QTest::qWaitFor([this] { return !chat->isStreaming(); }, 20000)) return {};
        return chat->messages().last();
    }
    bool resumed()
    {
        // Both flags have to drop: looking at streaming alone could succeed while the answer is
        // still being sent and its stream has not begun.
        if (!QTest::qWaitFor([this] { return !chat->isStreaming() && !chat->isSending(); }, 20000)) return false;
        // A last message that is still the interrupt means the run added nothing after the answer,
        // so it does not count as resumed.
        return !chat->hasError() && chat->messages().last().messageType != QLatin1String("interrupt");
    }
};

// Missing metadata becomes "{}", so the card gets parseable JSON and reports the missing payload
// itself.
QString metadataOf(const Message& m) { return json::dumpQ(m.metadata.value_or(Json::object())); }
} // namespace

class LocalBackendQuestionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void questionsAreAnswered_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("answer");
        // The number is the card's kind: 0 several choices, 1 single choice, 2 free text, 3 yes or
        // no. Each answer map carries all three keys, and those that do not apply hold an empty
        // list or an invalid variant.
        QTest::newRow("single choice") << "ask me a question" << 1
                                       << QVariantMap{{"selectedValues", QStringList{"weekly"}}, {"freeText", QVariant()}, {"confirmed", QVariant()}};
        QTest::newRow("several") << "ask me a question with several answers" << 0
                                 << QVariantMap{{"selectedValues", QStringList{"twitter", "news"}}, {"freeText", QVariant()}, {"confirmed", QVariant()}};
        QTest::newRow("yes or no") << "ask me a yes or no question" << 3
                                   << QVariantMap{{"selectedValues", QStringList{}}, {"freeText", QVariant()}, {"confirmed", true}};
        QTest::newRow("free answer") << "describe it, question" << 2
                                     << QVariantMap{{"selectedValues", QStringList{}}, {"freeText", "Proud"}, {"confirmed", QVariant()}};
    }
    void questionsAreAnswered()
    {
        QFETCH(QString, prompt);
        QFETCH(int, kind);
        QFETCH(QVariantMap, answer);
        LocalChat local;
        QVERIFY(local.start());
        const Message interrupt = local.ask(prompt);
        QCOMPARE(interrupt.messageType, QStringLiteral("interrupt"));
        QuestionCardMessageState card;
        // These four setters stand in for the properties the card binds in QML.
        card.setChat(local.chat.get());
        card.setMessageId(interrupt.id);
        card.setInterruptId(interrupt.interruptId.value_or(QString()));
        card.setMetadataJson(metadataOf(interrupt));
        // On failure the message is the line the card would have shown to the user.
        QVERIFY2(card.valid(), qPrintable(card.fallbackText()));
        QCOMPARE(card.kind(), kind);
        card.submit(answer);
        // Must already be true when submit() returns; otherwise the wait below could end before
        // anything was sent.
        QVERIFY(card.submitting());
        QTRY_VERIFY_WITH_TIMEOUT(!card.submitting(), 20000);
        QVERIFY(local.resumed());
        // The chat files the answer under the card's answerId(), so that id is used here and not
        // the interrupt's own.
        QVERIFY(local.chat->isInterruptAnswered(card.answerId()));
        QCOMPARE(local.chat->messages().last().content, QStringLiteral("Thanks for answering. I'll plan around that."));
    }

    void strategyDraftsAreLockedIn_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("form");
        QTest::newRow("second generation") << "draft a strategy" << "sheet";
        QTest::newRow("first generation") << "draft a first strategy" << "ratification";
    }
    void strategyDraftsAreLockedIn()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, form);
        LocalChat local;
        QVERIFY(local.start());
        const Message interrupt = local.ask(prompt);
        // Declared after local, so the card is gone before the chat it points at.
        StrategyDraftCardState card(InputStreamRepository(local.env.services().http()), local.env.services().toasts());
        card.setChat(local.chat.get());
        card.setMessageId(interrupt.id);
        card.setInterruptId(interrupt.interruptId.value_or(QString()));
        card.setMetadataJson(metadataOf(interrupt));
        // The payload's generation decides the form: the second opens as an editable sheet, the
        // first as a ratification. Each form has its own lock-in call.
        QCOMPARE(card.form(), form);
        if (form == QLatin1String("sheet")) {
            QCOMPARE(card.sheet().value("watchStreams").toList().size(), 2);
            QCOMPARE(card.sheet().value("calendarStreams").toList().size(), 1);
            // Neither argument carries any text, and the draft must still be locked in.
            card.lockInSheet(QStringLiteral("  "), QString());
        } else {
            QVERIFY(!card.ratification().value("bullets").toList().isEmpty());
            card.lockIn();
        }
        QVERIFY(card.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!card.busy(), 20000);
        QVERIFY(local.resumed());
        QCOMPARE(local.chat->messages().last().content, QStringLiteral("Done. It's set up, and I'll keep an eye on how it goes."));
    }

    void aTweakRestartsTheDraft()
    {
        LocalChat local;
        QVERIFY(local.start());
        const Message interrupt = local.ask(QStringLiteral("draft a strategy"));
        StrategyDraftCardState card(InputStreamRepository(local.env.services().http()), local.env.services().toasts());
        card.setChat(local.chat.get());
        card.setMessageId(interrupt.id);
        card.setInterruptId(interrupt.interruptId.value_or(QString()));
        card.setMetadataJson(metadataOf(interrupt));
        // The note is padded with spaces. The expected reply does not quote it, so this test shows
        // only that the run resumes along the rework path.
        card.refine(true, QStringLiteral(" drop the news watch "));
        QTRY_VERIFY_WITH_TIMEOUT(!card.busy(), 20000);
        QVERIFY(local.resumed());
        QCOMPARE(local.chat->messages().last().content,
                 QStringLiteral("Understood. I'll rework the draft along your notes and send a new version shortly."));
    }

    void cadenceChangesAreApplied_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("note");
        // 15 minutes are asked for and hourly is granted: the label must show what was applied,
        // not what was picked, and the note gives the reason.
        QTest::newRow("X, faster than hourly") << "local-stream-x" << 15 << "Hourly"
                                              << "X allows hourly checks at most, so I set this one to hourly.";
        QTest::newRow("news, as asked") << "local-stream-news" << 15 << "Every 15 minutes" << "";
    }
    void cadenceChangesAreApplied()
    {
        QFETCH(QString, stream);
        QFETCH(int, pick);
        QFETCH(QString, label);
        QFETCH(QString, note);
        LocalChat local;
        QVERIFY(local.start());
        SourceCadenceRowState row(InputStreamRepository(local.env.services().http()), local.env.services().toasts());
        row.setStreamId(stream);
        // Starts at a day, which matches neither expected label, so the label can only be right if
        // the pick changed it.
        row.setInitialMinutes(1440);
        row.pick(pick);
        QTRY_VERIFY_WITH_TIMEOUT(!row.saving(), 10000);
        QCOMPARE(row.label(), label);
        QCOMPARE(row.adjustmentMessage(), note);
    }
};
MORVANE_TEST(LocalBackendQuestionTest)

#include "local_backend_question_tests.moc"
