/*
 * Tests how an inbox page turns its route arguments and chosen lens into a queue's filter, using
 * InboxQueuePage on its own with no server. Route arguments settle the opening lens once, and
 * later changes go through chooseLens. The page type and the lens together then determine the
 * action types, exclusions, status and empty title.
 */
#include "support/test_main.h"

#include "features/pending_actions/queue/inbox_queue_page.h"

#include <QSignalSpy>
#include <QTest>

// The views of the approvals and amplify pages and the view the route opens.
class InboxPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lens names are matched without regard to case, and some are other names for a lens:
    // "Engagement" opens comments and "messaging" opens messages. A missing or empty name opens
    // all.
    void lensFromTheRoute_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("lens");
        QTest::newRow("no lens") << QVariantMap{} << "all";
        QTest::newRow("Engagement") << QVariantMap{{"lens", "Engagement"}} << "comments";
        QTest::newRow("messaging") << QVariantMap{{"lens", "messaging"}} << "messages";
        QTest::newRow("inbox") << QVariantMap{{"lens", "inbox"}} << "all";
        QTest::newRow("DONE") << QVariantMap{{"lens", "DONE"}} << "done";
        QTest::newRow("empty") << QVariantMap{{"lens", ""}} << "all";
    }
    void lensFromTheRoute()
    {
        QFETCH(QVariantMap, arguments);
        InboxQueuePage page;
        page.setRouteArguments(arguments);
        QTEST(page.lens(), "lens");
        // Only the opening counts.
        page.setRouteArguments({{"lens", "email"}});
        QTEST(page.lens(), "lens");
    }

    // The two pages split the records between them: approvals always excludes BROADCAST_POST, and
    // amplify asks for nothing else. An empty types column means no limit by type.
    void scopes_data()
    {
        QTest::addColumn<InboxQueuePage::Page>("page");
        QTest::addColumn<QString>("lens");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("emptyTitle");
        QTest::newRow("all") << InboxQueuePage::Approvals << "all" << "" << "BROADCAST_POST" << "PENDING" << "Nothing is waiting on you";
        QTest::newRow("calendar") << InboxQueuePage::Approvals << "calendar"
                                  << "CALENDAR_RSVP,CALENDAR_CONFLICT,CALENDAR_PROPOSE_NEW_TIME,CALENDAR_CREATE,CALENDAR_UPDATE,CALENDAR_DELETE"
                                  << "BROADCAST_POST" << "PENDING" << "Nothing is waiting on you";
        // Handled records are asked for by three statuses in one comma-separated string.
        QTest::newRow("done") << InboxQueuePage::Approvals << "done" << "" << "BROADCAST_POST" << "APPROVED,REJECTED,EXPIRED"
                              << "You haven't handled anything yet";
        QTest::newRow("amplify open") << InboxQueuePage::Amplify << "open" << "BROADCAST_POST" << "" << "PENDING"
                                      << "No one has asked you to amplify anything";
        QTest::newRow("amplify handled") << InboxQueuePage::Amplify << "handled" << "BROADCAST_POST" << "" << "APPROVED,REJECTED,EXPIRED"
                                         << "You haven't answered any requests yet";
    }
    void scopes()
    {
        QFETCH(InboxQueuePage::Page, page);
        QFETCH(QString, lens);
        InboxQueuePage p;
        // The page is set before the lens because "open" and "handled" are lenses of the amplify
        // page.
        p.setPage(page);
        p.chooseLens(lens);
        QCOMPARE(p.lens(), lens);
        QTEST(p.actionTypes().join(','), "types");
        QTEST(p.excludeActionTypes().join(','), "excluded");
        QTEST(p.status(), "status");
        QTEST(p.emptyTitle(), "emptyTitle");
    }

    void dropdownAndActions()
    {
        InboxQueuePage approvals;
        // The lens is chosen before the spy is attached, so the spy sees only the repeated choice,
        // which must raise no signal.
        approvals.chooseLens("calendar");
        QSignalSpy changed(&approvals, &InboxQueuePage::lensChanged);
        approvals.chooseLens("calendar"); // Calendar -> Calendar
        QCOMPARE(changed.count(), 0);
        QCOMPARE(approvals.lensLabel(), QStringLiteral("Calendar"));
        // Collecting every selected label shows that exactly one entry is marked, not just that
        // Calendar is.
        QStringList marked;
        for (const QVariant& item : approvals.lensItems()) {
            if (item.toMap().value("selected").toBool()) marked << item.toMap().value("label").toString();
        }
        QCOMPARE(marked, QStringList{"Calendar"});
        QStringList went;
        // The navigator records the location instead of moving anywhere.
        approvals.setNavigator([&went](const QString& to) { went << to; });
        approvals.openAutomaticReplies();
        QCOMPARE(went, QStringList{"/automatic-replies"});

        InboxQueuePage amplify;
        amplify.setPage(InboxQueuePage::Amplify);
        amplify.setRouteArguments({{"lens", "done"}}); // the amplify page always opens on open
        QCOMPARE(amplify.lens(), QStringLiteral("open"));
        QVERIFY(!amplify.showsAutomaticReplies());
        // The amplify page must leave every entry unmarked, even though it has a current lens.
        for (const QVariant& item : amplify.lensItems()) QVERIFY(!item.toMap().value("selected").toBool());
        QCOMPARE(amplify.title(), QStringLiteral("Requests to amplify"));
        QCOMPARE(amplify.introKey(), QStringLiteral("inbox.amplify"));
    }
};
MORVANE_TEST(InboxPagesTest)

#include "inbox_pages_test.moc"
