// The wizards from the accounts page against the local backend, as a user meets them: a tracked
// wizard pushed by its row goes on to the first-time settings after "Back to settings", and what
// a wizard connected reads as connected on the page (a product too), through a disconnect and a
// second setup.

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connection_settings_controller.h"
#include "features/connections/connections_feature.h"
#include "features/connector_wizards/connector_wizard_model.h"
#include "features/connector_wizards/connector_wizards_feature.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The accounts page and the wizards over one core, its client pointed at the local backend.
struct WizardAccountsRig {
    FeatureRig<ConnectionsFeature> rig;
    ConnectorWizardsFeature wizards{rig.core()};
    LocalBackendRig backend;

    [[nodiscard]] bool start()
    {
        if (!backend.start({QStringLiteral("api"), QStringLiteral("auth")})) return false;
        backend.pointClient(rig.core().http());
        backend.storeToken(rig.env());
        return true;
    }
    AccountsConnectionsPageController* open()
    {
        auto* page = rig.open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
        if (page) (void)QTest::qWaitFor([page] { return page->view() == AccountsConnectionsPageController::View::Ready; }, 15000);
        return page;
    }
    const PageEntry* top() { return rig.router().currentPage(); }
    QString topPage()
    {
        const PageEntry* page = top();
        return page ? page->page : QString();
    }
};

std::optional<bool> wizardAccountsConnected(AccountsConnectionsPageController* page, const QString& key)
{
    for (const AccountsConnectorRow& r : page->rows()->rows())
        if (!r.isLabel && r.key == key) return r.connected;
    return std::nullopt;
}

// Moves the wizard to its entry step and saves; true once the attempt ended.
[[nodiscard]] bool wizardAccountsSave(ConnectorWizardModel& wizard, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [key, value] : values) wizard.setValueOf(key, value);
    wizard.go(wizard.stepCount() - 2);
    wizard.primary();
    if (!wizard.saving()) return false;
    return QTest::qWaitFor([&] { return !wizard.saving(); }, 15000);
}

} // namespace

class WizardAccountsPageTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Twilio from its row: refused, then saved with its webhook address; "Back to settings"
    // opens the first-time settings over a stream, and the row reads connected.
    void twilioRowToFirstTimeSettings()
    {
        WizardAccountsRig a;
        QVERIFY(a.start());
        auto* page = a.open();
        QVERIFY(page);
        QCOMPARE(wizardAccountsConnected(page, QStringLiteral("twilio")), std::optional<bool>(false));

        page->connectEntry(QStringLiteral("twilio"));
        QTRY_COMPARE(a.topPage(), QStringLiteral("TwilioSetupPage"));
        QCOMPARE(a.top()->routeName, QStringLiteral("wizard:twilio-setup"));
        auto* twilio = a.rig.top<ConnectorWizardModel>();
        QVERIFY(twilio);
        const QString sid = QStringLiteral("AC") + QString(32, QLatin1Char('7'));
        QVERIFY(wizardAccountsSave(*twilio, {{QStringLiteral("accountSid"), sid},
                                             {QStringLiteral("authToken"), QStringLiteral("wrongwrongwrongwrongwrongwrong00")}}));
        QVERIFY(twilio->errorText().startsWith(QStringLiteral("Those didn't authenticate with Twilio.")));
        QVERIFY(wizardAccountsSave(*twilio, {{QStringLiteral("authToken"), QString(32, QLatin1Char('t'))}}));
        QCOMPARE(twilio->doneVariant(), QStringLiteral("webhook"));
        QVERIFY(twilio->result().value(QStringLiteral("webhookUrl")).toString().endsWith(sid));

        QSignalSpy refreshed(page, &AccountsConnectionsPageController::changed);
        twilio->finish();
        QTRY_COMPARE(a.topPage(), QStringLiteral("ConnectionSettingsPage"));
        QVERIFY(!refreshed.isEmpty());
        QCOMPARE(a.top()->routeName, QStringLiteral("wizard:connection-settings"));
        QCOMPARE(a.top()->arguments.value(QStringLiteral("title")).toString(), QStringLiteral("Twilio"));
        QCOMPARE(a.top()->arguments.value(QStringLiteral("provider")).toString(), QStringLiteral("twilio"));
        QVERIFY(a.top()->arguments.value(QStringLiteral("isFirstTime")).toBool());
        QVERIFY(a.top()->arguments.value(QStringLiteral("isConnected")).toBool());
        auto* settings = a.rig.top<ConnectionSettingsPageController>();
        QVERIFY(settings);
        QTRY_VERIFY(settings->view() == ConnectionSettingsPageController::View::Form);
        QCOMPARE(wizardAccountsConnected(page, QStringLiteral("twilio")), std::optional<bool>(true));
    }

    // What the wizards connected follows the page's reads: a provider and a product, a
    // disconnect, a setup done again; a wizard left without finishing connects nothing.
    void connectedFollowsTheWizards()
    {
        WizardAccountsRig a;
        QVERIFY(a.start());
        auto* page = a.open();
        QVERIFY(page);
        QCOMPARE(wizardAccountsConnected(page, QStringLiteral("mailgun")), std::optional<bool>(false));
        QCOMPARE(wizardAccountsConnected(page, QStringLiteral("aws_cost")), std::optional<bool>(false));

        // Mailgun refused: the wizard is left with "Back" and the row stays as it was.
        page->connectEntry(QStringLiteral("mailgun"));
        QTRY_COMPARE(a.topPage(), QStringLiteral("MailgunSetupPage"));
        auto* mailgun = a.rig.top<ConnectorWizardModel>();
        QVERIFY(mailgun);
        const QList<QPair<QString, QString>> mailgunKeys{{QStringLiteral("domain"), QStringLiteral("mg.acme.eu")},
                                                         {QStringLiteral("apiKey"), QStringLiteral("k")},
                                                         {QStringLiteral("webhookSigningKey"), QStringLiteral("s")}};
        QVERIFY(wizardAccountsSave(*mailgun, mailgunKeys));
        QVERIFY(!mailgun->errorText().isEmpty());
        QSignalSpy refreshed(page, &AccountsConnectionsPageController::changed);
        QVERIFY(a.rig.router().closeTop(QVariant()));
        QTRY_VERIFY(!refreshed.isEmpty());
        QVERIFY(settle());
        QCOMPARE(a.topPage(), QStringLiteral("AccountsConnectionsPage"));
        QCOMPARE(wizardAccountsConnected(page, QStringLiteral("mailgun")), std::optional<bool>(false));

        // AWS, a plain wizard of a product: connected with one account after its done step.
        page->connectEntry(QStringLiteral("aws_cost"));
        QTRY_COMPARE(a.topPage(), QStringLiteral("AwsSetupPage"));
        auto* aws = a.rig.top<ConnectorWizardModel>();
        QVERIFY(aws);
        QVERIFY(wizardAccountsSave(*aws, {{QStringLiteral("accessKeyId"), QStringLiteral("AKIAGOODKEY00000")},
                                          {QStringLiteral("secretAccessKey"), QString(20, QLatin1Char('s'))},
                                          {QStringLiteral("region"), QStringLiteral("eu-west-1")}}));
        QCOMPARE(aws->doneTitle(), QStringLiteral("AWS connected"));
        aws->finish();
        QTRY_COMPARE(wizardAccountsConnected(page, QStringLiteral("aws_cost")), std::optional<bool>(true));
        QVERIFY(settle());
        QCOMPARE(a.topPage(), QStringLiteral("AccountsConnectionsPage"));
        const AccountsConnectorRow* awsRow = nullptr;
        for (const AccountsConnectorRow& r : page->rows()->rows())
            if (!r.isLabel && r.key == QLatin1String("aws_cost")) awsRow = &r;
        QVERIFY(awsRow && awsRow->showDisconnect && awsRow->countText == QStringLiteral("(1)"));

        // Mailgun in its region: connected; disconnected from the page; set up again.
        for (int round = 0; round < 2; ++round) {
            page->connectEntry(QStringLiteral("mailgun"));
            QTRY_COMPARE(a.topPage(), QStringLiteral("MailgunSetupPage"));
            mailgun = a.rig.top<ConnectorWizardModel>();
            QVERIFY(mailgun);
            mailgun->setValueOf(QStringLiteral("region"), QStringLiteral("eu"));
            QVERIFY(wizardAccountsSave(*mailgun, mailgunKeys));
            QCOMPARE(mailgun->doneTitle(), QStringLiteral("Mailgun connected"));
            mailgun->finish();
            QTRY_COMPARE(a.topPage(), QStringLiteral("ConnectionSettingsPage"));
            QCOMPARE(wizardAccountsConnected(page, QStringLiteral("mailgun")), std::optional<bool>(true));
            QVERIFY(a.rig.router().closeTop(QVariant()));
            QTRY_COMPARE(a.topPage(), QStringLiteral("AccountsConnectionsPage"));
            if (round == 1) break;
            page->disconnectEntry(QStringLiteral("mailgun"));
            QVERIFY(page->confirmOpen());
            QCOMPARE(page->confirmTitle(), QStringLiteral("Disconnect Mailgun?"));
            page->answerConfirm(true);
            QTRY_COMPARE(wizardAccountsConnected(page, QStringLiteral("mailgun")), std::optional<bool>(false));
            QTRY_VERIFY(toastLines(a.rig.core().toasts()).contains(QStringLiteral("success|Mailgun disconnected|")));
        }
    }
};
MORVANE_TEST(WizardAccountsPageTests)

#include "wizard_accounts_page_tests.moc"
