// The scheduled check-ins page and the check-in library offscreen against the local backend:
// the rows with their schedules and warnings, a search, a check-in paused from its menu, the
// library's categories and an entry added; screenshots of both pages in both themes.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/work_items/work_items_feature.h"
#include "routing/router.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Runs the real QML pages against a local backend. init() builds the rig and the backend, load()
// opens a route and shows its page, and the tests then click and type through the harness. The
// item helpers read the current harness, so they work only after load().
class RoutinesViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<FeatureRig<WorkItemsFeature>> m_rig;
    // Declared after the rig and released before it in cleanup().
    std::unique_ptr<LocalBackendRig> m_backend;
    // Borrowed from m_rig, so it is valid only while that rig lives.
    Router* m_router = nullptr;
    std::unique_ptr<KitHarness> m_harness;
    // The controller the page's route made, held while the page shows it.
    std::shared_ptr<QObject> m_controller;

    // Looks the item up afresh on each call, so no pointer is kept while the page rebuilds its
    // rows.
    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    // Rows are named by id, so "rt-inbox" is searched under "row_rt-inbox". This keeps parts with
    // the same name in different rows apart.
    QQuickItem* inRow(const char* id, const char* name) const
    {
        return findVisualItem(item(QStringLiteral("row_") + QLatin1String(id)), QString::fromLatin1(name), true);
    }
    // A missing item reads as an empty string, which lets the retrying comparisons wait for an
    // item that isn't there yet.
    QString textOf(QQuickItem* found, const char* property = "text") const { return found ? found->property(property).toString() : QString(); }
    // Opens the page's route and loads the page (RoutinesPage or CheckinLibraryPage) with the
    // controller the route made.
    void load(const QByteArray& page, bool dark = false)
    {
        // The page's type name at the start of the QML text decides the route; anything other than
        // RoutinesPage opens the library.
        m_router->go(page.startsWith("RoutinesPage") ? QStringLiteral("/routines") : QStringLiteral("/routines/library"));
        m_controller = m_router->currentPage()->controller;
        QVERIFY(m_controller);
        m_harness = std::make_unique<KitHarness>(m_rig->core());
        // The theme is set before the QML loads, so the page is built in the right mode from the
        // start.
        AppTheme::of(m_rig->core()).setDark(dark);
        m_rig->core().toasts().attachLayer();
        // The QML text below refers to pageController by name, so the property must exist before
        // the load. The engine gets a plain pointer, and m_controller keeps the object alive.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        // Cuts the text at its first closing brace and adds the controller. "RoutinesPage {
        // anchors.fill: parent }" becomes "RoutinesPage { anchors.fill: parent ; controller:
        // pageController }". The text passed in must therefore contain no inner braces.
        const QByteArray body = page.left(page.indexOf('}')) + "; controller: pageController }";
        QVERIFY2(m_harness->load(body, 1100, 900, "import Morvane.WorkItems\n"), qPrintable(m_harness->errors()));
    }
    // The shown card whose title is that.
    QQuickItem* card(const char* title) const
    {
        // The title must match in full, so "Mention watch" doesn't find "Mention watch
        // (evenings)". Cards hidden by the filter aren't found at all.
        for (QQuickItem* c : shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("libraryCard")))
            if (textOf(findVisualItem(c, QStringLiteral("cardTitle"), true)) == QLatin1String(title)) return c;
        return nullptr;
    }
    QStringList cardTitles() const
    {
        QStringList out;
        for (QQuickItem* t : shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("cardTitle"))) out << textOf(t);
        return out;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no page or
    // controller carries over.
    void init()
    {
        m_rig = std::make_unique<FeatureRig<WorkItemsFeature>>();
        m_router = &m_rig->router();
        // The backend stamps its runs by the real clock: the page reads them against the same time.
        m_rig->clock().set(QDateTime::currentDateTimeUtc());
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api"), QStringLiteral("auth")}));
        m_backend->pointClient(m_rig->core().http());
        m_backend->storeToken(m_rig->env());
    }
    // The order matters: the harness goes first because its QML still points at the controller,
    // and the rig goes last because the router and the core belong to it.
    void cleanup()
    {
        m_harness.reset();
        m_controller.reset();
        m_backend.reset();
        m_rig.reset();
    }

    void routinesPage()
    {
        load("RoutinesPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("routinesList")));
        QTRY_VERIFY(inRow("rt-weekly", "rowWarning"));
        // Only the part before the dot is compared, which leaves out the last run.
        QCOMPARE(textOf(inRow("rt-inbox", "rowMeta")).section(QStringLiteral(" \u00b7 "), 0, 0), QStringLiteral("Every hour"));
        QCOMPARE(textOf(inRow("rt-weekly", "rowMeta")).section(QStringLiteral(" \u00b7 "), 0, 0), QStringLiteral("Every Friday at 4:30 PM"));
        QVERIFY(!inRow("rt-morning", "rowWarning"));
        // Here the whole line is compared, so the age of the run counts too; it holds because
        // init() set the rig's clock to the real time.
        QCOMPARE(textOf(inRow("rt-morning", "rowMeta")), QStringLiteral("Weekdays at 7:00 AM \u00b7 Last run 1m ago"));

        clickWhenStill(item(QStringLiteral("searchInput")));
        typeInto(m_harness->window(), "inbox");
        // The filtered row may be gone or merely hidden, and both count. The null check comes
        // first so that a missing row ends the test there.
        QTRY_VERIFY(!item(QStringLiteral("row_rt-morning")) || !shows(QStringLiteral("row_rt-morning")));
        QVERIFY(shows(QStringLiteral("row_rt-inbox")));
        clickWhenStill(item(QStringLiteral("searchClear")));
        QTRY_VERIFY(shows(QStringLiteral("row_rt-morning")));

        clickWhenStill(inRow("rt-morning", "rowManage"));
        // The menu opens some time after the click, so its entry is awaited before it is clicked.
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Pause")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Pause")));
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Paused|I paused \"Morning numbers\"."});
        // The status chip keeps its text in "label", not in "text". It changes only after the
        // request, hence the retry.
        QTRY_COMPARE(textOf(inRow("rt-morning", "rowStatus"), "label"), QStringLiteral("Paused"));

        clickWhenStill(item(QStringLiteral("browseLibrary")));
        // Only the router moves here; the harness goes on showing the first page, since load() is
        // what builds a page.
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/routines/library"));
        NO_QML_WARNINGS();
    }

    void libraryPage()
    {
        load("CheckinLibraryPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("libraryGrid")));
        QCOMPARE(cardTitles().size(), 5);
        clickWhenStill(item(QStringLiteral("filterPill_0")));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Social Media")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Social Media")));
        // The three cards left are the ones used below: both "Mention watch" entries and
        // "Competitor prices".
        QTRY_COMPARE(cardTitles().size(), 3);

        clickWhenStill(findVisualItem(card("Mention watch"), QStringLiteral("cardAdd"), true));
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Added, paused for now. Turn it on from your check-ins list when you're ready.|"});
        // The card swaps its add button for an added mark, so a different item is looked for than
        // the one clicked.
        QTRY_VERIFY(findVisualItem(card("Mention watch"), QStringLiteral("cardAdded"), true));
        // The other entry of that tag stays addable until the next load.
        QVERIFY(findVisualItem(card("Mention watch (evenings)"), QStringLiteral("cardAdd"), true));
        // The refused one gives its "Add" back.
        clickWhenStill(findVisualItem(card("Competitor prices"), QStringLiteral("cardAdd"), true));
        // The earlier success toast is still in the queue, so the refusal makes two and is read as
        // the last.
        QTRY_COMPARE(toastLines(m_rig->core().toasts()).size(), 2);
        QCOMPARE(toastLines(m_rig->core().toasts()).last(), QStringLiteral("error|Couldn't add this check-in. Please try again.|"));
        QTRY_VERIFY(findVisualItem(card("Competitor prices"), QStringLiteral("cardAdd"), true));
        NO_QML_WARNINGS();
    }

    // The "ready" column names the item whose appearance tells that the page has loaded its data,
    // so a shot isn't taken of a page still loading.
    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QString>("file");
        QTest::newRow("routines light") << false << QByteArray("RoutinesPage { anchors.fill: parent }") << "routinesList" << "routines_light.png";
        QTest::newRow("routines dark") << true << QByteArray("RoutinesPage { anchors.fill: parent }") << "routinesList" << "routines_dark.png";
        QTest::newRow("library light") << false << QByteArray("CheckinLibraryPage { anchors.fill: parent }") << "libraryGrid" << "checkin_library_light.png";
        QTest::newRow("library dark") << true << QByteArray("CheckinLibraryPage { anchors.fill: parent }") << "libraryGrid" << "checkin_library_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QByteArray, page);
        QFETCH(QString, ready);
        QFETCH(QString, file);
        load(page, dark);
        QTRY_VERIFY(shows(ready));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message gives the color of a pixel near the top left corner, which shows
        // what surface was painted there.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(RoutinesViewTests)
#include "routines_view_tests.moc"
