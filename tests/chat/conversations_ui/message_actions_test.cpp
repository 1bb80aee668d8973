/*
 * Exercises the edit state and the copy feedback of a sent message directly, then the same
 * behaviour through a loaded message bubble driven by simulated mouse and key events. Each test
 * gets a fresh environment from init(), whose server holds its answers, so a submitted edit stays
 * pending until a test lets the answer go. Time comes from the environment's clock and moves only
 * when a test advances it, so the tick's length is checked without real waiting. Where a test
 * expects that nothing happens, it first settles pending work, since an early look would prove
 * nothing.
 */
#include "support/kit_harness.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/rows/message_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace std::chrono_literals;

// The action row of a sent user message: its in-place editor and the copy tick.
class MessageActionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

    // An editor on message "m2" of an open conversation whose server holds every answer, so
    // a submitted edit stays on its way.
    struct Editor {
        // Declared before edit, which keeps a pointer to it: members are destroyed in reverse
        // order, so edit goes first and never points at a dead service.
        ChatService chat;
        MessageEditState edit;
        explicit Editor(TestEnv& env)
            : chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource())
        {
            // A loader that finishes at once, so that opening the conversation does not wait for a
            // history answer the server would hold back.
            chat.setHistoryLoader([](ChatService&, ChatService::HistoryLoad) -> QCoro::Task<void> { co_return; });
            await(chat.initializeConversation(QStringLiteral("c1")));
            edit.setChat(&chat);
            edit.setMessageId(QStringLiteral("m2"));
            // This is the text startEdit() copies into the draft; the tests tell it apart from
            // what they type themselves.
            edit.setContent(QStringLiteral("Original question"));
        }
    };

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().setHeld(true);
    }
    void cleanup()
    {
        // A test such as keys() can end with its edit request still held. The answers are let go
        // while the environment still stands, and only then is it destroyed.
        m_env->server().releaseHeld();
        m_env.reset();
    }

    void keys_data()
    {
        // "handled" is what handleKey() returns: false leaves the key to the text field, so in
        // those rows the editor stays open and nothing is submitted.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("submitting");
        QTest::newRow("Escape closes without sending") << int(Qt::Key_Escape) << 0 << true << false << false;
        QTest::newRow("Enter sends") << int(Qt::Key_Return) << 0 << true << true << true;
        QTest::newRow("keypad Enter sends") << int(Qt::Key_Enter) << 0 << true << true << true;
        QTest::newRow("Shift+Enter is a line break") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << true << false;
        QTest::newRow("a letter is the field's") << int(Qt::Key_A) << 0 << false << true << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, handled);
        QFETCH(bool, editing);
        QFETCH(bool, submitting);
        Editor e(*m_env);
        e.edit.startEdit();
        e.edit.setDraft(QStringLiteral("Edited question"));
        QCOMPARE(e.edit.handleKey(key, modifiers), handled);
        QCOMPARE(e.edit.editing(), editing);
        QCOMPARE(e.edit.submitting(), submitting);
        if (submitting) {
            // The server records a request even while it holds the answer, so the path can be
            // checked with the edit still pending. The path joins the chat's conversation, c1,
            // with the editor's message, m2.
            QVERIFY(m_env->server().waitForRequests(1));
            QCOMPARE(m_env->server().requests().last().path, QStringLiteral("/conversations/c1/messages/m2/truncate"));
        }
    }

    // While the edit is on its way nothing closes the editor; a refused edit leaves it open
    // with the text for another try.
    void submittingHoldsTheEditorOpen()
    {
        Editor e(*m_env);
        e.edit.startEdit();
        e.edit.setDraft(QStringLiteral("Edited question"));
        e.edit.submit();
        QVERIFY(e.edit.submitting());
        // Escape still counts as handled during a submit, so it does not reach the field, but it
        // closes nothing; calling cancelEdit() directly has no effect either.
        QVERIFY(e.edit.handleKey(Qt::Key_Escape, 0));
        e.edit.cancelEdit();
        QVERIFY(e.edit.editing());
        // Queued before the hold is lifted, so that the refusal is ready when the waiting request
        // gets its answer.
        m_env->server().enqueue(QStringLiteral("POST"), QStringLiteral("/conversations/c1/messages/m2/truncate"),
                                loopback::Reply::json(400, R"({"error":"Not editable"})"));
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(!e.edit.submitting());
        QVERIFY(e.edit.editing());
        QCOMPARE(e.edit.draft(), QStringLiteral("Edited question"));
        // The server's reason ends up on the chat service, not on the edit state, which keeps only
        // the draft.
        QCOMPARE(e.chat.errorText(), QStringLiteral("Not editable"));
    }

    void blankDraftSendsNothing()
    {
        Editor e(*m_env);
        // Set up before the key press, so that settle() can account for whatever the press might
        // send.
        SentRequests sent(m_env->server(), m_env->services().http());
        e.edit.startEdit();
        e.edit.setDraft(QStringLiteral("   \n "));
        // A draft of spaces and line breaks counts as blank. Return is still handled, so it adds
        // no line break, but the editor neither submits nor closes.
        QVERIFY(e.edit.handleKey(Qt::Key_Return, 0));
        QVERIFY(e.edit.editing());
        QVERIFY(!e.edit.submitting());
        // Without this wait the empty request list could simply mean that a request had not
        // arrived yet.
        QVERIFY(sent.settle());
        QVERIFY(m_env->server().requests().isEmpty());
    }

    void reopeningShowsTheMessageAgain()
    {
        Editor e(*m_env);
        e.edit.startEdit();
        e.edit.setDraft(QStringLiteral("Half-typed"));
        e.edit.cancelEdit();
        // Each opening fills the draft from the message's content again, so the text dropped by
        // cancelEdit() does not come back.
        e.edit.startEdit();
        QCOMPARE(e.edit.draft(), QStringLiteral("Original question"));
        // A new text of the message does not overwrite an open editor.
        e.edit.setDraft(QStringLiteral("Mine"));
        e.edit.setContent(QStringLiteral("Server copy"));
        QCOMPARE(e.edit.draft(), QStringLiteral("Mine"));
    }

    void copyTickLasts1500msAfterTheLastCopy()
    {
        CopyFeedback copy(m_env->clock());
        copy.copy(QStringLiteral("First"));
        QVERIFY(copy.copied());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("First"));
        // The copies happen at 0 and 1000 ms. At 2000 ms the first copy's end, 1500, has passed,
        // but the tick must hold until the second one's, 2500; the last step goes to 2501.
        m_env->clock().advance(1000ms);
        copy.copy(QStringLiteral("Second"));
        m_env->clock().advance(1000ms);
        // Gives a wake-up left over from the first copy the chance to run; otherwise a tick
        // cleared too early could go unnoticed.
        QVERIFY(settle());
        QVERIFY(copy.copied());
        m_env->clock().advance(501ms);
        QTRY_VERIFY(!copy.copied());
    }

    // The copy button of a message on screen ticks on its root's clock.
    void copyButtonTicksOnItsRootsClock()
    {
        KitHarness kit(m_env->services());
        QVERIFY2(kit.load("EditableUserMessageBubble { objectName: \"bubble\"; x: 20; y: 20; width: 500; text: \"Copy me\" }", 600, 300),
                 qPrintable(kit.errors()));
        // The row is disabled until the pointer is over the message, so the click below has to
        // wait for the hover to take full effect.
        QTest::mouseMove(kit.window(), KitHarness::centre(kit.item(QStringLiteral("bubble"))));
        QTRY_COMPARE(kit.item(QStringLiteral("userMessageActions"))->opacity(), 1.0);
        QQuickItem* copy = kit.item(QStringLiteral("userCopyButton"));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(copy));
        QTRY_COMPARE(copy->property("iconName").toString(), QStringLiteral("check"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Copy me"));
        // Gone as soon as the root's clock has passed the tick, not after the system's 1.5 s.
        m_env->clock().advance(1501ms);
        // A retrying compare would poll for seconds and so pass with a tick on real time as well;
        // settling once and comparing once does not.
        QVERIFY(settle());
        QCOMPARE(copy->property("iconName").toString(), QStringLiteral("copy"));
    }

    // In the transcript: the action row is hidden (and takes no clicks) until the pointer is
    // over the message; a blank message has no copy button, one that may not be edited no
    // edit button.
    void actionRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<bool>("copyShown");
        QTest::newRow("editable") << "Hello there" << true << true;
        QTest::newRow("not editable") << "Hello there" << false << true;
        QTest::newRow("blank") << "  " << true << false;
    }
    void actionRow()
    {
        QFETCH(QString, text);
        QFETCH(bool, canEdit);
        QFETCH(bool, copyShown);
        KitHarness kit(m_env->services());
        QVERIFY2(kit.load("EditableUserMessageBubble { objectName: \"bubble\"; x: 20; y: 20; width: 500 }", 600, 300),
                 qPrintable(kit.errors()));
        QQuickItem* bubble = kit.item(QStringLiteral("bubble"));
        // Set as properties rather than written into the QML source, so the row's text needs no
        // quoting.
        bubble->setProperty("text", text);
        bubble->setProperty("canEdit", canEdit);
        QQuickItem* actions = kit.item(QStringLiteral("userMessageActions"));
        // The column lays the new text out in the window's next polish.
        QVERIFY(QQuickTest::qWaitForPolish(kit.window()));
        // Taken after the polish and before the hover. The same height afterwards shows that the
        // row's appearance does not push the messages below it.
        const qreal heightBefore = bubble->height();
        QCOMPARE(actions->opacity(), 0.0);
        QVERIFY(!actions->isEnabled());
        QTest::mouseMove(kit.window(), KitHarness::centre(bubble));
        QTRY_COMPARE(actions->opacity(), 1.0);
        QVERIFY(actions->isEnabled());
        QCOMPARE(bubble->height(), heightBefore);
        // isVisible() follows the visible flags of the item and its parents, not their opacity, so
        // this checks each button's own condition. The blank row, for instance, shows the edit
        // button but no copy button.
        QCOMPARE(kit.item(QStringLiteral("userCopyButton"))->isVisible(), copyShown);
        QCOMPARE(kit.item(QStringLiteral("editMessageButton"))->isVisible(), canEdit);
    }

    void editorOpensInPlace()
    {
        KitHarness kit(m_env->services());
        QVERIFY2(kit.load("EditableUserMessageBubble { objectName: \"bubble\"; x: 20; y: 20; width: 500;"
                          " text: \"Original question\"; canEdit: true }", 600, 400),
                 qPrintable(kit.errors()));
        QQuickItem* bubble = kit.item(QStringLiteral("bubble"));
        QTest::mouseMove(kit.window(), KitHarness::centre(bubble));
        QQuickItem* edit = kit.item(QStringLiteral("editMessageButton"));
        QTRY_VERIFY(kit.item(QStringLiteral("userMessageActions"))->opacity() == 1.0);
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(edit));
        QQuickItem* field = kit.item(QStringLiteral("messageEditorField"));
        // The keys below are sent to the window and reach the field only through its focus, which
        // opening the editor must set without a second click.
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Original question"));
        // handleKey() leaves Shift+Enter alone, so the line break comes from the field itself.
        QTest::keyClick(kit.window(), Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(field->property("text").toString().contains(QLatin1Char('\n')));
        QTest::keyClick(kit.window(), Qt::Key_Escape);
        QTRY_VERIFY(!kit.item(QStringLiteral("messageEditor"))->isVisible());
    }
};

MORVANE_TEST(MessageActionsTest)
#include "message_actions_test.moc"
