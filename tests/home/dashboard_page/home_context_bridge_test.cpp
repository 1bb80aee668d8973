#include "support/test_main.h"

#include "features/home/dashboard/home_context_bridge.h"

#include <QTest>

namespace {
SessionTeamMembership team(const QString& leader, bool grantsTasks)
{
    SessionTeamMembership m;
    m.leaderId = leader;
    m.permissions.setFlag(QString::fromLatin1(TeamMemberPermissions::keys()[0]), grantsTasks);
    return m;
}
QString firstKey() { return QString::fromLatin1(TeamMemberPermissions::keys()[0]); }
} // namespace

class HomeContextBridgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void permission_data()
    {
        QTest::addColumn<bool>("ownWorkspace");
        QTest::addColumn<int>("teamState"); // 0 no team, 1 team granting, 2 team not granting
        QTest::addColumn<bool>("expected");
        QTest::newRow("own, no team") << true << 0 << true;
        QTest::newRow("own, team grants") << true << 1 << true;
        // The active team decides even for a user with an own workspace.
        QTest::newRow("own, team denies") << true << 2 << false;
        QTest::newRow("member, team grants") << false << 1 << true;
        QTest::newRow("member, team denies") << false << 2 << false;
        QTest::newRow("nothing") << false << 0 << false;
    }
    void permission()
    {
        QFETCH(bool, ownWorkspace);
        QFETCH(int, teamState);
        QFETCH(bool, expected);
        SessionContext session;
        session.hasOwnWorkspace = ownWorkspace;
        std::optional<SessionTeamMembership> current;
        if (teamState) current = team(QStringLiteral("L1"), teamState == 1);
        const auto bridge = HomeContextBridge::make(session, current, std::nullopt);
        QCOMPARE(bridge.hasPermission(firstKey()), expected);
        QVERIFY(!bridge.hasPermission(QStringLiteral("no_such_permission")) || (ownWorkspace && !teamState));
    }

    void notifiesOnChangedFacts()
    {
        SessionContext session;
        session.teamMemberships = QList<SessionTeamMembership>{team(QStringLiteral("L1"), true)};
        Subject s1;
        s1.id = QStringLiteral("s1");
        const auto base = HomeContextBridge::make(session, team(QStringLiteral("L1"), true), s1);
        QVERIFY(base.hasTeamMemberships);

        HomeContextBridge same = base; // shares the permissions object
        QVERIFY(!same.updateShouldNotify(base));

        // Equal contents in another object still count as a change.
        const auto rebuilt = HomeContextBridge::make(session, team(QStringLiteral("L1"), true), s1);
        QVERIFY(rebuilt.updateShouldNotify(base));

        HomeContextBridge otherSubject = base;
        otherSubject.currentSubject.reset();
        QVERIFY(otherSubject.updateShouldNotify(base));

        HomeContextBridge otherLeader = base;
        otherLeader.currentTeam->leaderId = QStringLiteral("L2");
        QVERIFY(otherLeader.updateShouldNotify(base));
    }

    void ofWithoutBridgeFails()
    {
        QString message;
        try {
            HomeContextBridge::of(nullptr);
        } catch (const std::logic_error& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("HomeContextBridge.of() called with a context that does not contain a "
                                         "HomeContextBridge.\nMake sure to wrap your widget tree with HomeContextBridge."));
    }
};

MORVANE_TEST(HomeContextBridgeTest)
#include "home_context_bridge_test.moc"
