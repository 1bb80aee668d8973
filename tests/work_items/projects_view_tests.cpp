// The projects pages offscreen against the local backend: the list searched, a project's menu
// by its status, the removal asked and answered, a project marked done, the studio opened with
// the project, the project page's groups and files; screenshots in both themes.

#include "demo_dates.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/work_items/work_items_feature.h"
#include "routing/router.h"
#include "services/artifact_panel/manuscript_open_payload.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

namespace {
// The demo project is due three days after the backend's authored morning ("2026-03-07"); the
// backend serves that date moved to its own day, and the row shows the moved day.
QString lighthouseDue()
{
    // The expected date is worked out at run time with the same shift helper, so the test holds on
    // whatever day it runs. With no shift the row would read "Due 7 Mar 2026", the day without a
    // leading zero.
    const QDate due = QDate::fromString(demo_dates::shifted(QStringLiteral("2026-03-07"), demo_dates::shiftSeconds()), Qt::ISODate);
    return QStringLiteral("Due ") + due.toString(QStringLiteral("d MMM yyyy"));
}
} // namespace

// Every test runs between init, which builds the rig and the backend, and cleanup, which takes
// them down. The page comes from load, which each test calls first, because the lookups below go
// through the harness that load creates.
class ProjectsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<FeatureRig<WorkItemsFeature>> m_rig;
    std::unique_ptr<LocalBackendRig> m_backend;
    // Borrowed from m_rig, so it may be used only while that rig lives.
    Router* m_router = nullptr;
    std::unique_ptr<KitHarness> m_harness;
    // The controller the page's route made, held while the page shows it.
    std::shared_ptr<QObject> m_controller;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    QQuickItem* inRow(const QString& id, const char* name) const
    {
        // The same child names recur from row to row, so the search starts at the row's own item
        // and not at the window.
        return findVisualItem(item(QStringLiteral("row_") + id), QString::fromLatin1(name), true);
    }
    QStringList shownRows() const
    {
        // The result follows the order of this array, not the order on screen. It tells which of
        // these five rows show, and a row with another id would go unnoticed.
        QStringList out;
        for (const char* id : {"proj-lighthouse", "proj-empty", "proj-fundraiser", "proj-podcast", "proj-offsite"})
            if (shows(QStringLiteral("row_") + QLatin1String(id))) out << QLatin1String(id);
        return out;
    }
    // Opens the location and loads `page` (ProjectsPage or ProjectDetailPage) with the controller
    // its route made.
    void load(const QString& location, const QByteArray& page, bool dark = false)
    {
        // The route has to be opened first, because that is what creates the controller read from
        // the current page.
        m_router->go(location);
        m_controller = m_router->currentPage()->controller;
        QVERIFY(m_controller);
        m_harness = std::make_unique<KitHarness>(m_rig->core());
        // The theme is set before the QML loads, so the page is built in the mode under test.
        AppTheme::of(m_rig->core()).setDark(dark);
        m_rig->core().toasts().attachLayer();
        // The name must exist in the context before the QML that binds to it is loaded. The
        // context takes no ownership of the object, which is why m_controller keeps it alive.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        // Cuts the text at its first closing brace and adds the binding, so "ProjectsPage {
        // anchors.fill: parent }" ends in "; controller: pageController }". A page text with a
        // nested pair of braces would be cut at the inner one.
        const QByteArray body = page.left(page.indexOf('}')) + "; controller: pageController }";
        QVERIFY2(m_harness->load(body, 1100, 900, "import Morvane.WorkItems\n"), qPrintable(m_harness->errors()));
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<FeatureRig<WorkItemsFeature>>();
        m_router = &m_rig->router();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api"), QStringLiteral("auth")}));
        // The client is pointed at the backend and the token stored before any page exists, so the
        // first request of a page already uses both.
        m_backend->pointClient(m_rig->core().http());
        m_backend->storeToken(m_rig->env());
    }
    void cleanup()
    {
        // Taken down from user to used: the QML holds the controller by a bare pointer, so the
        // harness goes before the controller, and the rig goes last because it owns the router and
        // the core.
        m_harness.reset();
        m_controller.reset();
        m_backend.reset();
        m_rig.reset();
    }

    void searchesActsAndOpens()
    {
        load(QStringLiteral("/projects"), "ProjectsPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("projectsList")));
        QCOMPARE(shownRows().size(), 5);
        QCOMPARE(inRow("proj-lighthouse", "rowMeta")->property("text").toString(), lighthouseDue() + QStringLiteral(" \u00b7 3 items"));
        // The studio button depends on the project: this one has it, the empty one does not.
        QVERIFY(inRow("proj-lighthouse", "rowStudio"));
        QVERIFY(!inRow("proj-empty", "rowStudio"));

        clickWhenStill(item(QStringLiteral("searchInput")));
        typeInto(m_harness->window(), "LIGHT");
        QTRY_COMPARE(shownRows(), QStringList{"proj-lighthouse"});
        typeInto(m_harness->window(), "zz");
        QTRY_VERIFY(shows(QStringLiteral("projectsNoMatch")));
        // The controls have to stay when nothing matches, since the clear button used next is the
        // way back to the full list.
        QVERIFY(shows(QStringLiteral("projectsControls")));
        clickWhenStill(item(QStringLiteral("searchClear")));
        QTRY_COMPARE(shownRows().size(), 5);

        // A done project offers only the removal; dismissing the question removes nothing.
        clickWhenStill(inRow("proj-fundraiser", "rowManage"));
        // The menu is waited for, then its row is looked up again, because the waiting macro
        // returns no item to click.
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Remove")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Remove")));
        QTRY_VERIFY(shows(QStringLiteral("destructiveConfirmButton")));
        QCOMPARE(item(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Remove \"Spring fundraiser\"?"));
        clickWhenStill(item(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!shows(QStringLiteral("destructiveConfirmButton")));
        QCOMPARE(shownRows().size(), 5);

        // An active project marked done from its menu: the toast, and the list loaded again.
        clickWhenStill(inRow("proj-empty", "rowManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Mark done")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Mark done")));
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Marked done|\"Product launch\" is done."});
        // The row may be missing while the list reloads. The check then yields an empty text and
        // the wait goes on, where a plain property call would go through a null pointer.
        QTRY_COMPARE(inRow("proj-empty", "rowStatus") ? inRow("proj-empty", "rowStatus")->property("label").toString() : QString(), QStringLiteral("Done"));

        clickWhenStill(inRow("proj-lighthouse", "rowStudio"));
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/documents/manuscript/doc-plan/editor"));
        // A payload without a project id becomes an empty text here, which fails the comparison.
        QCOMPARE(ManuscriptOpenPayload::fromVariant(m_router->currentPage()->state.extra).projectId.value_or(QString()),
                 QStringLiteral("proj-lighthouse"));
        // Only the router goes back. The harness still shows the list, because nothing but load
        // puts a page in it, so the next click finds its row.
        QVERIFY(m_router->pop());
        clickWhenStill(inRow("proj-lighthouse", "rowName"));
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/projects/proj-lighthouse"));
        NO_QML_WARNINGS();
    }

    // A click anywhere on a row opens its project, as on every list row, not only on its title;
    // the row's own buttons keep their own actions.
    void wholeRowOpens_data()
    {
        // A place is either the name of an item in the row or one of two special words,
        // startPadding and endSpace, which wholeRowOpens turns into points.
        QTest::addColumn<QString>("place");
        QTest::newRow("the meta line") << "rowMeta";
        QTest::newRow("the description") << "rowDescription";
        QTest::newRow("the padding at the start") << "startPadding";
        QTest::newRow("beside the lines, at the end") << "endSpace";
    }
    void wholeRowOpens()
    {
        QFETCH(QString, place);
        load(QStringLiteral("/projects"), "ProjectsPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("projectsList")));
        QQuickItem* row = item(QStringLiteral("row_proj-lighthouse"));
        QVERIFY(row);
        QQuickItem* title = inRow("proj-lighthouse", "rowName");
        QVERIFY(title);
        QPointF local;
        if (place == QLatin1String("startPadding")) {
            // Points are in the row's own coordinates: here 6 in from the left edge at half
            // height.
            local = QPointF(6, row->height() / 2);
        } else if (place == QLatin1String("endSpace")) {
            local = QPointF(row->width() - 24, row->height() - 12);
        } else {
            // The point lies 20 in from the line's left, or at its middle if the line is narrower
            // than 40: a width of 30 gives 15.
            QQuickItem* line = inRow("proj-lighthouse", place.toLatin1().constData());
            QVERIFY(line && line->isVisible() && line->height() > 0);
            // The left of the line, where its text is drawn.
            local = line->mapToItem(row, QPointF(std::min<qreal>(20, line->width() / 2), line->height() / 2));
        }
        // The point must miss the title, or the title's own click could open the project and the
        // test would prove nothing about the row.
        QVERIFY(!title->contains(title->mapFromItem(row, local)));
        clickWhenStill(row, local);
        QTRY_COMPARE(m_router->currentLocation(), QStringLiteral("/projects/proj-lighthouse"));
        NO_QML_WARNINGS();
    }

    void projectPage()
    {
        load(QStringLiteral("/projects/proj-lighthouse"), "ProjectDetailPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("projectContent")));
        // The files get a wait of their own, as the content may show before its three file rows
        // do.
        QTRY_COMPARE(m_harness->items(QStringLiteral("fileRow")).size(), 3);
        QStringList headings;
        for (QQuickItem* h : shownVisualItems(m_harness->window()->contentItem(), QStringLiteral("groupHeading")))
            headings << h->property("text").toString();
        // The fourth group has an empty heading and still counts. The extra parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE(headings, (QStringList{"Notes", "Tasks", "playlist", ""}));
        QCOMPARE(item(QStringLiteral("projectDue"))->property("text").toString(), lighthouseDue());
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("project_detail_light.png"));
        QVERIFY(!image.isNull());
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "projects_light.png";
        QTest::newRow("dark") << true << "projects_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(QStringLiteral("/projects"), "ProjectsPage { anchors.fill: parent }", dark);
        QTRY_VERIFY(shows(QStringLiteral("projectsList")));
        // Waits for a row as well as the list, so the picture is not taken of an empty list.
        QTRY_VERIFY(inRow("proj-offsite", "rowName"));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message gives the colour of the pixel at (2, 2), a hint of which surface
        // was painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(ProjectsViewTests)
#include "projects_view_tests.moc"
