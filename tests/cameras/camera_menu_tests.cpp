// The setup menu's "Cameras": shown while the workspace's persona layout has demo cameras, and
// following the team context as the user switches between workspaces.

#include "camera_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "widgets/shell/menu_column_model.h"

#include <QTest>

class CameraMenuTest : public QObject {
    Q_OBJECT

    static bool showsCameras(const MenuColumnModel& menu)
    {
        for (const MenuColumnModel::Row& row : menu.rows()) {
            if (!row.header && row.route == QLatin1String("/cameras")) return true;
        }
        return false;
    }

private Q_SLOTS:
    void followsTheWorkspace()
    {
        TestEnv env;
        TeamContextViewModel team(env.preferences(), env.services().auth());
        MenuColumnModel menu({[](const QString&) { return 0; }, [] { return std::optional<QHash<QString, int>>(); }, {}, {}, {}});
        menu.setMenu(MenuColumnModel::Setup);
        QVERIFY(!showsCameras(menu)); // no team context at all
        menu.followWorkspace(&team);
        QVERIFY(!showsCameras(menu)); // the own workspace, without a session
        await(team.setCurrentTeam(QStringLiteral("L1"), cameraTeam(QStringLiteral("L1"), QStringLiteral("dashboard.poultry"))));
        QVERIFY(showsCameras(menu));
        await(team.setCurrentTeam(QStringLiteral("L2"), cameraTeam(QStringLiteral("L2"), QStringLiteral("dashboard.law_firm"))));
        QVERIFY(!showsCameras(menu));
        await(team.setCurrentTeam(QStringLiteral("L3"), cameraTeam(QStringLiteral("L3"), QStringLiteral("dashboard.retail"))));
        QVERIFY(showsCameras(menu));
        await(team.clearAndNavigateToPersonal());
        QVERIFY(!showsCameras(menu));
    }
};
MORVANE_TEST(CameraMenuTest)

#include "camera_menu_tests.moc"
