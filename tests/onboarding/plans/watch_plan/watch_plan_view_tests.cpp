// The watch plan page in the application window: the sections with their rows and chips, a
// row unticked as a user would, the button's count following it, the look in both themes, and a
// plan longer than the window scrolled to its end.

#include "onboarding/plans/plan_sheets_rig.h"

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/onboarding/plans/onboarding_watch_plan_controller.h"
#include "theme/app_theme.h"
#include "utils/json.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

namespace {

// Three ticked rows but only two with a cadence to show, which gives three ticks and two chips.
// The second row's 180 minutes match neither of its options, so its chip falls back to "180m".
const char* const kShownWatchPlan = R"({"data":{"status":"ready","timezone":"Asia/Kolkata","timezoneRegionLabel":"India","sections":[
  {"key":"news","title":"News","kind":"news","rows":[
    {"candidateId":"n1","label":"The Hindu: Food","identifier":"thehindu.com/food","rationale":"Local food stories your customers read.",
     "defaultCadenceMinutes":360,"forGoalIds":["g1"],"cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440}]},
    {"candidateId":"n2","label":"Bakery trade news","identifier":"example.com/bakery","defaultCadenceMinutes":180,
     "cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440}]}]},
  {"key":"youtube","title":"YouTube channels","kind":"youtube","rows":[{"candidateId":"y1","label":"","identifier":"youtube.com/@bakewithjack"}]}],
  "automatic":[{"label":"Your Instagram mentions"}],"failures":[{"kind":"calendar"}]}})";

// Sections of news rows titled "Source <section>-<row>", every row ticked.
QByteArray longWatchPlan(int sectionCount, int rowCount)
{
    // Both indices start at 0, so longWatchPlan(6, 10) makes 60 rows and ends with "Source 5-9".
    // The indices also go into the candidate ids and identifiers, which keeps them distinct across
    // sections.
    Json sections = Json::array();
    for (int s = 0; s < sectionCount; ++s) {
        Json rows = Json::array();
        for (int r = 0; r < rowCount; ++r) {
            const std::string n = std::to_string(s) + "-" + std::to_string(r);
            // Json::array says outright that the single option sits in a list, instead of leaving
            // that to how nested braces are read.
            rows.push_back({{"candidateId", "c" + n}, {"label", "Source " + n}, {"identifier", "feed-" + n},
                            {"cadenceOptions", Json::array({Json{{"label", "Daily"}, {"value", 1440}}})}});
        }
        sections.push_back({{"key", "news-" + std::to_string(s)}, {"title", "News " + std::to_string(s)}, {"kind", "news"}, {"rows", rows}});
    }
    return QByteArray::fromStdString(Json{{"data", {{"status", "ready"}, {"sections", sections}}}}.dump());
}

} // namespace

// Drives the real page through clicks and reads the outcome from its items. Qt Test calls init and
// cleanup around each test, and around each data row of plan, so light and dark each get a fresh
// environment and window.
class WatchPlanViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;

    // The page is asked for again on each try, since it changes while the router navigates.
    // Callers check the result before they use it.
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }

private Q_SLOTS:
    // The routes are in place before the window opens, so a request made during opening finds its
    // answer. A test may set a route again afterwards, as longPlan does for the plan, provided it
    // does so before it navigates.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"watch-plan","substepId":"plan","kind":"meta"},
            "progress":{"completed":5,"total":13}})");
        route("GET", "/onboarding/watch-plan", kShownWatchPlan);
        route("GET", "/goals", R"({"data":[{"id":"g1","name":"Grow the newsletter to 5,000 readers"}]})");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 1100)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window goes first, because its pages work on the services that the environment owns.
        m_shell.close();
        m_env.reset();
    }

    void plan_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void plan()
    {
        QFETCH(bool, dark);
        // The theme is set before the page is opened, so the page is built in the colours it is
        // pictured in.
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/watch-plan"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWatchPlanPage"));
        QQuickItem* commit = waitShown(QStringLiteral("watchCommit"));
        QVERIFY(commit);
        QTRY_COMPARE(commit->property("text").toString(), QStringLiteral("Watch these for me (3)"));
        QList<QQuickItem*> chips;
        // The lookup sits inside the retried expression, so chips holds the items of the try that
        // succeeded and not those of an earlier layout.
        QTRY_COMPARE((chips = shownItemsNamed(m_shell.window->currentPage(), QStringLiteral("cadenceChip"))).size(), 2);
        QCOMPARE(chips.at(1)->property("label").toString(), QStringLiteral("180m"));
        QList<QQuickItem*> ticks = shownItemsNamed(m_shell.window->currentPage(), QStringLiteral("watchTick"));
        QCOMPARE(ticks.size(), 3);
        // A click lands on the item's place in the window, so the layout has to come to rest
        // first.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(ticks.at(1));
        QTRY_COMPARE(commit->property("text").toString(), QStringLiteral("Watch these for me (2)"));
        const QImage picture = m_shell.window->settledGrab();
        // The picture is only required to exist and to be saved, one file per theme; its pixels
        // are not compared with anything.
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("watch_plan_dark.png") : QStringLiteral("watch_plan_light.png"))));
    }

    // The last row of a plan longer than the window, reached by scrolling the list to its end:
    // its tick unticks that row and the button's count follows.
    void longPlan()
    {
        // Replaces the short plan from init before the page is opened, so its first read already
        // gets the 60 rows.
        route("GET", "/onboarding/watch-plan", longWatchPlan(6, 10));
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/watch-plan"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWatchPlanPage"));
        QQuickItem* commit = waitShown(QStringLiteral("watchCommit"));
        QVERIFY(commit);
        QTRY_COMPARE(commit->property("text").toString(), QStringLiteral("Watch these for me (60)"));
        QQuickItem* list = waitShown(QStringLiteral("watchPlanList"));
        QVERIFY(list);
        // A list view builds items only around the part in view, so the last row may have no item
        // to click until the view has been moved there.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        // Finds the row by its title, since its position among the shown rows depends on how far
        // the list has scrolled. It gives null until the row is there, which lets the check below
        // try again.
        const auto lastRow = [this]() -> QQuickItem* {
            for (QQuickItem* row : shownItemsNamed(m_shell.window->currentPage(), QStringLiteral("watchRow"))) {
                const QQuickItem* title = shownSizedItem(row, QStringLiteral("watchTitle"));
                if (title && title->property("text").toString() == QLatin1String("Source 5-9")) return row;
            }
            return nullptr;
        };
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = lastRow()) != nullptr);
        QVERIFY(settleWindow(m_shell.window->window()));
        // The tick is looked up within the found row; a search of the whole page could return
        // another row's.
        m_shell.window->click(shownSizedItem(row, QStringLiteral("watchTick")));
        QTRY_COMPARE(commit->property("text").toString(), QStringLiteral("Watch these for me (59)"));
        const auto* controller = qobject_cast<OnboardingWatchPlanController*>(m_shell.window->currentPage()->property("controller").value<QObject*>());
        QVERIFY(controller);
        // The count alone would also fall to 59 if a neighbour had been hit. The controller shows
        // that row 9 of section 5 changed and row 8 did not.
        QVERIFY(!controller->sections().at(5)->rowList().at(9).selected);
        QVERIFY(controller->sections().at(5)->rowList().at(8).selected);
    }
};

MORVANE_TEST(WatchPlanViewTest)

#include "watch_plan_view_tests.moc"
