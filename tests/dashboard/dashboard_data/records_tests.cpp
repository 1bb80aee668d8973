// The dashboard's records, their writers as exact text, ordering and the permission filter.

#include "dashboard_fixtures.h"

#include "features/dashboard/data/dashboard_config_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/widget_permission_filter.h"
#include "storage/box_store.h"
#include "support/json_literal.h"
#include "support/test_main.h"
#include "features/home/dashboard/dashboard_config_ordering.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include <QTest>

namespace {

// The id doubles as the title, so a test names a card once. The metadata text is parsed only when
// a pointer is given; with the default null the widget keeps its metadata unset, which is a
// different case from passing "{}".
HomeWidget card(const QString& id, const char* metadata = nullptr)
{
    HomeWidget w;
    w.id = id;
    w.title = id;
    if (metadata) w.metadata = std::make_shared<const Json>(J(metadata));
    return w;
}

// Keeps the list's order, so comparing its result checks which cards are present and where they
// stand.
QStringList ids(const QList<HomeWidget>& widgets)
{
    QStringList out;
    for (const auto& w : widgets) out.append(w.id);
    return out;
}

// Answers the filter's three questions with values set at construction, so a test can combine them
// freely. A granted key must match exactly, capitals included.
class FixedPermissions final : public WidgetPermissionSource {
public:
    FixedPermissions(bool own, bool team, QStringList granted)
        : m_own(own)
        , m_team(team)
        , m_granted(std::move(granted))
    {
    }
    bool hasOwnWorkspace() const override { return m_own; }
    bool hasActiveTeam() const override { return m_team; }
    bool hasPermission(const QString& key) const override { return m_granted.contains(key); }

private:
    bool m_own;
    bool m_team;
    QStringList m_granted;
};

} // namespace

// Most tests here come in pairs: Qt runs the function ending in _data to fill a table, then runs
// its partner once per row. QFETCH finds a column by name and type, so a renamed or retyped column
// must change in both functions. Each test builds its own records and shares nothing with the
// others.
class DashboardRecordTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardWriterText_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("text");
        // The comparison is on whole text, so key order and the explicit nulls are part of what is
        // checked. The colour 0xFFD9534F is written as the unsigned decimal 4292432719; read as a
        // signed 32-bit number it would come out negative.
        QTest::newRow("bare") << false
                              << R"({"id":"tasks_overdue","type":"info","priority":"medium","title":"Overdue Tasks","subtitle":null,"description":null,"icon":59000,"color":4292432719,"actionLabel":null,"actionRoute":null,"action":null,"isDismissible":true,"createdAt":"2026-03-04T09:15:02.123","dismissedAt":null,"metadata":null,"isFresh":false})";
        // The metadata keeps "z" before "a", so a writer that sorted keys would fail this row. In
        // the raw string, a\nb is a backslash and an n: the line break of the description in its
        // escaped JSON form.
        QTest::newRow("full") << true
                              << R"({"id":"tasks_overdue","type":"alert","priority":"high","title":"Overdue Tasks","subtitle":"3 late","description":"a\nb","icon":59000,"color":4292432719,"actionLabel":"View Tasks","actionRoute":"/tasks","action":null,"isDismissible":false,"createdAt":"2026-03-04T09:15:02.123","dismissedAt":null,"metadata":{"z":1,"a":[true]},"isFresh":true})";
    }
    void cardWriterText()
    {
        QFETCH(bool, full);
        QFETCH(QString, text);
        // The bare row leans on the record's defaults for what is not set below: type info,
        // priority medium and isDismissible true. Changing one of those defaults breaks this row.
        HomeWidget w;
        w.id = QStringLiteral("tasks_overdue");
        w.title = QStringLiteral("Overdue Tasks");
        w.icon = 59000;
        w.color = 0xFFD9534F;
        // The text names no time zone, so it is read as local time, and it is expected back
        // without an offset and with its milliseconds.
        w.createdAt = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs);
        w.isFresh = false;
        w.iconAsset = QStringLiteral("assets/icons/tasks.svg"); // never written
        if (full) {
            w.type = WidgetType::alert;
            w.priority = WidgetPriority::high;
            w.subtitle = QStringLiteral("3 late");
            w.description = QStringLiteral("a\nb");
            w.actionLabel = QStringLiteral("View Tasks");
            w.actionRoute = QStringLiteral("/tasks");
            w.isDismissible = false;
            w.metadata = std::make_shared<const Json>(J(R"({"z":1,"a":[true]})"));
            w.isFresh = true;
        }
        QCOMPARE(dumped(w.toJson()), text);
        // describe() puts the enum's name in front of the value, while the JSON above carries the
        // bare "high" or "medium".
        QCOMPARE(describe(w.priority), full ? QStringLiteral("WidgetPriority.high") : QStringLiteral("WidgetPriority.medium"));
    }

    void supportsResync_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << R"({"supportsResync":true})" << true;
        // Only the JSON boolean true counts; the text "true" is not converted.
        QTest::newRow("text true") << R"({"supportsResync":"true"})" << false;
        QTest::newRow("missing key") << R"({})" << false;
        QTest::newRow("no metadata") << QString() << false;
    }
    void supportsResync()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, expected);
        const QByteArray text = metadata.toUtf8();
        // An empty column becomes a null pointer and so a card with no metadata at all, while "{}"
        // gives metadata that lacks the key. Both must answer false.
        QCOMPARE(card(QStringLiteral("x"), metadata.isEmpty() ? nullptr : text.constData()).supportsResync(), expected);
    }

    void customizationReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written"); // empty: the read fails
        // A fractional order is cut, not rounded: 2.7 becomes 2. The missing size and hidden flag
        // are filled in as medium and false.
        QTest::newRow("no size, float order") << R"({"shapeId":"a","order":2.7})" << R"({"shapeId":"a","size":"medium","order":2,"hidden":false})";
        QTest::newRow("large, hidden null") << R"({"shapeId":"a","size":"large","order":1,"hidden":null})" << R"({"shapeId":"a","size":"large","order":1,"hidden":false})";
        // Size names are matched with their capitals, so "Small" is unknown and falls back to
        // medium instead of failing.
        QTest::newRow("odd size") << R"({"shapeId":"a","size":"Small","order":0,"hidden":true})" << R"({"shapeId":"a","size":"medium","order":0,"hidden":true})";
        // Order has no default: leaving it out, or giving it as text as in the next row, makes the
        // read throw.
        QTest::newRow("no order") << R"({"shapeId":"a"})" << QString();
        QTest::newRow("order as text") << R"({"shapeId":"a","order":"1"})" << QString();
    }
    void customizationReading()
    {
        QFETCH(QString, json);
        QFETCH(QString, written);
        const Json doc = J(json.toUtf8().constData());
        if (written.isEmpty()) {
            // The document was already parsed above, so the exception has to come from fromJson
            // and not from broken JSON.
            QVERIFY_THROWS_EXCEPTION(json::TypeError, WidgetCustomization::fromJson(doc));
            return;
        }
        // Reading and writing back shows the defaults that the reader filled in, since the writer
        // puts out all four fields.
        QCOMPARE(dumped(WidgetCustomization::fromJson(doc).toJson()), written);
    }

    void catalogEntryDefaults()
    {
        // One entry covers several fallbacks: the missing title takes the shape id, the number 2
        // in matches becomes the text "2", and a null flag does not make the read fail.
        const CatalogEntry e = CatalogEntry::fromJson(J(R"({"shapeId":"s","group":"watching","matches":["a",2],"alreadyOnDashboard":null})"));
        QCOMPARE(e.title, QStringLiteral("s"));
        QCOMPARE(e.group, CatalogGroup::watching);
        QCOMPARE(e.matches, (QStringList{"a", "2"}));
        // An unrecognised group, here one with a capital letter, falls back to general and does
        // not throw.
        QCOMPARE(CatalogEntry::fromJson(J(R"({"shapeId":"s","group":"Operating"})")).group, CatalogGroup::general);
    }

    void menuCountsReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("decisions");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QString>("streams"); // "key=n,..."; "fails" when the read fails
        // When both keys are present decisions is used, so the count is 3 and not 7; tasks is cut
        // from 4.9 to 4.
        QTest::newRow("decisions win") << R"({"decisions":3,"mandates":7,"tasks":4.9})" << 3 << 4 << "";
        QTest::newRow("mandates stand in") << R"({"decisions":null,"mandates":7})" << 7 << 0 << "";
        // Inside the stream map a text value is dropped quietly and 1.5 is cut to 1. A text in a
        // plain count such as tasks makes the whole read fail, as the last row shows.
        QTest::newRow("streams: numbers only") << R"({"inputStreamsByProvider":{"gmail":2,"x":"3","y":1.5}})" << 0 << 0 << "gmail=2,y=1";
        QTest::newRow("streams as a list") << R"({"inputStreamsByProvider":[1]})" << 0 << 0 << "";
        QTest::newRow("count as text") << R"({"tasks":"5"})" << 0 << 0 << "fails";
    }
    void menuCountsReading()
    {
        QFETCH(QString, json);
        QFETCH(int, decisions);
        QFETCH(int, tasks);
        QFETCH(QString, streams);
        const Json doc = J(json.toUtf8().constData());
        // In a failing row the two number columns are only placeholders and are not compared.
        if (streams == QLatin1String("fails")) {
            QVERIFY_THROWS_EXCEPTION(json::TypeError, MenuCounts::fromJson(doc));
            return;
        }
        const MenuCounts c = MenuCounts::fromJson(doc);
        QCOMPARE(c.byKey(QStringLiteral("decisions")), decisions);
        // "mandates" is answered with the decisions count. In the first row it gives 3 although
        // the JSON holds 7 under that key.
        QCOMPARE(c.byKey(QStringLiteral("mandates")), decisions);
        QCOMPARE(c.byKey(QStringLiteral("tasks")), tasks);
        // Keys are case-sensitive, and one that names no count gives 0. The first row has 4 tasks,
        // yet "Tasks" still gives 0.
        QCOMPARE(c.byKey(QStringLiteral("Tasks")), 0);
        QCOMPARE(c.byKey(QStringLiteral("inputStreamsByProvider")), 0);
        QStringList parts;
        // Walking a fixed list of keys makes the joined text independent of the map's own order. A
        // row that uses another stream name needs that name added here.
        for (const QString& key : {QStringLiteral("gmail"), QStringLiteral("x"), QStringLiteral("y")}) {
            if (c.inputStreamsByProvider.contains(key)) parts.append(key + QLatin1Char('=') + QString::number(c.inputStreamsByProvider.value(key)));
        }
        QCOMPARE(parts.join(QLatin1Char(',')), streams);
    }

    void requiredPermissions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("permission");
        QTest::newRow("calendar_queue") << "calendar_queue" << "calendar_view";
        QTest::newRow("conversations_new") << "conversations_new" << "";
        QTest::newRow("inbox_queue") << "inbox_queue" << "";
        QTest::newRow("tasks_overdue") << "tasks_overdue" << "task_view";
        // Capitals in the id make no difference: this needs the same permission as tasks_overdue.
        QTest::newRow("capitals") << "TASKS_overdue" << "task_view";
        QTest::newRow("no underscore") << "documents" << "files_management";
    }
    void requiredPermissions()
    {
        QFETCH(QString, id);
        QFETCH(QString, permission);
        // An id that needs no permission gives an empty optional, which value_or turns into the
        // empty text used in the table.
        QCOMPARE(WidgetPermissionFilter::getRequiredPermission(id).value_or(QString()), permission);
    }

    void permissionFilter_data()
    {
        // The number is an index into the sources array of the test below, so the two must stay in
        // the same order.
        QTest::addColumn<int>("who"); // 0 no source, 1 own workspace, 2 own workspace in a team, 3 member
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("no bridge") << 0 << QStringList{"tasks_overdue", "calendar_queue", "inbox_queue"};
        // This source grants nothing, yet all three cards stay: without an active team the owner's
        // permissions are not applied.
        QTest::newRow("own workspace, no team") << 1 << QStringList{"tasks_overdue", "calendar_queue", "inbox_queue"};
        // Only calendar_view is granted, so tasks_overdue is dropped for want of task_view.
        // inbox_queue stays because it needs no permission.
        QTest::newRow("own workspace, team active") << 2 << QStringList{"calendar_queue", "inbox_queue"};
        QTest::newRow("member") << 3 << QStringList{"calendar_queue", "inbox_queue"};
    }
    void permissionFilter()
    {
        QFETCH(int, who);
        QFETCH(QStringList, kept);
        const QList<HomeWidget> cards{card(QStringLiteral("tasks_overdue")), card(QStringLiteral("calendar_queue")),
                                      card(QStringLiteral("inbox_queue"))};
        const FixedPermissions own(true, false, {});
        const FixedPermissions ownInTeam(true, true, {QStringLiteral("calendar_view")});
        const FixedPermissions member(false, true, {QStringLiteral("calendar_view")});
        const WidgetPermissionSource* sources[] = {nullptr, &own, &ownInTeam, &member};
        // Both lists are const, so reading them does not detach their storage, and the pointer
        // comparison below can tell a shared list from a copied one.
        const QList<HomeWidget> out = WidgetPermissionFilter::filter(cards, sources[who]);
        QCOMPARE(ids(out), kept);
        // Nothing to drop: the very list comes back.
        if (who <= 1) QVERIFY(out.constData() == cards.constData());
    }

    // The bridge's rule decides: a team's permissions apply even to a user with a workspace.
    void bridgeDecidesForOwnWorkspaceInATeam()
    {
        HomeContextBridge bridge;
        bridge.hasOwnWorkspace = true;
        const HomeBridgePermissions alone(bridge);
        QCOMPARE(ids(WidgetPermissionFilter::filter({card(QStringLiteral("tasks_x"))}, &alone)), QStringList{"tasks_x"});
        // A default-built membership is enough to make the team active. Nothing grants task_view
        // here, so the card that passed a moment ago is now dropped.
        bridge.currentTeam = SessionTeamMembership{};
        const HomeBridgePermissions inTeam(bridge);
        QVERIFY(WidgetPermissionFilter::filter({card(QStringLiteral("tasks_x"))}, &inTeam).isEmpty());
    }

    void pinningBeforeLoad()
    {
        FakeClock clock;
        // The parts are filled in by position, so their order matters. The last lambda captures
        // one scheduler and hands out that same object on each call; creating it in the body would
        // give every caller a different one.
        WidgetOrchestrator orchestrator(clock, WidgetOrchestratorParts{engineAt(QStringLiteral("http://127.0.0.1:1")), nullptr,
                                                                std::make_shared<WidgetCacheService>(clock, std::make_shared<BoxStore>(QStringLiteral(":memory:"))),
                                                                [] { return DashboardScope{}; }, nullptr,
                                                                [frames = std::make_shared<TimerFrameScheduler>()] { return frames; }});
        // No load is called on this config, so the cards are ordered while it has nothing loaded.
        // "goals" goes in first and comes out third, which shows that the input order is not
        // simply kept.
        DashboardConfigViewModel config(engineAt(QStringLiteral("http://127.0.0.1:1")));
        const QList<HomeWidget> cards{card(QStringLiteral("goals")), card(QStringLiteral("conversations_new")),
                                      card(QStringLiteral("analytics_engagement")), card(QStringLiteral("tasks_overdue"))};
        QCOMPARE(ids(orderHomeWidgetsForRender(cards, config, &orchestrator)),
                 (QStringList{"analytics_engagement", "conversations_new", "goals", "tasks_overdue"}));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output must be included here, after the
// class; without it the class has no meta-object and does not link.
MORVANE_TEST(DashboardRecordTests)
#include "records_tests.moc"
