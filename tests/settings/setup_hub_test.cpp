// The phone's setup hub: the setup menu's rows with the tracking rows once the counts are in,
// the rows a team's member may see, the chips, the identity card, a tap, and the page in both
// themes.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/settings/settings_feature.h"
#include "features/settings/setup_hub/setup_hub_controller.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "services/team_context_access.h"
#include "features/dashboard/data/dashboard_root.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

namespace {

// Headings are left out, so a heading with the same text as a row cannot satisfy a check.
QStringList labels(SetupHubController& hub)
{
    QStringList out;
    for (const MenuColumnModel::Row& row : hub.rows()->rows())
        if (!row.header) out << row.label;
    return out;
}

// Two negative results differ: -1 comes from a row that is listed without a chip, and -2 means no
// row has this label.
int chipOf(SetupHubController& hub, const QString& label)
{
    for (const MenuColumnModel::Row& row : hub.rows()->rows())
        if (row.label == label) return row.chip;
    return -2;
}

// The callbacks made in make() capture this rig, so it must stay in place and outlive the hub.
struct HubRig {
    std::unique_ptr<FeatureRig<SettingsFeature>> feature = std::make_unique<FeatureRig<SettingsFeature>>();
    // The spaces around the name are deliberate: the hub has to trim them before display.
    std::optional<SetupHubController::Identity> user = SetupHubController::Identity{QStringLiteral(" Ann Cole "), QStringLiteral("ann@example.com"), {}};
    QStringList pushed;

    std::unique_ptr<SetupHubController> make()
    {
        // The counts come from the dashboard's shared source for these services. The callbacks
        // start empty, and the three that the tests use are filled in below.
        SetupHubController::Needs needs{DashboardRoot::menuCounts(feature->env().services()), {}, {}, {}, {}};
        needs.user = [this] { return user; };
        needs.push = [this](const QString& location) { pushed << location; };
        // The team is looked up at each call, so the hub sees whatever the core holds then. The
        // written return type turns the result into the const pointer the callback promises.
        needs.team = [this]() -> const TeamContextAccess* { return feature->core().teamContext(); };
        return std::make_unique<SetupHubController>(std::move(needs));
    }
    // Wraps the given object as the reply's data. Call it before start(), which sends the request.
    void serveCounts(const QByteArray& data)
    {
        feature->server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                                loopback::Reply::json(200, R"({"status":"success","data":)" + data + "}"));
    }
};

// A member who may see tasks and the team only.
class ViewerTeam : public TeamContextAccess {
public:
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Omar Reyes"); }
    // One key is granted and every other is refused, "brand_kit_view" among them.
    bool hasPermission(const QString& key) const override { return key == QLatin1String("task_view"); }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

} // namespace

class SetupHubTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Before the counts only the fixed rows; once they are in, a tracking row per provider with
    // a count above 0 (with its chip), and a row's chip from its count key.
    void rowsFollowTheCounts()
    {
        HubRig rig;
        rig.serveCounts(R"({"playbooks":3,"inputStreamsByProvider":{"meta_ads":2,"reddit":0}})");
        // With the reply held, the hub stays in its state before the counts for as long as the
        // checks need.
        rig.feature->server().setHeld(true);
        auto hub = rig.make();
        hub->start();
        // Waiting for the request shows that the counts were asked for and are still open, so the
        // rows read next are those of a pending load.
        QVERIFY(rig.feature->server().waitForRequests(1));
        const QStringList before = labels(*hub);
        QVERIFY(before.contains(QStringLiteral("Brand Kit")));
        QVERIFY(!before.contains(QStringLiteral("Meta Ads")));
        // The Playbooks row is fixed and already listed, only without a chip; a missing row would
        // give -2.
        QCOMPARE(chipOf(*hub, QStringLiteral("Playbooks")), -1);

        rig.feature->server().setHeld(false);
        rig.feature->server().releaseHeld();
        QTRY_VERIFY(labels(*hub).contains(QStringLiteral("Meta Ads")));
        // Reddit's count is 0, so it gets no row, whereas Meta Ads has 2 and gets both a row and a
        // chip.
        QVERIFY(!labels(*hub).contains(QStringLiteral("Reddit")));
        QCOMPARE(chipOf(*hub, QStringLiteral("Meta Ads")), 2);
        QCOMPARE(chipOf(*hub, QStringLiteral("Playbooks")), 3);

        // A tap pushes the row's page over the hub; a heading does nothing.
        const auto& rows = hub->rows()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).label == QLatin1String("Brand Kit")) hub->open(i);
        // Row 0 is a heading. The exact one-entry list below proves both that Brand Kit pushed
        // once and that this call pushed nothing.
        hub->open(0);
        QCOMPARE(rig.pushed, QStringList{QStringLiteral("/profile/brand-kit")});
    }

    void identity_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("initial");
        QTest::newRow("a name") << true << " Ann Cole " << "Ann Cole" << "ann@example.com" << "A";
        // A name of spaces only counts as none: the address takes its place, the subtitle stays
        // empty so the address is not shown twice, and the initial is the address's first letter
        // in upper case.
        QTest::newRow("no name") << true << "  " << "ann@example.com" << "" << "A";
        QTest::newRow("no user") << false << "" << "" << "" << "?";
    }
    void identity()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, subtitle);
        QFETCH(QString, initial);
        HubRig rig;
        rig.serveCounts("{}");
        // The user is changed before the hub is made, so the hub never sees the rig's default
        // identity.
        if (signedIn) rig.user->name = name;
        else rig.user.reset();
        auto hub = rig.make();
        hub->start();
        QCOMPARE(hub->hasIdentity(), signedIn);
        QCOMPARE(hub->displayName(), shown);
        QCOMPARE(hub->subtitle(), subtitle);
        QCOMPARE(hub->initial(), initial);
    }

    // A member whose leader did not grant "brand_kit_view" sees no Brand Kit row.
    void membersSeeWhatTheyMay()
    {
        HubRig rig;
        rig.serveCounts("{}");
        ViewerTeam team;
        // The team is set before the hub starts, so its first rows are already filtered.
        rig.feature->core().setTeamContext(&team);
        auto hub = rig.make();
        hub->start();
        // Needs no wait: Brand Kit is a fixed row that would show before any counts arrive, so its
        // absence here comes from the permission.
        QVERIFY(!labels(*hub).contains(QStringLiteral("Brand Kit")));
        // The team is a local declared after the rig and dies before it, so the core must drop its
        // pointer first.
        rig.feature->core().setTeamContext(nullptr);
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "setup_hub_light.png";
        QTest::newRow("dark") << true << "setup_hub_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        HubRig rig;
        rig.serveCounts(R"({"playbooks":2,"goals":12,"inputStreamsByProvider":{"meta_ads":2,"email":1}})");
        auto hub = rig.make();
        hub->start();
        // The counts are in before any QML loads, so the picture includes the tracking rows.
        QTRY_VERIFY(labels(*hub).contains(QStringLiteral("Meta Ads")));
        {
            // The inner scope destroys the harness before the hub, whose raw pointer the QML
            // context holds.
            KitHarness harness(rig.feature->env().services());
            AppTheme::of(rig.feature->env().services()).setDark(dark);
            // Set before load(), because the QML text names pageController as soon as it is
            // evaluated.
            harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), hub.get());
            QVERIFY(harness.load("MobileSetupPage { anchors.fill: parent; controller: pageController }", 420, 900,
                                 "import Morvane.Settings\n"));
            // A row's object name ends in its label, so this finds the tracking row on the page
            // itself, not just in the model.
            QTRY_VERIFY(harness.item(QStringLiteral("setupHubRow-Meta Ads")) != nullptr);
            QQuickItem* name = harness.item(QStringLiteral("setupHubName"));
            QVERIFY(name);
            QCOMPARE(name->property("text").toString(), QStringLiteral("Ann Cole"));
            const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SETTINGS_SHOTS_OUT), file);
            QVERIFY(!image.isNull());
        }
    }
};
MORVANE_TEST(SetupHubTest)

#include "setup_hub_test.moc"
