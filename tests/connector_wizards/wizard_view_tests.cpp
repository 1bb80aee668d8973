// The wizard pages offscreen, found by objectName: Azure OpenAI's entry step with the error box
// (its key hidden, its endpoint shown), and Twilio's done step with the webhook card and both
// warning boxes, in both themes.

#include "wizard_rig.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

class WizardViewTests : public QObject {
    Q_OBJECT

    struct View {
        WizardRig rig;
        std::unique_ptr<KitHarness> harness;
        QPointer<ConnectorWizardModel> wizard;
        ~View() { harness.reset(); }
        bool load(const QString& page, bool dark)
        {
            wizard = rig.open(page);
            if (!wizard) return false;
            harness = std::make_unique<KitHarness>();
            AppTheme::of(rig.feature.env().services()).setDark(dark);
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), wizard.data());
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
};
MORVANE_TEST(WizardViewTests)

#include "wizard_view_tests.moc"
