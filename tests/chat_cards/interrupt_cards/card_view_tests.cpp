#include "card_fixture.h"
#include "support/kit_harness.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat/service/chat_service.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

const char* const kCardWindow = R"(
    property QtObject chat: null
    property QtObject cards: null
    property string metadataJson: ""
    property string interruptId: "int-1"
    property bool shown: true
    color: AppTheme.bg
    Loader {
        objectName: "rowLoader"
        active: window.shown
        width: 560
        sourceComponent: ChatInterruptCard {
            width: 560
            chat: window.chat
            cardState: window.cards
            messageId: "msg-1"
            interruptId: window.interruptId
            metadataJson: window.metadataJson
            content: "  May I send the **report**?  "
        }
    }
)";

QQuickItem* childNamed(QQuickItem* root, const QString& name) { return findVisualItem(root, name, true); }

const char* const kViewFiveStreams = R"([
  {"spec":{"name":"Acme on Twitter","provider":"twitter","source":"@acme","kind":"POLL","cadenceMinutes":60}},
  {"spec":{"name":"Acme channel","provider":"youtube","source":"acme","kind":"POLL","cadenceMinutes":1440}},
  {"spec":{"name":"Egg prices","provider":"news","source":"egg prices","kind":"POLL"}},
  {"spec":{"name":"r/poultry","provider":"reddit","source":"r/poultry","kind":"POLL","cadenceMinutes":90}},
  {"spec":{"name":"Orders inbox","provider":"email","kind":"PUSH"}}])";

const char* const kGoal = R"({"spec":{"name":"Eggs per bird","anchorSubjectId":"s1","metricName":"Eggs per bird",
    "metricUnit":"eggs","targetValue":168,"horizonKind":"ongoing"}})";

const char* const kStream = R"({"spec":{"name":"Acme on Twitter","provider":"twitter","source":"@acme",
    "kind":"POLL","cadenceMinutes":60},"disposition":"update","existingStreamName":"Acme"})";

} // namespace

class CardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_sink.emplace();
    }
    void cleanup()
    {
        m_sink.reset();
        NO_QML_WARNINGS();
    }

    void goalEditsSurviveARecreatedRow()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kCardWindow, 600, 900);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", cardMetadata("goal-proposal-v1", kGoal));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("goalProposalCard"));
        QVERIFY(tapItem(window, h.item("editToggle")));
        QQuickItem* value = h.item("goalValueField");
        QTRY_VERIFY(shownOnScreen(value));
        QCOMPARE(value->property("text").toString(), QStringLiteral("168.0"));
        value->forceActiveFocus();
        value->setProperty("text", QString());
        typeInto(window, QStringLiteral("1,000"));
        // The row goes away (scrolled off) and comes back.
        window->setProperty("shown", false);
        QTRY_VERIFY(!h.item("goalProposalCard"));
        window->setProperty("shown", true);
        QTRY_VERIFY(h.item("goalValueField"));
        QCOMPARE(h.item("goalValueField")->property("text").toString(), QStringLiteral("1,000"));
        QVERIFY(tapItem(window, h.item("approveButton")));
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().contains(R"("targetValue":1000.0)"), qPrintable(m_sink->answers.first()));
    }

    void unreadableValueBlocksApprove()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", cardMetadata("goal-proposal-v1", kGoal));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("editToggle"));
        QVERIFY(tapItem(window, h.item("editToggle")));
        QQuickItem* value = h.item("goalValueField");
        QTRY_VERIFY(shownOnScreen(value));
        value->forceActiveFocus();
        value->setProperty("text", QString());
        typeInto(window, QStringLiteral("abc"));
        QTRY_VERIFY(shownOnScreen(childNamed(h.item("proposalField_target"), "fieldError")));
        QVERIFY(!h.item("approveButton")->isEnabled());
        QVERIFY(tapItem(window, h.item("approveButton")));
        QVERIFY(settle());
        QVERIFY(m_sink->answers.isEmpty());
    }

    void batchChoicesSurviveScrollingAway()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", cardMetadata("input-stream-proposal-v1", kViewFiveStreams));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("batchRow_4"));
        QVERIFY(tapItem(window, childNamed(h.item("batchRow_1"), "keepChip")));
        QVERIFY(tapItem(window, childNamed(h.item("batchRow_3"), "keepChip")));
        QTRY_COMPARE(childNamed(h.item("batchRow_3"), "keepChip")->property("label").toString(), QStringLiteral("Drop"));
        window->setProperty("shown", false);
        QTRY_VERIFY(!h.item("batchRow_1"));
        // Approved while the table is off screen: the choices still go out.
        InterruptCards::cardFor(env.services(), &chat, "msg-1", "int-1", QString())->approve();
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().endsWith(R"("droppedIndices":[1,3]})"), qPrintable(m_sink->answers.first()));
        window->setProperty("shown", true);
        QTRY_VERIFY(h.item("batchRow_1"));
        QCOMPARE(childNamed(h.item("batchRow_1"), "keepChip")->property("label").toString(), QStringLiteral("Drop"));
        QCOMPARE(childNamed(h.item("batchRow_2"), "keepChip")->property("label").toString(), QStringLiteral("Keep"));
    }

    void cardForms_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("approveShown");
        QTest::addColumn<QString>("declineSends");
        QTest::newRow("fallback offers decline only")
            << cardMetadata("goal-proposal-v1", R"({"spec":"x"})") << "fallbackLine" << false
            << R"(int-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"int-1"})";
        QTest::newRow("plain interrupt")
            << QStringLiteral("{}") << "interruptText" << true << "int-1 REJECT -";
        QTest::newRow("unregistered kind shows its name")
            << cardMetadata("question-card-v1", R"({"question":"q"})") << "unhandledKind" << false << "";
        QTest::newRow("unknown kind shows its name")
            << cardMetadata("poll-proposal-v9", R"({})") << "unhandledKind" << false << "";
    }
    void cardForms()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, shownName);
        QFETCH(bool, approveShown);
        QFETCH(QString, declineSends);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", metadata);
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(shownOnScreen(h.item(shownName)));
        QCOMPARE(shownOnScreen(h.item("approveButton")), approveShown);
        if (shownName == "interruptText") {
            QCOMPARE(h.item(shownName)->property("text").toString(), QStringLiteral("May I send the **report**?"));
        }
        if (declineSends.isEmpty()) {
            QVERIFY(!shownOnScreen(h.item("declineButton")));
            return;
        }
        QVERIFY(tapItem(window, h.item("declineButton")));
        QTRY_COMPARE(m_sink->answers, QStringList{declineSends});
    }

    // One card of each kind comes through the card's one Loader, from the kind's registry row,
    // with its state handed in.
    void everyKindLoadsItsCard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("cardName");
        QTest::newRow("goal") << "goal-proposal-v1" << kGoal << "goalProposalCard";
        QTest::newRow("input stream") << "input-stream-proposal-v1" << kStream << "inputStreamProposalCard";
        QTest::newRow("mandate")
            << "mandate-proposal-v1"
            << R"({"spec":{"name":"Watch","condition":"A rival launches","action":"Tell me","actionType":"draft"},"disposition":"create"})"
            << "mandateProposalCard";
        QTest::newRow("widget") << "widget-proposal-v1"
                                << R"({"spec":{"shapeId":"poultry.shed-pulse"},"disposition":"create"})"
                                << "widgetProposalCard";
        QTest::newRow("subject") << "subject-proposal-v1"
                                 << R"([{"spec":{"name":"A"}}])"
                                 << "subjectProposalCard";
        QTest::newRow("playbook") << "playbook-proposal-v1"
                                  << R"({"spec":{"content":"No calls before 10"}})"
                                  << "playbookProposalCard";
        QTest::newRow("routine")
            << "routine-proposal-v1"
            << R"({"spec":{"name":"Round-up","intent":"Know","action":"Summarise","clockCron":"0 8 * * 1-5"},"proposalIndexId":"p1"})"
            << "routineProposalCard";
        QTest::newRow("sequence") << "sequence-proposal-v1"
                                  << R"([{"spec":{"name":"A"},"proposalIndexId":"1"}])"
                                  << "sequenceProposalCard";
        QTest::newRow("project") << "project-proposal-v1"
                                 << R"([{"spec":{"name":"A"},"proposalIndexId":"1"}])"
                                 << "projectProposalCard";
        QTest::newRow("story project") << "story-project-proposal-v1"
                                       << R"({"proposalId":"sp-1","workKind":"comic","title":"Moss","premise":"A cat"})"
                                       << "storyProjectProposalCard";
        QTest::newRow("deck") << "presentation-proposal-v1"
                              << R"({"proposalIndexId":"pi","spec":{"title":"Launch","slides":[{"heading":"Why"}]}})"
                              << "presentationProposalCard";
        QTest::newRow("deck edit")
            << "presentation-edit-proposal-v1"
            << R"({"artifactId":"d","proposalIndexId":"p","operation":"remove","slideIndex":2,"before":{"heading":"Old"}})"
            << "presentationEditProposalCard";
        QTest::newRow("manuscript edit")
            << "manuscript-edit-proposal-v1"
            << R"({"proposalId":"m-1","artifactId":"doc-1","documentTitle":"The Orchard","changes":[]})"
            << "manuscriptEditProposalCard";
        QTest::newRow("connection") << "connection-prerequisite-v1"
                                    << R"({"provider":"linkedin","reason":"To post"})"
                                    << "connectionPrerequisiteCard";
        QTest::newRow("source adapter") << "source-adapter-prerequisite-v1"
                                        << R"({"adapterKind":"webhook","channelLabel":"YouTube"})"
                                        << "sourceAdapterPrerequisiteCard";
        QTest::newRow("subject create") << "subject-create-prerequisite-v1"
                                        << R"({"proposedName":"Acme","category":"organization"})"
                                        << "subjectCreatePrerequisiteCard";
        QTest::newRow("broadcast batch")
            << "broadcast-batch-approval-v1"
            << R"({"sagaId":"s","title":"Launch","totalPosts":3,"reviewState":"IN_PROGRESS"})"
            << "broadcastBatchBody";
    }
    void everyKindLoadsItsCard()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, cardName);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kCardWindow, 600, 900);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", cardMetadata(kind.toUtf8().constData(), payload.toUtf8().constData()));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("payloadCardLoader"));
        const QList<QQuickItem*> loaders = shownVisualItems(window->contentItem(), QStringLiteral("payloadCardLoader"));
        QCOMPARE(loaders.size(), 1);
        auto* shown = loaders.first()->property("item").value<QQuickItem*>();
        QVERIFY(shown);
        QVERIFY(shown->property("cardState").value<QObject*>());
        QVERIFY(shownOnScreen(findVisualItem(shown, cardName, true)));
        QVERIFY(!h.item("fallbackLine")->isVisible());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "cards_light.png";
        QTest::newRow("dark") << true << "cards_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        AppTheme::of(h.services()).setDark(dark);
        QQuickWindow* window = h.load(R"(
            property QtObject chat: null
            property QtObject cards: null
            color: AppTheme.bg
            Row {
                x: 16
                y: 16
                spacing: 16
                ChatInterruptCard {
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "g"
                    interruptId: "goal"
                    metadataJson: '{"payloadKind":"goal-proposal-v1","payload":{"spec":{"name":"168 eggs per bird this FY","anchorSubjectId":"s1","metricName":"Eggs per bird","metricUnit":"eggs","targetValue":168,"horizonKind":"window","horizonStart":"2026-04-01T00:00:00","horizonEnd":"2027-03-31T00:00:00"}}}'
                }
                ChatInterruptCard {
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "s"
                    interruptId: "stream"
                    metadataJson: '{"payloadKind":"input-stream-proposal-v1","payload":{"spec":{"name":"Acme on Twitter","provider":"twitter","source":"@acme","kind":"POLL","cadenceMinutes":60},"disposition":"update","existingStreamName":"Acme"}}'
                }
                ChatInterruptCard {
                    objectName: "batchCard"
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "b"
                    interruptId: "batch"
                }
            }
        )", 1320, 760);
        QVERIFY2(window, qPrintable(h.errors()));
        h.item("batchCard")->setProperty("metadataJson", cardMetadata("input-stream-proposal-v1", kViewFiveStreams));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("batchRow_4"));
        QVERIFY(tapItem(window, childNamed(h.item("batchRow_1"), "keepChip")));
        QTRY_COMPARE(childNamed(h.item("batchRow_1"), "keepChip")->property("label").toString(), QStringLiteral("Drop"));
        // The hero title's accent line sits right under the title, never over a later field.
        QQuickItem* title = h.item("heroTitle");
        QQuickItem* line = h.item("heroUnderline");
        QVERIFY(title && line);
        const qreal titleBottom = title->mapToScene(QPointF(0, title->implicitHeight())).y();
        const qreal lineTop = line->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(lineTop >= titleBottom && lineTop <= titleBottom + 10, qPrintable(QStringLiteral("line at %1, title ends at %2").arg(lineTop).arg(titleBottom)));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
    }

private:
    std::optional<RecordedAnswers> m_sink;
};
MORVANE_TEST(CardViewTest)

#include "card_view_tests.moc"
