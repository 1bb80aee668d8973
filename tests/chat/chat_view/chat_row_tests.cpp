#include "chat_view_fixture.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "support/kit_harness.h"
#include "features/chat/rows/chat_card_rows.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"
#include "features/chat_cards/interrupts/resolved_interrupt.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "features/chat/markdown/markdown_text_item.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QPointer>
#include <QClipboard>
#include <QQmlContext>
#include <QTest>

using namespace chat_fixture;

Q_DECLARE_METATYPE(Message)

// The row delegate puts each message into the slot its decision picks.
class ChatRowTest : public QObject {
    Q_OBJECT
    QString textOf(KitHarness& kit, const char* name)
    {
        QQuickItem* item = kit.item(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // A question and the reply's empty placeholder under its status line: the reply's row.
    QQuickItem* loadPendingReply(KitHarness& kit, ChatService& chat)
    {
        Message reply = message("a1", "assistant", "");
        reply.status = Status::PENDING;
        chat.transcriptModel()->setMessages({message("u1", "user", "Hi"), reply});
        return loadRow(kit, chat, 1, QStringLiteral("Thinking..."));
    }

    // A question and its reply, streamed as far as "Hel": the reply's row.
    QQuickItem* loadStreamingReply(KitHarness& kit, ChatService& chat)
    {
        Message reply = message("a1", "assistant", "Hel");
        reply.status = Status::PENDING;
        chat.transcriptModel()->setMessages({message("u1", "user", "Hi"), reply});
        return loadRow(kit, chat, 1);
    }

private slots:
    void rowPicksItsSlot_data()
    {
        QTest::addColumn<Message>("message");
        QTest::addColumn<QString>("slot");  // objectName of the component that must show; "" none
        QTest::addColumn<QString>("absent"); // one that must not
        QTest::newRow("user bubble") << message("u1", "user", "Hello") << "userMessageBubble" << "assistantRow";
        QTest::newRow("assistant reply") << message("a1", "assistant", "**Hi**") << "assistantMessageBody" << "userMessageBubble";
        QTest::newRow("content-card key keeps a user message full width")
            << message("u2", "user", "News", R"({"relevanceScore":0.8})") << "contentMessageCard" << "userMessageBubble";
        QTest::newRow("resolved bar without messageType")
            << message("r1", "assistant", "Done", R"({"type":"interrupt","interruptStatus":"RESOLVED"})")
            << "resolvedInterruptBar" << "assistantRow";
        QTest::newRow("plain interrupt card")
            << interrupt("i1", "Approve?", R"({"type":"interrupt"})") << "chatInterruptCard" << "reasoningBox";
        QTest::newRow("multi-item card")
            << interrupt("i2", "Pick", R"({"type":"interrupt","items":[{"id":"a"},{"id":"b"}]})")
            << "multiItemInterruptCard" << "chatInterruptCard";
        QTest::newRow("question card without reasoning box")
            << interrupt("i3", "Which?", R"({"payloadKind":"question-card-v1","thinkingSegments":[{"roundIndex":0,"reasoning":"hm"}]})")
            << "questionCardMessage" << "reasoningBox";
        QTest::newRow("strategy draft without reasoning box")
            << interrupt("i4", "Draft", R"({"payloadKind":"strategy-draft-v1","thinkingSegments":[{"roundIndex":0,"reasoning":"hm"}]})")
            << "strategyDraftCardMessage" << "reasoningBox";
        QTest::newRow("hitl card with reasoning box")
            << interrupt("i5", "Send?", R"({"payloadKind":"goal-proposal-v1","thinkingSegments":[{"roundIndex":0,"reasoning":"hm"}]})")
            << "reasoningBox" << "questionCardMessage";
    }
    void rowPicksItsSlot()
    {
        QFETCH(Message, message);
        QFETCH(QString, slot);
        QFETCH(QString, absent);
        TestEnv env;
        KitHarness kit(env.services());
        // The cards' rows come from the installed cards, as in the app.
        ChatCardsFeature cards(kit.services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        chat.transcriptModel()->setMessages({message});
        QQuickItem* row = loadRow(kit, chat, 0);
        QVERIFY2(row, qPrintable(kit.errors()));
        QQuickItem* shown = kit.item(slot);
        QVERIFY2(shown, qPrintable(slot));
        QVERIFY(shownOnScreen(shown));
        QQuickItem* other = kit.item(absent);
        QVERIFY(!other || !shownOnScreen(other));
        QTRY_VERIFY(row->height() > 0);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // An answered question becomes its resolved bar: the bar gets a view model of its own from
    // the installed cards, and the question's goes with the card it was made for.
    void aRowThatChangesItsCardChangesItsViewModel()
    {
        TestEnv env;
        KitHarness kit(env.services());
        ChatCardsFeature cards(kit.services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        const char* pending = R"({"type":"interrupt","interruptStatus":"PENDING","payloadKind":"question-card-v1","payload":{"question":"Which?","kind":"prose"}})";
        chat.transcriptModel()->setMessages({interrupt("i1", "Which?", pending)});
        QQuickItem* row = loadRow(kit, chat, 0);
        QVERIFY2(row, qPrintable(kit.errors()));
        QQuickItem* question = nullptr;
        QTRY_VERIFY((question = kit.item(QStringLiteral("questionCardMessage"))));
        QPointer<QObject> questionState = question->property("cardState").value<QObject*>();
        QVERIFY(questionState);

        const char* answered = R"({"type":"interrupt","interruptStatus":"RESOLVED","payloadKind":"question-card-v1","resolutionKind":"answered"})";
        chat.transcriptModel()->setMessages({interrupt("i1", "Which?", answered)});
        row->setProperty("metadataJson", QString::fromLatin1(answered));
        QQuickItem* bar = nullptr;
        QTRY_VERIFY((bar = kit.item(QStringLiteral("resolvedInterruptBar"))));
        auto* barState = qobject_cast<ResolvedInterruptModel*>(bar->property("cardState").value<QObject*>());
        QVERIFY(barState);
        QCOMPARE(barState->word(), QStringLiteral("Answered"));
        QTRY_VERIFY(!questionState);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Two roots live at once, each with its cards: a row takes its card's view model from the
    // registry of the root its view runs over, never from the other one's.
    void aRowTakesItsCardFromItsOwnRoot()
    {
        TestEnv firstEnv;
        TestEnv secondEnv;
        AppServices& first = firstEnv.services();
        AppServices& second = secondEnv.services();
        ChatCardsFeature firstCards(first);
        ChatCardsFeature secondCards(second);
        // The second root's interrupt card is given a view model it can be told by.
        second.made<ChatCardRowRegistry>().add(
            ChatRowKind::InterruptCard, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/ChatCards/cards/ChatInterruptCard.qml")),
            [&second](QObject* parent) -> QObject* {
                auto* cards = new InterruptCards(second, parent);
                cards->setObjectName(QStringLiteral("secondRootCards"));
                return cards;
            });
        KitHarness firstKit(first);
        KitHarness secondKit(second);
        ChatService firstChat(first.interruptDecisions(), first.clock(), first.http(), first.frameSource());
        ChatService secondChat(second.interruptDecisions(), second.clock(), second.http(), second.frameSource());
        const Message approve = interrupt("i1", "Approve?", R"({"type":"interrupt"})");
        firstChat.transcriptModel()->setMessages({approve});
        secondChat.transcriptModel()->setMessages({approve});
        // The second root is the newer one: a row that took the newest root's cards would show
        // the second root's view model in the first root too.
        QVERIFY2(loadRow(secondKit, secondChat, 0), qPrintable(secondKit.errors()));
        QVERIFY2(loadRow(firstKit, firstChat, 0), qPrintable(firstKit.errors()));

        const auto stateOf = [](KitHarness& kit) -> QObject* {
            QQuickItem* card = kit.item(QStringLiteral("chatInterruptCard"));
            return card ? card->property("cardState").value<QObject*>() : nullptr;
        };
        QTRY_VERIFY(stateOf(secondKit) && stateOf(firstKit));
        QCOMPARE(stateOf(secondKit)->objectName(), QStringLiteral("secondRootCards"));
        QVERIFY(qobject_cast<InterruptCards*>(stateOf(firstKit)));
        QCOMPARE(stateOf(firstKit)->objectName(), QString());
        QVERIFY2(firstKit.errors().isEmpty(), qPrintable(firstKit.errors()));
        QVERIFY2(secondKit.errors().isEmpty(), qPrintable(secondKit.errors()));
    }

    void emptyRowsTakeNoSpace_data()
    {
        QTest::addColumn<Message>("message");
        Message progress = message("p1", "assistant", "working");
        progress.messageType = QStringLiteral("progress");
        QTest::newRow("progress") << progress;
        Message placeholder = message("a1", "assistant", "");
        placeholder.status = Status::PENDING;
        QTest::newRow("empty assistant placeholder") << placeholder;
        // The chat without the cards installed: an interrupt has no component to show it.
        QTest::newRow("interrupt without the cards") << interrupt("i1", "Approve?", R"({"type":"interrupt"})");
    }
    void emptyRowsTakeNoSpace()
    {
        QFETCH(Message, message);
        OwnRootKit kit;
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        chat.transcriptModel()->setMessages({message});
        QQuickItem* row = loadRow(kit, chat, 0);
        QVERIFY2(row, qPrintable(kit.errors()));
        QCOMPARE(row->height(), 0.0);
    }

    // The placeholder with a status line shows the reasoning box; copy and time wait for the
    // end of the reply; the finished reply offers its copy action.
    void replyFooterFollowsTheStream()
    {
        OwnRootKit kit;
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        QQuickItem* row = loadPendingReply(kit, chat);
        QVERIFY2(row, qPrintable(kit.errors()));
        QVERIFY(row->height() > 0);
        QVERIFY(shownOnScreen(kit.item("reasoningBox")));
        QVERIFY(!shownOnScreen(kit.item("replyFooter")));

        chat.transcriptModel()->edit(1, [](Message& m) {
            m.content = QStringLiteral("Answer with `code`");
            m.status = Status::ACTIVE;
        });
        row->setProperty("pending", false);
        row->setProperty("statusMessage", QString());
        QTRY_VERIFY(shownOnScreen(kit.item("copyMessageButton")));
        QCOMPARE(textOf(kit, "replyTime"), QStringLiteral("3:07 PM"));
    }

    // A streaming reply's text goes from the transcript to its markdown item in C++: the row's
    // own text is not handed on to the body, and the item follows every streamed edit, also
    // when the text turns into a content card and back.
    void streamedTextReachesTheItemFromTheTranscript()
    {
        OwnRootKit kit;
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        QQuickItem* row = loadStreamingReply(kit, chat);
        QVERIFY2(row, qPrintable(kit.errors()));
        // The body's text item (the reasoning box above it has one of its own).
        const auto bodyText = [&kit] { return kit.item(QStringLiteral("plainBody"))->findChild<QQuickItem*>(QStringLiteral("markdownText")); };
        QQuickItem* text = bodyText();
        QVERIFY(text);
        QTRY_COMPARE(text->property("text").toString(), QStringLiteral("Hel"));
        QCOMPARE(kit.item(QStringLiteral("assistantMessageBody"))->property("content").toString(), QString());

        const auto stream = [&chat](const char* added) {
            chat.transcriptModel()->editStreamed(1, {ChatTranscriptModel::ContentRole}, [added](Message& m) { m.content += QLatin1String(added); });
            chat.transcriptModel()->flushStreamedChanges();
        };
        stream("lo *world*");
        QCOMPARE(text->property("text").toString(), QStringLiteral("Hello *world*"));
        QTRY_VERIFY(text->property("plainText").toString().contains(QStringLiteral("Hello world")));

        chat.transcriptModel()->edit(1, [](Message& m) { m.content = QStringLiteral("**Source**: Wire\nThe body\n**Relevance**: 7/10 - close"); });
        QTRY_VERIFY(shownOnScreen(kit.item("contentMessageCard")));
        QCOMPARE(textOf(kit, "contentSource"), QStringLiteral("Wire"));
        chat.transcriptModel()->edit(1, [](Message& m) { m.content = QStringLiteral("Plain again"); });
        QTRY_VERIFY(!shownOnScreen(kit.item("contentMessageCard")));
        QTRY_COMPARE(bodyText()->property("text").toString(), QStringLiteral("Plain again"));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A streamed reply is drawn at the frames of the row's root: what a frame's tick announces
    // is laid out for that frame, and nothing is drawn before it.
    void streamedTextRendersInTheFrameThatAnnouncedIt()
    {
        auto frames = std::make_shared<FakeFrameScheduler>();
        AppServices::Seams seams;
        seams.frames = frames;
        TestEnv env(seams);
        KitHarness kit(env.services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        QQuickItem* row = loadStreamingReply(kit, chat);
        QVERIFY2(row, qPrintable(kit.errors()));
        auto* text = qobject_cast<MarkdownTextItem*>(
            kit.item(QStringLiteral("plainBody"))->findChild<QQuickItem*>(QStringLiteral("markdownText")));
        QVERIFY(text);
        QTRY_COMPARE(text->plainText(), QStringLiteral("Hel"));

        chat.transcriptModel()->editStreamed(1, {ChatTranscriptModel::ContentRole}, [](Message& m) { m.content += QLatin1String("lo world"); });
        QVERIFY(settle());
        QCOMPARE(text->plainText(), QStringLiteral("Hel"));
        const int renders = text->renderCount();
        frames->pumpFrame();
        QCOMPARE(text->plainText(), QStringLiteral("Hello world"));
        QCOMPARE(text->renderCount(), renders + 1);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Pieces streamed into a reply: the row's text follows the transcript at each frame, and
    // what the row decides from it (whether there is text, then whether it can be copied)
    // follows too, though a streamed piece describes the row again only when the text's shape
    // moved.
    void streamedTextShapesTheRow_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("hasContent");
        QTest::addColumn<bool>("showsCopy");
        QTest::newRow("nothing yet") << QStringList() << false << false;
        QTest::newRow("blanks only") << QStringList{QStringLiteral(" "), QStringLiteral("\n")} << true << false;
        QTest::newRow("blanks, then text") << QStringList{QStringLiteral("  "), QStringLiteral("Hi")} << true << true;
        QTest::newRow("text at once") << QStringList{QStringLiteral("Hel"), QStringLiteral("lo")} << true << true;
    }
    void streamedTextShapesTheRow()
    {
        QFETCH(QStringList, pieces);
        QFETCH(bool, hasContent);
        QFETCH(bool, showsCopy);
        OwnRootKit kit;
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        QQuickItem* row = loadPendingReply(kit, chat);
        QVERIFY2(row, qPrintable(kit.errors()));
        QString text;
        for (const QString& piece : pieces) {
            text += piece;
            chat.transcriptModel()->editStreamed(1, {ChatTranscriptModel::ContentRole, Qt::DisplayRole}, [&piece](Message& m) { m.content += piece; });
            chat.transcriptModel()->flushStreamedChanges();
            QCOMPARE(row->property("description").value<QObject*>()->property("content").toString(), text);
            QCOMPARE(row->property("info").toMap().value(QStringLiteral("hasContent")).toBool(), true);
        }
        QCOMPARE(row->property("info").toMap().value(QStringLiteral("hasContent")).toBool(), hasContent);
        QCOMPARE(kit.item("replyContent")->property("active").toBool(), hasContent);
        chat.transcriptModel()->edit(1, [](Message& m) { m.status = Status::ACTIVE; });
        row->setProperty("pending", false);
        row->setProperty("statusMessage", QString());
        QCOMPARE(row->property("info").toMap().value(QStringLiteral("showsCopy")).toBool(), showsCopy);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    void userTimeLabelNamesOtherSenders()
    {
        OwnRootKit kit;
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        Message m = message("u1", "user", "Hello team");
        m.sentBy = QStringLiteral("user-2");
        m.senderName = QStringLiteral("Ana");
        chat.transcriptModel()->setMessages({m});
        QQuickItem* row = loadRow(kit, chat, 0);
        QVERIFY2(row, qPrintable(kit.errors()));
        QCOMPARE(textOf(kit, "userTimeLabel"), QStringLiteral("Ana · 3:07 PM"));
        row->setProperty("currentUserId", QStringLiteral("user-2"));
        QCOMPARE(textOf(kit, "userTimeLabel"), QStringLiteral("3:07 PM"));
        // The spacing of the only message: top 8, bottom 20, 48 in from the left.
        QQuickItem* content = kit.item("rowContent");
        QVERIFY(content);
        QCOMPARE(content->x(), 48.0);
        QCOMPARE(content->y(), 8.0);
        QCOMPARE(row->height(), content->height() + 28.0);
    }
};

MORVANE_TEST(ChatRowTest)
#include "chat_row_tests.moc"
