// The inbox against the local backend: the demo accounts and their threads as a user sees them.

#include "messaging_rig.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "app/console_log_service.h"
#include "features/messaging/messaging_inbox_clients.h"
#include "state/active_screen_context.h"
#include "utils/frame_scheduler.h"

#include <QTest>

class InboxLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demoInbox()
    {
        MessagingRig m;
        LocalBackendRig backend;
        // The shared client is made afresh over the backend's address: the clients below are
        // made over that one.
        QVERIFY(backend.startSignedIn(m.rig.env(), {QStringLiteral("api")}));
        // The demo user's accounts (the rig signs nobody in, so the client is given the user).
        SmAccountsClient accounts(m.rig.core().http(), [] { return QStringLiteral("demo-user"); });
        InboxConversationsClient threads(m.rig.core().http());
        auto inbox = std::make_unique<MessagingInboxController>(MessagingInboxController::Deps{
            accounts, threads, m.rig.clock(), m.rig.core().made<ConsoleLogService>(), &m.rig.core().activeScreen(),
            m.rig.core().frames(), {}});
        MessagingInboxController* c = inbox.get();
        QTRY_COMPARE(c->conversations()->count(), 4);
        QTRY_VERIFY(!c->loadingConversations());
        QStringList ids;
        for (const InboxRow& r : c->conversations()->rows()) ids << r.id;
        // Newest first; the thread without a time last.
        QCOMPARE(ids, (QStringList{QStringLiteral("thread-lea"), QStringLiteral("thread-ben"), QStringLiteral("thread-nora"),
                                   QStringLiteral("thread-empty")}));
        QCOMPARE(c->conversations()->rows().first().unread, 2);
        QCOMPARE(c->conversations()->rows().first().accountLine, QStringLiteral("Studio Page"));
        // The profile with pages and the Twitter account are left out of the account menu; an
        // account without a name is offered by its id.
        QStringList labels;
        for (const QVariant& row : c->accountOptions()) labels << row.toMap().value(QStringLiteral("label")).toString();
        // The social pages' demo accounts are the same user's and come first in the menu.
        QCOMPARE(labels, (QStringList{QStringLiteral("Trevik Demo"), QStringLiteral("Harbour Friends"), QStringLiteral("Volunteers Group"),
                                      QStringLiteral("555000333"), QStringLiteral("Studio Page"), QStringLiteral("Studio on Instagram"),
                                      QStringLiteral("ig-lone"), QStringLiteral("+49 30 555 0101")}));
        c->togglePlatform(QStringLiteral("INSTAGRAM"));
        QTRY_COMPARE(c->conversations()->count(), 1);
        QCOMPARE(c->conversations()->rows().first().id, QStringLiteral("thread-ben"));
    }
};

MORVANE_TEST(InboxLocalBackendTest)
#include "inbox_local_backend_tests.moc"
