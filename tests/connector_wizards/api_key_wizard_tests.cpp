// The generic API-key wizard and the five dedicated pages over the loopback server: the gate, the
// exact body, how each reply reads, the step bar and bottom bar, the error that outlives a visit
// to the instructions, a page closed while saving, and the done step's result.

#include "wizard_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include <QTest>

namespace {
struct RecordingErrorHandler : HttpInterceptor {
    int failures = 0;
    int silenced = 0;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpFailure failure) override
    {
        ++failures;
        if (failure.request().flags.suppressErrorToast) ++silenced;
        co_return std::nullopt;
    }
};
} // namespace

class ApiKeyWizardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A blank key keeps "Save key" off; a key is sent trimmed, in the backend's key order.
    void gateAndBody()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("GnaniSetupPage"));
        QVERIFY(wizard);
        QCOMPARE(wizard->stepCount(), 3);
        QCOMPARE(wizard->step(), 0);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Continue"));
        QVERIFY(!wizard->backVisible());
        wizard->primary();
        QCOMPARE(wizard->step(), 1); // two segments lit
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Save key"));
        QVERIFY(wizard->backVisible() && wizard->backEnabled());

        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("   "));
        QVERIFY(!wizard->mainEnabled());
        wizard->submit();
        QVERIFY(!wizard->saving());
        QVERIFY(rig.posts(QStringLiteral("/user-connections")).isEmpty());

        rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"success"})");
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("  k1  "));
        QVERIFY(wizard->mainEnabled());
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/user-connections")),
                 QStringLiteral(R"({"provider":"gnani","purpose":"SPEECH","authType":"API_KEY","credentials":{"apiKey":"k1"}})"));
        QCOMPARE(wizard->step(), 2);
        QVERIFY(!wizard->barVisible());
        QCOMPARE(wizard->doneTitle(), QStringLiteral("Gnani connected"));
        // The key went to the backend; the page keeps none of it.
        QCOMPARE(wizard->fields()->raw(0), QString());
        QVERIFY(!rig.closedWith->has_value());
        wizard->finish();
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(**rig.closedWith, QVariant(true));
    }

    // Each page's refusal without a message is its own fallback; the key stays on the entry step.
    void fallbacks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<int>("rows");
        QTest::newRow("gnani") << "GnaniSetupPage" << "gnani" << "SPEECH" << 4;
        QTest::newRow("alohaa live") << "AlohaaStreamingSetupPage" << "alohaa_stream" << "VOICE" << 4;
        QTest::newRow("openai") << "OpenAiSetupPage" << "openai" << "VIDEO_GEN" << 5;
        QTest::newRow("heygen") << "HeygenSetupPage" << "heygen" << "VIDEO_GEN" << 4;
        QTest::newRow("bolna") << "BolnaSetupPage" << "bolna" << "VOICE" << 4;
        QTest::newRow("alohaa") << "AlohaaSetupPage" << "alohaa" << "VOICE" << 4;
        QTest::newRow("azure openai") << "AzureOpenAiSetupPage" << "azure_openai" << "IMAGE_GEN" << 4;
    }
    void fallbacks()
    {
        QFETCH(QString, page);
        QFETCH(QString, provider);
        QFETCH(QString, purpose);
        QFETCH(int, rows);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(page);
        QVERIFY(wizard);
        QCOMPARE(wizard->instructions()->rowCount(), rows);
        rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"error"})");
        WizardRig::fill(*wizard, {{QStringLiteral("apiKey"), QStringLiteral("k")}, {QStringLiteral("baseUrl"), QStringLiteral("https://r.example/")}});
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->errorText(), provider + QStringLiteral("_save_failed"));
        QCOMPARE(wizard->step(), 1);
        QCOMPARE(wizard->fields()->raw(0), QStringLiteral("k"));
        const Json body = Json::parse(rig.lastBody(QStringLiteral("/user-connections")).toStdString());
        QCOMPARE(QString::fromStdString(body["provider"].get<std::string>()), provider);
        QCOMPARE(QString::fromStdString(body["purpose"].get<std::string>()), purpose);
    }

    // The reply's own message; a failed request's text without "Exception: " and the client's toast.
    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("message") << 200 << QByteArray(R"({"status":"error","message":"That key was revoked."})")
                                 << "That key was revoked.";
        QTest::newRow("not an object") << 200 << QByteArray(R"(["success"])") << "bolna_save_failed";
        QTest::newRow("ok is not success") << 200 << QByteArray(R"({"status":"ok"})") << "bolna_save_failed";
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})")
                                      << "HttpFailure(badResponse, POST /user-connections, status 500): The server answered with status 500";
    }
    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        WizardRig rig;
        // The client's error handler sees the failure with its toast left on.
        auto handler = std::make_shared<RecordingErrorHandler>();
        rig.feature.core().http().setErrorHandler(handler);
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("BolnaSetupPage"));
        rig.reply(QStringLiteral("/user-connections"), status, body);
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k"));
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->errorText(), error);
        QVERIFY(!wizard->errorText().contains(QStringLiteral("Exception: ")));
        QVERIFY(!wizard->errorText().contains(QStringLiteral("boom")));
        QCOMPARE(handler->failures, status == 200 ? 0 : 1);
        QCOMPARE(handler->silenced, 0);
        QCOMPARE(wizard->step(), 1);
    }

    // While saving, "Back" and the main button do nothing; the error stays across a visit to
    // the instructions until the next save starts.
    void savingAndLastingError()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("HeygenSetupPage"));
        rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"error"})");
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k"));
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->errorText(), QStringLiteral("heygen_save_failed"));
        wizard->back();
        QCOMPARE(wizard->step(), 0);
        wizard->primary();
        QCOMPARE(wizard->step(), 1);
        QCOMPARE(wizard->errorText(), QStringLiteral("heygen_save_failed"));

        rig.feature.server().setHeld(true);
        wizard->primary();
        QVERIFY(wizard->saving());
        QCOMPARE(wizard->errorText(), QString());
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Saving…"));
        QVERIFY(!wizard->mainEnabled() && !wizard->backEnabled());
        wizard->back();
        wizard->primary();
        QCOMPARE(wizard->step(), 1);
        QTRY_COMPARE(rig.posts(QStringLiteral("/user-connections")).size(), 2);
        rig.feature.server().setHeld(false);
        rig.feature.server().releaseHeld();
        QTRY_VERIFY(!wizard->saving());
        QCOMPARE(rig.posts(QStringLiteral("/user-connections")).size(), 2);
    }

    // A page closed while saving: the late answer finds nothing to change.
    void closedWhileSaving()
    {
        WizardRig rig;
        QPointer<ConnectorWizardModel> wizard = rig.open(QStringLiteral("AlohaaSetupPage"));
        rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"success"})");
        rig.feature.server().setHeld(true);
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k"));
        wizard->go(1);
        wizard->primary();
        QTRY_COMPARE(rig.posts(QStringLiteral("/user-connections")).size(), 1);
        QVERIFY(rig.feature.router().pop());
        QTRY_VERIFY(rig.closedWith->has_value());
        QVERIFY(!rig.closedWith->value().isValid());
        QTRY_VERIFY(wizard.isNull());
        rig.feature.server().setHeld(false);
        rig.feature.server().releaseHeld();
        QVERIFY(settle());
    }

    // Azure OpenAI: both values needed; the endpoint goes in "config" after "credentials"; the
    // endpoint shows its text, the key hides it.
    void azureOpenAi_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no endpoint") << "k" << "" << false;
        QTest::newRow("endpoint of spaces") << "k" << "   " << false;
        QTest::newRow("no key") << "" << "https://r.example/" << false;
        QTest::newRow("both") << " k " << " https://r.example/ " << true;
    }
    void azureOpenAi()
    {
        QFETCH(QString, key);
        QFETCH(QString, endpoint);
        QFETCH(bool, enabled);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("AzureOpenAiSetupPage"));
        wizard->go(1);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Save credentials"));
        WizardRig::fill(*wizard, {{QStringLiteral("apiKey"), key}, {QStringLiteral("baseUrl"), endpoint}});
        QCOMPARE(wizard->mainEnabled(), enabled);
        WizardFieldModel* fields = wizard->fields();
        QVERIFY(fields->data(fields->index(0), WizardFieldModel::MaskedRole).toBool());
        QVERIFY(!fields->data(fields->index(1), WizardFieldModel::MaskedRole).toBool());
        QVERIFY(fields->data(fields->index(1), WizardFieldModel::SmartPunctuationRole).toBool());
        if (!enabled) return;
        rig.reply(QStringLiteral("/user-connections"), 201, R"({"status":"success"})");
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(QStringLiteral("/user-connections")),
                 QStringLiteral("{\"provider\":\"azure_openai\",\"purpose\":\"IMAGE_GEN\",\"authType\":\"API_KEY\",\"credentials\":{\"apiKey\":\"k\"},\"config\":{\"baseUrl\":\"https://r.example/\"}}"));
        QCOMPARE(wizard->step(), 2);
        // The endpoint is no secret and stays; the key is gone.
        QCOMPARE(fields->raw(0), QString());
        QCOMPARE(fields->raw(1), QStringLiteral(" https://r.example/ "));
    }

    // A step out of range is ignored; there is no way back from the done step.
    void goOutOfRange()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("OpenAiSetupPage"));
        wizard->go(-1);
        wizard->go(3);
        QCOMPARE(wizard->step(), 0);
        rig.reply(QStringLiteral("/user-connections"), 200, R"({"status":"success"})");
        wizard->setValueOf(QStringLiteral("apiKey"), QStringLiteral("k"));
        QVERIFY(WizardRig::save(*wizard));
        wizard->back();
        QCOMPARE(wizard->step(), 2);
    }
};
MORVANE_TEST(ApiKeyWizardTests)

#include "api_key_wizard_tests.moc"
