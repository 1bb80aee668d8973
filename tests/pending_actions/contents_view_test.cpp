/*
 * Serves three JSON records from a fixture, opens them by route in an application window, and
 * checks what the page shows and how its controller reacts to typing, clicks and a change of
 * leader. Each test starts with a new fixture and a newly opened shell, and the shell is closed
 * before the fixture whose services it uses goes away. Tests go through openPage, which waits
 * until the controller is ready for the requested id, and then find items by object name in the
 * page's visual tree. The last test writes one picture per theme.
 */
#include "pending_fixture.h"

#include "support/test_main.h"
#include "support/signed_in_shell.h"
#include "support/window_harness.h"

#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "models/session_context.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The directions differ in letter case on purpose of the check on row 1, whose lower-case
// "outbound" must still appear as "You". The third message holds literal bold tags, which would
// disappear from the pictures if the text were rendered as markup.
Json contentsDmRecord()
{
    return Json{{"id", "dm1"},
                {"actionType", "DM_REPLY"},
                {"status", "PENDING"},
                {"platform", "whatsapp"},
                {"payload",
                 {{"draftText", "Hi Nora! Thursday at 10 is still free. Shall I book it for you?"},
                  {"contactDisplay", "Nora Quinn"},
                  {"platform", "whatsapp"},
                  {"messageMode", "freeform"},
                  {"criticality", "critical"},
                  {"criticalityReason", "She asked twice; the slot may go to someone else today."},
                  {"conversationWindow",
                   {{{"text", "Hi, I'd like to book a session next week."}, {"direction", "INBOUND"}},
                    {{"text", "Happy to help! Which day suits you?"}, {"direction", "outbound"}},
                    {{"text", "Is Thursday still free? <b>not bold</b>"}, {"direction", "INBOUND"}}}}}}};
}

// Values the e-mail test relies on: name and organization give "Irene Vogel at Acme", 0.875 gives
// the 88% chip, and the draft begins with "Hi Irene".
Json contentsEmailRecord()
{
    return Json{{"id", "em1"},
                {"actionType", "EMAIL_REPLY"},
                {"status", "PENDING"},
                {"payload",
                 {{"subject", "Workshop dates for March"},
                  {"senderDisplayName", "Irene Vogel"},
                  {"senderOrganization", "Acme"},
                  {"senderTitle", "Head of People"},
                  {"fromAddress", "irene.vogel@acme.example"},
                  {"snippet", "Could you send me the dates of the next workshops? We'd like to bring four people."},
                  {"reasoningSummary", "Irene is a returning client; the March dates are set, so I answered with them."},
                  {"classification", "NEEDS_REPLY"},
                  {"classificationConfidence", 0.875},
                  {"threadContextCount", 2},
                  {"draftReplyText", "Hi Irene,\n\nThe next workshops are on March 14 and March 28.\n\nBest,\nMaya"}}}};
}

// Both events start at the same time. The suggested action keeps the new one, which is why the
// test looks for the keepThisOne mark in newEventRow.
Json contentsConflictRecord()
{
    return Json{{"id", "cf1"},
                {"actionType", "CALENDAR_CONFLICT"},
                {"status", "PENDING"},
                {"payload",
                 {{"newEvent", {{"title", "Investor call"}, {"organizer", "ana@fund.example"}, {"startTime", "Thu · 15:00"}, {"duration", "30 min"}}},
                  {"existingEvent", {{"title", "Studio walkthrough"}, {"startTime", "Thu · 15:00"}, {"duration", "1 h"}}},
                  {"suggestedAction", "keep_new_decline_existing"},
                  {"reasoningBullets", {"The investor asked for this week only.", "The walkthrough can move to Friday."}},
                  {"draftMessage", "Hi team, I need to move the walkthrough to Friday, same time."}}}};
}

} // namespace

// The reply, calendar and budget contents in the application window: the docked composer with
// its draft, the e-mail editor, the leader's bar, and their look in both themes.
class ContentsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PendingFixture> m_fixture;
    // Declared after m_fixture, so it is destroyed first; the shell works with services that the
    // fixture owns.
    SignedInShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(QStringLiteral("shellStack")); }
    // Walks the visual children from the page down, so items outside the page, such as those in
    // the shell's top bar, are not found. isVisible() also takes hidden parents into account. If
    // several visible items share a name, the stack order decides which is returned, so names
    // should be unique within a page.
    QQuickItem* visibleItem(const QString& name) const
    {
        QList<QQuickItem*> todo{page()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (!item) continue;
            if (item->objectName() == name && item->isVisible()) return item;
            todo.append(item->childItems());
        }
        return nullptr;
    }
    // An item can be visible before layout has given it a size, and a click needs a size, hence
    // the width check. After five seconds this warns and returns the last lookup, which is null or
    // an item still without width.
    QQuickItem* waitVisible(const QString& name) const
    {
        QQuickItem* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = visibleItem(name)) != nullptr && found->width() > 0; }, 5000)) {
            qWarning("%s is not shown", qPrintable(name));
        }
        return found;
    }
    // Null while there is no page, or when the page's property holds an object of another type.
    // The waits in openPage depend on this to keep polling.
    PendingActionDetailController* controller() const
    {
        return page() ? qobject_cast<PendingActionDetailController*>(page()->property("controller").value<QObject*>()) : nullptr;
    }
    // The page name alone is not enough: when one record is opened after another, the name is the
    // same for both. Comparing the id as well keeps the previous record's ready state from ending
    // the wait.
    void openPage(const QString& id)
    {
        RouterBridge::of(m_fixture->env().services()).go(QStringLiteral("/pending-action/") + id);
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_PendingActionDetailPage"));
        QTRY_VERIFY(controller() && controller()->actionId() == id && controller()->state() == QLatin1String("ready"));
    }
    QImage shotOf(const QString& id)
    {
        openPage(id);
        // The conflict record shows a notice instead of its buttons until the user counts as
        // leader, so the probe is set here to get the button bar into the picture.
        if (id == QLatin1String("cf1")) {
            controller()->setLeaderProbe([] { return true; });
            controller()->retry();
            waitVisible(QStringLiteral("calendarButtonBar"));
        }
        return m_shell.window->settledGrab();
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<PendingFixture>();
        // The records are in place before the shell opens, so a page finds its answer as soon as
        // it asks.
        m_fixture->serve(QStringLiteral("dm1"), contentsDmRecord());
        m_fixture->serve(QStringLiteral("em1"), contentsEmailRecord());
        m_fixture->serve(QStringLiteral("cf1"), contentsConflictRecord());
        QVERIFY2(m_shell.open(m_fixture->env().services(), QSize(1280, 1100)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window closes while the fixture's services still exist. The check for QML warnings
        // stands last, after both are gone.
        m_shell.close();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    void theDockedComposerWorksTheDraft()
    {
        openPage(QStringLiteral("dm1"));
        QVERIFY(waitVisible(QStringLiteral("dockedComposer")));
        // "You + AI" first: the draft is shown read-only, as plain text.
        QQuickItem* readOnly = waitVisible(QStringLiteral("draftReadOnly"));
        QVERIFY(readOnly);
        QVERIFY(!visibleItem(QStringLiteral("draftEditor")));
        // Rows count from 0, so windowRow_1 is the second message, the outbound one.
        QCOMPARE(visibleItem(QStringLiteral("windowRow_1"))->findChild<QQuickItem*>(QStringLiteral("windowRowWho"))->property("text").toString(),
                 QStringLiteral("You"));
        // The content leaves the composer's room below it.
        QTRY_VERIFY(controller()->composer()->height() > 0);
        // Before layout the height is 0, so the wait above is needed for a meaningful comparison.
        // A composer 120 high must give a padding of 136.
        QCOMPARE(controller()->composer()->bottomPadding(), controller()->composer()->height() + 16);

        // Mode 0 replaces the read-only draft with an editable one.
        controller()->composer()->changeMode(0);
        QQuickItem* editor = waitVisible(QStringLiteral("draftEditor"));
        QVERIFY(editor);
        QQuickItem* field = editor->findChild<QQuickItem*>(QStringLiteral("fieldEdit"));
        m_shell.window->click(field);
        // The click puts the cursor wherever it lands; Ctrl+End moves it behind the last
        // character, so the typed text is appended and not inserted into the draft.
        m_shell.window->press(Qt::Key_End, Qt::ControlModifier);
        m_shell.window->type(field, QStringLiteral(" Thanks!"));
        // Read from the composer and not from the field, which proves that the typing reached the
        // controller's side.
        QTRY_VERIFY(controller()->composer()->draftText().endsWith(QStringLiteral("Shall I book it for you? Thanks!")));

        // Focus in the composer shows "Hide keyboard", which takes it away again.
        QQuickItem* composerField = visibleItem(QStringLiteral("dockedComposer"))->findChild<QQuickItem*>(QStringLiteral("inputField"));
        // If the composer has no child named inputField, the click goes to the composer itself.
        if (!composerField) composerField = visibleItem(QStringLiteral("dockedComposer"));
        m_shell.window->click(composerField);
        QTRY_VERIFY(controller()->composer()->focused());
        // On a wide window the action sits in the shell's top bar.
        QQuickItem* hide = nullptr;
        // This searches the window because visibleItem sees just the page. The width check waits
        // for layout, so that the click has something to hit.
        QTRY_VERIFY((hide = m_shell.window->item(QStringLiteral("hideKeyboardButton"), true)) && hide->width() > 0);
        m_shell.window->click(hide);
        QTRY_VERIFY(!controller()->composer()->focused());
    }

    void theEmailEditorHoldsTheReply()
    {
        openPage(QStringLiteral("em1"));
        QQuickItem* editor = waitVisible(QStringLiteral("emailEditor"));
        QVERIFY(editor);
        // This shows that editor and controller agree; the next check, that the text is the
        // record's draft. Two empty strings would pass the first alone.
        QCOMPARE(editor->property("text").toString(), controller()->emailDraft());
        QVERIFY(controller()->emailDraft().startsWith(QStringLiteral("Hi Irene")));
        QCOMPARE(visibleItem(QStringLiteral("emailSenderLine"))->property("text").toString(), QStringLiteral("Irene Vogel at Acme"));
        // 0.875 is 87.5 percent, and the half rounds up to 88.
        QCOMPARE(visibleItem(QStringLiteral("emailConfidenceChip"))->property("label").toString(), QStringLiteral("Confidence 88%"));
        // No composer under an e-mail.
        QVERIFY(!visibleItem(QStringLiteral("dockedComposer")));
    }

    // The notice and the button bar exclude each other, so each half of the test checks that one
    // is shown and the other is not.
    void calendarBarFollowsTheLeader()
    {
        openPage(QStringLiteral("cf1"));
        // Without a known session the user is not the leader.
        QVERIFY(waitVisible(QStringLiteral("supporterNotice")));
        QVERIFY(!visibleItem(QStringLiteral("calendarButtonBar")));
        // The probe is set before retry(), so that the page can take up the new answer when it
        // loads again.
        controller()->setLeaderProbe([] { return true; });
        controller()->retry();
        QVERIFY(waitVisible(QStringLiteral("calendarButtonBar")));
        QVERIFY(!visibleItem(QStringLiteral("supporterNotice")));
        QCOMPARE(visibleItem(QStringLiteral("calendarPrimaryButton"))->property("text").toString(), QStringLiteral("Resolve as drafted"));
        QVERIFY(visibleItem(QStringLiteral("newEventRow"))->findChild<QQuickItem*>(QStringLiteral("keepThisOne"))->isVisible());
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "contents_light.png";
        QTest::newRow("dark") << true << "contents_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // The theme is set before the first page opens, so the three pictures share it.
        AppTheme::of(m_fixture->env().services()).setDark(dark);
        // A braced list is evaluated from left to right, so the pages open, and later stand in the
        // picture, in this order.
        const QList<QImage> shots{shotOf(QStringLiteral("dm1")), shotOf(QStringLiteral("em1")), shotOf(QStringLiteral("cf1"))};
        int width = 0, height = 0;
        for (const QImage& shot : shots) {
            QVERIFY(!shot.isNull());
            // The shots are placed side by side: the widths add up, and the tallest shot sets the
            // height.
            width += shot.width();
            height = std::max(height, shot.height());
        }
        QImage all(width, height, QImage::Format_RGB32);
        QPainter painter(&all);
        int x = 0;
        for (const QImage& shot : shots) {
            painter.drawImage(x, 0, shot);
            x += shot.width();
        }
        // The painter has to finish with the image before it is saved.
        painter.end();
        // No reference picture is compared. The test fails if the file cannot be written, for
        // instance because the folder does not exist; the look itself is left to whoever opens it.
        QVERIFY(all.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
};
MORVANE_TEST(ContentsViewTest)

#include "contents_view_test.moc"
