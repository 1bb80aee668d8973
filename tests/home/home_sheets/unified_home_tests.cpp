// The narrow home's page state: the session fetched once, the saved team restored before the
// home is built, the error screen's text and "Retry".

#include "sheets_fixture.h"

#include "support/test_main.h"

#include "features/home/landing/unified_home_controller.h"
#include "storage/preference_store.h"
#include "view_models/team_context_view_model.h"

#include <QTest>

#include <stdexcept>

using namespace sheets;

namespace {

SessionContext sessionWithTeams()
{
    return SessionContext::fromJson(J(R"({"userId":"u1","hasOwnWorkspace":false,"teamMemberships":[
        {"leaderId":"L1","leaderName":"Ana","permissions":{}},
        {"leaderId":"L2","leaderName":"Bo","permissions":{}}]})"),
                                 QDateTime::currentDateTime());
}

} // namespace

class UnifiedHomeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Memberships but no active team: the team saved under "lastLeaderId" is active before the
    // home is built when the user still belongs to it; a stale one is forgotten.
    void restoresTheSavedTeam_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("stillSaved");
        QTest::newRow("a team still held") << "L2" << "L2" << true;
        QTest::newRow("a team no longer held") << "L9" << "" << false;
    }
    void restoresTheSavedTeam()
    {
        QFETCH(QString, saved);
        QFETCH(QString, active);
        QFETCH(bool, stillSaved);
        TestEnv env;
        TeamContextViewModel teams(env.preferences(), env.services().auth());
        env.services().setTeamContext(&teams);
        env.preferences().setString(QStringLiteral("lastLeaderId"), saved);
        UnifiedHomeController home(env.services(), []() -> QCoro::Task<std::optional<SessionContext>> { co_return sessionWithTeams(); });
        home.start();
        QTRY_COMPARE(home.state(), UnifiedHomeController::State::Ready);
        // The home's bridge is built with the restored team.
        QCOMPARE(home.bridge()->currentTeam ? home.bridge()->currentTeam->leaderId : QString(), active);
        QCOMPARE(teams.currentTeam().has_value(), !active.isEmpty());
        QCOMPARE(env.preferences().getString(QStringLiteral("lastLeaderId")).has_value(), stillSaved);
        QVERIFY(home.hasTeams());
        QCOMPARE(teams.teamMemberships()->size(), 2);
    }

    // No session: "Please try again"; "Retry" shows the skeleton again and tries once more. A
    // failure shows its own text.
    void errorAndRetry()
    {
        TestEnv env;
        int fetches = 0;
        bool fail = false;
        UnifiedHomeController home(env.services(), [&]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            if (fail) throw std::runtime_error("session service unreachable");
            if (fetches == 1) co_return std::nullopt;
            co_return SessionContext::fromJson(J(R"({"userId":"u1","hasOwnWorkspace":true})"), env.clock().now());
        });
        home.start();
        QTRY_COMPARE(home.state(), UnifiedHomeController::State::Error);
        QCOMPARE(home.errorText(), QStringLiteral("Please try again"));
        home.retry();
        QCOMPARE(home.errorText(), QString());
        QTRY_COMPARE(home.state(), UnifiedHomeController::State::Ready);
        QCOMPARE(fetches, 2);
        QVERIFY(!home.hasTeams());
        fail = true;
        home.retry();
        QTRY_COMPARE(home.state(), UnifiedHomeController::State::Error);
        QCOMPARE(home.errorText(), QStringLiteral("session service unreachable"));
    }
};

MORVANE_TEST(UnifiedHomeTest)
#include "unified_home_tests.moc"
