// The feature's routes: each page gets the controller its route made, with what the location
// names; the inbox pages' queues follow the view the route opened.

#include "features/pending_actions/detail/decision_draft_content.h"
#include "features/pending_actions/detail/pending_action_detail_controller.h"
#include "features/pending_actions/pending_actions_feature.h"
#include "features/pending_actions/queue/inbox_queue_page.h"
#include "features/pending_actions/queue/pending_queue.h"
#include "support/feature_rig.h"
#include "support/test_main.h"

#include <QTest>

// Each test hands the rig a location string and gets back the object behind the page that the
// route opened. A null result means the location did not lead to a page of the expected type, so
// it is checked before use.
class PendingActionsRoutesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The id is percent-encoded in the path and must arrive decoded: "p%3F1" becomes "p?1".
    // Written plainly, the question mark would start the query and cut the id down to "p".
    void detailPageTakesTheIdOfItsLocation()
    {
        FeatureRig<PendingActionsFeature> rig;
        PendingActionDetailController* detail = rig.open<PendingActionDetailController>(QStringLiteral("/pending-action/p%3F1"));
        QVERIFY(detail);
        QCOMPARE(detail->actionId(), QStringLiteral("p?1"));
        // The decision contents are the controller's, over it.
        QVERIFY(detail->decisionContent());
        // The link runs both ways, so the content must point back to the very controller that
        // holds it.
        QCOMPARE(detail->decisionContent()->controller(), detail);
        QVERIFY(detail->decisionContent()->detail());
    }

    // Several locations lead to the same two pages, and the query can choose the lens or even the
    // page.
    void inboxPagesOpenOnTheirView_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("lens");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<QString>("status");
        QTest::newRow("approvals") << "/approvals" << int(InboxQueuePage::Approvals) << "all" << "" << "BROADCAST_POST" << "PENDING";
        // The route's word "engagement" becomes the lens "comments", which narrows the types to
        // COMMENT_REPLY.
        QTest::newRow("approvals, a lens") << "/approvals?lens=engagement" << int(InboxQueuePage::Approvals) << "comments" << "COMMENT_REPLY"
                                           << "BROADCAST_POST" << "PENDING";
        QTest::newRow("the old list") << "/pending-actions" << int(InboxQueuePage::Approvals) << "all" << "" << "BROADCAST_POST" << "PENDING";
        QTest::newRow("broadcast notifications, done") << "/broadcast/notifications?filter=done" << int(InboxQueuePage::Approvals) << "done"
                                                       << "" << "BROADCAST_POST" << "APPROVED,REJECTED,EXPIRED";
        QTest::newRow("amplify") << "/amplify" << int(InboxQueuePage::Amplify) << "open" << "BROADCAST_POST" << "" << "PENDING";
        // Here the filter selects the amplify page itself, which then opens on its own default
        // lens.
        QTest::newRow("amplify notifications") << "/notifications?tab=approval&filter=amplify" << int(InboxQueuePage::Amplify) << "open"
                                               << "BROADCAST_POST" << "" << "PENDING";
    }
    void inboxPagesOpenOnTheirView()
    {
        QFETCH(QString, location);
        FeatureRig<PendingActionsFeature> rig;
        InboxQueuePage* page = rig.open<InboxQueuePage>(location);
        QVERIFY(page);
        // The enum is compared as an int because the column was declared as one.
        QTEST(int(page->page()), "page");
        QTEST(page->lens(), "lens");
        // The queue must already hold the page's filter at this point, with no further call from
        // the test.
        PendingQueueController* queue = page->queue();
        QVERIFY(queue);
        QTEST(queue->actionTypes().join(QLatin1Char(',')), "types");
        QTEST(queue->excludeActionTypes().join(QLatin1Char(',')), "excluded");
        QTEST(queue->status(), "status");
        QCOMPARE(queue->emptyTitle(), page->emptyTitle());

        // Another view and a search reach the queue.
        page->chooseLens(page->page() == InboxQueuePage::Amplify ? QStringLiteral("handled") : QStringLiteral("email"));
        // The new lens differs from the opening one in every row: amplify goes from open to
        // handled, and approvals goes to email, which no row opens on. A queue that kept its first
        // filter would fail on the types or the status.
        QCOMPARE(queue->status(), page->status());
        QCOMPARE(queue->actionTypes(), page->actionTypes());
        QCOMPARE(queue->emptyBody(), page->emptyBody());
        page->setSearchText(QStringLiteral("irene"));
        QCOMPARE(queue->query(), QStringLiteral("irene"));
    }
};

MORVANE_TEST(PendingActionsRoutesTest)
#include "pending_actions_routes_test.moc"
