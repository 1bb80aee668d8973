// The credentials the wizards send stay out of every log: for each endpoint a 500 and then a 400
// whose JSON body repeats what was sent leave neither the file log nor the developer console
// holding a key, a token, a secret or a signing key, and the error box shows none of it.

#include "wizard_rig.h"

#include "support/test_main.h"

#include "services/http_error_handler.h"

#include <QTest>

class WizardSecretsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secretsStayOut_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("secrets");
        const QString sid = QStringLiteral("AC") + QString(32, QLatin1Char('7'));
        QTest::newRow("api key") << "GnaniSetupPage" << QStringList{"sekret-gnani-key"};
        QTest::newRow("azure openai") << "AzureOpenAiSetupPage" << QStringList{"sekret-azure-key"};
        QTest::newRow("twilio") << "TwilioSetupPage" << QStringList{"SEKRETtwilioSEKRETtwilioSEKRET12"};
        QTest::newRow("telegram") << "TelegramSetupPage" << QStringList{"555:SEKRETbotTOKEN"};
        QTest::newRow("mailgun") << "MailgunSetupPage" << QStringList{"sekret-mailgun-key", "sekret-signing-key"};
        QTest::newRow("razorpay") << "RazorpayByokSetupPage" << QStringList{"sekretRAZORPAYsecret"};
        QTest::newRow("aws") << "AwsSetupPage" << QStringList{"sekretAWSsecretAWSsecret"};
        QTest::newRow("azure") << "AzureSetupPage" << QStringList{"sekret-azure-client"};
        QTest::newRow("gcp") << "GcpSetupPage" << QStringList{R"({"type":"service_account","private_key":"sekret-gcp"})"};
        QTest::newRow("jira") << "JiraSetupPage" << QStringList{"sekret-jira-token"};
    }
    void secretsStayOut()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, secrets);
        WizardRig rig;
        // The app's own error handling, which logs every failure with its reply.
        rig.feature.core().http().setErrorHandler(std::make_shared<HttpErrorHandler>(
            rig.feature.core().http(), rig.feature.core().credentials(), rig.feature.core().http().preferenceSource(), rig.feature.core().toasts(),
            rig.feature.core().interruptDecisions(), SessionAccess(), rig.feature.core().rootValues()));
        ConnectorWizardModel* wizard = rig.open(page);
        QVERIFY(wizard);
        const QString sid = QStringLiteral("AC") + QString(32, QLatin1Char('7'));
        // Every secret field gets one of the secrets; the plain ones what passes their gate.
        WizardFieldModel* fields = wizard->fields();
        int next = 0;
        for (int row = 0; row < fields->rowCount(); ++row) {
            const QString key = fields->data(fields->index(row), WizardFieldModel::KeyRole).toString();
            if (fields->data(fields->index(row), WizardFieldModel::MaskedRole).toBool())
                wizard->setValue(row, secrets.at(std::min<int>(next++, int(secrets.size()) - 1)));
            else if (key == QLatin1String("accountSid"))
                wizard->setValue(row, sid);
            else if (key == QLatin1String("keyId"))
                wizard->setValue(row, QStringLiteral("rzp_test_abc"));
            else if (key == QLatin1String("domain"))
                wizard->setValue(row, QStringLiteral("mg.example.com"));
            else if (key == QLatin1String("baseUrl"))
                wizard->setValue(row, QStringLiteral("https://r.example/"));
            else if (key == QLatin1String("accessKeyId"))
                wizard->setValue(row, QStringLiteral("AKIAIOSFODNN7EXAMP"));
            else if (key == QLatin1String("tenantId") || key == QLatin1String("clientId") || key == QLatin1String("subscriptionId"))
                wizard->setValue(row, QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
            else if (key == QLatin1String("siteUrl"))
                wizard->setValue(row, QStringLiteral("acme.atlassian.net"));
            else if (key == QLatin1String("email"))
                wizard->setValue(row, QStringLiteral("me@acme.com"));
        }
        QCOMPARE(next, int(secrets.size()));
        QVERIFY(wizard->canSubmit());
        // The server repeats the request in its refusals.
        rig.feature.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            static int calls = 0;
            const Json echoed = {{"message", r.body.toStdString()}, {"error", r.body.toStdString()}};
            return loopback::Reply::json(++calls % 2 ? 500 : 400, QByteArray::fromStdString(echoed.dump()));
        });
        QVERIFY(WizardRig::save(*wizard));
        const QString first = wizard->errorText();
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.posts(wizard->spec().path).size(), 2);
        for (const QString& typed : secrets) {
            // A key file's secret part, for a key that is a JSON text of its own.
            const QString secret = typed.mid(std::max<qsizetype>(0, typed.indexOf(QLatin1String("sekret")))).section(QLatin1Char('"'), 0, 0);
            QVERIFY2(rig.posts(wizard->spec().path).last().body.contains(secret.toUtf8()), qPrintable(secret));
            for (const QString& line : rig.logged()) QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY(!first.contains(secret));
            QVERIFY(!wizard->errorText().contains(secret));
        }
        // The request line names the method and the URL, nothing else.
        bool requestLogged = false;
        for (const QString& line : rig.feature.env().logLines()) {
            if (!line.contains(QStringLiteral("[REQUEST] "))) continue;
            requestLogged = true;
            QVERIFY2(line.endsWith(wizard->spec().path), qPrintable(line));
        }
        QVERIFY(requestLogged);
    }
};
MORVANE_TEST(WizardSecretsTests)

#include "wizard_secrets_tests.moc"
