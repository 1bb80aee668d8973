// Drafted replies of a direct-message thread in the conversation view: the pending bubble, its
// answers handed to the thread's source, and the outcome row once the draft was decided.

#include "card_view_fixture.h"

#include "support/fake_clock.h"
#include "support/test_main.h"

#include "services/pending_actions_for_thread_service.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat/conversation/dm_reply_card.h"
#include "features/chat/conversation/conversation_data_source.h"

namespace {
// Feeds a scripted conversation source to a ConversationView and follows one drafted reply from
// pending bubble to outcome row. The view reads its cells from ScriptedThread, and a tapped button
// comes back to it through handleHitlAction(). Answering does not change the cell, so the test
// calls show() a second time with the decided status to move the view on. Times are offsets in
// seconds from one fixed UTC instant, which keeps the draft (10) after the message (0) on any
// machine.
QDateTime threadTime(int seconds) { return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(seconds); }

// A thread with one message and one drafted reply; it records the answers it is handed.
class ScriptedThread : public ConversationDataSource {
    Q_OBJECT
public:
    QList<HitlInterruptCell> cells;
    QStringList decisions;

    int messageCount() const override { return 1; }
    ConversationMessage messageAt(int) const override { return {threadTime(0), QStringLiteral("Are you open on Sunday?"), {}, std::nullopt}; }
    QList<HitlInterruptCell> hitlCells() const override { return cells; }
    bool isLoading() const override { return false; }
    QString errorMessage() const override { return {}; }
    // Finishes without suspending, so the answer is already in the list when the call returns. Any
    // action other than approve is recorded as a reject.
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action) override
    {
        decisions << id + (action == HitlAction::approve ? QStringLiteral(" approve") : QStringLiteral(" reject"));
        co_return;
    }
    // Replaces the whole cell list under the same id, "pa-1", so a second call reads as an update
    // of the same draft and not as another one.
    void show(const char* snapshot, bool dimmed)
    {
        const PendingActionSnapshot s = PendingActionSnapshot::fromJson(J(snapshot), FakeClock().now());
        cells = {{QStringLiteral("pa-1"), threadTime(10),
                  QVariantMap{{QStringLiteral("snapshot"), dm_reply::snapshotVariant(s)}, {QStringLiteral("dimmed"), dimmed}}}};
        Q_EMIT changed();
    }
};

// The spaces around the draft text are deliberate: the bubble is expected to show it trimmed.
// "PENDING" occurs only once, as the status, because the test swaps it by plain text replacement.
const char* const kPendingDraft = R"({"id":"pa-1","status":"PENDING","payload":{"contactDisplay":"Dana Reyes",
    "channel":"whatsapp","draftText":"  Yes, from ten to four. See you then!  "}})";
} // namespace

class DraftReplyViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    void answeringADraft_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("approve") << true << false << "APPROVED" << "Approved — sent to Dana Reyes on WhatsApp";
        QTest::newRow("decline") << false << false << "REJECTED" << "Declined";
        // Dimming changes the opacity only; a dimmed bubble still has to take the answer.
        QTest::newRow("approve while dimmed") << true << true << "APPROVED" << "Approved — sent to Dana Reyes on WhatsApp";
    }
    void answeringADraft()
    {
        QFETCH(bool, approve);
        QFETCH(bool, dimmed);
        QFETCH(QString, status);
        QFETCH(QString, sentence);
        // Declared before the harness, so it is destroyed after the window that points at it.
        ScriptedThread thread;
        thread.show(kPendingDraft, dimmed);
        OwnRootKit h;
        QQuickWindow* window = h.load("ConversationView { objectName: \"view\"; anchors.fill: parent;"
                                      " emptyState: Component { Item {} } }",
                                      600, 600);
        QVERIFY2(window, qPrintable(h.errors()));
        h.item("view")->setProperty("source", QVariant::fromValue<QObject*>(&thread));
        QQuickItem* pending = nullptr;
        QTRY_VERIFY((pending = shownItem(h, "dmReplyPending")));
        QTRY_COMPARE(pending->property("opacity").toDouble(), dimmed ? 0.55 : 1.0);
        QCOMPARE(findVisualItem(h.item("dmReplyDraft"), "quoteText")->property("text").toString(),
                 QStringLiteral("Yes, from ten to four. See you then!"));
        QVERIFY(h.item("dmReplyRecipient")->property("label").toString() == QStringLiteral("Dana Reyes · WhatsApp"));
        QVERIFY(tapItem(window, shownItem(h, approve ? "dmReplyApprove" : "dmReplyDecline")));
        // Comparing the whole list also proves that one tap hands over exactly one answer.
        QCOMPARE(thread.decisions, QStringList{approve ? QStringLiteral("pa-1 approve") : QStringLiteral("pa-1 reject")});

        // The thread's service puts the decided copy in place.
        const QByteArray decided = QByteArray(kPendingDraft).replace("PENDING", status.toUtf8());
        thread.show(decided.constData(), dimmed);
        QQuickItem* resolved = nullptr;
        QTRY_VERIFY((resolved = shownItem(h, "dmReplyResolved")));
        QVERIFY(!shownItem(h, "dmReplyPending"));
        QCOMPARE(h.item("dmReplySentence")->property("text").toString(), sentence);
        // The outcome row starts folded: the draft text appears only after a tap on the sentence.
        QVERIFY(!shownItem(h, "dmReplyResolvedDraft"));
        QVERIFY(tapItem(window, h.item("dmReplySentence")));
        QTRY_VERIFY(shownItem(h, "dmReplyResolvedDraft"));
    }

    void aDecidedDraftWithoutTextExpandsToNothing()
    {
        ScriptedThread thread;
        // An empty payload leaves no contact, channel or draft text, so the row has nothing to
        // unfold.
        thread.show(R"({"id":"pa-1","status":"EXPIRED","payload":{}})", false);
        OwnRootKit h;
        QQuickWindow* window = h.load("ConversationView { objectName: \"view\"; anchors.fill: parent;"
                                      " emptyState: Component { Item {} } }",
                                      600, 600);
        QVERIFY2(window, qPrintable(h.errors()));
        h.item("view")->setProperty("source", QVariant::fromValue<QObject*>(&thread));
        QTRY_VERIFY(shownItem(h, "dmReplyResolved"));
        QCOMPARE(h.item("dmReplyMark")->property("text").toString(), QStringLiteral("⏰"));
        QVERIFY(tapItem(window, h.item("dmReplySentence")));
        // Gives a draft that unfolds by mistake time to appear; without this the check below could
        // pass before the view has reacted to the tap.
        QVERIFY(settleWindow(window));
        QVERIFY(!shownItem(h, "dmReplyResolvedDraft"));
    }
};

MORVANE_TEST(DraftReplyViewTest)

#include "draft_reply_view_tests.moc"
