// The welcome page's controller: the accounts picked and connected, the prefill from the saved
// profile, the commit and the back arrow's sign-out.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "app/app_lifecycle.h"
#include "features/onboarding/entry/onboarding_welcome_controller.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

#include <QTest>

namespace {

// A successful read with an empty list, which is different from a failed read.
const char* const kNoConnections = R"({"data":[]})";

// Sets up the server's answers first and creates the page only in open(), so a test can change a
// route or fill the simulated slot before the page's first read. The page is a member of the
// derived struct and is therefore destroyed before the services it was built from.
struct WelcomeRig : PagesRig {
    std::unique_ptr<OnboardingWelcomeController> page;
    explicit WelcomeRig(const char* connections = kNoConnections, const char* profile = R"({"name":"","introduction":""})",
                        int profileStatus = 200)
    {
        serve("GET", "/oauth/connections", 200, connections);
        serve("GET", "/user/profile", profileStatus, profile);
        // The same token and address are answered for whichever account is tapped; the outcome of
        // the sign-in is set on rig.signIn instead.
        serve("POST", "/oauth/initiate-connection", 200,
              R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect?provider=x"})");
        serve("PUT", "/onboarding/step/introduction", 200, R"({"ok":true})");
    }
    OnboardingWelcomeController& open()
    {
        // Creating the page and starting it are separate steps: start() begins the reads, and the
        // wait below lets them finish so that tests see a settled page.
        page = std::make_unique<OnboardingWelcomeController>(env.services());
        page->start();
        // A timeout only warns, because QVERIFY returns without a value and cannot be used in a
        // function that returns a reference. The test's own checks then fail, with this line in
        // the log as the reason.
        if (!QTest::qWaitFor([this] { return !page->loading(); }, 10000)) qWarning("the welcome page stayed loading");
        return *page;
    }
    void idle()
    {
        // An empty platform name means that no sign-in is running, so after a tap that started
        // none this returns at once.
        if (!QTest::qWaitFor([this] { return page->connectingPlatform().isEmpty(); }, 10000))
            qWarning("a sign-in stayed open");
    }
};

} // namespace

class WelcomeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The accounts read, the tiles tapped, what the sign-in window answered: the picks, the
    // message under the last tapped tile, the sign-ins started and the platforms committed.
    void accounts_data()
    {
        // Byte arrays are used because the rig takes plain char pointers; the fetched array stays
        // alive in accounts() for as long as the rig may read it.
        QTest::addColumn<QByteArray>("connections");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("window"); // "success", "error" or the text of a failure
        QTest::addColumn<QString>("tileError");
        QTest::addColumn<int>("signIns");
        QTest::addColumn<QString>("committed");
        // "twitter" is picked from the start, and it is committed even though it was never
        // connected.
        QTest::newRow("nothing touched") << QByteArray(kNoConnections) << QStringList{} << "success" << "" << 0
                                         << R"(["twitter"])";
        // A tap on a tile that is picked but not connected starts a sign-in instead of removing
        // the pick.
        QTest::newRow("picked, not connected: a tap signs in")
            << QByteArray(kNoConnections) << QStringList{"twitter"} << "success" << "" << 1 << R"(["twitter"])";
        // The first tap removes "twitter" without a sign-in. The second finds "linkedin" as the
        // only pick left and keeps it, so at least one platform is committed.
        QTest::newRow("both connected: unpick one, the last stays")
            << QByteArray(R"({"data":[{"provider":"twitter","connected":true},{"provider":"linkedin","connected":true}]})")
            << QStringList{"twitter", "linkedin"} << "success" << "" << 0 << R"(["linkedin"])";
        // The list may also come as a bare array without "data". "facebook" is connected and joins
        // the default pick, while "linkedin" is listed as not connected and stays out.
        QTest::newRow("another provider is sent too")
            << QByteArray(R"([{"provider":"facebook","connected":true},{"provider":"linkedin","connected":false}])")
            << QStringList{} << "success" << "" << 0 << R"(["twitter","facebook"])";
        // Closing the window counts as a started sign-in but not as an error to show, and the
        // tapped account is not added to the picks.
        QTest::newRow("window closed: no message") << QByteArray(kNoConnections) << QStringList{"linkedin"}
                                                   << "WebAuth CANCELED by the user" << "" << 1 << R"(["twitter"])";
        // Here the window does come back, but with a status that reports an error; the next row
        // has the window itself fail. Both show the same message.
        QTest::newRow("status error") << QByteArray(kNoConnections) << QStringList{"linkedin"} << "error"
                                      << "Couldn't connect. Try again." << 1 << R"(["twitter"])";
        QTest::newRow("window failed") << QByteArray(kNoConnections) << QStringList{"linkedin"} << "page crashed"
                                       << "Couldn't connect. Try again." << 1 << R"(["twitter"])";
    }
    void accounts()
    {
        QFETCH(QByteArray, connections);
        QFETCH(QStringList, taps);
        QFETCH(QString, window);
        QFETCH(QString, tileError);
        QFETCH(int, signIns);
        QFETCH(QString, committed);
        WelcomeRig rig(connections.constData());
        // Any text other than the two statuses becomes an error of the same kind, so the page can
        // tell a closed window from a crashed one only by the message text.
        if (window == QLatin1String("success") || window == QLatin1String("error")) rig.signIn->status = window;
        else rig.signIn->error = WebAuthError(WebAuthError::Kind::failed, window.toStdString());
        auto& page = rig.open();
        for (const QString& key : taps) {
            page.tapPlatform(key);
            // Each sign-in must end before the next tap, since a tap made while one is open is
            // ignored.
            rig.idle();
        }
        if (!taps.isEmpty()) QCOMPARE(page.platformError(taps.last()), tileError);
        // Both counts must agree: every window opened was preceded by one request for a
        // connection, and a tap that only changes a pick causes neither.
        QCOMPARE(rig.signIn->opened, signIns);
        QCOMPARE(rig.count("POST", "/oauth/initiate-connection"), signIns);

        // The blanks at both ends must be gone from the body checked below.
        page.setIntroText(QStringLiteral("  I run a bakery.  "));
        QVERIFY(page.canContinue());
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/persona-pick"));
        QCOMPARE(rig.lastBody("PUT", "/onboarding/step/introduction"),
                 QStringLiteral(R"({"introduction":{"data":{"introduction":"I run a bakery.","onboardingPlatforms":%1}},)"
                                R"("introductionStatus":"COMPLETED"})")
                     .arg(committed));
        // The persona page has replaced the welcome page instead of being stacked on top of it.
        QCOMPARE(rig.router->rootStack().size(), 1);
    }

    // One sign-in at a time: a second tile's tap while the first window is open does nothing.
    void oneSignInAtATime()
    {
        WelcomeRig rig;
        auto& page = rig.open();
        // With the replies held back, the first sign-in stays unfinished for as long as the test
        // needs.
        rig.server().setHeld(true);
        page.tapPlatform(QStringLiteral("twitter"));
        // Opening the page already made requests, so the wait is for one more than those recorded:
        // the first tap's request is then at the server and still unanswered.
        QVERIFY(rig.server().waitForRequests(int(rig.server().requests().size()) + 1));
        page.tapPlatform(QStringLiteral("linkedin"));
        QCOMPARE(page.connectingPlatform(), QStringLiteral("twitter"));
        // Holding is switched off before the waiting reply is let go, so the rest of the sign-in
        // can run through to idle().
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        rig.idle();
        QCOMPARE(rig.count("POST", "/oauth/initiate-connection"), 1);
        QCOMPARE(rig.signIn->opened, 1);
    }

    // The connections are read when the page opens and on each return to the foreground, and
    // an account connected meanwhile shows as connected and picked.
    void rereadsOnResume()
    {
        WelcomeRig rig;
        auto& page = rig.open();
        QCOMPARE(rig.count("GET", "/oauth/connections"), 1);
        // From here on the route gives the new answer, but the page learns of it only by reading
        // again.
        rig.serve("GET", "/oauth/connections", 200, R"({"data":[{"provider":"linkedin","connected":true}]})");
        // The signal is emitted by hand in place of a real return to the foreground.
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_COMPARE(page.connectedProviders(), QStringList{"linkedin"});
        QCOMPARE(rig.count("GET", "/oauth/connections"), 2);
        // The newly connected account is added after the default pick and does not replace it.
        QCOMPARE(page.onboardingPlatforms(), (QStringList{"twitter", "linkedin"}));
    }

    // The prefill: the field text, the title, the banner, and "Continue" before and after the
    // user writes after a prefilled name.
    void prefill_data()
    {
        // "returning" is true when the profile holds an introduction, and "banner" when the
        // profile could not be read or used.
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("returning");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("canContinue");
        // A new user's profile: read, nothing failed, so no banner.
        QTest::newRow("name, no introduction") << QByteArray(R"({"name":" Asha "})") << 200 << "Asha - " << false
                                               << false << false;
        // The request succeeds, but an array is no profile, so it is treated like a failed read
        // and shows the banner.
        QTest::newRow("not an object") << QByteArray(R"([1])") << 200 << "" << false << true << false;
        // The profile may be wrapped in "data" or stand at the top level, as in the next row. The
        // introduction already begins with the name, so "Asha - " is not put in front a second
        // time.
        QTest::newRow("introduction starting with the name")
            << QByteArray(R"({"data":{"name":"Asha","introduction":"Asha - I farm."}})") << 200 << "Asha - I farm."
            << true << false << true;
        QTest::newRow("introduction without a name") << QByteArray(R"({"introduction":"I farm."})") << 200 << "I farm."
                                                     << true << false << true;
        // A failed read leaves an empty field and the title for a new user; the page stays usable,
        // as the last check of prefill() shows.
        QTest::newRow("profile unavailable") << QByteArray(R"({"message":"down"})") << 500 << "" << false << true
                                             << false;
    }
    void prefill()
    {
        QFETCH(QByteArray, profile);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, returning);
        QFETCH(bool, banner);
        QFETCH(bool, canContinue);
        WelcomeRig rig(kNoConnections, profile.constData(), status);
        auto& page = rig.open();
        QCOMPARE(page.introText(), text);
        QCOMPARE(page.returning(), returning);
        QCOMPARE(page.prefillFailed(), banner);
        QCOMPARE(page.title(), returning ? QStringLiteral("Welcome back. Here's what I have so far.")
                                         : QStringLiteral("Hi. Let's get to know each other."));
        QCOMPARE(page.canContinue(), canContinue);
        // Adding blanks must not change the answer: "Asha - " followed by blanks still counts as
        // nothing written, and a full introduction still counts as written.
        page.setIntroText(page.introText() + QStringLiteral(" ") + QStringLiteral("    "));
        QCOMPARE(page.canContinue(), canContinue);
        // Real words after the prefill enable the button in every row, also where the profile
        // could not be read.
        page.setIntroText(page.introText() + QStringLiteral("I grow rice."));
        QVERIFY(page.canContinue());
    }

    // A failed commit tells the user and lets them try again, on the page.
    void failedCommit()
    {
        WelcomeRig rig;
        rig.serve("PUT", "/onboarding/step/introduction", 500, R"({"message":"down"})");
        auto& page = rig.open();
        page.setIntroText(QStringLiteral("I farm."));
        page.continueOnboarding();
        QTRY_COMPARE(page.saveError(), QStringLiteral("We couldn't save that. Try again."));
        QVERIFY(!page.saving());
        // The text is still in the field after the failure, so the user can send it again without
        // typing.
        QVERIFY(page.canContinue());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/welcome"));
        // Editing the text removes the message of the earlier attempt.
        page.setIntroText(QStringLiteral("I farm rice."));
        QCOMPARE(page.saveError(), QString());
    }

    // During a simulated walk the back arrow ends it and opens the lab, without asking.
    void backDuringSimulatedWalk()
    {
        WelcomeRig rig;
        loopback::Server simulated;
        QVERIFY(simulated.listen());
        auto& slot = rig.env.services().made<SimulatedOnboardingDio>();
        // The slot is filled before open(), so the page is already part of a simulated walk when
        // it starts.
        slot.active = engineOver(simulated);
        auto& page = rig.open();
        // False means that there is nothing to confirm, as back() has done all the work itself. In
        // signOut() the same call returns true and leaves the sign-out to a second call.
        QVERIFY(!page.back());
        QVERIFY(!slot.active);
        QCOMPARE(rig.location(), QStringLiteral("/_dev/onboarding-lab"));
        // Leaving a simulated walk must not end the user's real session.
        QCOMPARE(rig.count("POST", "/auth/logout"), 0);
    }

    // A confirmed sign-out tells the server and lands on "/login" after the frame, also when
    // the server fails.
    void signOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("signed out") << 200;
        QTest::newRow("server failing") << 500;
    }
    void signOut()
    {
        QFETCH(int, status);
        WelcomeRig rig;
        rig.serve("POST", "/auth/logout", status, "{}");
        auto& page = rig.open();
        // True asks for a confirmation; nothing is sent until signOut() is called.
        QVERIFY(page.back());
        page.signOut();
        QVERIFY(page.signingOut());
        QTRY_VERIFY(!page.signingOut());
        // One request in both rows: a failing server is not asked again and does not keep the user
        // signed in.
        QCOMPARE(rig.count("POST", "/auth/logout"), 1);
        // The sign-out is finished, but the page has not changed yet. The move to "/login" waits
        // for the next frame, which the test runs by hand below.
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/welcome"));
        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), QStringLiteral("/login"));
    }
};

MORVANE_TEST(WelcomeTest)

#include "welcome_tests.moc"
