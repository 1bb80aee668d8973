// The Twilio, Telegram bot, Mailgun and Razorpay wizards over the loopback server: each gate, the
// exact body, each refusal's sentence, and the done step's variants.

#include "wizard_rig.h"

#include "support/test_main.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

const QString kSid = QStringLiteral("AC") + QString(32, QLatin1Char('a'));
const QString kToken = QString(32, QLatin1Char('t'));

QByteArray failedWith(const char* code) { return QByteArray(R"({"message":")") + code + "\"}"; }

} // namespace

class KeySetupWizardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twilioGate_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("34 without AC") << ("XY" + QString(32, 'a')) << kToken << true << false;
        QTest::newRow("33") << ("AC" + QString(31, 'a')) << kToken << true << false;
        QTest::newRow("35") << ("AC" + QString(33, 'a')) << kToken << true << false;
        QTest::newRow("empty") << "" << kToken << false << false;
        QTest::newRow("blank") << "   " << kToken << false << false;
        QTest::newRow("token 31") << kSid << QString(31, 't') << false << false;
        QTest::newRow("token 33") << kSid << QString(33, 't') << false << false;
        QTest::newRow("token 32") << kSid << kToken << false << true;
        QTest::newRow("trimmed") << ("  " + kSid + " ") << (" " + kToken + "  ") << false << true;
    }
    void twilioGate()
    {
        QFETCH(QString, sid);
        QFETCH(QString, token);
        QFETCH(bool, warned);
        QFETCH(bool, enabled);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("TwilioSetupPage"));
        QVERIFY(wizard);
        wizard->go(1);
        WizardRig::fill(*wizard, {{QStringLiteral("accountSid"), sid}, {QStringLiteral("authToken"), token}});
        WizardFieldModel* fields = wizard->fields();
        QCOMPARE(!fields->data(fields->index(0), WizardFieldModel::WarningRole).toString().isEmpty(), warned);
        QCOMPARE(wizard->mainEnabled(), enabled);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Test and save"));
        if (!enabled) return;
        rig.reply(QStringLiteral("/oauth/twilio-key-setup"), 200, "{\"status\":\"success\",\"webhookUrl\":\"https://hooks.example/t/1?a=b\"}");
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/oauth/twilio-key-setup")),
                 QStringLiteral(R"({"accountSid":"%1","authToken":"%2"})").arg(kSid, kToken));
        QCOMPARE(wizard->doneVariant(), QStringLiteral("webhook"));
        QCOMPARE(wizard->doneTitle(), QStringLiteral("Credentials saved"));
        QVERIFY(!wizard->doneAlert());
        QCOMPARE(wizard->result().value(QStringLiteral("webhookUrl")).toString(), QStringLiteral("https://hooks.example/t/1?a=b"));
        wizard->copy(wizard->result().value(QStringLiteral("webhookUrl")).toString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://hooks.example/t/1?a=b"));
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("success|Copied — paste it into Twilio|")));
    }

    // Every refusal of the four key set-ups reads as its connector's sentence.
    void refusals_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("sentence");
        const QString twilioFallback = QStringLiteral("Something went wrong saving your credentials. Try again in a minute.");
        QTest::newRow("twilio invalid") << "TwilioSetupPage" << 400 << failedWith("twilio_invalid_credentials")
                                        << "Those didn't authenticate with Twilio. Double-check you copied the whole Account SID and Auth Token from the Console.";
        QTest::newRow("twilio upstream prefix") << "TwilioSetupPage" << 502 << failedWith("twilio_upstream_error_503")
                                                << "I couldn't reach Twilio right now. Try again in a minute.";
        QTest::newRow("twilio missing") << "TwilioSetupPage" << 400 << QByteArray(R"({"message":null,"error":"missing_credentials"})")
                                        << "The Account SID or Auth Token field was blank.";
        QTest::newRow("twilio persist") << "TwilioSetupPage" << 500 << failedWith("twilio_persist_failed")
                                        << "Twilio checked out, but I couldn't save your credentials. Try again in a minute.";
        QTest::newRow("twilio other code") << "TwilioSetupPage" << 400 << failedWith("twilio_invalid_credentials_x") << twilioFallback;
        QTest::newRow("twilio 2xx without success") << "TwilioSetupPage" << 200
                                                    << QByteArray(R"({"status":"error","message":"twilio_invalid_credentials"})")
                                                    << twilioFallback;
        QTest::newRow("twilio webhook not text") << "TwilioSetupPage" << 200 << QByteArray(R"({"status":"success","webhookUrl":42})")
                                                 << twilioFallback;
        QTest::newRow("twilio body not json") << "TwilioSetupPage" << 500 << QByteArray("twilio_invalid_credentials") << twilioFallback;

        const QString tgFallback = QStringLiteral("Something went wrong saving your bot token. Try again in a minute.");
        QTest::newRow("telegram invalid") << "TelegramSetupPage" << 400 << failedWith("telegram_invalid_token")
                                          << "That bot token didn't check out with Telegram. Double-check you copied the whole thing from @BotFather.";
        QTest::newRow("telegram unreachable prefix") << "TelegramSetupPage" << 502 << failedWith("telegram_unreachable_x")
                                                     << "I couldn't reach Telegram right now. Try again in a minute.";
        QTest::newRow("telegram missing") << "TelegramSetupPage" << 400 << failedWith("missing_bot_token") << "The bot token field was blank.";
        QTest::newRow("telegram persist") << "TelegramSetupPage" << 500 << failedWith("telegram_persist_failed")
                                          << "Telegram checked out, but I couldn't save your bot token. Try again in a minute.";
        QTest::newRow("telegram other") << "TelegramSetupPage" << 400 << failedWith("telegram_invalid_token2") << tgFallback;
        QTest::newRow("telegram 2xx message") << "TelegramSetupPage" << 200
                                              << QByteArray(R"({"status":"failed","message":"telegram_invalid_token"})") << tgFallback;

        QTest::newRow("mailgun invalid") << "MailgunSetupPage" << 400 << failedWith("mailgun_invalid_credentials")
                                         << "Those didn't check out with Mailgun. Double-check your API key and domain, and that you picked the right region — a domain only exists in one of US or EU.";
        QTest::newRow("mailgun unexpected prefix") << "MailgunSetupPage" << 502 << failedWith("mailgun_unexpected_response_html")
                                                   << "I couldn't reach Mailgun right now. Try again in a minute.";
        QTest::newRow("mailgun missing") << "MailgunSetupPage" << 400 << failedWith("missing_credentials")
                                         << "Fill in your API key, domain, region, and signing key.";
        QTest::newRow("mailgun persist") << "MailgunSetupPage" << 500 << failedWith("mailgun_persist_failed")
                                         << "Mailgun checked out, but I couldn't save your details. Try again in a minute.";
        QTest::newRow("mailgun other") << "MailgunSetupPage" << 400 << failedWith("nope")
                                       << "Something went wrong saving your details. Try again in a minute.";

        const QString rzpReach = QStringLiteral("I couldn't reach Razorpay right now. Try again in a minute.");
        const QString rzpInvalid = QStringLiteral(
            "Those keys didn't authenticate against Razorpay. Double-check you copied both the Key ID and the Key Secret exactly.");
        QTest::newRow("razorpay invalid in 2xx") << "RazorpayByokSetupPage" << 200
                                                 << QByteArray(R"({"status":"error","message":"razorpay_invalid_keys"})") << rzpInvalid;
        QTest::newRow("razorpay upstream") << "RazorpayByokSetupPage" << 200
                                           << QByteArray(R"({"status":"error","message":"razorpay_upstream_error"})") << rzpReach;
        QTest::newRow("razorpay unreachable") << "RazorpayByokSetupPage" << 200
                                              << QByteArray(R"({"status":"error","message":"x razorpay_unreachable y"})") << rzpReach;
        QTest::newRow("razorpay missing") << "RazorpayByokSetupPage" << 200
                                          << QByteArray(R"({"status":"error","message":"missing_credentials"})")
                                          << "Key ID or Key Secret was blank.";
        QTest::newRow("razorpay ok without message") << "RazorpayByokSetupPage" << 200 << QByteArray(R"({"status":"ok"})")
                                                     << "razorpay_byok_failed";
        QTest::newRow("razorpay other message") << "RazorpayByokSetupPage" << 200
                                                << QByteArray(R"({"status":"error","message":"Exception: key locked"})") << "key locked";
        QTest::newRow("razorpay 400 body (decided)") << "RazorpayByokSetupPage" << 400 << failedWith("razorpay_invalid_keys") << rzpInvalid;
        QTest::newRow("razorpay 400 error key") << "RazorpayByokSetupPage" << 400 << QByteArray(R"({"error":"razorpay_unreachable"})")
                                                << rzpReach;
        QTest::newRow("razorpay 500 no code") << "RazorpayByokSetupPage" << 500 << QByteArray(R"({"message":"boom"})")
                                              << "/oauth/razorpay/byok, status 500): The server answered with status 500";
    }
    void refusals()
    {
        QFETCH(QString, page);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, sentence);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(page);
        QVERIFY(wizard);
        WizardRig::fill(*wizard, {{QStringLiteral("accountSid"), kSid},
                                  {QStringLiteral("authToken"), kToken},
                                  {QStringLiteral("botToken"), QStringLiteral("1:abc")},
                                  {QStringLiteral("domain"), QStringLiteral("mg.example.com")},
                                  {QStringLiteral("apiKey"), QStringLiteral("key-1")},
                                  {QStringLiteral("webhookSigningKey"), QStringLiteral("sign-1")},
                                  {QStringLiteral("keyId"), QStringLiteral("rzp_test_abc")},
                                  {QStringLiteral("keySecret"), QString(16, 's')}});
        rig.reply(wizard->spec().path, status, body);
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->step(), 1);
        QVERIFY2(wizard->errorText().endsWith(sentence), qPrintable(wizard->errorText()));
        QVERIFY(!wizard->errorText().contains(QStringLiteral("Exception: ")));
        // Nothing typed was lost.
        QVERIFY(!wizard->fields()->raw(0).isEmpty());
    }

    // No "webhookUrl": the red icon and the support line; "Back to settings" still gives true.
    void twilioWithoutWebhook()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("TwilioSetupPage"));
        rig.reply(QStringLiteral("/oauth/twilio-key-setup"), 200, R"({"status":"success","webhookUrl":null})");
        WizardRig::fill(*wizard, {{QStringLiteral("accountSid"), kSid}, {QStringLiteral("authToken"), kToken}});
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->doneVariant(), QStringLiteral("noWebhook"));
        QVERIFY(wizard->doneAlert());
        QVERIFY(wizard->doneMessage().startsWith(QStringLiteral("Your Account SID and Auth Token are saved")));
        QVERIFY(wizard->doneAsList());
        wizard->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(**rig.closedWith, QVariant(true));
    }

    void telegram_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("alert");
        QTest::newRow("not registered") << QByteArray(R"({"status":"success","webhookRegistered":false})") << "Bot token saved" << true;
        QTest::newRow("registered") << QByteArray(R"({"status":"success","webhookRegistered":true})") << "Telegram connected" << false;
        QTest::newRow("null") << QByteArray(R"({"status":"success","webhookRegistered":null})") << "Telegram connected" << false;
        QTest::newRow("absent") << QByteArray(R"({"status":"success"})") << "Telegram connected" << false;
        QTest::newRow("text false") << QByteArray(R"({"status":"success","webhookRegistered":"false"})") << "Telegram connected" << false;
    }
    void telegram()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(bool, alert);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("TelegramSetupPage"));
        wizard->go(1);
        wizard->setValueOf(QStringLiteral("botToken"), QStringLiteral("  no colon  "));
        QVERIFY(!wizard->mainEnabled());
        // A refusal first: the token and the error survive "Back" and "Continue".
        rig.feature.server().enqueue(QStringLiteral("POST"), QStringLiteral("/oauth/telegram-key-setup"),
                                     loopback::Reply::json(400, failedWith("missing_bot_token")));
        wizard->setValueOf(QStringLiteral("botToken"), QStringLiteral(" 123:abc "));
        QVERIFY(WizardRig::save(*wizard));
        wizard->back();
        wizard->primary();
        QCOMPARE(wizard->errorText(), QStringLiteral("The bot token field was blank."));
        QCOMPARE(wizard->fields()->raw(0), QStringLiteral(" 123:abc "));

        rig.reply(QStringLiteral("/oauth/telegram-key-setup"), 200, reply);
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/oauth/telegram-key-setup")), QStringLiteral(R"({"botToken":"123:abc"})"));
        QCOMPARE(wizard->doneTitle(), title);
        QCOMPARE(wizard->doneAlert(), alert);
        QVERIFY(!wizard->doneAsList());
        wizard->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(**rig.closedWith, QVariant(true));
    }

    void mailgun()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("MailgunSetupPage"));
        wizard->go(1);
        WizardRig::fill(*wizard, {{QStringLiteral("domain"), QStringLiteral("localhost")},
                                  {QStringLiteral("apiKey"), QStringLiteral("k")},
                                  {QStringLiteral("webhookSigningKey"), QStringLiteral("s")}});
        QVERIFY(!wizard->mainEnabled());
        wizard->setValueOf(QStringLiteral("domain"), QStringLiteral(" mg.example.com "));
        QVERIFY(wizard->mainEnabled());
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("  "));
        QVERIFY(!wizard->mainEnabled());
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral(" k "));

        rig.feature.server().enqueue(QStringLiteral("POST"), QStringLiteral("/oauth/mailgun-key-setup"),
                                     loopback::Reply::json(400, failedWith("mailgun_invalid_credentials")));
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/oauth/mailgun-key-setup")),
                 QStringLiteral(R"({"apiKey":"k","domain":"mg.example.com","region":"us","webhookSigningKey":"s"})"));
        const QString refused = wizard->errorText();
        QVERIFY(refused.startsWith(QStringLiteral("Those didn't check out with Mailgun.")));
        // Switching the region keeps the error until the next attempt starts.
        wizard->setValueOf(QStringLiteral("region"), QStringLiteral("eu"));
        QCOMPARE(wizard->errorText(), refused);

        rig.reply(QStringLiteral("/oauth/mailgun-key-setup"), 200, R"({"status":"success","webhookRegistered":false})");
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/oauth/mailgun-key-setup")),
                 QStringLiteral(R"({"apiKey":"k","domain":"mg.example.com","region":"eu","webhookSigningKey":"s"})"));
        QCOMPARE(wizard->doneTitle(), QStringLiteral("Details saved"));
        QVERIFY(wizard->doneAlert());
    }

    void razorpayGate_data()
    {
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("upper case prefix") << "RZP_live_x" << QString(16, 's') << false;
        QTest::newRow("no underscore") << "rzp" << QString(16, 's') << false;
        QTest::newRow("secret of 15") << "rzp_test_abc" << QString(15, 's') << false;
        QTest::newRow("secret of 15 with spaces") << "rzp_test_abc" << (" " + QString(15, 's') + " ") << false;
        QTest::newRow("secret of 16") << " rzp_test_abc " << QString(16, 's') << true;
    }
    void razorpayGate()
    {
        QFETCH(QString, keyId);
        QFETCH(QString, secret);
        QFETCH(bool, enabled);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("RazorpayByokSetupPage"));
        wizard->go(1);
        WizardRig::fill(*wizard, {{QStringLiteral("keyId"), keyId}, {QStringLiteral("keySecret"), secret}});
        QCOMPARE(wizard->mainEnabled(), enabled);
        if (!enabled) return;
        rig.reply(QStringLiteral("/oauth/razorpay/byok"), 200, R"({"status":"success"})");
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/oauth/razorpay/byok")),
                 QStringLiteral(R"({"keyId":"rzp_test_abc","keySecret":"%1"})").arg(QString(16, 's')));
        QCOMPARE(wizard->doneTitle(), QStringLiteral("Razorpay connected"));
        QCOMPARE(wizard->doneMessage(), QStringLiteral("I'll start sweeping payments on cadence. Key ID: rzp_test_abc"));
    }
};
MORVANE_TEST(KeySetupWizardTests)

#include "key_setup_wizard_tests.moc"
