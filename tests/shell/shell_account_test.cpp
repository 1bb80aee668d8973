/*
 * Checks avatar texts, sign-out, team switching and the onboarding options through the models
 * behind them. The text and filter tests are table-driven and need no services, while the others
 * build a new ShellFixture, so no session, route or toast passes from one run to the next. Those
 * tests sign in first, register the server reply they need, act on a model and then read the
 * router, the recorded requests or the toasts. Work that ends later is awaited with the QTRY
 * macros, and a check made straight after a call pins what must already hold by then.
 */
#include "shell_fixture.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "widgets/shell/team_switcher_model.h"
#include "features/shell/user_avatar_model.h"

#include <QTest>

using loopback::Reply;

// The account side of the shell: the avatar's initials and names, sign-out, the team
// switcher's filter and rows, and the onboarding options.
class ShellAccountTest : public QObject {
    Q_OBJECT

    static QList<SessionTeamMembership> teams()
    {
        QList<SessionTeamMembership> list;
        // std::tuple's deduction turns the literals into const char*, so entries of different
        // lengths still share one type, as the braced list requires. L3 has no name on purpose: it
        // exercises the fall-back to the e-mail.
        for (const auto& [id, name, email] : {std::tuple{"L1", "Nora Diaz", "nora@diaz.org"},
                                               std::tuple{"L2", "Omar Reyes", "press@reyes-studio.com"},
                                               std::tuple{"L3", "", "team@blank.io"}}) {
            SessionTeamMembership m;
            m.leaderId = QString::fromLatin1(id);
            m.leaderName = QString::fromLatin1(name);
            m.leaderEmail = QString::fromLatin1(email);
            list << m;
        }
        return list;
    }
    // Reads the rows in model order through the public role, so a comparison covers filtering and
    // order together. A team without a name gives an empty string here, not its e-mail.
    static QStringList names(const TeamSwitcherModel& model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row), TeamSwitcherModel::LeaderNameRole).toString();
        return out;
    }

private Q_SLOTS:
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("display");
        // The initials take the first and last word, so "b" is dropped. The display name loses
        // only its outer spaces; the inner runs stay as typed.
        QTest::newRow("three words, extra spaces") << "  ann  b   cole " << "a@x.io" << "AC" << "ann  b   cole";
        QTest::newRow("one word") << "zoë" << "" << "Z" << "zoë";
        // A name of spaces counts as missing, so both results come from the e-mail; with that
        // empty too, the next row expects "?" and "Account".
        QTest::newRow("no name") << "   " << "mia@x.io" << "M" << "mia@x.io";
        QTest::newRow("nothing") << "" << "" << "?" << "Account";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, initials);
        QFETCH(QString, display);
        QCOMPARE(UserAvatarModel::initialsFor(name, email), initials);
        QCOMPARE(UserAvatarModel::displayNameFor(name, email), display);
    }

    // Signing out from the account menu ends the session and leaves for "/login".
    void signOutFromTheRail()
    {
        ShellFixture f;
        f.signIn();
        UserAvatarModel avatar(f.env.services());
        QCOMPARE(avatar.initials(), QStringLiteral("AC"));
        QCOMPARE(avatar.email(), QStringLiteral("ann@example.com"));
        // The reply must be registered before signOut() sends its request.
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/auth/logout"), Reply::empty(204));
        avatar.signOut();
        QTRY_VERIFY(!f.env.services().auth().isSignedIn());
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/login"));
        // With the session gone the avatar has neither name nor e-mail, which is the "nothing" row
        // of initials_data().
        QCOMPARE(avatar.displayName(), QStringLiteral("Account"));
    }

    void teamFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"Nora Diaz", "Omar Reyes", ""};
        QTest::newRow("spaces only") << "   " << QStringList{"Nora Diaz", "Omar Reyes", ""};
        // The query is trimmed and compared without regard to case: " NORA " finds "Nora Diaz".
        QTest::newRow("name, any case") << " NORA " << QStringList{"Nora Diaz"};
        // "studio" occurs only in press@reyes-studio.com, so this row fails if the filter looks at
        // names alone.
        QTest::newRow("e-mail only") << "studio" << QStringList{"Omar Reyes"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void teamFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        TeamSwitcherModel model;
        model.setMemberships(teams());
        model.setQuery(query);
        QCOMPARE(names(model), shown);
        QCOMPARE(model.property("count").toInt(), shown.size());
    }

    // Without an active team the personal row is current and inert and every team row
    // switches; with one, its row is inert and the personal row switches back. A second switch
    // while one runs is ignored.
    void rowsSwitchWorkspaces()
    {
        ShellFixture f;
        f.signIn();
        TeamSwitcherModel model(f.env.services());
        model.setMemberships(teams());
        QVERIFY(model.personalActive());
        QCOMPARE(model.personalSubtitle(), QStringLiteral("Currently active"));
        QCOMPARE(model.data(model.index(2), TeamSwitcherModel::InitialRole).toString(), QStringLiteral("T"));
        QVERIFY(!model.selectPersonal());
        QVERIFY(model.select(1));
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/switching?target=Omar%20Reyes"));
        QVERIFY(TeamSwitch::running(f.env.services()));
        // The running switch belongs to the services and not to one model, so a request made past
        // the model is refused as well.
        QVERIFY(!TeamSwitch::toPersonal(f.env.services()));
        // The switch waits on the test clock, which moves only when advanced. Without this step it
        // would still be running and selectPersonal() below would be refused.
        f.env.clock().advance(std::chrono::milliseconds(500));
        QTRY_VERIFY(!TeamSwitch::running(f.env.services()));

        model.setActiveLeaderId(QStringLiteral("L1"));
        QVERIFY(model.data(model.index(0), TeamSwitcherModel::ActiveRole).toBool());
        QVERIFY(!model.select(0));
        QCOMPARE(model.personalSubtitle(), QStringLiteral("Switch to your personal account"));
        QVERIFY(model.selectPersonal());
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/switching?target=your%20account"));
    }

    void roleAndPermissionBadges()
    {
        ShellFixture f;
        f.signIn();
        TeamSwitcherModel model(f.env.services()); // the session's memberships
        // No setMemberships() here: the two rows come from the signed-in session, so the texts
        // below depend on what the fixture's sign-in supplies.
        QCOMPARE(names(model), (QStringList{"Nora Diaz", "Omar Reyes"}));
        QCOMPARE(model.data(model.index(0), TeamSwitcherModel::RoleNameRole).toString(), QStringLiteral("Administrator"));
        QCOMPARE(model.data(model.index(0), TeamSwitcherModel::PermissionsRole).toString(), QStringLiteral("2 perms"));
        QCOMPARE(model.data(model.index(1), TeamSwitcherModel::RoleNameRole).toString(), QStringLiteral("Viewer"));
        QCOMPARE(model.workingFor(), QStringLiteral("yourself"));
        QVERIFY(model.pillShown());
    }

    // "Don't show again" marks onboarding complete once, however often it is pressed while the
    // call runs, then leaves for the home route; "Skip for now" never calls the server.
    void onboardingOptions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("don't show again") << "dont_show" << "user_skipped";
        QTest::newRow("finished already") << "finished" << "user_already_done";
        // An empty reason tells the test that no request may be sent.
        QTest::newRow("skip for now") << "skip_now" << "";
    }
    void onboardingOptions()
    {
        QFETCH(QString, value);
        QFETCH(QString, reason);
        ShellFixture f;
        f.signIn();
        f.router->go(QStringLiteral("/onboarding/walker"));
        // The 200 ms delay keeps the first call open while the second choose() arrives; an instant
        // reply could hide a repeated request.
        f.env.server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete"),
                             Reply::json(200, R"({"status":"success","data":{}})").withDelay(200));
        OnboardingSkipController skip(f.env.services());
        skip.choose(value);
        skip.choose(value);
        // Leaving the walker marks the end of either path, so the requests are counted only after
        // this.
        QTRY_VERIFY(f.router->currentPath() != QStringLiteral("/onboarding/walker"));
        const auto sent = f.env.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete"));
        if (reason.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        // The body is compared as whole text, so an extra field fails too. For "dont_show" it is
        // {"reason":"user_skipped"}.
        QCOMPARE(dumped(requestJson(sent.first())), QStringLiteral(R"({"reason":")") + reason + QStringLiteral(R"("})"));
        // Busy stays set after success, so the options cannot be used again while the page is
        // being left. After a failure it is cleared, as the next test shows.
        QVERIFY(skip.busy());
    }

    void onboardingCompletionFails()
    {
        ShellFixture f;
        f.signIn();
        f.router->go(QStringLiteral("/onboarding/walker"));
        f.env.server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete"),
                             Reply::json(500, R"({"message":"down"})"));
        OnboardingSkipController skip(f.env.services());
        skip.choose(QStringLiteral("dont_show"));
        QVERIFY(skip.busy());
        QTRY_VERIFY(!skip.busy());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/onboarding/walker"));
        // Looks through all the toasts, so the test does not depend on the failure text being the
        // first or only one.
        bool toastShown = false;
        for (quint64 id : f.env.services().toasts().ids())
            toastShown |= f.env.services().toasts().titleOf(id) == QLatin1String(OnboardingSkipController::kFailureText);
        QVERIFY(toastShown);
    }
};
MORVANE_TEST(ShellAccountTest)

#include "shell_account_test.moc"
