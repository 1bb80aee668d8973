// The follow-up plan pages offscreen against the local backend, as a new user meets them: the
// plans with their menus, a plan paused from its menu and the archive asked; a plan's page with
// its day chips and people, one person's run started over; a library plan added from its card
// and from its read page; screenshots of the plans and of one plan in both themes.

#include "local_backend.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/follow_up_plans/follow_up_plans_feature.h"
#include "routing/router.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Each test gets a fresh rig and backend from init(), opens one location through load() and then
// acts by clicking items found by object name. What a click causes arrives later, through requests
// and animations, so the first check after it is usually a QTRY_ one that polls; plain checks
// follow once that state is known to be reached.
class FollowUpPlanViewsTests : public QObject {
    Q_OBJECT

    std::unique_ptr<FeatureRig<FollowUpPlansFeature>> m_rig;
    std::unique_ptr<LocalBackendRig> m_backend;
    // Borrowed from m_rig, so it is valid only between init() and cleanup().
    Router* m_router = nullptr;
    std::unique_ptr<KitHarness> m_harness;
    // Shared ownership keeps the controller alive while the loaded page uses it, even after a
    // click has taken the router to another location.
    std::shared_ptr<QObject> m_controller;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    // Rows repeat the same object names, such as "rowManage", so an item is looked up below its
    // own row. Gives null when either the holder or the item is not there.
    QQuickItem* in(const QString& holder, const char* name) const
    {
        QQuickItem* h = item(holder);
        return h ? findVisualItem(h, QString::fromLatin1(name), true) : nullptr;
    }
    // A missing item gives an empty text, so a comparison fails with a readable message, and a
    // QTRY_ check can keep polling until the item appears.
    QString textIn(const QString& holder, const char* name, const char* property = "text") const
    {
        QQuickItem* found = in(holder, name);
        return found ? found->property(property).toString() : QString();
    }
    QStringList shownTexts(const QString& name, const char* property = "text") const
    {
        QStringList out;
        for (QQuickItem* i : shownVisualItems(m_harness->window()->contentItem(), name)) out << i->property(property).toString();
        return out;
    }
    // Opens the location and loads `page` with the controller its route made.
    void load(const QString& location, const QByteArray& page, bool dark = false)
    {
        m_router->go(location);
        m_controller = m_router->currentPage()->controller;
        QVERIFY(m_controller);
        m_harness = std::make_unique<KitHarness>(m_rig->core());
        AppTheme::of(m_rig->core()).setDark(dark);
        m_rig->core().toasts().attachLayer();
        // Set before the page is loaded, because the page text built below names pageController.
        // The engine gets a plain pointer and does not own the object.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        // Cuts the text at its first closing brace and adds the binding: "X { anchors.fill: parent
        // }" becomes "X { anchors.fill: parent ; controller: pageController }". The page text must
        // therefore hold no nested braces, as everything from the first one on is dropped.
        const QByteArray body = page.left(page.indexOf('}')) + "; controller: pageController }";
        QVERIFY2(m_harness->load(body, 1100, 900, "import Morvane.FollowUpPlans\n"), qPrintable(m_harness->errors()));
    }

private Q_SLOTS:
    // The order matters: the router comes from the rig, and the client can be pointed at the
    // backend and given its token only once the backend has started.
    void init()
    {
        m_rig = std::make_unique<FeatureRig<FollowUpPlansFeature>>();
        m_router = &m_rig->router();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api"), QStringLiteral("auth")}));
        // The demo people's times are counted from the backend's now when it first answers; the
        // page is read a minute later.
        m_rig->clock().set(m_backend->backend().now().addSecs(60));
        m_backend->pointClient(m_rig->core().http());
        m_backend->storeToken(m_rig->env());
    }
    void cleanup()
    {
        // Taken down in reverse order of use: the QML page first, as it refers to the controller,
        // then the controller, and the rig with its core last.
        m_harness.reset();
        m_controller.reset();
        m_backend.reset();
        m_rig.reset();
    }

    void plansPausedAndArchiveAsked()
    {
        load(QStringLiteral("/sequences"), "FollowUpPlansPage { anchors.fill: parent }");
        // The list is there only after the backend has answered, hence the polling check before
        // the rows are read.
        QTRY_VERIFY(shows(QStringLiteral("plansList")));
        QCOMPARE(shownTexts(QStringLiteral("rowStatus"), "label"), (QStringList{"Active", "Paused", "Archived", "Unknown", "Active"}));
        QCOMPARE(textIn(QStringLiteral("row_seq-intro"), "rowMeta"), QStringLiteral("3 touches \u00b7 3 people"));
        // With no people to count, the second half of the line and its dot are left out.
        QCOMPARE(textIn(QStringLiteral("row_seq-volunteers"), "rowMeta"), QStringLiteral("2 touches"));
        QVERIFY(shows(QStringLiteral("plansBrowseLibrary")));

        // The archived plan's "Manage" opens nothing.
        clickWhenStill(in(QStringLiteral("row_seq-old"), "rowManage"));
        // That nothing opens cannot be polled for, since it is true from the start. The page is
        // given time to settle first, so a menu that opens late would be caught.
        QVERIFY(settle());
        QVERIFY(!openMenuRow(*m_harness, QStringLiteral("Archive")));

        // Archive asked, then kept.
        clickWhenStill(in(QStringLiteral("row_seq-draft"), "rowManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Archive")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Archive")));
        QTRY_VERIFY(shows(QStringLiteral("destructiveConfirmButton")));
        QCOMPARE(item(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Archive \"Board renewal\"?"));
        clickWhenStill(item(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!shows(QStringLiteral("destructiveConfirmButton")));

        // Paused from the menu: the toast, and the list loaded again with the new status.
        clickWhenStill(in(QStringLiteral("row_seq-intro"), "rowManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Pause")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Pause")));
        // One toast is expected in all, which also shows that the archive cancelled above raised
        // none.
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Paused|I paused \"Warm intro follow-up\"."});
        QTRY_COMPARE(textIn(QStringLiteral("row_seq-intro"), "rowStatus", "label"), QStringLiteral("Paused"));

        clickWhenStill(in(QStringLiteral("row_seq-intro"), "rowName"));
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/sequences/seq-intro"));
        NO_QML_WARNINGS();
    }

    void planPageStartsARunOver()
    {
        load(QStringLiteral("/sequences/seq-intro"), "FollowUpPlanDetailPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("planContent")));
        // Two steps on the same day each keep their own chip, so "Day 3" appears twice.
        QCOMPARE(shownTexts(QStringLiteral("planDayChip"), "label"), (QStringList{"Day 0", "Day 3", "Day 3", "Day 7", "Day 14"}));
        QCOMPARE(textIn(QStringLiteral("run_enr-1"), "runProgress"), QStringLiteral("Step 2 of 3 \u00b7 Intro sent"));
        QCOMPARE(textIn(QStringLiteral("run_enr-2"), "runName"), QStringLiteral("ben.okafor@example.org"));
        // This person has no name, so the e-mail already stands in the name's place and is not
        // repeated on a line of its own.
        QVERIFY(!in(QStringLiteral("run_enr-2"), "runEmail"));
        QCOMPARE(textIn(QStringLiteral("run_enr-5"), "runName"), QStringLiteral("Unnamed contact"));
        // Only the end is compared because other timing text may stand before it; the full text is
        // printed if the check fails.
        QVERIFY2(textIn(QStringLiteral("run_enr-1"), "runTiming").endsWith(QStringLiteral("Last message 3h ago")),
                 qPrintable(textIn(QStringLiteral("run_enr-1"), "runTiming")));

        clickWhenStill(in(QStringLiteral("run_enr-2"), "runManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Start over")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Start over")));
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|resumed|ben.okafor@example.org resumed."});
        QTRY_COMPARE(textIn(QStringLiteral("run_enr-2"), "runStatus", "label"), QStringLiteral("In progress"));
        NO_QML_WARNINGS();
    }

    void libraryPlanAddedFromItsCard()
    {
        load(QStringLiteral("/sequences/library"), "FollowUpPlanLibraryPage { anchors.fill: parent }");
        QTRY_COMPARE(m_harness->items(QStringLiteral("libraryCard")).size(), 6);
        // One plan counts as added from the start, so the badge count has to go from 1 to 2 after
        // the click.
        QCOMPARE(shownTexts(QStringLiteral("cardAdded"), "label").size(), 1);
        QVERIFY(shownTexts(QStringLiteral("cardMeta")).contains(QStringLiteral("1 email")));
        // Counted before the click, since the check is the difference: one "cardAdd" fewer for the
        // one badge more.
        const int adds = shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("cardAdd")).size();
        clickWhenStill(shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("cardAdd")).first());
        QTRY_COMPARE(shownTexts(QStringLiteral("cardAdded"), "label").size(), 2);
        QCOMPARE(shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("cardAdd")).size(), adds - 1);
        // The line ends in a bar because this toast has a title and no further text.
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Added to your follow-up plans.|"});

        // A card opens its plan with the entry.
        clickWhenStill(in(QStringLiteral("libraryGrid"), "cardTitle"));
        QTRY_COMPARE(m_router->currentLocation(), QStringLiteral("/sequences/library/sales-warm-intro"));
        NO_QML_WARNINGS();
    }

    void libraryPlanAddedOnItsPage()
    {
        load(QStringLiteral("/sequences/library/donor-lapsed"), "FollowUpPlanLibraryReadPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("libraryReadContent")));
        QCOMPARE(item(QStringLiteral("libraryReadCategory"))->property("label").toString(), QStringLiteral("Fundraising"));
        QCOMPARE(shownTexts(QStringLiteral("planDayChip"), "label"), (QStringList{"Day 0", "Day 7", "Day 14"}));
        clickWhenStill(item(QStringLiteral("libraryReadAdd")));
        QTRY_VERIFY(shows(QStringLiteral("libraryReadAdded")));
        // Adding swaps the button for the badge, so the plan cannot be added a second time from
        // here.
        QVERIFY(!shows(QStringLiteral("libraryReadAdd")));
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Added to your follow-up plans.|"});
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("plans");
        QTest::addColumn<QString>("plan");
        // Each theme has its own file names, so the second row does not overwrite the pictures of
        // the first.
        QTest::newRow("light") << false << "follow_up_plans_light.png" << "follow_up_plan_light.png";
        QTest::newRow("dark") << true << "follow_up_plans_dark.png" << "follow_up_plan_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, plans);
        QFETCH(QString, plan);
        load(QStringLiteral("/sequences"), "FollowUpPlansPage { anchors.fill: parent }", dark);
        QTRY_VERIFY(shows(QStringLiteral("plansList")));
        clickWhenStill(in(QStringLiteral("row_seq-intro"), "rowManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Pause")));
        // A Qt Quick Controls menu is a popup and not a visual item, so it is looked up through
        // the row's QObject children instead of with in().
        QObject* menu = item(QStringLiteral("row_seq-intro"))->findChild<QObject*>(QStringLiteral("rowMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool()); // past its opening transition
        QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), plans);
        QVERIFY(!image.isNull());
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));

        // The old page has to go first: load() replaces m_controller before it builds the new
        // harness, and the page still shown would lose the controller it is bound to.
        m_harness.reset();
        load(QStringLiteral("/sequences/seq-intro"), "FollowUpPlanDetailPage { anchors.fill: parent }", dark);
        QTRY_VERIFY(shows(QStringLiteral("planContent")));
        // The plan's content can be up before its people are, so the shot also waits for a
        // person's row.
        QTRY_VERIFY(in(QStringLiteral("run_enr-6"), "runName"));
        image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), plan);
        QVERIFY(!image.isNull());
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(FollowUpPlanViewsTests)
#include "follow_up_plan_views_tests.moc"
