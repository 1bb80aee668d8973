// The question card in the transcript: what each answer sends, its fallback lines, and how it
// holds still while the chat is busy.

#include "card_view_fixture.h"

#include "support/test_main.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"

namespace {
// Shows one question card in a window, taps it as a user would, and checks what the loopback
// server received. The card's chat, interrupt id and metadata are bound to window properties, so a
// test loads the window first and fills them afterwards. Tests that answer need a signed-in chat
// and a served continuation; the fallback tests need only metadata. The busy test holds the
// server's replies back to keep a turn open for as long as it needs.
const char* const kQuestionWindow = R"(
    required property QuestionCardMessageState cardState
    property QtObject chat: null
    property string metadataJson: ""
    property string interruptId: "int-q"
    color: AppTheme.bg
    QuestionCardMessage {
        cardState: window.cardState
        objectName: "card"
        x: 20; y: 20
        width: 560
        chat: window.chat
        messageId: "msg-1"
        interruptId: window.interruptId
        metadataJson: window.metadataJson
    }
)";

// Shared by the choice rows, which paste it into their payload in place of %1.
const char* const kOptions = R"([{"value":"daily","label":"Every day"},{"value":"weekly","label":"Once a week"},
                                 {"value":"monthly","label":"Once a month"}])";
} // namespace

class QuestionCardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    void answersGoOutAsTheirResumeEvent_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("taps");  // object names, in order
        QTest::addColumn<QString>("typed");     // into the shown text field first, when not empty
        QTest::addColumn<QString>("event");
        const QString multi = QStringLiteral(R"({"question":"Which?","kind":"multi_select","options":%1})").arg(kOptions);
        // The values go out in the order of the taps, weekly before daily, although the options
        // list daily first.
        QTest::newRow("multi-select")
            << multi << QStringList{"multi-select-weekly", "multi-select-daily", "questionSubmit"} << ""
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"selectedValues":["weekly","daily"]}})";
        QTest::newRow("radio")
            << QStringLiteral(R"({"question":"Which?","kind":"radio","options":%1})").arg(kOptions)
            << QStringList{"radio-monthly", "questionSubmit"} << ""
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"selectedValues":["monthly"]}})";
        // The typed text is padded on purpose: the event must carry it trimmed.
        QTest::newRow("prose")
            << R"({"question":"Anything else?","kind":"prose"})" << QStringList{"questionSubmit"} << "  Fridays  "
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"freeText":"Fridays"}})";
        // A confirmation has no submit button; the tap on yes or no sends the answer itself.
        QTest::newRow("confirmation yes")
            << R"({"question":"Go ahead?","kind":"confirmation"})" << QStringList{"yesButton"} << ""
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"confirmed":true}})";
        // A "no" is sent as an explicit false and not left out.
        QTest::newRow("confirmation no")
            << R"({"question":"Go ahead?","kind":"confirmation"})" << QStringList{"noButton"} << ""
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"confirmed":false}})";
    }
    void answersGoOutAsTheirResumeEvent()
    {
        QFETCH(QString, payload);
        QFETCH(QStringList, taps);
        QFETCH(QString, typed);
        QFETCH(QString, event);
        // Interrupt ids are answered once per process: each row has its own.
        const QString id = QStringLiteral("int-q-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        // The table's events name the placeholder "int-q"; this puts in the row's own id. For the
        // row "confirmation yes" it becomes "int-q-confirmation-yes". Matching the quotes too
        // replaces only a complete value.
        event.replace(QStringLiteral("\"int-q\""), QStringLiteral("\"") + id + QStringLiteral("\""));
        TestEnv env;
        // The route must exist before the first tap, since answering starts the request.
        serveResumedRun(env);
        auto chat = signedInChat(env, id, "question-card-v1");
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kQuestionWindow, 620, 700, cards, {{"cardState", ChatRowKind::QuestionCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        // The metadata goes in last, so by the time the card has a question to show it already has
        // its id and chat.
        window->setProperty("interruptId", id);
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("question-card-v1", payload.toUtf8().constData()));
        QTRY_VERIFY(shownItem(h, "questionCard"));
        if (!typed.isEmpty()) {
            QQuickItem* field = shownItem(h, "proseField");
            // The tap gives the field the focus, without which the typed keys would not reach it.
            QVERIFY(tapItem(window, field));
            typeInto(window, typed);
        }
        for (const QString& name : taps) QVERIFY2(tapItem(window, shownItem(h, name)), qPrintable(name));
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 1);
        QCOMPARE(resumeEventOf(env), event);
        const Json body = requestJson(env.server().requestsTo("POST", "/conversation/respond").at(0));
        // The command is APPROVE in every row, even for "no": the user's choice travels only in
        // the resume event.
        QCOMPARE(json::dumpQ(body.at("command")), QStringLiteral(R"("HITL_ACTION::APPROVE")"));
        QTRY_VERIFY(!chat->isStreaming());
        QTRY_COMPARE(h.item("card")->property("opacity").toDouble(), 1.0);
    }

    void unusablePayloadsShowOneLine_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("line");
        // The first line means there was no JSON object under "payload": it was missing, of
        // another type, or the metadata did not parse. The second means there was an object, but
        // without a usable question or kind.
        const QString none = QStringLiteral("(question card could not be rendered — no payload)");
        const QString invalid = QStringLiteral("(question card could not be rendered — invalid payload)");
        QTest::newRow("no payload") << R"({"payloadKind":"question-card-v1"})" << none;
        // The list holds an otherwise usable question, which shows that a list is not unwrapped.
        QTest::newRow("payload is a list") << R"({"payloadKind":"question-card-v1","payload":[{"question":"Q","kind":"prose"}]})" << none;
        QTest::newRow("payload is a text") << R"({"payloadKind":"question-card-v1","payload":"Q"})" << none;
        QTest::newRow("metadata is not JSON") << "not json" << none;
        // These two rows leave out payloadKind and still expect the second line, so the card must
        // read the payload without it.
        QTest::newRow("no question") << R"({"payload":{"kind":"prose"}})" << invalid;
        QTest::newRow("unknown kind") << R"({"payload":{"question":"Q","kind":"slider"}})" << invalid;
    }
    void unusablePayloadsShowOneLine()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, line);
        QObject cards; // outlives the window
        OwnRootKit h;
        QQuickWindow* window = loadCardWindow(h, kQuestionWindow, 620, 400, cards, {{"cardState", ChatRowKind::QuestionCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", metadata);
        QQuickItem* fallback = h.item("questionCardFallback");
        QTRY_VERIFY(shownOnScreen(fallback));
        QCOMPARE(fallback->property("text").toString(), line);
        // The fallback line replaces the card; the two are not shown together.
        QVERIFY(!shownItem(h, "questionCard"));
    }

    // While another turn streams the card is dimmed and sends nothing; afterwards it answers,
    // once, with the message id when the interrupt has none.
    void busyChatHoldsTheCard()
    {
        TestEnv env;
        // With an empty id the message gets no interrupt id either, so the card has only "msg-1"
        // to answer with.
        auto chat = signedInChat(env, QString(), "question-card-v1");
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kQuestionWindow, 620, 700, cards, {{"cardState", ChatRowKind::QuestionCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("interruptId", QString());
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("question-card-v1", R"({"question":"Go ahead?","kind":"confirmation"})"));
        QTRY_VERIFY(shownItem(h, "yesButton"));

        // Set before the other answer goes out, so its reply cannot arrive early and end the busy
        // phase this test needs.
        env.server().setHeld(true);
        serveResumedRun(env);
        // Another card's answer is on its way.
        chat->respondToInterrupt(QStringLiteral("int-other-card"), QStringLiteral("APPROVE"));
        QTRY_VERIFY(chat->isSending() || chat->isStreaming());
        QTRY_COMPARE(h.item("questionCard")->property("opacity").toDouble(), 0.45);
        // The other answer has to arrive before the tap, so that the count of 1 is a firm baseline
        // for the check after it.
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 1); // the other answer, held
        QVERIFY(tapItem(window, shownItem(h, "yesButton")));
        // Gives an answer sent by mistake time to reach the server before the count is read again.
        QVERIFY(settleWindow(window));
        QCOMPARE(env.server().count("POST", "/conversation/respond"), 1); // the other card's answer only
        env.server().setHeld(false);
        env.server().releaseHeld();
        QTRY_VERIFY(!chat->isSending() && !chat->isStreaming());
        QTRY_COMPARE(h.item("questionCard")->property("opacity").toDouble(), 1.0);

        // Holding the reply keeps the first answer unfinished while the second tap lands, which is
        // the moment a double answer could slip out.
        env.server().setHeld(true);
        QVERIFY(tapItem(window, shownItem(h, "yesButton")));
        QVERIFY(tapItem(window, shownItem(h, "yesButton")));
        // Two taps may add only one request: the other card's answer makes 1, this card's makes 2,
        // and the count must still be 2 once the window has settled.
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 2);
        QVERIFY(settleWindow(window));
        QCOMPARE(env.server().count("POST", "/conversation/respond"), 2);
        // Index 1 is this card's answer, since the other card's came first.
        QCOMPARE(resumeEventOf(env, 1),
                 QStringLiteral(R"({"kind":"answer-question-v1","proposalId":"msg-1","response":{"confirmed":true}})"));
        // The held reply is let go so that the stream can end before the chat and the server are
        // torn down.
        env.server().setHeld(false);
        env.server().releaseHeld();
        QTRY_VERIFY(!chat->isStreaming());
    }
};

MORVANE_TEST(QuestionCardViewTest)

#include "question_card_view_tests.moc"
