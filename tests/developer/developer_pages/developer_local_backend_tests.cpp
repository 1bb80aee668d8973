// The push checks against the local backend, as a developer runs them by hand on "/debug/fcm":
// both pass, then both fail once the backend refuses them.

#include "developer_rig.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "developer/push_checks.h"

#include <QTest>

class DeveloperLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pushChecksByHand()
    {
        DeveloperRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.feature.core().http());
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(!page->busy());

        page->sendTestNotification();
        QTRY_VERIFY(!page->busy());
        QVERIFY(page->logs().contains(QStringLiteral("✅ Test notification sent successfully")));
        QVERIFY(page->logs().last().startsWith(QStringLiteral(R"(📊 Server response: {"status":"success","data":{"messageId":"local-test-1")")));
        page->verifyServerCredentials();
        QTRY_VERIFY(!page->busy());
        QVERIFY(page->logs().contains(QStringLiteral("✅ Server credentials verification successful")));

        local_push_checks::setFailing(backend.backend(), true);
        qsizetype before = page->logs().size();
        page->sendTestNotification();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->logs().at(before + 1), QStringLiteral("❌ Test notification failed"));
        QVERIFY(page->logs().at(before + 2).contains(QStringLiteral("status 500")));
        before = page->logs().size();
        page->verifyServerCredentials();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->logs().at(before + 1), QStringLiteral("❌ Server credentials verification failed"));
        QVERIFY(page->logs().at(before + 2).contains(QStringLiteral("Push credentials are not configured on this server")));
    }
};
MORVANE_TEST(DeveloperLocalBackendTest)

#include "developer_local_backend_tests.moc"
