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

const char* const kEditableCardWindow = R"(
    property QtObject chat: null
    property QtObject cards: null
    property string metadataJson: ""
    color: AppTheme.bg
    Flickable {
        anchors.fill: parent
        contentHeight: editableCard.height
        ChatInterruptCard {
            id: editableCard
            width: 560
            chat: window.chat
            cardState: window.cards
            messageId: "msg-1"
            interruptId: "int-1"
            metadataJson: window.metadataJson
        }
    }
)";

// Replaces the text of a proposal card's field as typing would: through its focused editor.
void replaceFieldText(QQuickItem* field, const QString& text)
{
    QVERIFY(field);
    QQuickItem* editor = findVisualItem(field, QStringLiteral("proposalEdit"), true);
    if (!editor) editor = field;
    editor->forceActiveFocus();
    QTRY_VERIFY(editor->hasActiveFocus());
    editor->setProperty("text", text);
    if (editor == field) QMetaObject::invokeMethod(field, "textEdited");
}

} // namespace

class EditableCardViewTest : public QObject {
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

    // Edit, leave edit mode: the read view shows what Approve then sends.
    void editedValueReadsBackAndIsSent_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readItem");
        QTest::addColumn<QString>("readText");
        QTest::addColumn<QString>("sentPart");
        QTest::newRow("a cleared rule action observes")
            << cardMetadata("mandate-proposal-v1", R"({"spec":{"name":"Launch watch","action":"Notify me","actionType":"NOTIFY"}})")
            << "mandateActionField" << "" << "mandateActionValue" << "(observe only)" << R"("action":"")";
        QTest::newRow("a rewritten check-in action")
            << cardMetadata("routine-proposal-v1", R"({"spec":{"name":"Morning","action":"Summarise","clockCron":"0 8 * * *","cadenceLabel":"Daily at 8"},"proposalIndexId":"p"})")
            << "routineActionField" << "  Pull the overnight mentions " << "proposalField_action"
            << "Pull the overnight mentions" << R"("action":"Pull the overnight mentions")";
        QTest::newRow("edited aliases show as chips")
            << cardMetadata("subject-proposal-v1", R"({"spec":{"name":"Acme","aliases":["Acme, Inc."]}})")
            << "subjectAliasesField" << "@acme, Acme Ltd" << "flowChip_Acme Ltd" << "Acme Ltd"
            << R"("aliases":["@acme","Acme Ltd"])";
    }
    void editedValueReadsBackAndIsSent()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, readItem);
        QFETCH(QString, readText);
        QFETCH(QString, sentPart);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kEditableCardWindow, 600, 900);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", metadata);
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("editToggle"));
        QVERIFY(tapItem(window, h.item("editToggle")));
        QTRY_VERIFY(shownOnScreen(h.item(field)));
        replaceFieldText(h.item(field), typed);
        QVERIFY(tapItem(window, h.item("editToggle")));
        QTRY_VERIFY(!shownOnScreen(h.item(field)));
        QQuickItem* read = h.item(readItem);
        QTRY_VERIFY(shownOnScreen(read));
        QString shown;
        if (QQuickItem* value = findVisualItem(read, QStringLiteral("readOnlyValue"), true)) {
            shown = value->property("text").toString();
        } else if (read->property("label").isValid()) {
            shown = read->property("label").toString();
        } else {
            shown = read->property("text").toString();
        }
        QCOMPARE(shown, readText);
        QVERIFY(tapItem(window, h.item("approveButton")));
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().contains(sentPart), qPrintable(m_sink->answers.first()));
    }

    void playbookResolutionIsChosenByTap()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kEditableCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", cardMetadata("playbook-proposal-v1", R"({"spec":{"content":"No meetings before 10"},
            "disposition":"conflicts-with-existing","conflictsWith":[{"noteId":"n1","content":"Early calls are fine","reason":"Mornings"}]})"));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(shownOnScreen(h.item("resolutionRow_2")));
        QVERIFY(shownOnScreen(h.item("conflictBadge")));
        QVERIFY(tapItem(window, h.item("resolutionRow_2")));
        QVERIFY(tapItem(window, h.item("approveButton")));
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().contains(R"("conflictResolution":"keep-both")"), qPrintable(m_sink->answers.first()));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "editcards_light.png";
        QTest::newRow("dark") << true << "editcards_dark.png";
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
                    objectName: "ruleCard"
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "m"
                    interruptId: "rule"
                }
                ChatInterruptCard {
                    objectName: "routineCard"
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "r"
                    interruptId: "routine"
                }
                ChatInterruptCard {
                    objectName: "playbookCard"
                    width: 420
                    chat: window.chat
                    cardState: window.cards
                    messageId: "p"
                    interruptId: "playbook"
                }
            }
        )", 1320, 1000);
        QVERIFY2(window, qPrintable(h.errors()));
        h.item("ruleCard")->setProperty("metadataJson", cardMetadata("mandate-proposal-v1", R"({"spec":{"name":"Journalist rule",
            "condition":"A journalist mentions us","action":"Draft a reply for me to approve, then wait","boundTo":["twitter.layer2","news"],
            "actionType":"DRAFT","priority":"high"},"disposition":"extend","extendsMandateName":"Journalist rule",
            "boundToAddenda":["youtube","news.layer3"]})"));
        h.item("routineCard")->setProperty("metadataJson", cardMetadata("routine-proposal-v1", R"({"spec":{"name":"Morning news round-up",
            "intent":"Start the day knowing what was said about you","action":"Pull the overnight mentions and send me a short summary",
            "clockCron":"0 8 * * 1-5","cadenceLabel":"Weekdays at 8:00"},"proposalIndexId":"p1",
            "ambiguities":[{"field":"cadence","question":"Should weekends be included?"}]})"));
        h.item("playbookCard")->setProperty("metadataJson", cardMetadata("playbook-proposal-v1", R"({"spec":{"content":"Never schedule meetings before 10 AM",
            "scope":"playbook:temporary","validity":{"until":"2026-03-31T00:00:00"}},"disposition":"conflicts-with-existing",
            "conflictsWith":[{"noteId":"n1","content":"Early calls are fine on Mondays","reason":"Both say when mornings may be booked"}]})"));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("resolutionRow_2"));
        QTRY_VERIFY(h.item("mandateProposalCard") && h.item("routineProposalCard"));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
    }

private:
    std::optional<RecordedAnswers> m_sink;
};
MORVANE_TEST(EditableCardViewTest)

#include "editable_card_view_tests.moc"
