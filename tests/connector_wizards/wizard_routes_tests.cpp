// Every wizard page the other pages push by name (the accounts page's two wizard tables, the
// onboarding subjects page's payment and store rows, the connection plan's setup routes) is a
// page of this feature now, not the router's placeholder, and closes with the flag they wait for.

#include "wizard_rig.h"

#include "features/connector_wizards/store_key_wizard.h"
#include "features/connector_wizards/telegram_user_wizard.h"

#include "support/test_main.h"

#include <QTest>

class WizardRoutesTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registered_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("controller");
        for (const char* page : {"AlohaaStreamingSetupPage", "GnaniSetupPage", "OpenAiSetupPage", "AzureOpenAiSetupPage", "HeygenSetupPage",
                                 "BolnaSetupPage", "AlohaaSetupPage", "TwilioSetupPage", "TelegramSetupPage", "MailgunSetupPage",
                                 "RazorpayByokSetupPage", "AwsSetupPage", "AzureSetupPage", "GcpSetupPage", "JiraSetupPage"})
            QTest::newRow(page) << page << "ConnectorWizardModel";
        QTest::newRow("TelegramUserSetupPage") << "TelegramUserSetupPage" << "TelegramUserWizard";
        QTest::newRow("AppStoreConnectSetupPage") << "AppStoreConnectSetupPage" << "AppStoreConnectWizard";
        QTest::newRow("GooglePlayConsoleSetupPage") << "GooglePlayConsoleSetupPage" << "GooglePlayConsoleWizard";
    }
    void registered()
    {
        QFETCH(QString, page);
        QFETCH(QString, controller);
        WizardRig rig;
        const QUrl component = rig.feature.core().made<PageRegistry>().component(page);
        QCOMPARE(component.toString(), QStringLiteral("qrc:/qt/qml/Morvane/ConnectorWizards/pages/") + page + QStringLiteral(".qml"));
        QObject* made = rig.open<QObject>(page);
        QVERIFY(made);
        QCOMPARE(QString::fromLatin1(made->metaObject()->className()), controller);
        // Left by the back arrow: no result.
        QVERIFY(rig.feature.router().pop());
        QTRY_VERIFY(rig.closedWith->has_value());
        QVERIFY(!rig.closedWith->value().isValid());
    }

    // The payment page of the onboarding subjects page takes only a bool true as connected.
    void razorpayClosesWithABool()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("RazorpayByokSetupPage"));
        rig.reply(QStringLiteral("/oauth/razorpay/byok"), 200, R"({"status":"success"})");
        WizardRig::fill(*wizard, {{QStringLiteral("keyId"), QStringLiteral("rzp_test_abc")}, {QStringLiteral("keySecret"), QString(16, 's')}});
        QVERIFY(WizardRig::save(*wizard));
        wizard->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(rig.closedWith->value().metaType().id(), int(QMetaType::Bool));
        QVERIFY(rig.closedWith->value().toBool());
    }
};
MORVANE_TEST(WizardRoutesTests)

#include "wizard_routes_tests.moc"
