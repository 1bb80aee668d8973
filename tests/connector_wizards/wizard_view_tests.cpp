// The wizard pages offscreen, found by objectName: Azure OpenAI's entry step with the error box
// (its key hidden, its endpoint shown), and Twilio's done step with the webhook card and both
// warning boxes, in both themes.

#include "wizard_rig.h"

#include "features/connector_wizards/store_key_wizard.h"

#include "support/fake_frame_scheduler.h"
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

class WizardViewTests : public QObject {
    Q_OBJECT

    struct View {
        WizardRig rig;
        std::unique_ptr<KitHarness> harness;
        QPointer<ConnectorWizardModel> wizard;
        QPointer<QObject> controller;
        std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
        ~View() { harness.reset(); }
        bool load(const QString& page, bool dark)
        {
            rig.feature.core().setFrames(frames);
            controller = rig.open<QObject>(page);
            wizard = qobject_cast<ConnectorWizardModel*>(controller.data());
            if (!controller) return false;
            harness = std::make_unique<KitHarness>(rig.feature.env().services());
            AppTheme::of(rig.feature.env().services()).setDark(dark);
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), controller.data());
            const QByteArray body = page.toUtf8() + " { anchors.fill: parent; controller: pageController }";
            return harness->load(body, 900, 1100, "import Morvane.ConnectorWizards\n") != nullptr;
        }
        QQuickItem* item(const QString& name) const { return harness->item(name); }
        bool shows(const QString& name) const
        {
            QQuickItem* found = item(name);
            return found && found->isVisible();
        }
    };

private Q_SLOTS:
    void azureOpenAiEntry_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "connector_wizard_light.png";
        QTest::newRow("dark") << true << "connector_wizard_dark.png";
    }
    void azureOpenAiEntry()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("AzureOpenAiSetupPage"), dark));
        QVERIFY(view.shows(QStringLiteral("wizardBottomBar")));
        QVERIFY(!view.shows(QStringLiteral("wizardBack")));
        QCOMPARE(view.item(QStringLiteral("wizardMain"))->property("text").toString(), QStringLiteral("Continue"));
        view.wizard->primary();
        QTRY_VERIFY(view.shows(QStringLiteral("wizardBack")));
        QCOMPARE(view.item(QStringLiteral("wizardSegment-1"))->property("lit").toBool(), true);
        QCOMPARE(view.item(QStringLiteral("wizardSegment-2"))->property("lit").toBool(), false);
        QQuickItem* key = view.item(QStringLiteral("wizardField-apiKey"));
        QQuickItem* endpoint = view.item(QStringLiteral("wizardField-baseUrl"));
        QVERIFY(key && endpoint);
        QCOMPARE(key->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(endpoint->property("echoMode").toInt(), 0);
        view.wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k-123"));
        view.wizard->setValueOf(QStringLiteral("baseUrl"), QStringLiteral("https://acme.openai.azure.com/"));
        QCOMPARE(endpoint->property("text").toString(), QStringLiteral("https://acme.openai.azure.com/"));
        view.rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"error","message":"That key was revoked."})");
        QVERIFY(WizardRig::save(*view.wizard));
        QTRY_VERIFY(view.shows(QStringLiteral("wizardErrorBox")));
        QVERIFY(!view.shows(QStringLiteral("wizardSavingRow")));
        QTRY_COMPARE(view.item(QStringLiteral("wizardEntryStep"))->parentItem()->x(), -view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    void twilioDone_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "twilio_done_light.png";
        QTest::newRow("dark") << true << "twilio_done_dark.png";
    }
    void twilioDone()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("TwilioSetupPage"), dark));
        view.wizard->go(1);
        view.wizard->setValueOf(QStringLiteral("accountSid"), QStringLiteral("AC12"));
        QTRY_VERIFY(view.shows(QStringLiteral("wizardWarning-accountSid")));
        view.wizard->setValueOf(QStringLiteral("accountSid"), QStringLiteral("AC") + QString(32, QLatin1Char('1')));
        QTRY_VERIFY(!view.shows(QStringLiteral("wizardWarning-accountSid")));
        view.wizard->setValueOf(QStringLiteral("authToken"), QString(32, QLatin1Char('t')));
        view.rig.reply(QStringLiteral("/oauth/twilio-key-setup"), 200,
                       "{\"status\":\"success\",\"webhookUrl\":\"https://hooks.example.com/twilio/inbound/AC11\"}");
        QVERIFY(WizardRig::save(*view.wizard));
        QTRY_VERIFY(view.shows(QStringLiteral("twilioWebhookCard")));
        QVERIFY(view.shows(QStringLiteral("twilioCriticalBox")) && view.shows(QStringLiteral("twilioInfoBox")));
        QVERIFY(!view.shows(QStringLiteral("wizardBottomBar")));
        QCOMPARE(view.item(QStringLiteral("twilioWebhookUrl"))->property("text").toString(),
                 QStringLiteral("https://hooks.example.com/twilio/inbound/AC11"));
        QTRY_COMPARE(view.item(QStringLiteral("wizardDoneStep"))->parentItem()->x(), -2 * view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // App Store Connect's pick step: three apps, one unticked.
    void ascPick_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "asc_wizard_light.png";
        QTest::newRow("dark") << true << "asc_wizard_dark.png";
    }
    void ascPick()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("AppStoreConnectSetupPage"), dark));
        auto* asc = qobject_cast<AppStoreConnectWizard*>(view.controller.data());
        QVERIFY(asc);
        asc->go(2);
        asc->setIssuerId(QStringLiteral("69a6de70-03db-47e3-e053-5b8c7c11a4d1"));
        asc->setKeyId(QStringLiteral("2X9R4HXF34"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----"));
        asc->pasteKey();
        QTRY_VERIFY(view.shows(QStringLiteral("storeKeyChip")));
        view.rig.reply(QStringLiteral("/oauth/asc-key-setup"), 200,
                       R"({"ok":true,"connectionId":"c1","apps":[{"id":"a1","name":"Acme Notes","bundleId":"com.acme.notes"},{"id":"a2"},{"id":77,"name":"Acme Budget","bundleId":"com.acme.budget"}]})");
        asc->primary();
        QTRY_VERIFY(view.shows(QStringLiteral("storeValidatingBusy")) || asc->step() == 3);
        view.frames->pumpFrame();
        QTRY_COMPARE(asc->step(), 4);
        asc->toggleApp(QStringLiteral("a2"));
        QTRY_VERIFY(view.shows(QStringLiteral("ascApp-77")));
        QCOMPARE(view.item(QStringLiteral("wizardMain"))->property("text").toString(), QStringLiteral("Connect 2 apps"));
        QTRY_COMPARE(view.item(QStringLiteral("storeFinalStep"))->parentItem()->x(), -4 * view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // Google Play's confirm step.
    void playConfirm_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "play_wizard_light.png";
        QTest::newRow("dark") << true << "play_wizard_dark.png";
    }
    void playConfirm()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("GooglePlayConsoleSetupPage"), dark));
        auto* play = qobject_cast<GooglePlayConsoleWizard*>(view.controller.data());
        QVERIFY(play);
        play->go(2);
        play->setPackageName(QStringLiteral("com.acme.android"));
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            Json{{"type", "service_account"}, {"client_email", "reviews@acme.iam.gserviceaccount.com"},
                 {"private_key", "-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----\n"}}.dump()));
        play->pasteKey();
        QTRY_VERIFY(view.shows(QStringLiteral("storeKeyDetail")));
        view.rig.reply(QStringLiteral("/oauth/play-key-setup"), 200, R"({"ok":true,"connectionId":"c2","app":{"name":"Acme for Android"}})");
        play->primary();
        view.frames->pumpFrame();
        QTRY_COMPARE(play->step(), 4);
        play->setConfirmed(true);
        QTRY_VERIFY(view.shows(QStringLiteral("playAppCard")));
        QCOMPARE(view.item(QStringLiteral("playAppTitle"))->property("text").toString(), QStringLiteral("Acme for Android"));
        QVERIFY(view.shows(QStringLiteral("playAppPackage")));
        QTRY_VERIFY(view.item(QStringLiteral("wizardMain"))->isEnabled());
        QTRY_COMPARE(view.item(QStringLiteral("storeFinalStep"))->parentItem()->x(), -4 * view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // Google Cloud's done step with the discovered table's card; its key field hides the key.
    void gcpDone_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "cost_wizard_light.png";
        QTest::newRow("dark") << true << "cost_wizard_dark.png";
    }
    void gcpDone()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("GcpSetupPage"), dark));
        view.wizard->go(1);
        QCOMPARE(view.item(QStringLiteral("wizardField-jsonKey"))->property("echoMode").toInt(), 2); // TextInput.Password
        view.wizard->setValueOf(QStringLiteral("jsonKey"), QStringLiteral(R"({"type":"service_account","private_key":"k"})"));
        view.rig.reply(QStringLiteral("/oauth/gcp-key-setup"), 200,
                       R"({"status":"success","billingExportTable":"acme-prod.billing.gcp_billing_export_v1_01A2B3_C4D5E6_F7A8B9","billingExportTableDiscovered":true})");
        QVERIFY(WizardRig::save(*view.wizard));
        QTRY_VERIFY(view.shows(QStringLiteral("gcpTableCard")));
        QCOMPARE(view.item(QStringLiteral("gcpTableLead"))->property("text").toString(), QStringLiteral("I found your cost data here"));
        QCOMPARE(view.item(QStringLiteral("wizardDoneIcon"))->property("size").toReal(), 40.0);
        QTRY_COMPARE(view.item(QStringLiteral("wizardDoneStep"))->parentItem()->x(), -2 * view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // Jira's entry step with the error box.
    void jiraEntry_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "jira_wizard_light.png";
        QTest::newRow("dark") << true << "jira_wizard_dark.png";
    }
    void jiraEntry()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(QStringLiteral("JiraSetupPage"), dark));
        view.wizard->go(1);
        view.wizard->setValueOf(QStringLiteral("siteUrl"), QStringLiteral("acme.atlassian.net"));
        view.wizard->setValueOf(QStringLiteral("email"), QStringLiteral("me@acme.com"));
        view.wizard->setValueOf(QStringLiteral("apiToken"), QStringLiteral("tok-12345"));
        view.rig.reply(QStringLiteral("/oauth/jira-key-setup"), 401, R"({"message":"jira_invalid_credentials"})");
        QVERIFY(WizardRig::save(*view.wizard));
        QTRY_VERIFY(view.shows(QStringLiteral("wizardErrorBox")));
        QCOMPARE(view.item(QStringLiteral("wizardField-apiToken"))->property("echoMode").toInt(), 2);
        QTRY_COMPARE(view.item(QStringLiteral("wizardEntryStep"))->parentItem()->x(), -view.item(QStringLiteral("wizardPager"))->width());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};
MORVANE_TEST(WizardViewTests)

#include "wizard_view_tests.moc"
