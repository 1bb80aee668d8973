// The personal Telegram account wizard over the loopback server: the three calls and what passes
// between them (the login token, the fields), the busy labels and the bar, the one code table,
// and the error that belongs to the page rather than to a step.

#include "wizard_rig.h"

#include "features/connector_wizards/telegram_user_wizard.h"

#include "support/test_main.h"

#include <QTest>

namespace {

const QString kSend = QStringLiteral("/oauth/telegram-user/send-code");
const QString kSignIn = QStringLiteral("/oauth/telegram-user/sign-in");
const QString kVerify = QStringLiteral("/oauth/telegram-user/verify-password");

bool settled(TelegramUserWizard& wizard)
{
    if (!wizard.busy()) return false;
    return QTest::qWaitFor([&] { return !wizard.busy(); }, 15000);
}

// Opens the wizard and sends the code, answered with the token.
TelegramUserWizard* atCodeStep(WizardRig& rig, const QByteArray& token = "\"tok-1\"")
{
    auto* page = rig.open<TelegramUserWizard>(QStringLiteral("TelegramUserSetupPage"));
    if (!page) return nullptr;
    rig.reply(kSend, 200, R"({"status":"success","loginToken":)" + token + "}");
    page->setPhone(QStringLiteral(" +91 98765 43210 "));
    page->primary();
    if (!settled(*page)) return nullptr;
    return page;
}

} // namespace

class TelegramUserWizardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sendCode()
    {
        WizardRig rig;
        auto* wizard = rig.open<TelegramUserWizard>(QStringLiteral("TelegramUserSetupPage"));
        QVERIFY(wizard);
        QCOMPARE(wizard->stepCount(), 4);
        QVERIFY(!wizard->backVisible());
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Send code"));
        wizard->setPhone(QStringLiteral("   "));
        QVERIFY(!wizard->mainEnabled());
        // A success without a text token is the send-code fallback.
        rig.reply(kSend, 200, R"({"status":"success","loginToken":7})");
        wizard->setPhone(QStringLiteral(" +91 98765 43210 "));
        rig.feature.server().setHeld(true);
        wizard->primary();
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Sending…"));
        QVERIFY(!wizard->mainEnabled());
        QCOMPARE(wizard->busyText(), QString());
        rig.feature.server().setHeld(false);
        QTRY_COMPARE(rig.posts(kSend).size(), 1);
        rig.feature.server().releaseHeld();
        QTRY_VERIFY(!wizard->busy());
        QCOMPARE(wizard->errorText(), QStringLiteral("I couldn't reach Telegram to send a code. Try again in a minute."));
        QCOMPARE(wizard->step(), 0);
        QCOMPARE(rig.lastBody(kSend), QStringLiteral(R"({"phone":"+91 98765 43210"})"));

        rig.reply(kSend, 200, R"({"status":"success","loginToken":"tok-1"})");
        wizard->primary();
        QVERIFY(settled(*wizard));
        QCOMPARE(wizard->step(), 1);
        QCOMPARE(wizard->errorText(), QString());
        QVERIFY(wizard->backVisible());
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Verify"));
    }

    // The sign-in's answers and refusals, through the one table.
    void signIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("error");
        QTest::newRow("code invalid") << 400 << QByteArray(R"({"message":"telegram_user_code_invalid"})") << 1
                                      << "That code didn't match, or it expired. Double-check it, or go back and resend.";
        QTest::newRow("password needed") << 200 << QByteArray(R"({"status":"password_needed"})") << 2 << "";
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success"})") << 3 << "";
        QTest::newRow("other status") << 200 << QByteArray(R"({"status":"ok"})") << 1 << "Something went wrong signing in. Try again in a minute.";
        QTest::newRow("login timed out") << 401 << QByteArray(R"({"error":"invalid_login_token"})") << 1
                                         << "This login timed out. Go back and start again from your phone number.";
        QTest::newRow("flood wait") << 429 << QByteArray(R"({"message":"telegram_user_flood_wait"})") << 1
                                    << "Telegram is rate-limiting new logins for this number. Wait a little while, then try again.";
        QTest::newRow("code in a 2xx") << 200 << QByteArray(R"({"status":"error","message":"telegram_user_code_invalid"})") << 1
                                       << "Something went wrong signing in. Try again in a minute.";
    }
    void signIn()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, step);
        QFETCH(QString, error);
        WizardRig rig;
        TelegramUserWizard* wizard = atCodeStep(rig);
        QVERIFY(wizard);
        wizard->setCode(QStringLiteral(" 12345 "));
        rig.reply(kSignIn, status, reply);
        wizard->primary();
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Checking…"));
        QCOMPARE(wizard->busyText(), QStringLiteral("Checking your code…"));
        QVERIFY(!wizard->backEnabled());
        QVERIFY(settled(*wizard));
        QCOMPARE(rig.lastBody(kSignIn), QStringLiteral(R"({"loginToken":"tok-1","code":"12345"})"));
        QCOMPARE(wizard->step(), step);
        QCOMPARE(wizard->errorText(), error);
        QCOMPARE(wizard->barVisible(), step != 3);
        if (step == 1) QCOMPARE(wizard->code(), QStringLiteral(" 12345 "));
        if (step == 3) {
            wizard->finish();
            QTRY_VERIFY(rig.closedWith->has_value());
            QCOMPARE(**rig.closedWith, QVariant(true));
        }
    }

    // The password goes as typed; "Back" and "Verify" sign in again with the same token and code.
    void password()
    {
        WizardRig rig;
        TelegramUserWizard* wizard = atCodeStep(rig);
        QVERIFY(wizard);
        wizard->setCode(QStringLiteral("22222"));
        rig.reply(kSignIn, 200, R"({"status":"password_needed"})");
        wizard->primary();
        QVERIFY(settled(*wizard));
        QCOMPARE(wizard->step(), 2);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Finish"));
        QVERIFY(!wizard->mainEnabled());
        wizard->setPassword(QStringLiteral("   "));
        QVERIFY(wizard->mainEnabled());
        rig.reply(kVerify, 400, R"({"message":"telegram_user_password_invalid"})");
        wizard->primary();
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Verifying…"));
        QCOMPARE(wizard->busyText(), QStringLiteral("Verifying…"));
        QVERIFY(settled(*wizard));
        QCOMPARE(rig.lastBody(kVerify), QStringLiteral(R"({"loginToken":"tok-1","password":"   "})"));
        QCOMPARE(wizard->errorText(),
                 QStringLiteral("That password was rejected. Check your Telegram two-step verification password and try again."));

        wizard->back();
        QCOMPARE(wizard->step(), 1);
        // The error belongs to the page: it shows until the next call starts.
        QVERIFY(!wizard->errorText().isEmpty());
        wizard->primary();
        QVERIFY(settled(*wizard));
        QCOMPARE(rig.posts(kSignIn).size(), 2);
        QCOMPARE(rig.lastBody(kSignIn), QStringLiteral(R"({"loginToken":"tok-1","code":"22222"})"));
        QCOMPARE(wizard->errorText(), QString());

        rig.reply(kVerify, 200, R"({"status":"success"})");
        wizard->primary();
        QVERIFY(settled(*wizard));
        QCOMPARE(wizard->step(), 3);
        QCOMPARE(wizard->password(), QString());
    }

    // An error on step 1 still shows after "Back" until "Send code"; a new send replaces the token.
    void resend()
    {
        WizardRig rig;
        TelegramUserWizard* wizard = atCodeStep(rig);
        QVERIFY(wizard);
        wizard->setCode(QStringLiteral("99999"));
        rig.reply(kSignIn, 400, R"({"message":"telegram_user_code_invalid"})");
        wizard->primary();
        QVERIFY(settled(*wizard));
        wizard->back();
        QCOMPARE(wizard->step(), 0);
        QVERIFY(!wizard->errorText().isEmpty());
        QVERIFY(!wizard->backVisible());
        rig.reply(kSend, 200, R"({"status":"success","loginToken":"tok-2"})");
        wizard->primary();
        QCOMPARE(wizard->errorText(), QString());
        QVERIFY(settled(*wizard));
        QCOMPARE(wizard->step(), 1);
        QCOMPARE(wizard->code(), QStringLiteral("99999"));
        rig.reply(kSignIn, 200, R"({"status":"success"})");
        wizard->primary();
        QVERIFY(settled(*wizard));
        QCOMPARE(rig.lastBody(kSignIn), QStringLiteral(R"({"loginToken":"tok-2","code":"99999"})"));
    }
};
MORVANE_TEST(TelegramUserWizardTests)

#include "telegram_user_wizard_tests.moc"
