// The wizards against the local backend, as a user trying them by hand: each connector's
// scripted success and refusals, and a success marking the connector connected (a tracked one
// with its stream, so that its first-time settings follow).

#include "wizard_rig.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "features/connector_wizards/store_key_wizard.h"
#include "features/connector_wizards/telegram_user_wizard.h"

#include "connector_wizards/wizard_connections.h"
#include "local_backend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class WizardLocalBackendTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void byHand()
    {
        WizardRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("auth")}));
        backend.pointClient(rig.feature.core().http());
        backend.storeToken(rig.feature.env());
        const auto& store = backend.backend().store<WizardConnectionStore>();

        // The generic key: refused without a message, with one, then saved.
        ConnectorWizardModel* gnani = rig.open(QStringLiteral("GnaniSetupPage"));
        gnani->setValueOf(QStringLiteral("apiKey"), QStringLiteral("plain"));
        QVERIFY(WizardRig::save(*gnani));
        QCOMPARE(gnani->errorText(), QStringLiteral("gnani_save_failed"));
        gnani->setValueOf(QStringLiteral("apiKey"), QStringLiteral("revoked-1"));
        QVERIFY(WizardRig::save(*gnani));
        QCOMPARE(gnani->errorText(), QStringLiteral("That key was revoked."));
        gnani->setValueOf(QStringLiteral("apiKey"), QStringLiteral("good-1"));
        QVERIFY(WizardRig::save(*gnani));
        QCOMPARE(gnani->step(), 2);
        QVERIFY(store.connected(QStringLiteral("gnani")) && !store.streams.contains(QStringLiteral("gnani")));
        gnani->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        // Twilio: a wrong token, the SID without a webhook address, then one with it.
        ConnectorWizardModel* twilio = rig.open(QStringLiteral("TwilioSetupPage"));
        twilio->setValueOf(QStringLiteral("accountSid"), QStringLiteral("AC") + QString(32, QLatin1Char('1')));
        twilio->setValueOf(QStringLiteral("authToken"), QStringLiteral("wrongwrongwrongwrongwrongwrong00"));
        QVERIFY(WizardRig::save(*twilio));
        QVERIFY(twilio->errorText().startsWith(QStringLiteral("Those didn't authenticate with Twilio.")));
        QVERIFY(!store.connected(QStringLiteral("twilio")));
        twilio->setValueOf(QStringLiteral("authToken"), QString(32, QLatin1Char('t')));
        QVERIFY(WizardRig::save(*twilio));
        QCOMPARE(twilio->doneVariant(), QStringLiteral("webhook"));
        QVERIFY(twilio->result().value(QStringLiteral("webhookUrl")).toString().endsWith(QStringLiteral("AC") + QString(32, QLatin1Char('1'))));
        QVERIFY(store.streams.contains(QStringLiteral("twilio")));
        twilio->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        ConnectorWizardModel* again = rig.open(QStringLiteral("TwilioSetupPage"));
        again->setValueOf(QStringLiteral("accountSid"), QStringLiteral("AC") + QString(32, QLatin1Char('0')));
        again->setValueOf(QStringLiteral("authToken"), QString(32, QLatin1Char('t')));
        QVERIFY(WizardRig::save(*again));
        QCOMPARE(again->doneVariant(), QStringLiteral("noWebhook"));
        again->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        // Telegram: a token without delivery.
        ConnectorWizardModel* telegram = rig.open(QStringLiteral("TelegramSetupPage"));
        telegram->setValueOf(QStringLiteral("botToken"), QStringLiteral("000000000:abc"));
        QVERIFY(WizardRig::save(*telegram));
        QCOMPARE(telegram->doneTitle(), QStringLiteral("Bot token saved"));
        telegram->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        // Mailgun: the wrong region is refused, the right one saved.
        ConnectorWizardModel* mailgun = rig.open(QStringLiteral("MailgunSetupPage"));
        WizardRig::fill(*mailgun, {{QStringLiteral("domain"), QStringLiteral("mg.acme.eu")},
                                   {QStringLiteral("apiKey"), QStringLiteral("k")},
                                   {QStringLiteral("webhookSigningKey"), QStringLiteral("s")}});
        QVERIFY(WizardRig::save(*mailgun));
        QVERIFY(mailgun->errorText().startsWith(QStringLiteral("Those didn't check out with Mailgun.")));
        mailgun->setValueOf(QStringLiteral("region"), QStringLiteral("eu"));
        mailgun->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k"));
        mailgun->setValueOf(QStringLiteral("webhookSigningKey"), QStringLiteral("s"));
        QVERIFY(WizardRig::save(*mailgun));
        QCOMPARE(mailgun->doneTitle(), QStringLiteral("Mailgun connected"));
        mailgun->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        // Razorpay: a live key refused with its code in the reply body, a test key accepted.
        ConnectorWizardModel* razorpay = rig.open(QStringLiteral("RazorpayByokSetupPage"));
        WizardRig::fill(*razorpay, {{QStringLiteral("keyId"), QStringLiteral("rzp_live_abc")}, {QStringLiteral("keySecret"), QString(16, 's')}});
        QVERIFY(WizardRig::save(*razorpay));
        QVERIFY(razorpay->errorText().startsWith(QStringLiteral("Those keys didn't authenticate against Razorpay.")));
        WizardRig::fill(*razorpay, {{QStringLiteral("keyId"), QStringLiteral("rzp_test_abc")}});
        QVERIFY(WizardRig::save(*razorpay));
        QCOMPARE(razorpay->doneMessage(), QStringLiteral("I'll start sweeping payments on cadence. Key ID: rzp_test_abc"));
        QCOMPARE(store.providers, (QStringList{"gnani", "twilio", "telegram", "mailgun", "razorpay"}));
    }

    // The wizards of several calls: the Telegram account with its two-step password, and the
    // two stores up to their provisioning.
    void severalCallsByHand()
    {
        WizardRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("auth")}));
        backend.pointClient(rig.feature.core().http());
        backend.storeToken(rig.feature.env());
        const auto& store = backend.backend().store<WizardConnectionStore>();
        const auto idle = [](auto* wizard) { return QTest::qWaitFor([&] { return !wizard->busy(); }, 15000); };

        auto* telegram = rig.open<TelegramUserWizard>(QStringLiteral("TelegramUserSetupPage"));
        telegram->setPhone(QStringLiteral("+91 98765 43210"));
        telegram->primary();
        QVERIFY(idle(telegram));
        QCOMPARE(telegram->step(), 1);
        telegram->setCode(QStringLiteral("11111"));
        telegram->primary();
        QVERIFY(idle(telegram));
        QCOMPARE(telegram->errorText(), QStringLiteral("That code didn't match, or it expired. Double-check it, or go back and resend."));
        telegram->setCode(QStringLiteral("22222"));
        telegram->primary();
        QVERIFY(idle(telegram));
        QCOMPARE(telegram->step(), 2);
        telegram->setPassword(QStringLiteral("hunter2"));
        telegram->primary();
        QVERIFY(idle(telegram));
        QCOMPARE(telegram->step(), 3);
        QVERIFY(store.connected(QStringLiteral("telegram_user")));
        telegram->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        auto* asc = rig.open<AppStoreConnectWizard>(QStringLiteral("AppStoreConnectSetupPage"));
        asc->go(2);
        asc->setIssuerId(QStringLiteral("69a6de70-03db-47e3-e053-5b8c7c11a4d1"));
        asc->setKeyId(QStringLiteral("2X9R4HXF34"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----"));
        asc->pasteKey();
        asc->primary();
        QTRY_COMPARE(asc->step(), 4);
        QCOMPARE(asc->appCount(), 3);
        QCOMPARE(asc->mainLabel(), QStringLiteral("Connect 3 apps"));
        asc->primary();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(**rig.closedWith, QVariant(true));

        auto* play = rig.open<GooglePlayConsoleWizard>(QStringLiteral("GooglePlayConsoleSetupPage"));
        play->go(2);
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            Json{{"type", "service_account"}, {"client_email", "r@p.iam.gserviceaccount.com"},
                 {"private_key", "-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----\n"}}.dump()));
        play->pasteKey();
        play->setPackageName(QStringLiteral("com.denied.app"));
        play->primary();
        QTRY_COMPARE(play->validatingState(), QStringLiteral("failed"));
        QVERIFY(play->message().startsWith(QStringLiteral("Your Service Account doesn't have access to 'com.denied.app'")));
        play->backToCredentials();
        play->setPackageName(QStringLiteral("com.acme.android"));
        play->primary();
        QTRY_COMPARE(play->step(), 4);
        QCOMPARE(play->appName(), QStringLiteral("Acme for Android"));
        play->setConfirmed(true);
        play->primary();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(store.products, (QStringList{"app_store_connect", "google_play_console"}));
    }

    // The cloud-cost and Jira wizards: each refusal in its own sentence, then connected.
    void cloudByHand()
    {
        WizardRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("auth")}));
        backend.pointClient(rig.feature.core().http());
        backend.storeToken(rig.feature.env());
        const auto& store = backend.backend().store<WizardConnectionStore>();
        const auto attempt = [&](ConnectorWizardModel* wizard, const QList<QPair<QString, QString>>& values) {
            WizardRig::fill(*wizard, values);
            return WizardRig::save(*wizard);
        };

        ConnectorWizardModel* aws = rig.open(QStringLiteral("AwsSetupPage"));
        QVERIFY(attempt(aws, {{"accessKeyId", "AKIASTSDENIED000"}, {"secretAccessKey", QString(20, 's')}}));
        QVERIFY(aws->errorText().startsWith(QStringLiteral("Something in your account is blocking these keys outright")));
        QVERIFY(attempt(aws, {{"accessKeyId", "AKIAGOODKEY00000"}, {"region", "xx-nowhere-1"}}));
        QVERIFY(aws->errorText().startsWith(QStringLiteral("That does not look like an AWS region.")));
        QVERIFY(attempt(aws, {{"region", "eu-west-1"}}));
        QCOMPARE(aws->doneTitle(), QStringLiteral("AWS connected"));
        aws->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        const QString guid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        ConnectorWizardModel* azure = rig.open(QStringLiteral("AzureSetupPage"));
        QVERIFY(attempt(azure, {{"tenantId", guid}, {"clientId", guid}, {"subscriptionId", guid}, {"clientSecret", "throttled!"}}));
        QVERIFY(azure->errorText().startsWith(QStringLiteral("Azure is rate limiting cost requests")));
        QVERIFY(attempt(azure, {{"clientSecret", "good-secret"}}));
        QCOMPARE(azure->step(), 2);
        azure->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        ConnectorWizardModel* gcp = rig.open(QStringLiteral("GcpSetupPage"));
        QVERIFY(attempt(gcp, {{"jsonKey", R"({"type":"service_account","private_key":"denied"})"}}));
        QVERIFY(gcp->errorText().startsWith(QStringLiteral("The key works, but this service account cannot read that table.")));
        QVERIFY(attempt(gcp, {{"jsonKey", R"({"type":"service_account","private_key":"discover"})"}}));
        QVERIFY(gcp->result().value(QStringLiteral("discovered")).toBool());
        QVERIFY(!gcp->result().value(QStringLiteral("table")).toString().isEmpty());
        gcp->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        ConnectorWizardModel* gcpAgain = rig.open(QStringLiteral("GcpSetupPage"));
        QVERIFY(attempt(gcpAgain, {{"jsonKey", R"({"type":"service_account","private_key":"notable"})"}}));
        QVERIFY(!gcpAgain->result().contains(QStringLiteral("table")));
        gcpAgain->finish();
        QTRY_VERIFY(rig.closedWith->has_value());

        ConnectorWizardModel* jira = rig.open(QStringLiteral("JiraSetupPage"));
        QVERIFY(attempt(jira, {{"siteUrl", "timeout.atlassian.net"}, {"email", "me@acme.com"}, {"apiToken", "good-token"}}));
        QVERIFY(jira->errorText().startsWith(QStringLiteral("I couldn't reach your Jira site right now.")));
        QVERIFY(attempt(jira, {{"siteUrl", "mystery.atlassian.net"}}));
        QCOMPARE(jira->errorText(), QStringLiteral("Something went wrong saving your credentials. Try again in a minute."));
        QVERIFY(attempt(jira, {{"siteUrl", "acme.atlassian.net"}, {"apiToken", "bad-token"}}));
        QVERIFY(jira->errorText().startsWith(QStringLiteral("Those didn't authenticate with Jira.")));
        QVERIFY(attempt(jira, {{"apiToken", "good-token"}}));
        QCOMPARE(jira->doneTitle(), QStringLiteral("Jira connected"));
        QCOMPARE(store.products, (QStringList{"aws_cost", "azure_cost", "gcp_cost", "jira"}));
    }
};
MORVANE_TEST(WizardLocalBackendTests)

#include "wizard_local_backend_tests.moc"
