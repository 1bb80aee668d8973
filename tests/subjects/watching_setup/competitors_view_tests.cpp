// The competitors page and the detail page as a user sees them, offscreen over the loopback
// server: the cards by competitor id, the add dialog over the grid, and the detail page's filter
// chips narrowing the activity, in the light and the dark mode (the screenshots).

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/competitor_detail_controller.h"
#include "features/subjects/competitors_page_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Loads the real QML pages into an offscreen window and checks items found by their object name.
// CompetitorsView keeps the server rig, the controller, the harness with its window and the page
// together, and show() builds them in the order they need each other. A test then waits for an
// item that only a server answer can bring, acts through the page or its controller, and takes the
// screenshot once the picture no longer changes.
const QByteArray competitorViewPersons = R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"Acme","accounts":[{"id":"a1","platform":"TWITTER","platformHandle":"acme"},
                                                    {"id":"a2","platform":"LINKEDIN","platformHandle":"company/acme","label":"Main rival"}]},
 {"competitorUserId":"p2","name":"Solo Shop","accounts":[{"id":"a3","platform":"INSTAGRAM","platformHandle":"solo"}]}]}})";

// The first and the third entry name the same platform in different case, so a filter on TWITTER
// has to find both.
const QByteArray competitorViewDetail = R"({"status":"success","data":{"competitorUserId":"p1","name":"Acme","activityWindowHours":720,
 "accounts":[{"id":"a1","platform":"TWITTER","platformHandle":"acme"},{"id":"a2","platform":"LINKEDIN","platformHandle":"company/acme"}],
 "activity":[{"title":"New store opening","source":"post","platform":"twitter","createdAt":"2026-01-01T00:00:00Z"},
             {"title":"Hiring drive","source":"post","platform":"LINKEDIN","createdAt":"2026-01-02T00:00:00Z"},
             {"title":"Price cut","source":"post","platform":"TWITTER","createdAt":"2026-01-03T00:00:00Z"}]}})";

// The members are destroyed in reverse order: the controller goes after the page bound to it, and
// the rig last, because the others use its core.
struct CompetitorsView {
    SubjectsRig rig;
    std::unique_ptr<QObject> controller;
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> page;

    // The page goes first, while its controller and the engine that made it are still alive; the
    // harness with the engine follows. If the page is already gone, the QPointer is null and the
    // delete does nothing.
    ~CompetitorsView()
    {
        delete page;
        harness.reset();
    }
    // Takes ownership of the controller passed in and returns false when the host or the page
    // could not be made, so callers check the result before they touch the page.
    bool show(bool dark, const QString& file, QObject* made)
    {
        // Ownership is taken before any step that can fail, so the early returns do not leak the
        // controller.
        controller.reset(made);
        harness = std::make_unique<KitHarness>(rig.core());
        // The mode is set before any QML is loaded, so the page is built in the right colours and
        // does not have to change over.
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 900, 760)) return false;
        QQmlComponent component(&harness->engine(), SubjectsFeature::page(file));
        // The controller is an initial property, so it is there when the page's bindings are first
        // evaluated; set afterwards, they would first run against a missing one.
        QObject* object = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This makes the host the visual parent only and does not hand over ownership, which is
        // why the destructor deletes the page itself.
        page->setParentItem(host);
        // The size is copied once and not bound; that is enough, as the test window keeps its 900
        // by 760.
        page->setWidth(host->width());
        page->setHeight(host->height());
        return true;
    }
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        // isVisible() also covers the parents, so an item inside a hidden one does not count as
        // shown.
        return found && found->isVisible();
    }
    // Grabs the window again and again until two pictures in a row are equal. The first grab has
    // only an empty image to compare with, so at least two are needed; a picture that keeps
    // changing runs into the default timeout and gives false.
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
};

} // namespace

class CompetitorsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gridWithAddDialog_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "competitors_light.png";
        QTest::newRow("dark") << true << "competitors_dark.png";
    }
    void gridWithAddDialog()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        CompetitorsView view;
        view.rig.server().route("GET", "/competitors", loopback::Reply::json(200, competitorViewPersons));
        auto* controller = new CompetitorsPageController(view.rig.core().http(), view.rig.core().toasts(), nullptr);
        QVERIFY(view.show(dark, QStringLiteral("CompetitorsPage.qml"), controller));
        controller->load();
        // The last person's card is awaited; by then the answer is in, so the first card and the
        // missing empty state can be checked without a wait.
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("competitor-p2")), 10000);
        QVERIFY(view.shows(QStringLiteral("competitor-p1")));
        QVERIFY(!view.shows(QStringLiteral("competitorsEmpty")));
        QVERIFY(QMetaObject::invokeMethod(view.page, "openAdd"));
        QObject* dialog = view.page->findChild<QObject*>(QStringLiteral("addCompetitorDialog"));
        QVERIFY(dialog);
        // A popup reports opened only once its opening transition is over, so this has to be
        // waited for.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        // However the dialog closes, its texts go with it.
        QPointer<QObject> model = qvariant_cast<QObject*>(view.page->property("dialogModel"));
        // The model must exist before the close; if it were null already, the wait for its end
        // would succeed at once and prove nothing.
        QVERIFY(model);
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!model);
    }

    void detailWithChips_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "competitor_detail_light.png";
        QTest::newRow("dark") << true << "competitor_detail_dark.png";
    }
    void detailWithChips()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        CompetitorsView view;
        view.rig.server().route("GET", "/competitors/person/p1", loopback::Reply::json(200, competitorViewDetail));
        auto* controller = new CompetitorDetailController(view.rig.core().http(), QStringLiteral("p1"), {}, view.rig.core().urls(), view.rig.clock());
        QVERIFY(view.show(dark, QStringLiteral("CompetitorDetailPage.qml"), controller));
        // No load is called in this test: making the controller and showing the page has to be
        // enough to send the request.
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("filter-LINKEDIN")), 10000);
        QVERIFY(view.shows(QStringLiteral("filter-ALL")));
        QVERIFY(view.shows(QStringLiteral("filter-TWITTER")));
        controller->setFilter(QStringLiteral("TWITTER"));
        // Two of the three entries remain, "New store opening" and "Price cut".
        QCOMPARE(controller->filteredItems().size(), 2);
        // The filter narrows the activity only; the accounts stay complete, so the LinkedIn one is
        // still at index 1 with its address.
        QCOMPARE(controller->accounts().at(1).toMap().value("profileUrl").toString(), QStringLiteral("https://www.linkedin.com/company/acme"));
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

MORVANE_TEST(CompetitorsViewTest)
#include "competitors_view_tests.moc"
