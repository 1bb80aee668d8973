// The AI-consent page's controller: the two forms, the agreement and its failures, and the
// privacy link.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/onboarding/entry/ai_consent_controller.h"
#include "utils/responsive_utils.h"

#include <QTest>

// The controller runs on the rig's services without a window. Its requests are answered through
// the event loop, so results that depend on a reply are awaited with QTRY, while what a press
// changes at once is compared directly.
class ConsentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The route's reading of "readOnly" decides the form; without it the consent form shows.
    void form_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("requireAgreement");
        QTest::newRow("no argument") << QVariantMap{} << true;
        QTest::newRow("consent form") << QVariantMap{{"interactive", true}} << true;
        // The argument is the reverse of the route's query: "interactive" false is the read-only
        // form, which asks for no agreement.
        QTest::newRow("read-only form") << QVariantMap{{"interactive", false}} << false;
    }
    void form()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, requireAgreement);
        PagesRig rig("/onboarding/ai-consent");
        AiConsentController page(rig.env.services());
        page.setRouteArguments(arguments);
        QCOMPARE(page.requireAgreement(), requireAgreement);
        // Built from BrandConfig rather than spelled out, so the test holds for whatever name is
        // configured.
        QCOMPARE(page.heading(), QStringLiteral("How ") + BrandConfig::appName() + QStringLiteral(" uses AI"));
        QVERIFY(page.explanation().startsWith(BrandConfig::appName() + QStringLiteral(" uses AI models")));
    }

    // A refused agreement: the message, the button back; a second press clears the message and
    // reads "Saving" while it runs.
    void refused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("server failing") << 500 << QByteArray(R"({"message":"down"})");
        // Status 200 alone does not count as recorded: this row and the next have it, and the
        // reply's body still makes the agreement fail.
        QTest::newRow("not a success") << 200 << QByteArray(R"({"status":"error","data":{}})");
        QTest::newRow("data not an object") << 200 << QByteArray(R"({"status":"ok","data":true})");
    }
    void refused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        PagesRig rig("/onboarding/ai-consent");
        rig.serve("PUT", "/user/ai-consent", status, reply.constData());
        AiConsentController page(rig.env.services());
        page.agree();
        QTRY_COMPARE(page.consentError(), QStringLiteral("Couldn't save that. Try again in a moment."));
        QVERIFY(!page.saving());
        QCOMPARE(page.agreeLabel(), QStringLiteral("Agree and continue"));
        QCOMPARE(rig.lastBody("PUT", "/user/ai-consent"), QStringLiteral(R"({"granted":true})"));

        // Holding the reply keeps the request under way, so the "Saving" state can be checked
        // without racing the server.
        rig.server().setHeld(true);
        page.agree();
        // No waiting here: the old message has to go in the press itself, before any reply.
        QCOMPARE(page.consentError(), QString());
        QCOMPARE(page.agreeLabel(), QStringLiteral("Saving"));
        // A press while saving must be ignored. The count of 2 below is the refused first press
        // plus the held one; a third request would show there.
        page.agree();
        // Ending the hold affects later requests; the one already held is answered by releaseHeld.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(!page.saving());
        QCOMPARE(rig.count("PUT", "/user/ai-consent"), 2);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/ai-consent"));
    }

    // A recorded consent whose session cannot be read again still leaves, for the layout's home.
    void sessionUnreadable()
    {
        PagesRig rig("/onboarding/ai-consent");
        // Set before the press, because the width picks the home: 700 leads to /unified-home.
        rig.env.services().made<WindowWidth>().value = 700;
        rig.serve("PUT", "/user/ai-consent", 200, R"({"status":"success","data":{"granted":true}})");
        // The consent is stored but the session read after it fails, which must not keep the user
        // on this page.
        rig.serve("GET", "/auth/me", 500, R"({"message":"down"})");
        AiConsentController page(rig.env.services());
        page.agree();
        QTRY_COMPARE(rig.location(), QStringLiteral("/unified-home"));
        // Unlike after a refusal, saving stays true once the consent is recorded, so the button
        // does not come back while the page is being left.
        QVERIFY(page.saving());
    }

    // The privacy policy goes to the browser; a refused open tells the user.
    void privacyLink_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("refused") << false;
    }
    void privacyLink()
    {
        QFETCH(bool, opens);
        PagesRig rig("/onboarding/ai-consent");
        ToastQueue& queue = rig.env.services().toasts();
        queue.attachLayer();
        QList<QUrl> asked;
        // The returned bool plays the system's answer to the open request. The lambda refers to
        // locals of this function, so it is taken out again right after the call.
        rig.env.openUrlsWith([&](const QUrl& url) {
            asked << url;
            return opens;
        });
        AiConsentController page(rig.env.services());
        page.openPrivacyPolicy();
        rig.env.openUrlsWith(nullptr);
        // One request for the address in both cases: a refused open is not tried again.
        QCOMPARE(asked, QList<QUrl>{QUrl(BrandConfig::legalPageUrl(QStringLiteral("privacy")))});
        const QList<quint64> toasts = queue.ids();
        // Also guards the next line, since first() needs a list that is not empty.
        QCOMPARE(toasts.size(), opens ? 0 : 1);
        if (!opens) QCOMPARE(queue.titleOf(toasts.first()), QStringLiteral("Could not open link"));
        queue.detachLayer();
    }
};

MORVANE_TEST(ConsentTest)

#include "consent_tests.moc"
