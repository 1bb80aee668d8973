// The dashboard body's views offscreen over a fake orchestrator: the grid and the list, the
// tiles' bodies and controls, drag and drop by the grip, the more menu, the top bar's controls,
// and the pictures of the grid in both themes.

#include "body_rig.h"

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/sent_requests.h"
#include "support/signed_in_client.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "features/home/tiles/dashboard_sheets.h"
#include "features/home/tiles/widget_tile_presentation.h"
#include "features/home/dashboard/dashboard_page_controller.h"
#include "app/startup_sequence.h"
#include "features/home/briefing/dashboard_briefing_model.h"
#include "features/home/tiles/rich_tile_model.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QQmlContext>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace dashboard_rig;

namespace {

const char* kArrangement = R"([{"shapeId":"S","size":"small","order":0,"hidden":false},
                               {"shapeId":"M","size":"medium","order":1,"hidden":false},
                               {"shapeId":"L","size":"large","order":2,"hidden":false},
                               {"shapeId":"R","size":"medium","order":3,"hidden":false}])";

const QString kSizes = QStringLiteral(R"(,"supportedSizes":["small","medium","large"])");

// A dashboard body in a window, over a fake source that the test fills first.
struct PageRig {
    TestEnv env;
    FakeSource* source = nullptr;
    // The page's controller as its route makes it (with page set).
    std::unique_ptr<DashboardPageController> pageController;
    // Without the page, the body's controller as the page makes it.
    std::unique_ptr<DashboardBodyController> bodyController;
    std::unique_ptr<KitHarness> kit;
    DashboardBodyController* body = nullptr;
    // What the page and its body sent from their making on: a test that measures where a tile
    // is first lets every reply land, since a late one (the configuration, the scope) can move
    // the tiles between the measuring and the drop.
    std::optional<SentRequests> sent;

    // With page set, the whole page instead of the body alone, signed in; the session's read
    // waits for the server's held replies, unless the sign-in has read it already (sessionRead).
    // arrangement: the customizations the server holds (a PATCH is answered with the list sent).
    PageRig(QList<HomeWidget> cards, const QString& mode, int width, int height = 900, bool dark = false, bool page = false,
            bool sessionRead = false, const char* arrangement = kArrangement)
    {
        const QByteArray config = QByteArray(R"({"seedLayoutId":"seed","customizations":)") + arrangement + "}";
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, config));
        env.server().setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("PATCH") || request.path != QLatin1String("/dashboard/config")) return std::nullopt;
            return loopback::Reply::json(200, request.body);
        });
        env.preferences().setString(QStringLiteral("dashboard.view_mode"), mode);
        env.services().http().init();
        env.services().made<DigestAudioPlayers>().make = [] { return std::make_unique<FakePlayer>(); };
        env.services().made<DashboardCardSources>().make = [this, cards] {
            auto fake = std::make_unique<FakeSource>(env.clock(), env.server().origin(), env.services().frameSource());
            fake->cards = cards;
            source = fake.get();
            return fake;
        };
        if (page) {
            env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                               loopback::Reply::json(200, R"({"status":"success","data":{"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]}})"));
            startSignedInClient(env);
            if (sessionRead) {
                if (!await(env.services().auth().fetchSessionContext())) qWarning("The sign-in read no session");
            } else {
                env.server().setHeld(true);
            }
        }
        sent.emplace(env.server(), env.services().http());
        kit = std::make_unique<KitHarness>(env.services());
        if (page) {
            pageController = std::make_unique<DashboardPageController>(env.services());
            kit->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), pageController.get());
        } else {
            bodyController = std::make_unique<DashboardBodyController>(env.services(), nullptr);
            kit->engine().rootContext()->setContextProperty(QStringLiteral("bodyController"), bodyController.get());
        }
        kit->load(QByteArray(page ? "V2DashboardPage { controller: pageController;" : "DashboardBody { body: bodyController;")
                      + " id: dashboard; objectName: \"dashboard\"; anchors.fill: parent }",
                  width, height, "import Morvane.Home\n");
        // The body binds the theme to the root's theme provider; the mode is set after that.
        AppTheme::of(env.services()).setDark(dark);
        auto* item = kit->item(QStringLiteral("dashboard"));
        body = item ? qvariant_cast<DashboardBodyController*>(item->property("body")) : nullptr;
    }
    QQuickItem* tile(const QString& id) const { return kit->item(QStringLiteral("tile_") + id); }
    // Every reply read and the window laid out: the tiles stay where they are measured.
    [[nodiscard]] bool atRest() { return sent->settleAnswered() && settleWindow(kit->window()); }
};

// How many items of one objectName were made while it lives: those still there, and those
// dropped since (a Loader deletes the item it drops later, through the event loop).
class MadeItems : public QObject {
public:
    explicit MadeItems(QString name)
        : m_name(std::move(name))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~MadeItems() override { QCoreApplication::instance()->removeEventFilter(this); }
    qsizetype count(const KitHarness& kit) const
    {
        QSet<QObject*> made = m_dropped;
        for (QQuickItem* item : kit.items(m_name)) made.insert(item);
        return made.size();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && watched->objectName() == m_name) m_dropped.insert(watched);
        return false;
    }

private:
    QString m_name;
    QSet<QObject*> m_dropped;
};

QList<HomeWidget> fourCards()
{
    HomeWidget small = shaped("tasks_s", "S", kSizes);
    HomeWidget medium = shaped("goals_m", "M", kSizes);
    HomeWidget large = shaped("calendar_l", "L", kSizes + QStringLiteral(R"(,"analysis":{"headline":"Busy afternoon"})"));
    HomeWidget refreshing = shaped("news_r", "R", kSizes + QStringLiteral(R"(,"supportsResync":true,"widgetInstanceId":"wi-1")"));
    small.title = QStringLiteral("Tasks");
    small.subtitle = QStringLiteral("2 overdue, 5 coming up");
    small.color = 0xFF2D8B3D;
    small.icon = 0xe1d0;
    medium.title = QStringLiteral("Goals");
    medium.subtitle = QStringLiteral("Newsletter at 62 %, second location at 30 %");
    medium.color = 0xFF0078D4;
    medium.icon = 0xe184;
    large.title = QStringLiteral("Upcoming events");
    large.subtitle = QStringLiteral("Team sync at 09:30, lunch with Mira at 12:30 and the podcast recording at 14:00");
    large.color = 0xFFD97548;
    large.icon = 0xe067;
    refreshing.title = QStringLiteral("News watch");
    refreshing.subtitle = QStringLiteral("Three stories about the market extension");
    refreshing.color = 0xFF8A4FFF;
    refreshing.icon = 0xe34c;
    return {small, medium, large, refreshing};
}

// Eight cards of different heights, as a workspace's grid holds them: each of its own shape,
// the arrangement giving their order and sizes.
const char* kGridArrangement = R"([{"shapeId":"invoices","size":"large","order":0,"hidden":false},
    {"shapeId":"comments","size":"medium","order":1,"hidden":false},
    {"shapeId":"inbox","size":"large","order":2,"hidden":false},
    {"shapeId":"tasks","size":"small","order":3,"hidden":false},
    {"shapeId":"goals","size":"medium","order":4,"hidden":false},
    {"shapeId":"reviews","size":"large","order":5,"hidden":false},
    {"shapeId":"cash","size":"small","order":6,"hidden":false},
    {"shapeId":"news","size":"medium","order":7,"hidden":false}])";

QList<HomeWidget> gridCards()
{
    struct Made {
        const char* shape;
        const char* title;
        int rows;
        quint32 color;
        int icon;
    };
    const Made made[] = {{"invoices", "Invoices", 5, 0xFF2D8B3D, 0xe1d0}, {"comments", "Public Comments", 3, 0xFF0078D4, 0xe34c},
                         {"inbox", "Inbox queue", 2, 0xFFD97548, 0xe067},  {"tasks", "Tasks", 2, 0xFF8A4FFF, 0xe1d0},
                         {"goals", "Goals", 1, 0xFF0078D4, 0xe184},        {"reviews", "Reviews", 6, 0xFFD97548, 0xe34c},
                         {"cash", "Cash Position", 1, 0xFF2D8B3D, 0xe184}, {"news", "Stories to watch", 2, 0xFF8A4FFF, 0xe34c}};
    QList<HomeWidget> cards;
    for (const Made& m : made) {
        QStringList rows;
        for (int i = 1; i <= m.rows; ++i) rows << QStringLiteral(R"({"id":"%1-%2","title":"%3 item %2","subtitle":"Due in %4 days"})").arg(m.shape).arg(i).arg(m.title).arg(i + 1);
        const QString extra = QStringLiteral(R"(,"supportedSizes":["small","medium","large"],"previewItems":[%1])").arg(rows.join(','));
        HomeWidget c = card(QString::fromLatin1(m.shape) + QStringLiteral("_card"), nullptr);
        c.metadata = std::make_shared<const Json>(Json::parse(QStringLiteral(R"({"shapeId":"%1"%2})").arg(m.shape, extra).toStdString()));
        c.title = QString::fromUtf8(m.title);
        c.subtitle = QStringLiteral("%1 waiting").arg(m.rows);
        c.color = m.color;
        c.icon = char32_t(m.icon);
        cards << c;
    }
    return cards;
}

} // namespace

class PageViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A binding loop leaves a size to whichever side wrote last; resizing the page's window
    // (the list and grid cases) showed one in the tiles' bodies.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop detected"))); }

    // The reset asks first: Cancel sends nothing, Reset deletes the customizations.
    void resetAsksFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("deletes");
        QTest::newRow("cancelled") << "cancelButton" << 0;
        QTest::newRow("confirmed") << "confirmButton" << 1;
    }
    void resetAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, deletes);
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200);
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations"),
                               loopback::Reply::json(200, "{}"));
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        QQuickWindow* w = rig.kit->window();
        QTRY_VERIFY(rig.tile("tasks_s") && rig.tile("tasks_s")->isVisible());
        QVERIFY(settle());
        // The question is made when the overflow's "reset" row first asks for it (the rows sit
        // on the shell's top bar), and opens.
        QVERIFY(!rig.kit->object(QStringLiteral("resetConfirm")));
        rig.body->chooseOverflow(QStringLiteral("reset"));
        QObject* confirm = nullptr;
        QTRY_VERIFY((confirm = rig.kit->object(QStringLiteral("resetConfirm"))));
        QTRY_VERIFY(confirm->property("opened").toBool());
        QQuickItem* choice = nullptr;
        QTRY_VERIFY((choice = rig.kit->item(button)) && choice->isVisible());
        QVERIFY(settle());
        QTest::mouseClick(w, Qt::LeftButton, {}, KitHarness::centre(choice));
        QTRY_VERIFY(!confirm->property("opened").toBool());
        if (deletes) QTRY_COMPARE(rig.env.server().count(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations")), 1);
        QVERIFY(settle());
        QCOMPARE(rig.env.server().count(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations")), deletes);
    }

    // The page's compiling screen stands in while the session is resolved; the body is made the
    // moment the session is known and shows its own compiling screen or, with its cards at hand
    // (this source answers at once), its cards: never a blank page, never two screens.
    void bodyComesWithTheSession()
    {
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200, 900, false, true);
        QQuickItem* loader = rig.kit->item(QStringLiteral("dashboardBodyLoader"));
        DashboardPageController* page = rig.pageController.get();
        QVERIFY(loader && page);
        const auto compilingShown = [&rig] {
            int shown = 0;
            for (QQuickItem* item : rig.kit->items(QStringLiteral("dashboardCompiling"))) shown += item->isVisible() ? 1 : 0;
            return shown;
        };
        QCOMPARE(compilingShown(), 1);
        // What the page shows the moment the session is known (its views follow first).
        bool bodyAtReady = false;
        bool cardsAtReady = false;
        int compilingAtReady = -1;
        QObject::connect(page, &DashboardPageController::stateChanged, page, [&] {
            if (page->state() != DashboardPageController::State::Ready || compilingAtReady >= 0) return;
            bodyAtReady = loader->property("item").value<QObject*>() != nullptr;
            const DashboardBodyController* body = page->body();
            cardsAtReady = body && body->display() == DashboardBodyController::Display::Layout;
            compilingAtReady = compilingShown();
        });
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 1);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(int(page->state()), int(DashboardPageController::State::Ready));
        QVERIFY(bodyAtReady);
        QCOMPARE(compilingAtReady, cardsAtReady ? 0 : 1);
        QTRY_VERIFY(rig.tile("tasks_s") && rig.tile("tasks_s")->isVisible());
        QCOMPARE(compilingShown(), 0);
    }

    // Nothing stands in for what is at hand: a page whose session the sign-in has read, or a body
    // whose cards answer at once, never makes the compiling screen (not even to drop it in the
    // same turn, before any frame could show it).
    void noCompilingScreenForWhatIsAtHand_data()
    {
        QTest::addColumn<bool>("page");
        QTest::newRow("the page, its session read") << true;
        QTest::newRow("the body, its cards at hand") << false;
    }
    void noCompilingScreenForWhatIsAtHand()
    {
        QFETCH(bool, page);
        const MadeItems compiling(QStringLiteral("dashboardCompiling"));
        PageRig rig(fourCards(), QStringLiteral("briefing"), 1200, 900, false, page, true);
        QTRY_VERIFY(rig.kit->item(QStringLiteral("briefingView")) && rig.kit->item(QStringLiteral("briefingView"))->isVisible());
        QVERIFY(settle());
        QCOMPARE(compiling.count(*rig.kit), 0);
    }

    // The start-up milestone of the dashboard's cards is told once the briefing has read them:
    // the frame it counts shows the briefing's rows, not a briefing still to be read.
    void cardsMilestoneFindsTheBriefingRead()
    {
        PageRig rig(fourCards(), QStringLiteral("briefing"), 1200, 900, false, true);
        const StartupMilestones& milestones = rig.env.services().made<StartupMilestones>();
        const QString cards = QString::fromLatin1(kDashboardCardsMilestone);
        qsizetype rowsAtMilestone = -1;
        connect(&milestones, &StartupMilestones::firstReached, this, [&](const QString& what) {
            // The briefing the page's body made for its view (none before the view asked).
            DashboardBodyController* body = rig.pageController ? rig.pageController->body() : nullptr;
            const DashboardBriefingModel* briefing = body && body->briefingMade() ? body->briefing() : nullptr;
            if (what == cards && briefing) rowsAtMilestone = briefing->needsYou().size() + briefing->watching().size();
        });
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 1);
        QVERIFY(!milestones.reached(cards));
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_VERIFY(milestones.reached(cards));
        QVERIFY(rowsAtMilestone > 0);
    }

    void gridShowsTheTilesAtTheirSizes()
    {
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200);
        QVERIFY(rig.body);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_COMPARE(ids(rig.body->cardList()), (QStringList{"tasks_s", "goals_m", "calendar_l", "news_r"}));
        QTRY_VERIFY(rig.tile("tasks_s") && rig.tile("tasks_s")->isVisible());
        // Small with rows: the small body; medium and large with rows: the rich body (its header here).
        QTRY_VERIFY(findIn(rig.tile("tasks_s"), "tileSmallBody")->isVisible());
        QTRY_VERIFY(findIn(rig.tile("goals_m"), "richTileBody") && findIn(rig.tile("goals_m"), "richTileBody")->isVisible());
        QVERIFY(findIn(rig.tile("calendar_l"), "richTileBody")->isVisible());
        QVERIFY(!findIn(rig.tile("goals_m"), "tileRichHeader")->isVisible());
        QVERIFY(!findIn(rig.tile("tasks_s"), "richTileBody"));
        // Three columns at 1200: the first three tiles side by side.
        const qreal y0 = rig.tile("tasks_s")->mapToScene({0, 0}).y();
        QCOMPARE(rig.tile("goals_m")->mapToScene({0, 0}).y(), y0);
        QVERIFY(rig.tile("goals_m")->mapToScene({0, 0}).x() > rig.tile("tasks_s")->mapToScene({0, 0}).x());
        // The card with a widget instance has the settings button.
        QVERIFY(findIn(rig.tile("news_r"), "tileSettingsButton")->isVisible());
        QVERIFY(!findIn(rig.tile("tasks_s"), "tileSettingsButton")->isVisible());
    }

    // A card's rich tile is the body's one model for it, shared by its grid tile and its Today
    // tab, and goes with its card: a list without the card takes the grid's tile and then the
    // model away, with no warning on the way.
    void aCardsTileGoesWithIt()
    {
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200);
        QVERIFY(rig.body);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(findIn(rig.tile("goals_m"), "richTileBody"));
        auto* tile = findIn(rig.tile("goals_m"), "richTileBody")->property("tile").value<RichTileModel*>();
        QVERIFY(tile);
        QCOMPARE(rig.body->tileFor(QStringLiteral("goals_m")), tile);
        QCOMPARE(tile->widgetId(), QStringLiteral("goals_m"));

        const QPointer<RichTileModel> gone(tile);
        QList<HomeWidget> rest = fourCards();
        rest.removeIf([](const HomeWidget& card) { return card.id == QLatin1String("goals_m"); });
        rig.source->cards = rest;
        rig.source->listener();
        QTRY_VERIFY(!rig.tile("goals_m"));
        QTRY_VERIFY(!gone);
        QVERIFY(findIn(rig.tile("calendar_l"), "richTileBody"));
        QVERIFY(settle());
        NO_QML_WARNINGS();
    }

    // What the body makes only when it is first wanted: the briefing makes no grid tile, no
    // settings sheet and no catalogue; a rail row opened on Today makes the card's own tile; the
    // grid, once chosen, makes its tiles and keeps them through a return to the briefing; a
    // tile's settings button makes the sheet and opens it with its form; the catalogue opens;
    // the message bar comes with the first message.
    void partsAreMadeWhenFirstWanted()
    {
        PageRig rig(fourCards(), QStringLiteral("briefing"), 1200);
        QVERIFY(rig.body);
        QTRY_VERIFY(rig.kit->item(QStringLiteral("railRow_goals_m")) && rig.kit->item(QStringLiteral("railRow_goals_m"))->isVisible());
        QVERIFY(settle());
        QVERIFY(!rig.tile("tasks_s"));
        QVERIFY(!rig.kit->window()->findChild<QObject*>(QStringLiteral("widgetSettingsDialog")));
        QVERIFY(!rig.kit->window()->findChild<QObject*>(QStringLiteral("catalogSideDrawer")));
        QVERIFY(!rig.kit->window()->findChild<QObject*>(QStringLiteral("dashboardSnackBar")));

        QQuickItem* rowTap = findIn(rig.kit->item(QStringLiteral("railRow_goals_m")), "railRowHead");
        QVERIFY(rowTap);
        QVERIFY(QQuickTest::qWaitForPolish(rig.kit->window()));
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(rowTap));
        QTRY_VERIFY(rig.kit->item(QStringLiteral("briefingTile_goals_m")) && rig.kit->item(QStringLiteral("briefingTile_goals_m"))->isVisible());

        await(rig.body->setViewMode(DashboardBodyController::ViewMode::Grid));
        QTRY_VERIFY(rig.tile("news_r") && rig.tile("news_r")->isVisible());
        QQuickItem* kept = rig.tile("news_r");
        await(rig.body->setViewMode(DashboardBodyController::ViewMode::Briefing));
        QTRY_VERIFY(!kept->isVisible());
        QCOMPARE(rig.tile("news_r"), kept);
        await(rig.body->setViewMode(DashboardBodyController::ViewMode::Grid));
        QTRY_VERIFY(kept->isVisible());
        QVERIFY(settle());

        QQuickItem* settings = findIn(kept, "tileSettingsButton");
        QVERIFY(settings && settings->isVisible());
        QVERIFY(QQuickTest::qWaitForPolish(rig.kit->window()));
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(settings));
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = rig.kit->window()->findChild<QObject*>(QStringLiteral("widgetSettingsDialog"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTRY_VERIFY(rig.kit->item(QStringLiteral("settingsFocus")));

        QObject* catalog = rig.kit->object(QStringLiteral("widgetCatalogLoader"));
        QVERIFY(catalog);
        QVERIFY(QMetaObject::invokeMethod(catalog, "openFor", Q_ARG(QVariant, QVariant(1200))));
        QObject* drawer = nullptr;
        QTRY_VERIFY((drawer = rig.kit->window()->findChild<QObject*>(QStringLiteral("catalogSideDrawer"))));
        QTRY_VERIFY(drawer->property("visible").toBool());

        Q_EMIT rig.body->toastRequested(QStringLiteral("Widget removed"));
        QQuickItem* snack = nullptr;
        QTRY_VERIFY((snack = rig.kit->window()->findChild<QQuickItem*>(QStringLiteral("dashboardSnackBar"))) && snack->isVisible());
        QCOMPARE(findIn(snack, "snackBarText")->property("text").toString(), QStringLiteral("Widget removed"));
        Q_EMIT rig.body->toastRequested(QStringLiteral("Saved"));
        QCOMPARE(rig.kit->window()->findChildren<QQuickItem*>(QStringLiteral("dashboardSnackBar")).size(), 1);
        QCOMPARE(findIn(snack, "snackBarText")->property("text").toString(), QStringLiteral("Saved"));
    }

    void listTilesAreAtMost820Wide()
    {
        PageRig rig(fourCards(), QStringLiteral("list"), 2000);
        QTRY_VERIFY(rig.tile("tasks_s") && rig.tile("tasks_s")->isVisible());
        QQuickItem* tile = rig.tile("tasks_s");
        QTRY_COMPARE(tile->width(), 820.0);
        const qreal left = tile->mapToScene({0, 0}).x();
        QCOMPARE(qRound(left + tile->width() / 2), 1000);
    }

    // The body's scope chip and its error, empty and compiling screens are made while they show:
    // a body on its cards holds none of them.
    void screensAreMadeWhileTheyShow_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::addColumn<QByteArray>("subjects");
        QTest::addColumn<bool>("failedRefresh");
        QTest::addColumn<QString>("shown"); // the one made, or none
        QTest::newRow("cards") << true << QByteArray(R"({"data":[]})") << false << QString();
        QTest::newRow("no cards") << false << QByteArray(R"({"data":[]})") << false << QStringLiteral("dashboardEmpty");
        QTest::newRow("a failed refresh") << true << QByteArray(R"({"data":[]})") << true << QStringLiteral("dashboardError");
        QTest::newRow("subjects") << true << QByteArray(R"({"data":[{"id":"n","name":"North","category":"REGION"},{"id":"s","name":"South","category":"REGION"}]})")
                                  << false << QStringLiteral("scopeChip");
    }
    void screensAreMadeWhileTheyShow()
    {
        QFETCH(bool, cards);
        QFETCH(QByteArray, subjects);
        QFETCH(bool, failedRefresh);
        QFETCH(QString, shown);
        PageRig rig(cards ? fourCards() : QList<HomeWidget>{}, QStringLiteral("briefing"), 1200);
        QVERIFY(rig.body);
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), loopback::Reply::json(200, subjects));
        QTRY_VERIFY(rig.body->loaded());
        auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(rig.env.services()).scopeContext());
        QVERIFY(scope);
        await(scope->loadAvailable());
        if (failedRefresh) {
            rig.source->failing = DashboardCardSource::Fetch::full;
            await(rig.body->refreshWidgets());
        }
        QVERIFY(settle());
        for (const char* name : {"dashboardError", "dashboardEmpty", "dashboardCompiling", "scopeChip"}) {
            QQuickItem* made = rig.kit->item(QLatin1String(name));
            QCOMPARE(made != nullptr, shown == QLatin1String(name));
            if (made) QVERIFY(made->isVisible());
        }
    }

    // The scope chip's popup is made at the chip's first tap (a body on its cards makes no
    // popup), opens with the body's scopes, focuses the one chosen and is kept.
    void scopePopupAtTheChipsFirstTap()
    {
        PageRig rig(fourCards(), QStringLiteral("briefing"), 1200);
        QVERIFY(rig.body);
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                               loopback::Reply::json(200, R"({"data":[{"id":"n","name":"North","category":"REGION"},{"id":"s","name":"South","category":"REGION"}]})"));
        QTRY_VERIFY(rig.body->loaded());
        auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(rig.env.services()).scopeContext());
        QVERIFY(scope);
        await(scope->loadAvailable());
        QQuickItem* chip = nullptr;
        QTRY_VERIFY((chip = rig.kit->item(QStringLiteral("scopeChip"))) && chip->isVisible());
        QVERIFY(settle());
        QVERIFY(!rig.kit->object(QStringLiteral("scopePopup")));
        QObject* popup = nullptr;
        for (int tap = 0; tap < 2; ++tap) {
            QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(chip));
            QObject* shown = rig.kit->object(QStringLiteral("scopePopup"));
            QVERIFY(shown);
            if (popup) QCOMPARE(shown, popup); // kept
            popup = shown;
            QTRY_VERIFY(popup->property("opened").toBool());
            QCOMPARE(popup->property("items").toList(), rig.body->scopeRows());
            QTest::keyClick(rig.kit->window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
        const QString south = rig.body->scopeRows().at(1).toMap().value(QStringLiteral("value")).toString();
        QVERIFY(!south.isEmpty());
        QMetaObject::invokeMethod(popup, "selected", Q_ARG(QVariant, QVariant(south)));
        QTRY_COMPARE(scope->currentSubjectId().value_or(QString()), south);
        QTRY_VERIFY(rig.body->scopeChipLabel().startsWith(QStringLiteral("Focused on ")));
    }

    void dragByTheGrip()
    {
        PageRig rig(fourCards(), QStringLiteral("list"), 1000);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("news_r") && rig.tile("news_r")->isVisible());
        QVERIFY(rig.atRest());
        QQuickItem* grip = findIn(rig.tile("goals_m"), "tileGrip");
        QVERIFY(grip);
        QQuickWindow* w = rig.kit->window();
        const QPoint from = KitHarness::centre(grip);
        const QPoint to = KitHarness::centre(rig.tile("news_r"));
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(w, from + (to - from) * i / 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        QTRY_COMPARE(ids(rig.body->cardList()), (QStringList{"tasks_s", "calendar_l", "news_r", "goals_m"}));
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")), 1);
    }

    // A drag by the grip onto another tile puts the card in its place; then every column
    // stacks its tiles from the top, 16 apart, with no overlap and no gap, each tile at the foot
    // of the column that was shortest when its turn came in card order; and the order saved is
    // the order shown.
    void gridStacksAfterADrag_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<bool>("sameColumn");
        // The columns at first: invoices, cash | comments, goals, news | inbox, tasks, reviews.
        QTest::newRow("column to column") << "invoices_card" << "goals_card" << false;
        QTest::newRow("within a column") << "news_card" << "comments_card" << true;
        QTest::newRow("to the top") << "reviews_card" << "invoices_card" << false;
        QTest::newRow("onto the last") << "invoices_card" << "news_card" << false;
        QTest::newRow("onto the next card") << "invoices_card" << "comments_card" << false;
        QTest::newRow("to the end, under a column") << "comments_card" << "end" << false;
    }
    void gridStacksAfterADrag()
    {
        QFETCH(QString, from);
        QFETCH(QString, onto);
        QFETCH(bool, sameColumn);
        PageRig rig(gridCards(), QStringLiteral("grid"), 1200, 1400, false, false, false, kGridArrangement);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("news_card") && rig.tile("news_card")->isVisible());
        QVERIFY(rig.atRest());
        QVERIFY(stackedInCardOrder(rig));
        QStringList expected = ids(rig.body->cardList());
        QPoint end;
        if (onto == QLatin1String("end")) {
            // The free space under the first column's last tile.
            QQuickItem* tail = rig.kit->item(QStringLiteral("columnTail_0"));
            QVERIFY(tail);
            end = tail->mapToScene({tail->width() / 2, 24}).toPoint();
            expected.move(expected.indexOf(from), expected.size() - 1);
        } else {
            QCOMPARE(rig.tile(from)->mapToScene({0, 0}).x() == rig.tile(onto)->mapToScene({0, 0}).x(), sameColumn);
            end = KitHarness::centre(rig.tile(onto));
            // The card takes the place of the one it was dropped on.
            expected.move(expected.indexOf(from), expected.indexOf(onto));
        }
        QQuickItem* grip = findIn(rig.tile(from), "tileGrip");
        QVERIFY(grip);
        QQuickWindow* w = rig.kit->window();
        const QPoint start = KitHarness::centre(grip);
        QTest::mousePress(w, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(w, start + (end - start) * i / 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, end);
        QTRY_COMPARE(ids(rig.body->cardList()), expected);
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")), 1);
        QVERIFY(settle());
        QVERIFY(stackedInCardOrder(rig));

        // The order saved is the order shown.
        const loopback::Request patch = rig.env.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")).last();
        QMap<int, QString> saved;
        const Json sent = Json::parse(patch.body.toStdString());
        for (const Json& c : sent["customizations"])
            if (!c["hidden"].get<bool>()) saved.insert(c["order"].get<int>(), QString::fromStdString(c["shapeId"].get<std::string>()) + "_card");
        QCOMPARE(saved.values(), expected);
        // A later change of a tile's height still stacks.
        rig.source->cards[0] = gridCards()[2];
        rig.source->cards[0].id = QStringLiteral("invoices_card");
        rig.source->listener();
        QVERIFY(settle());
        QVERIFY(stackedInCardOrder(rig));
    }

    // The catalogue lists under "On your dashboard" the cards the dashboard shows, in the order
    // shown, though the seed layout holds no customization for them; only the others can be
    // added, and no row shows a module's key under its name.
    void catalogueListsTheCardsShown()
    {
        PageRig rig(gridCards(), QStringLiteral("grid"), 1200, 900, false, false, false, "[]");
        Json entries = Json::array();
        QSet<QString> modules;
        for (const HomeWidget& c : gridCards()) {
            const std::string shape = (*c.metadata)["shapeId"].get<std::string>();
            entries.push_back(Json{{"shapeId", shape}, {"moduleId", shape + "_module"}, {"title", c.title.toStdString()},
                                   {"group", "operating"}, {"matches", Json::array({shape + "_module"})}});
            modules << QString::fromStdString(shape + "_module");
        }
        entries.push_back(Json{{"shapeId", "calendar_queue"}, {"moduleId", "calendar_queue"}, {"title", "Calendar decisions"},
                               {"group", "operating"}, {"matches", Json::array({"calendar_queue", "Google Calendar"})}});
        modules << QStringLiteral("calendar_queue");
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-catalog"),
                               loopback::Reply::json(200, QByteArray::fromStdString(Json{{"entries", entries}}.dump())));
        rig.env.services().made<WidgetCatalogSources>().moduleIds = [modules] { return modules; };
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("news_card") && rig.tile("news_card")->isVisible());

        QObject* catalog = rig.kit->object(QStringLiteral("widgetCatalogLoader"));
        QVERIFY(QMetaObject::invokeMethod(catalog, "openFor", Q_ARG(QVariant, QVariant(1200))));
        QTRY_VERIFY(rig.kit->item(QStringLiteral("add-calendar_queue")) && rig.kit->item(QStringLiteral("add-calendar_queue"))->isVisible());
        QVERIFY(settle());
        const auto onDashboard = [&rig] {
            QList<QQuickItem*> rows;
            for (const HomeWidget& c : gridCards()) {
                if (QQuickItem* row = rig.kit->item(QStringLiteral("on-") + QString::fromStdString((*c.metadata)["shapeId"].get<std::string>())))
                    rows << row;
            }
            std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
            QStringList shapes;
            for (QQuickItem* row : rows) shapes << row->objectName().mid(3) + QStringLiteral("_card");
            return shapes;
        };
        QCOMPARE(onDashboard(), ids(rig.body->cardList()));
        for (const HomeWidget& c : gridCards())
            QVERIFY(!rig.kit->item(QStringLiteral("add-") + QString::fromStdString((*c.metadata)["shapeId"].get<std::string>())));
        // The texts of the catalogue: the titles and what a card draws on, never a key.
        QStringList texts;
        std::function<void(QQuickItem*)> read = [&](QQuickItem* item) {
            if (item->isVisible() && item->metaObject()->indexOfProperty("text") >= 0) texts << item->property("text").toString();
            for (QQuickItem* child : item->childItems()) read(child);
        };
        read(rig.kit->item(QStringLiteral("catalogList")));
        QVERIFY(texts.contains(QStringLiteral("Google Calendar")));
        QVERIFY(texts.contains(QStringLiteral("Invoices")));
        for (const QString& text : texts) {
            QVERIFY2(!modules.contains(text) && !text.contains(QStringLiteral("_module")), qPrintable(text));
        }
        QVERIFY(rig.kit->errors().isEmpty());
    }

    // A rich card draws the rich body's rows under the tile's header, on one card (the tile's
    // own background gives way); a row opens its route, the header taps the card.
    void richTileShowsItsRowsAndOpensTheirRoutes()
    {
        // (The address is split: moc reads a double slash in a raw string as a comment.)
        HomeWidget goals = card("goals_m", R"({"shapeId":"M","previewItems":[
            {"id":"g1","title":"Newsletter","subtitle":"62 %","route":"https:/)" R"(/example.org/goals/g1"},
            {"id":"g2","title":"Second location"}],"supportedSizes":["small","medium","large"]})");
        goals.title = QStringLiteral("Goals");
        PageRig rig({goals}, QStringLiteral("grid"), 1200);
        QStringList opened;
        rig.env.openUrlsWith([&opened](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("goals_m") && rig.tile("goals_m")->isVisible());
        QQuickItem* tile = rig.tile("goals_m");
        QTRY_VERIFY(findIn(tile, "tileRow_g1") && findIn(tile, "tileRow_g1")->isVisible());
        QVERIFY(findIn(tile, "tileRow_g2")->isVisible());
        QQuickItem* title = findIn(tile, "tileHeaderTitle");
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("Goals"));
        // The header is above the rows, inside the rich body.
        QVERIFY(title->mapToScene({0, 0}).y() < findIn(tile, "tileRow_g1")->mapToScene({0, 0}).y());
        QVERIFY(findIn(tile, "richTileBody")->isAncestorOf(title));
        QVERIFY(settle());

        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(findIn(tile, "tileRow_g1")));
        QTRY_COMPARE(opened, QStringList{"https://example.org/goals/g1"});
        QVERIFY(rig.source->tapped.isEmpty());
        // A row without a route, and the header, tap the card.
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(findIn(tile, "tileRow_g2")));
        QTRY_COMPARE(rig.source->tapped, QStringList{"goals_m"});
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(title));
        QTRY_COMPARE(rig.source->tapped, (QStringList{"goals_m", "goals_m"}));
        QCOMPARE(opened.size(), 1);
        QVERIFY(rig.kit->errors().isEmpty());
    }

    // A rich card whose body holds a stat grid, rows and an action queue takes its body's
    // height in its column: the card under it starts below it.
    void richTilesStackByTheirBodiesHeights()
    {
        HomeWidget invoices = card("invoices_m", R"({"shapeId":"M","previewItems":[
            {"id":"in1","title":"Harbour Events","subtitle":"Due in 3 days"},{"id":"in2","title":"Fenwick Books"}],
            "previewVisual":{"kind":"statGrid","stats":[{"label":"Overdue","value":"42,000","tone":"critical"},
              {"label":"Due this week","value":"33,500","tone":"warning"},{"label":"Paid","value":"1,28,000","tone":"success"}]},
            "actionQueue":{"items":[{"id":"a1","source":"books","sourceTimestamp":"2026-03-04T06:00:00Z",
              "context":"Ostrow Dental is 14 days overdue","draft":"A friendly reminder.","contextStatus":"sufficient",
              "primaryAction":{"label":"Send reminder","kind":"remind"}}],"synthesisOnEmpty":"Nothing waiting."},
            "supportedSizes":["small","medium","large"]})");
        HomeWidget goals = card("goals_m", R"({"shapeId":"M","previewItems":[{"id":"g1","title":"Newsletter"}],
            "supportedSizes":["small","medium","large"]})");
        HomeWidget news = card("news_m", R"({"shapeId":"M","previewItems":[{"id":"n1","title":"A story"},{"id":"n2","title":"Another"}],
            "supportedSizes":["small","medium","large"]})");
        PageRig rig({news, invoices, goals}, QStringLiteral("grid"), 420);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        const auto stacked = [&rig] {
            QQuickItem* first = rig.tile("invoices_m");
            QQuickItem* body = first ? findIn(first, "richTileBody") : nullptr;
            QQuickItem* second = rig.tile("goals_m");
            return body && second && second->isVisible() && body->height() > 100
                && second->mapToScene({0, 0}).y() >= body->mapToScene({0, body->height()}).y();
        };
        QTRY_VERIFY(stacked());
        // The card above them goes: its delegate, on its way out, takes no row's place.
        rig.source->cards = {invoices, goals};
        rig.source->listener();
        QTRY_VERIFY(!rig.tile("news_m"));
        QVERIFY(settle());
        QTRY_VERIFY(stacked());
        QCOMPARE(rig.tile("invoices_m")->mapToScene({0, 0}).y(), 16.0);
        // Cards that come, move and go together, as a stream's updates do.
        const QList<QList<HomeWidget>> updates = {{goals, news, invoices}, {news, invoices}, {invoices, goals, news}, {goals, invoices}};
        for (const QList<HomeWidget>& update : updates) {
            rig.source->cards = update;
            rig.source->listener();
            QTRY_VERIFY(rig.tile(update.first().id) && rig.tile(update.first().id)->isVisible());
            QVERIFY(settle());
            for (qsizetype i = 1; i < update.size(); ++i) {
                QQuickItem* above = rig.tile(update[i - 1].id);
                QQuickItem* below = rig.tile(update[i].id);
                QTRY_VERIFY2(below->mapToScene({0, 0}).y() >= above->mapToScene({0, above->height()}).y(),
                             qPrintable(update[i].id + QStringLiteral(" under ") + update[i - 1].id));
            }
        }
    }

    void refreshingTileTakesNoTaps()
    {
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200);
        QTRY_VERIFY(rig.tile("news_r") && rig.tile("news_r")->isVisible());
        Completion gate;
        rig.source->refreshGate = &gate;
        rig.body->resync(QStringLiteral("news_r"));
        QTRY_VERIFY(refreshingShown(rig.tile("news_r")));
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(rig.tile("news_r")));
        QVERIFY(settle());
        QVERIFY(rig.source->tapped.isEmpty());
        QTRY_COMPARE(rig.source->refreshed.size(), 1);
        gate.complete();
        QTRY_VERIFY(!refreshingShown(rig.tile("news_r")));
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(rig.tile("news_r")));
        QTRY_COMPARE(rig.source->tapped, QStringList{"news_r"});
    }

    // Each row of the more menu reaches the tile's own signal for it.
    void moreMenuRowsReachTheirSignals_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("heard");
        QTest::newRow("refresh") << "Refresh widget" << "refresh";
        QTest::newRow("reorder") << "Reorder dashboard" << "reorder";
        QTest::newRow("catalog") << "Edit widgets" << "catalog";
        QTest::newRow("dismiss") << "Dismiss for now" << "dismiss";
        QTest::newRow("remove") << "Remove from dashboard" << "remove";
    }
    void moreMenuRowsReachTheirSignals()
    {
        QFETCH(QString, label);
        QFETCH(QString, heard);
        TestEnv env;
        KitHarness kit(env.services());
        QVERIFY2(kit.load(R"(WidgetTile {
            objectName: "tile"; width: 400; cardId: "c"; title: "Tasks"
            property string heard
            onRefreshRequested: heard = "refresh"
            onDismissRequested: persistent => heard = persistent ? "remove" : "dismiss"
            onReorderRequested: heard = "reorder"
            onCatalogRequested: heard = "catalog"
        })", 500, 400, "import Morvane.Home\n"), qPrintable(kit.errors()));
        WidgetTileInputs inputs;
        inputs.onDismiss = inputs.onRefresh = inputs.onReorder = inputs.onOpenCatalog = inputs.onSetSize = true;
        const QVariantMap layout = tileLayoutView(WidgetTileLayout::decide(inputs));
        QQuickItem* tile = kit.item(QStringLiteral("tile"));
        tile->setProperty("tile", layout);
        // The menu is made at the more button's first tap, and kept.
        QVERIFY(!kit.window()->findChild<QObject*>(QStringLiteral("tileMoreMenu")));
        QQuickItem* more = findIn(tile, "tileMoreButton");
        QVERIFY(more && more->isVisible());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(more));
        auto* menu = kit.window()->findChild<QObject*>(QStringLiteral("tileMoreMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("visible").toBool());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(more));
        QCOMPARE(kit.window()->findChildren<QObject*>(QStringLiteral("tileMoreMenu")).size(), 1);
        QVariant value;
        for (const QVariant& row : layout.value(QStringLiteral("menuRows")).toList())
            if (row.toMap().value(QStringLiteral("label")).toString() == label) value = row.toMap().value(QStringLiteral("value"));
        QVERIFY2(value.isValid(), qPrintable(label));
        QVERIFY(QMetaObject::invokeMethod(menu, "selected", Q_ARG(QVariant, value)));
        QCOMPARE(tile->property("heard").toString(), heard);
        QVERIFY(kit.errors().isEmpty());
    }

    // The size picker heading the more menu (made at the first tap) shows the tile's size and
    // hands a chosen one to the tile.
    void moreMenuSizeReachesTheTile()
    {
        TestEnv env;
        KitHarness kit(env.services());
        QVERIFY2(kit.load(R"(WidgetTile {
            objectName: "tile"; width: 400; cardId: "c"; title: "Tasks"; tileSize: 1
            property int heard: -1
            onSizeRequested: size => heard = size
        })", 500, 400, "import Morvane.Home\n"), qPrintable(kit.errors()));
        WidgetTileInputs inputs;
        inputs.onDismiss = inputs.onSetSize = true;
        QQuickItem* tile = kit.item(QStringLiteral("tile"));
        tile->setProperty("tile", tileLayoutView(WidgetTileLayout::decide(inputs)));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(findIn(tile, "tileMoreButton")));
        QTRY_VERIFY(kit.item(QStringLiteral("sizeSegment2")) && fullyShown(kit.item(QStringLiteral("sizeSegment2"))));
        QVERIFY(kit.item(QStringLiteral("sizeSegment1"))->property("selected").toBool());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("sizeSegment2"))));
        QTRY_COMPARE(tile->property("heard").toInt(), 2);
        QVERIFY(kit.errors().isEmpty());
    }

    // The grid after the Invoices card was dragged onto the middle column, in both themes.
    void screenshotsAfterADrag_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "faults_dashboard_light.png";
        QTest::newRow("dark") << true << "faults_dashboard_dark.png";
    }
    void screenshotsAfterADrag()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        PageRig rig(gridCards(), QStringLiteral("grid"), 1200, 860, dark, false, false, kGridArrangement);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("news_card") && rig.tile("news_card")->isVisible());
        QVERIFY(rig.atRest());
        QQuickWindow* w = rig.kit->window();
        const QPoint start = KitHarness::centre(findIn(rig.tile("invoices_card"), "tileGrip"));
        const QPoint end = KitHarness::centre(rig.tile("goals_card"));
        QTest::mousePress(w, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(w, start + (end - start) * i / 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, end);
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")), 1);
        QVERIFY(settle());
        QVERIFY(stackedInCardOrder(rig));
        QVERIFY(!saveGalleryShot(w, QStringLiteral(MORVANE_DASHBOARD_SHOTS_OUT), file).isNull());
        QVERIFY(rig.kit->errors().isEmpty());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "dashboard_light.png";
        QTest::newRow("dark") << true << "dashboard_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        PageRig rig(fourCards(), QStringLiteral("grid"), 1200, 700, dark);
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        rig.source->listener();
        QTRY_VERIFY(rig.tile("news_r") && rig.tile("news_r")->isVisible());
        Completion gate;
        rig.source->refreshGate = &gate;
        rig.body->resync(QStringLiteral("news_r"));
        QTRY_VERIFY(refreshingShown(rig.tile("news_r")));
        QQuickItem* more = findIn(rig.tile("calendar_l"), "tileMoreButton");
        QVERIFY(more && more->isVisible());
        QTest::mouseClick(rig.kit->window(), Qt::LeftButton, {}, KitHarness::centre(more));
        QTRY_VERIFY(rig.kit->item(QStringLiteral("sizeSegment2")) && rig.kit->item(QStringLiteral("sizeSegment2"))->isVisible());
        // The menu's opening animation has ended.
        QTRY_VERIFY(fullyShown(rig.kit->item(QStringLiteral("sizeSegment2"))));
        QVERIFY(settle());
        QVERIFY(!saveGalleryShot(rig.kit->window(), QStringLiteral(MORVANE_DASHBOARD_SHOTS_OUT), file).isNull());
        QTRY_COMPARE(rig.source->refreshed.size(), 1);
        gate.complete();
        // The refresh resumes through the gate on a later turn of the event loop: it ends before
        // the gate goes, or its coroutine would stay suspended to the end of the process.
        QTRY_VERIFY(!refreshingShown(rig.tile("news_r")));
        QVERIFY(rig.kit->errors().isEmpty());
    }

private:
    // Every shown tile's geometry: each column holds its tiles from the top, 16 apart, without
    // overlap or gap; and taken in card order each tile sits at the foot of the column that was
    // shortest so far (the leftmost of equals), which is how the grid shows the card order.
    static bool stackedInCardOrder(const PageRig& rig)
    {
        QList<QRectF> shown;
        for (const HomeWidget& card : rig.body->cardList()) {
            QQuickItem* tile = rig.tile(card.id);
            if (!tile || !tile->isVisible()) continue;
            shown << QRectF(tile->mapToScene({0, 0}), QSizeF(tile->width(), tile->height()));
        }
        if (shown.isEmpty()) return false;
        QList<qreal> lefts;
        for (const QRectF& r : shown)
            if (!lefts.contains(r.x())) lefts << r.x();
        std::sort(lefts.begin(), lefts.end());
        const qreal top = shown.first().y();
        QList<qreal> foot(lefts.size(), top);
        QList<bool> used(lefts.size(), false);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QRectF& r = shown[i];
            const qsizetype column = lefts.indexOf(r.x());
            const qsizetype shortest = std::min_element(foot.cbegin(), foot.cend()) - foot.cbegin();
            const qreal expectedTop = foot[column] + (used[column] ? 16 : 0);
            if (column != shortest || qAbs(r.y() - expectedTop) > 0.5) {
                qWarning("tile %lld at column %lld y %.1f (h %.1f): expected column %lld at y %.1f", qlonglong(i),
                         qlonglong(column), r.y(), r.height(), qlonglong(shortest), expectedTop);
                return false;
            }
            foot[column] = r.bottom();
            used[column] = true;
        }
        return true;
    }
    static bool fullyShown(QQuickItem* item)
    {
        for (; item; item = item->parentItem()) {
            if (item->opacity() < 1.0 || item->scale() != 1.0) return false;
        }
        return true;
    }
    // The tile's refreshing panel is on screen (it exists only while the tile refreshes).
    static bool refreshingShown(QQuickItem* tile)
    {
        const QQuickItem* overlay = findIn(tile, "tileRefreshingOverlay");
        return overlay && overlay->isVisible();
    }
    static QQuickItem* findIn(QQuickItem* root, const char* name)
    {
        if (!root) return nullptr;
        if (auto* found = root->findChild<QQuickItem*>(QString::fromLatin1(name))) return found;
        // Items a Repeater makes hang in the item tree only.
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == QLatin1String(name)) return child;
            if (QQuickItem* found = findIn(child, name)) return found;
        }
        return nullptr;
    }
};

MORVANE_TEST(PageViewTests)
#include "page_view_tests.moc"
