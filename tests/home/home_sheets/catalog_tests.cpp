// The widget catalogue against the loopback server: the load filtered by the registered
// providers, the sections and their gaps, the switches and the drag order sent through the
// arrangement, the refused change in the message bar, and the frame chosen by the window.

#include "sheets_fixture.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "features/home/tiles/dashboard_sheets.h"

#include <QSignalSpy>
#include <QTest>

using namespace sheets;

namespace {

const QByteArray kCatalog = R"({"entries":[
    {"shapeId":"tasks_overview","moduleId":"tasks","title":"Tasks","group":"operating","matches":["Asana","Notion"]},
    {"shapeId":"competitors_recent","moduleId":"competitors","title":"Competitors","group":"watching"},
    {"shapeId":"unregistered","moduleId":"nobody","title":"Nobody","group":"operating"},
    {"shapeId":"no_module","title":"No module"},
    {"shapeId":"goals_progress","moduleId":"goals","group":"party"},
    {"shapeId":"calendar_upcoming","moduleId":"calendar","title":"Upcoming","group":"operating"}]})";

QSet<QString> registered() { return {"tasks", "competitors", "goals", "calendar"}; }

QStringList ids(const QList<CatalogRowView>& rows)
{
    QStringList out;
    for (const CatalogRowView& r : rows) out << r.shapeId;
    return out;
}

struct CatalogRig : ConfigRig {
    WidgetCatalogController catalog;
    explicit CatalogRig(const QStringList& shapes, QByteArray catalogue = kCatalog, int status = 200)
        : ConfigRig(shapes)
        , catalog(env.services(), [] { return registered(); })
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-catalog"), loopback::Reply::json(status, catalogue));
        catalog.open();
        QTRY_VERIFY(catalog.body() != WidgetCatalogController::Body::Loading);
        env.server().clearRequests();
    }
};

} // namespace

class WidgetCatalogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An entry whose provider is not registered, or that has no module, is never listed, not
    // even on the dashboard; a shown shape without an entry is not listed either.
    void listsWhatCanBeShown()
    {
        CatalogRig rig({"unregistered", "calendar_upcoming", "no_entry", "tasks_overview"});
        QCOMPARE(rig.catalog.body(), WidgetCatalogController::Body::Lists);
        const CatalogBodyPlan& plan = rig.catalog.plan();
        QCOMPARE(ids(plan.onDashboard), QStringList({"calendar_upcoming", "tasks_overview"}));
        QCOMPARE(plan.groups.size(), 2);
        QCOMPARE(plan.groups.at(0).heading, QStringLiteral("Suggested for who you follow"));
        QCOMPARE(ids(plan.groups.at(0).rows), QStringList({"competitors_recent"}));
        QCOMPARE(plan.groups.at(1).heading, QStringLiteral("General"));
        QCOMPARE(plan.groups.at(1).rows.first().title, QStringLiteral("goals_progress"));
        QCOMPARE(plan.addGap, 24.0);
    }

    void nothingOnTheDashboard()
    {
        CatalogRig rig(QStringList{});
        QVERIFY(rig.catalog.plan().onDashboard.isEmpty());
        QVERIFY(rig.catalog.addable());
        QCOMPARE(rig.catalog.addGap(), 8.0);
        QCOMPARE(rig.catalog.plan().groups.first().rows.first().matches, QStringLiteral("Asana · Notion"));
    }

    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("every entry filtered out")
            << QByteArray(R"({"entries":[{"shapeId":"x","moduleId":"nobody"},{"shapeId":"y"}]})") << 200
            << int(WidgetCatalogController::Body::Empty)
            << "Nothing to set up — there's no widget available for this account yet.";
        QTest::newRow("server error") << QByteArray(R"({"message":"down"})") << 500 << int(WidgetCatalogController::Body::Error)
                                      << "Couldn't load the catalog right now.";
    }
    void loadFailures()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(int, status);
        QFETCH(int, body);
        QFETCH(QString, text);
        CatalogRig rig({"tasks_overview"}, catalogue, status);
        QCOMPARE(int(rig.catalog.body()), body);
        QCOMPARE(rig.catalog.bodyText(), text);
    }

    void missingOrchestrator()
    {
        ConfigRig rig(QStringList{});
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-catalog"), loopback::Reply::json(200, kCatalog));
        WidgetCatalogController catalog(rig.env.services());
        catalog.open();
        QTRY_COMPARE(catalog.body(), WidgetCatalogController::Body::Error);
        QCOMPARE(catalog.loadError().value_or(QString()), QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
    }

    // The seed layout holds no customization for the cards the dashboard shows: they are on the
    // dashboard all the same, in the order shown, and can be hidden, moved, or added to; the
    // request saves the arrangement as shown.
    void listsTheShapesShownWithoutACustomization()
    {
        CatalogRig rig({"tasks_overview"});
        rig.config().setShownShapes({"tasks_overview", "calendar_upcoming", "competitors_recent"});
        QCOMPARE(ids(rig.catalog.plan().onDashboard), QStringList({"tasks_overview", "calendar_upcoming", "competitors_recent"}));
        QCOMPARE(rig.catalog.plan().groups.size(), 1);
        QCOMPARE(ids(rig.catalog.plan().groups.first().rows), QStringList({"goals_progress"}));
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"),
                               loopback::Reply::json(200, arrangement({"tasks_overview", "calendar_upcoming", "competitors_recent", "goals_progress"})));
        await(rig.catalog.setShown(QStringLiteral("goals_progress"), true));
        const auto patches = rig.env.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(sentOrder(patches.first()), QStringList({"tasks_overview", "calendar_upcoming", "competitors_recent", "goals_progress"}));
        QCOMPARE(ids(rig.catalog.plan().onDashboard), sentOrder(patches.first()));
        QVERIFY(!rig.catalog.addable());
    }

    // Under an addable row: what its card draws on, never a key (the entry's shape id, a
    // module's id) nor a blank.
    void matchesAreWords_data()
    {
        QTest::addColumn<QByteArray>("matches");
        QTest::addColumn<QString>("shown");
        QTest::newRow("words") << QByteArray(R"(["Asana","Notion"])") << "Asana · Notion";
        QTest::newRow("its module") << QByteArray(R"(["goals"])") << "";
        QTest::newRow("another module") << QByteArray(R"(["calendar","Google Calendar"])") << "Google Calendar";
        QTest::newRow("its shape and a blank") << QByteArray(R"(["goals_progress"," ","Strava"])") << "Strava";
    }
    void matchesAreWords()
    {
        QFETCH(QByteArray, matches);
        QFETCH(QString, shown);
        CatalogRig rig(QStringList{}, R"({"entries":[{"shapeId":"goals_progress","moduleId":"goals","title":"Goals","matches":)" + matches + "}]}");
        QCOMPARE(rig.catalog.plan().groups.first().rows.first().matches, shown);
    }

    // Dragging the first of three rows to the end sends second, third, first; a shown shape
    // without an entry is not among the ids sent and follows them.
    void dragOrder()
    {
        CatalogRig rig({"tasks_overview", "no_entry", "competitors_recent", "calendar_upcoming"});
        QSignalSpy changed(&rig.catalog, &WidgetCatalogController::changed);
        await(rig.catalog.reorder(0, 3));
        QCOMPARE(changed.size(), 1);
        const auto patches = rig.env.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(sentOrder(patches.first()),
                 QStringList({"competitors_recent", "calendar_upcoming", "tasks_overview", "no_entry"}));
    }

    // A refused add: the server's message (else the fixed text) in the message bar, the row
    // back among the addable ones, and no onChanged.
    void refusedAdd_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("server message") << QByteArray(R"({"message":"Only six cards on this plan."})") << "Only six cards on this plan.";
        QTest::newRow("no message: the arrangement's own text") << QByteArray("{}") << "The server answered with status 422";
    }
    void refusedAdd()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        CatalogRig rig({"tasks_overview"});
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), loopback::Reply::json(422, reply));
        QSignalSpy changed(&rig.catalog, &WidgetCatalogController::changed);
        QSignalSpy messages(&rig.catalog, &WidgetCatalogController::messageRequested);
        auto add = rig.catalog.setShown(QStringLiteral("competitors_recent"), true);
        // Shown at once, before the answer.
        QCOMPARE(ids(rig.catalog.plan().onDashboard), QStringList({"tasks_overview", "competitors_recent"}));
        await(std::move(add));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), message);
        QCOMPARE(ids(rig.catalog.plan().onDashboard), QStringList({"tasks_overview"}));
        QStringList addable;
        for (const CatalogGroupView& g : rig.catalog.plan().groups) addable << ids(g.rows);
        QVERIFY(addable.contains(QStringLiteral("competitors_recent")));
    }

    // A change that ends after the drawer closed calls nothing.
    void closedDrawerCallsNothing()
    {
        CatalogRig rig({"tasks_overview"});
        QSignalSpy changed(&rig.catalog, &WidgetCatalogController::changed);
        auto hide = rig.catalog.setShown(QStringLiteral("tasks_overview"), false);
        rig.catalog.close();
        await(std::move(hide));
        QCOMPARE(changed.size(), 0);
    }

    void presentation_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("presentation");
        QTest::addColumn<double>("drawerWidth");
        QTest::newRow("839: bottom sheet") << 839.0 << int(WidgetCatalogController::Presentation::BottomSheet) << 380.0;
        QTest::newRow("840: side drawer") << 840.0 << int(WidgetCatalogController::Presentation::SideDrawer) << 380.0;
        QTest::newRow("700: 92 %") << 700.0 << int(WidgetCatalogController::Presentation::BottomSheet) << 644.0;
    }
    void presentation()
    {
        QFETCH(double, width);
        QFETCH(int, presentation);
        QFETCH(double, drawerWidth);
        TestEnv env;
        WidgetCatalogController catalog(env.services());
        QCOMPARE(int(catalog.presentationFor(width)), presentation);
        QCOMPARE(catalog.drawerWidthFor(width), drawerWidth);
    }
};

// The local backend's arrangement and catalogue, as a user tries them by hand: the demo's
// cards, shown without a customization, are all on the dashboard in the catalogue, which shows
// no key under a title; a resize is saved and read back; a list the server cannot hold is
// refused with its message.
class LocalBackendCatalogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrangesByHand()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        DashboardConfigViewModel& config = DashboardConfigViewModel::of(env.services());
        QVERIFY(await(config.resetToSeed()));
        QVERIFY(config.isLoaded());
        QVERIFY(config.customizations().isEmpty());
        const QList<CatalogEntry> entries = await(config.service().getWidgetCatalog());
        QVERIFY(entries.size() >= 40);
        QStringList shapes;
        QSet<QString> keys;
        for (const CatalogEntry& e : entries) {
            shapes << e.shapeId;
            keys << e.shapeId << e.moduleId.value_or(QString());
        }
        for (const CatalogEntry& e : entries) {
            for (const QString& match : e.matches) QVERIFY2(!keys.contains(match), qPrintable(match));
        }
        config.setShownShapes(shapes);
        WidgetCatalogController catalog(env.services(), [keys] { return keys; });
        catalog.open();
        QTRY_COMPARE(catalog.body(), WidgetCatalogController::Body::Lists);
        QCOMPARE(ids(catalog.plan().onDashboard), shapes);
        QVERIFY(!catalog.addable());

        QVERIFY(await(config.setSize(QStringLiteral("tasks_overview"), WidgetSizeOption::large)));
        await(config.load(true));
        QCOMPARE(config.findByShapeId(QStringLiteral("tasks_overview")).value_or(WidgetCustomization{}).size, WidgetSizeOption::large);
        QCOMPARE(config.onDashboard(), shapes);

        WidgetCustomization twice;
        twice.shapeId = QStringLiteral("tasks_overview");
        try {
            await(config.service().patchConfig({twice, twice}));
            QFAIL("a shape listed twice was saved");
        } catch (const DashboardConfigException& e) {
            QCOMPARE(e.statusCode().value_or(0), 400);
            QCOMPARE(e.message(), QStringLiteral("The widget tasks_overview is listed twice"));
        }
        QVERIFY(await(config.resetToSeed()));
    }
};

MORVANE_TEST(WidgetCatalogTest)
MORVANE_TEST(LocalBackendCatalogTest)
#include "catalog_tests.moc"
