// The decision draft card on the detail page and the multi-item card, offscreen: the chosen
// answer goes out with Approve, the card's links and accordion, and screenshots in both themes.

#include "pending_fixture.h"

#include "support/card_view.h"
#include "support/test_main.h"
#include "support/signed_in_shell.h"
#include "support/window_harness.h"

#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "models/session_context.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "features/chat/service/chat_service.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QPainter>
#include "features/pending_actions/detail/decision_draft_content.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace {

// Builds a voice draft with one open question: the recipient has a phone and a contact, but the
// ambiguity offers e-mail or voice, so Approve waits for an answer. The call block stands for a
// call under way, dated by dispatchedAt. recipientSavedThroughTheAsk starts from this record too
// and takes the phone and the call out, so a change here reaches the d1 and the d2 tests.
Json drafted(const QString& dispatchedAt)
{
    return Json{{"id", "d1"},
                {"actionType", "DECISION_DRAFT"},
                {"status", "PENDING"},
                {"decisionLabels", {{"rule-1", "Chase invoices overdue by 30 days"}}},
                {"payload",
                 {{"phase", "drafted"},
                  {"channel", "voice"},
                  {"artifactKind", "call"},
                  {"draftBody", "Call **Asha** about the two overdue invoices and ask when payment can be expected."},
                  {"decisionId", "rule-1"},
                  {"contributingDecisionIds", {"rule-vip-followup"}},
                  {"recipient", {{"name", "Asha Verma"}, {"contactId", "c1"}, {"phone", "+919876543210"}}},
                  {"ambiguity", {{"question", "Should I also mention the new quote?"}, {"options", {"email", "voice"}}}},
                  {"call", {{"status", "dialing"}, {"dispatchedAt", dispatchedAt.toStdString()}}}}}};
}

// The three items begin in different states: posts defaults to approve and counts as decided, mail
// has no default, and task defaults to later, which does not count. Submit therefore needs two
// more answers, for the rows multiItem1 and multiItem2, and multiItemCardInTheWideLayout gives
// them last row first.
const char* kItems = "{\"items\":[ {\"id\":\"posts\",\"summary\":\"Reply to 3 comments under the open day post\",\"tool\":\"instagram\",\"operation\":\"reply\",\"defaultAction\":\"approve\", \"payload\":{\"posts\":[{\"name\":\"Ana\",\"handle\":\"ana\",\"text\":\"Thanks!\"},{\"name\":\"Bo\",\"handle\":\"bo\",\"text\":\"Great day\"},{\"name\":\"Chidi\",\"handle\":\"chidi\",\"text\":\"See you\"}], \"csvUrl\":\"https://files.example/review.csv\"}}, {\"id\":\"mail\",\"summary\":\"E-mail the recording\",\"payload\":{\"to\":\"ana@example.com\"}}, {\"id\":\"task\",\"summary\":\"Order more flyers\",\"defaultAction\":\"later\"}], \"header\":\"Here is what I'd send after the **open day**.\",\"mandateContext\":{\"name\":\"Thank everyone after an event\"}}";

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so a test
// starts with a new fixture and a newly opened shell. Tests look at the page in two ways: items by
// object name through waitShown, and the model behind them through controller().
class DecisionViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PendingFixture> m_fixture;
    // Opened with the services of m_fixture, so it has to be closed before the fixture is reset.
    // Declared after the fixture, it is also destroyed before it.
    SignedInShell m_shell;

    // Gives null after five seconds without a match, so one call serves checks for presence and
    // for absence. An absence check, like the one for standInContent, takes the full five seconds
    // when it passes.
    QQuickItem* waitShown(const QString& name) const
    {
        // Set inside the polled lambda, so the item that ended the wait is the one returned,
        // without a second lookup that could miss it.
        QQuickItem* found = nullptr;
        const bool shown = QTest::qWaitFor([&] { return (found = m_shell.window->item(name, true)) != nullptr; }, 5000);
        return shown ? found : nullptr;
    }
    // True means that the item was found. What the click did is for the test to check, usually
    // with a QTRY macro because the page reacts later.
    bool tap(const QString& name) const
    {
        QQuickItem* item = waitShown(name);
        // An item can exist before layout has given it a size, and a click on an empty area would
        // hit nothing.
        if (item && QTest::qWaitFor([&] { return item->width() > 0 && item->height() > 0; }, 5000)) {
            (void)m_shell.window->settledGrab();
            m_shell.window->click(item);
        }
        return item != nullptr;
    }
    // Null while the stack has no current page or the page's controller is of another type.
    // openPage polls it during the page change, so null is an ordinary answer there.
    PendingActionDetailController* controller() const
    {
        QQuickItem* page = m_shell.window->currentPage(QStringLiteral("shellStack"));
        return page ? qobject_cast<PendingActionDetailController*>(page->property("controller").value<QObject*>()) : nullptr;
    }
    // Goes through the router rather than building the page, then waits for the page and for its
    // record. The QTRY checks return from this helper alone, so a test still makes its own first
    // check afterwards.
    void openPage(const QString& id)
    {
        RouterBridge::of(m_fixture->env().services()).go(QStringLiteral("/pending-action/") + id);
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_PendingActionDetailPage"));
        // The page is current before its record has arrived. Matching the id as well makes sure
        // that the ready state belongs to the action asked for.
        QTRY_VERIFY(controller() && controller()->actionId() == id && controller()->state() == QLatin1String("ready"));
    }
    // The multi-item card alone, in a window of its own at the given width.
    QImage cardShot(ChatService& chat, int width, std::unique_ptr<QQuickWindow>& window, std::unique_ptr<QObject>& card)
    {
        // The card is created in the engine that already runs the shell, so its imports and the
        // services behind them are those of the page under test.
        auto* engine = qmlEngine(m_shell.window->window()->contentItem());
        QQmlComponent component(engine);
        component.setData("import QtQuick\nimport Morvane\nimport Morvane.ChatCards\nMultiItemInterruptCard {}",
                          QUrl(QStringLiteral("qrc:/decision_view_test.qml")));
        // A component that did not compile crashes the creation below rather than failing it.
        if (component.isError()) {
            qWarning() << component.errorString();
            return {};
        }
        // The card's way to the chat's card, as the installed cards give it to the row.
        QObject* cards = madeCardState(m_fixture->env().services(), ChatRowKind::MultiItemCard, &chat);
        // Initial properties are set before creation completes, so the card's first bindings
        // already see the chat, the card state and the items. The created object belongs to the
        // caller, which is why it goes into the caller's pointer.
        card.reset(component.createWithInitialProperties({{"chat", QVariant::fromValue<QObject*>(&chat)},
                                                          {"cardState", QVariant::fromValue(cards)},
                                                          {"messageId", "msg-1"},
                                                          {"interruptId", "int-1"},
                                                          {"metadataJson", QString::fromLatin1(kItems)},
                                                          {"content", "Here is what I'd send."}}));
        if (!card) {
            qWarning() << component.errorString();
            return {};
        }
        // The window lives in the caller's pointer, because the tests go on clicking in it after
        // the shot. Every early return gives a null image, which callers take as failure.
        window = std::make_unique<QQuickWindow>();
        window->resize(width, 900);
        window->setColor(AppTheme::of(m_fixture->env().services()).bg());
        auto* item = qobject_cast<QQuickItem*>(card.get());
        // This sets the visual parent only. The card is still owned by its unique_ptr.
        item->setParentItem(window->contentItem());
        item->setX(24);
        item->setY(24);
        // Leaves the 24 pixel margin on both sides: a 760 window gives a card of 712, a 1280
        // window one of 1232. No height is set, so the card keeps its own.
        item->setWidth(width - 48);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) || !settleWindow(window.get())) return {};
        return settledGrab(window.get());
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<PendingFixture>();
        // The call is dated two minutes before the fixture's clock, not the system's, so its age
        // does not depend on when the test runs.
        m_fixture->serve(QStringLiteral("d1"), drafted(m_fixture->env().clock().now().toUTC().addSecs(-120).toString(Qt::ISODateWithMs)));
        QVERIFY2(m_shell.open(m_fixture->env().services(), QSize(1280, 1100)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The shell goes first, while the services it was opened with still exist. The warnings
        // check comes last, after both have been torn down.
        m_shell.close();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    // The draft's own channel is voice and option 0 is email, so the expected body can come only
    // from the tapped answer and not from the draft's default.
    void chosenAnswerGoesOutWithApprove()
    {
        m_fixture->server().route("POST", "/pending-actions/d1/approve", loopback::Reply::json(200, "{}"));
        openPage(QStringLiteral("d1"));
        QVERIFY(waitShown(QStringLiteral("decisionDraftCard")));
        QVERIFY(!waitShown(QStringLiteral("standInContent")));
        QCOMPARE(waitShown(QStringLiteral("callHeading"))->property("text").toString(), QStringLiteral("Calling now…"));
        QVERIFY(!waitShown(QStringLiteral("draftApprove"))->isEnabled());
        QVERIFY(tap(QStringLiteral("ambiguityOption0")));
        QTRY_VERIFY(waitShown(QStringLiteral("draftApprove"))->isEnabled());
        QVERIFY(tap(QStringLiteral("draftApprove")));
        QTRY_COMPARE(m_fixture->posts(QStringLiteral("/pending-actions/d1/approve")).size(), 1);
        QCOMPARE(QString::fromUtf8(m_fixture->posts(QStringLiteral("/pending-actions/d1/approve")).first().body), QStringLiteral(R"({"chosenChannel":"email"})"));
    }

    // The page's questions open as dialogs (a confirmation made from an inline component of a
    // bound file never appeared on this Qt), and each answer reaches the model.
    void questionsOpenAsDialogs()
    {
        openPage(QStringLiteral("d1"));
        QVERIFY(waitShown(QStringLiteral("decisionDraftCard")));
        PendingActionDetailController* page = controller();
        DecisionDraftDetailModel* detail = page ? page->decisionContent()->detail() : nullptr;
        QVERIFY(detail);

        // The signal is emitted by hand, so the test covers the page's side: that it listens and
        // opens the right dialog.
        Q_EMIT detail->refineRequested();
        QVERIFY(waitShown(QStringLiteral("refineField")));
        QCOMPARE(waitShown(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("What should I change?"));
        QVERIFY(tap(QStringLiteral("cancelButton")));
        // Both dialogs use the names dialogTitle and cancelButton. The first has to be gone before
        // the second is asked for, or the lookups could find the old one.
        QTRY_VERIFY(!m_shell.window->item(QStringLiteral("refineField"), true));

        Q_EMIT detail->dropConfirmRequested();
        QTRY_COMPARE(waitShown(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Drop this follow-up?"));
        QVERIFY(tap(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!m_shell.window->item(QStringLiteral("dialogTitle"), true));
    }

    // The detail's missing phone is asked by the shared recipient ask: a typed number goes to the
    // contact as it was typed, trimmed.
    void recipientSavedThroughTheAsk()
    {
        Json record = drafted(m_fixture->env().clock().now().toUTC().toString(Qt::ISODateWithMs));
        record["id"] = "d2";
        // The phone is left out but the contact id stays, since the typed number is saved to that
        // contact.
        record["payload"]["recipient"] = Json{{"name", "Asha Verma"}, {"contactId", "c1"}};
        record["payload"].erase("call");
        m_fixture->serve(QStringLiteral("d2"), record);
        m_fixture->server().route("PUT", "/contacts/c1", loopback::Reply::json(200, R"({"id":"c1","name":"Asha Verma"})"));
        // Answers a compose request for d2, though the test counts and compares only the PUT to
        // the contact.
        m_fixture->server().route("POST", "/pending-actions/d2/compose", loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        openPage(QStringLiteral("d2"));
        QQuickItem* field = waitShown(QStringLiteral("recipientField"));
        QVERIFY(field);
        QCOMPARE(waitShown(QStringLiteral("recipientAskTitle"))->property("text").toString(), QStringLiteral("I don't have a number for Asha Verma yet."));
        QVERIFY(!waitShown(QStringLiteral("recipientSave"))->isEnabled());
        // The outer spaces must go and the inner one must stay: " 98765 43210 " is sent as "98765
        // 43210".
        field->setProperty("text", QStringLiteral(" 98765 43210 "));
        QTRY_VERIFY(waitShown(QStringLiteral("recipientSave"))->isEnabled());
        QVERIFY(tap(QStringLiteral("recipientSave")));
        QTRY_COMPARE(m_fixture->server().requestsTo("PUT", "/contacts/c1").size(), 1);
        QCOMPARE(QString::fromUtf8(m_fixture->server().requestsTo("PUT", "/contacts/c1").first().body), QStringLiteral(R"({"phone":"98765 43210"})"));
    }

    void multiItemCardInTheWideLayout()
    {
        // Declared before the window and the card, so it is destroyed after them. The card holds a
        // plain pointer to it.
        ChatService chat(m_fixture->env().services().interruptDecisions(), m_fixture->env().clock(), m_fixture->env().services().http(), m_fixture->env().services().frameSource());
        std::unique_ptr<QQuickWindow> window;
        std::unique_ptr<QObject> card;
        QVERIFY(!cardShot(chat, 1280, window, card).isNull());
        auto find = [&](const char* name) { return card->findChild<QQuickItem*>(QString::fromLatin1(name)); };
        QVERIFY(find("reviewBanner")->isVisible());
        QVERIFY(!find("submitDecisions")->isEnabled()); // "later" is no decision
        // Repeater rows hang in the item tree only.
        QQuickItem* details = nullptr;
        // Walks childItems depth first and stops at the first visible detailsLink. findChild
        // follows QObject parents and would miss these rows.
        QList<QQuickItem*> todo{qobject_cast<QQuickItem*>(card.get())};
        while (!todo.isEmpty() && !details) {
            QQuickItem* item = todo.takeLast();
            if (item->objectName() == QLatin1String("detailsLink") && item->isVisible()) details = item;
            todo.append(item->childItems());
        }
        QVERIFY(details);
        QCOMPARE(details->property("text").toString(), QStringLiteral("Show details"));
        // mapToScene turns the item's centre into window coordinates. They are worked out anew for
        // each click, as opened details can move the rows below.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, details->mapToScene(QPointF(details->width() / 2, details->height() / 2)).toPoint());
        QTRY_COMPARE(details->property("text").toString(), QStringLiteral("Hide details"));

        // Rework on the third item opens its feedback field; its text goes into the answer.
        auto named = [&](const QString& name, QQuickItem* under) {
            // Searches breadth first, so the match nearest to the starting item wins. The starting
            // item must not be null, since it is read at once.
            QList<QQuickItem*> queue{under};
            while (!queue.isEmpty()) {
                QQuickItem* item = queue.takeFirst();
                if (item->objectName() == name && item->isVisible()) return item;
                queue.append(item->childItems());
            }
            return static_cast<QQuickItem*>(nullptr);
        };
        // Row names count from zero, so multiItem2 is the task item and multiItem1 the mail.
        QQuickItem* third = named(QStringLiteral("multiItem2"), qobject_cast<QQuickItem*>(card.get()));
        QVERIFY(third);
        QVERIFY(!named(QStringLiteral("feedbackField"), third));
        QQuickItem* rework = named(QStringLiteral("reworkPill"), third);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, rework->mapToScene(QPointF(rework->width() / 2, rework->height() / 2)).toPoint());
        QTRY_VERIFY(named(QStringLiteral("feedbackField"), third));
        QVERIFY(!find("submitDecisions")->isEnabled()); // the e-mail item is still open
        QQuickItem* approve = named(QStringLiteral("approvePill"), named(QStringLiteral("multiItem1"), qobject_cast<QQuickItem*>(card.get())));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, approve->mapToScene(QPointF(approve->width() / 2, approve->height() / 2)).toPoint());
        // Now posts has its default, mail is approved and task is set to rework. Submit opens
        // although no feedback has been typed.
        QTRY_VERIFY(find("submitDecisions")->isEnabled());
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "decision_light.png";
        QTest::newRow("dark") << true << "decision_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Set before the page opens and before cardShot, which copies the background colour into
        // its window once.
        AppTheme::of(m_fixture->env().services()).setDark(dark);
        openPage(QStringLiteral("d1"));
        QVERIFY(waitShown(QStringLiteral("callCard")));
        const QImage page = m_shell.window->settledGrab();
        ChatService chat(m_fixture->env().services().interruptDecisions(), m_fixture->env().clock(), m_fixture->env().services().http(), m_fixture->env().services().frameSource());
        std::unique_ptr<QQuickWindow> window;
        std::unique_ptr<QObject> card;
        const QImage multi = cardShot(chat, 760, window, card);
        // The test asks only that both shots exist and that the file is written. The pictures are
        // compared with nothing, so a change in looks does not fail it.
        QVERIFY(!page.isNull() && !multi.isNull());
        // As wide as both shots together and as high as the taller one. At a pixel ratio of 1, a
        // 1280 by 1100 page and a 760 by 900 card give 2040 by 1100, and the fill covers the strip
        // under the card.
        QImage both(page.width() + multi.width(), std::max(page.height(), multi.height()), QImage::Format_RGB32);
        both.fill(AppTheme::of(m_fixture->env().services()).bg());
        QPainter painter(&both);
        painter.drawImage(0, 0, page);
        painter.drawImage(page.width(), 0, multi);
        // The painter has to let go of the image before it is saved.
        painter.end();
        QVERIFY(both.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
};
MORVANE_TEST(DecisionViewTest)

#include "decision_view_test.moc"
