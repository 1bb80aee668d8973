#include "support/feature_rig.h"
#include "support/test_main.h"

#include "features/shell/app_sidebar.h"
#include "features/shell/shell_controller.h"
#include "features/shell/shell_feature.h"
#include "widgets/shell/menu_column_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The shell's page over the shell feature's rig: the route makes the shell's controller with the
// page and lets it go with it; the middle column's list and menu come and go with their views.
class ShellControllerTest : public QObject {
    Q_OBJECT

    static ShellController* shellOf(Router& router)
    {
        for (const PageEntry& page : router.rootStack()) {
            if (page.isShellHost) return qobject_cast<ShellController*>(page.controller.get());
        }
        return nullptr;
    }

private Q_SLOTS:
    void theShellsPageGetsItsController()
    {
        FeatureRig<ShellFeature> rig;
        rig.router().go(QStringLiteral("/dashboard"));
        QPointer<ShellController> shell = shellOf(rig.router());
        QVERIFY(shell);
        QVERIFY(shell->topBar());
        QVERIFY(shell->avatar());
        QVERIFY(!shell->sidebar());
        QVERIFY(!shell->menuColumn());
        // Within the shell the page changes, the shell's controller stays.
        rig.router().go(QStringLiteral("/tasks"));
        QCOMPARE(shellOf(rig.router()), shell.data());
        // A page outside the shell takes it away, and its controller after it.
        rig.router().go(QStringLiteral("/login"));
        QVERIFY(!shellOf(rig.router()));
        QTRY_VERIFY(!shell);
    }

    // Each time the column shows its list, a new list state is made (loaded afresh); when it
    // hides, the state stops and goes once the next one comes (its view may still be leaving).
    void theConversationListComesAndGoesWithItsColumn()
    {
        FeatureRig<ShellFeature> rig;
        rig.router().go(QStringLiteral("/conversation/new"));
        ShellController* shell = shellOf(rig.router());
        QVERIFY(shell);
        QSignalSpy changes(shell, &ShellController::sidebarChanged);
        shell->setSidebarShown(true);
        shell->setSidebarShown(true);
        QPointer<AppSidebarModel> first = shell->sidebar();
        QVERIFY(first);
        QCOMPARE(changes.size(), 1);
        shell->setSidebarShown(false);
        QVERIFY(!shell->sidebar());
        QCOMPARE(changes.size(), 2);
        QVERIFY(first); // kept for the view on its way out
        shell->setSidebarShown(true);
        QVERIFY(shell->sidebar());
        QVERIFY(shell->sidebar() != first.data());
        QVERIFY(!first);
    }

    // The shown menu asks for the root's counts and navigates through the root's navigator.
    void theMenuColumnOverTheRoot()
    {
        FeatureRig<ShellFeature> rig;
        rig.core().setNavigator(rig.router().navigator());
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                           loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        rig.router().go(QStringLiteral("/settings/privacy"));
        ShellController* shell = shellOf(rig.router());
        QVERIFY(shell);
        shell->setMenuColumnShown(true);
        MenuColumnModel* menu = shell->menuColumn();
        QVERIFY(menu);
        QTRY_COMPARE(rig.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts")).size(), 1);
        menu->setMenu(MenuColumnModel::Settings);
        int row = -1;
        for (int i = 0; i < menu->rows().size() && row < 0; ++i) {
            const MenuColumnModel::Row& r = menu->rows().at(i);
            if (!r.header && r.action.isEmpty() && !r.route.isEmpty() && r.route != QLatin1String("/settings/privacy")) row = i;
        }
        QVERIFY(row >= 0);
        const QString route = menu->rows().at(row).route;
        menu->activate(row);
        QCOMPARE(rig.router().currentLocation(), route);
        shell->setMenuColumnShown(false);
        QVERIFY(!shell->menuColumn());
    }
};

MORVANE_TEST(ShellControllerTest)
#include "shell_controller_test.moc"
