// The review plan page in the application window: the goal table with its chips, the presets
// opened at a chip and chosen as a user would, the moments card, and the look in both themes.

#include "onboarding/plans/plan_rig.h"

#include "onboarding/plans/plan_window.h"

#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QTest>

using loopback::Reply;

namespace {

// No "activated" key, so the page opens on the plan and not on the done view. g3 has a schedule
// without a name, and with no "monthly" the card shows four lines.
const char* const kShownReviewPlan = R"({"data":{"rows":[
  {"goalId":"g1","goalName":"Grow the newsletter to 5,000 readers","lane":"WATCH","line":"I read what your readers open and tell you what to write next.","cron":"0 8 * * 1"},
  {"goalId":"g2","goalName":"Open the second location","lane":"MACHINERY","line":"I watch rents and footfall near your shortlist.","cron":"0 9 * * *"},
  {"goalId":"g3","goalName":"Win the market stall","cron":"0 10 * * 2"}],
  "moments":{"morningNote":true,"contentDrafts":{"days":["Monday","Wednesday","Friday"]},
             "weeklyReview":{"enabled":true,"goalCount":1,"day":"Monday"},"instantAlerts":true},"blockers":[]}})";

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so each one gets its own
// server, services and window through m_plan.
class ReviewPlanViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlanWindow> m_plan;

    QQuickItem* page() const { return m_plan->page(); }
    QQuickItem* waitShown(const QString& name) const { return m_plan->waitShown(name); }
    QQuickItem* within(const QString& outer, const QString& inner) const { return m_plan->within(outer, inner); }
    void tap(QQuickItem* item) { m_plan->tap(item); }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_plan->route(method, path, body, status);
    }
    void openPlan()
    {
        // Goes by the router, as the application does, then waits for the page's name, since the
        // page may not be there when go() returns.
        m_plan->env->services().held<Router>()->go(QStringLiteral("/onboarding/review-plan"));
        QTRY_COMPARE(m_plan->shell.window->currentPageName(), QStringLiteral("page_OnboardingReviewPlanPage"));
    }

private Q_SLOTS:
    void init()
    {
        m_plan = std::make_unique<PlanWindow>();
        m_plan->env->services().http().init();
        // The state names review-plan as the current step, in line with the page that openPlan()
        // goes to.
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"review-plan","substepId":"plan","kind":"meta"},
            "progress":{"completed":12,"total":13}})");
        route("GET", "/onboarding/review-plan", kShownReviewPlan);
        route("POST", "/onboarding/review-plan/update", R"({"ok":true})");
        // Opened last, so the answers are ready for anything the window asks for at once. If it
        // does not open, its own errors become the failure message.
        QVERIFY2(m_plan->shell.open(m_plan->env->services(), QSize(1280, 1100)), qPrintable(m_plan->shell.window->errors()));
    }
    void cleanup() { m_plan.reset(); }

    void plan_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void plan()
    {
        QFETCH(bool, dark);
        // Set before the page is opened, so the page is built in the theme that the picture is
        // meant to show.
        AppTheme::of(m_plan->env->services()).setDark(dark);
        openPlan();
        QQuickItem* chip = within(QStringLiteral("goalRow_g3"), QStringLiteral("cadenceChip"));
        QVERIFY(chip);
        QCOMPARE(chip->property("label").toString(), QStringLiteral("Custom schedule"));
        QCOMPARE(chip->property("tooltip").toString(), QStringLiteral("Every Tuesday at 10:00 AM"));
        QCOMPARE(shownItemsNamed(page(), QStringLiteral("momentLine")).size(), 4);
        QVERIFY(waitShown(QStringLiteral("startWorking"))->isEnabled());
        // Each theme has its own file name, so the second row does not overwrite the picture of
        // the first.
        m_plan->saveShot(dark ? QStringLiteral("review_plan_dark.png") : QStringLiteral("review_plan_light.png"));
    }

    // The presets open at the chip with none marked for an unnamed schedule; a choice is sent and
    // names the chip.
    void choosePreset()
    {
        openPlan();
        tap(within(QStringLiteral("goalRow_g3"), QStringLiteral("cadenceChip")));
        // The menu is looked for from the window's root item, because it opens above the page and
        // not inside it.
        QQuickItem* overlay = m_plan->shell.window->window()->contentItem();
        QList<QQuickItem*> rows;
        // The condition also stores the rows it found, so the tap below uses the very items that
        // were waited for.
        QVERIFY(QTest::qWaitFor([&] { return (rows = shownItemsNamed(overlay, QStringLiteral("menuRow"))).size() == 3; }, 5000));
        // "0 10 * * 2" equals none of the presets. This is checked only after the rows are shown,
        // since before that there would be no marks in any case.
        QVERIFY(shownItemsNamed(overlay, QStringLiteral("checkMark")).isEmpty());
        tap(rows.at(0));
        QTRY_COMPARE(m_plan->env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/review-plan/update")), 1);
        QCOMPARE(m_plan->env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/review-plan/update")).last().body,
                 QByteArray(R"({"goalId":"g3","cron":"0 8 * * *"})"));
        // The rows are made again from the refreshed plan: the chip can be gone for a moment.
        const auto chipLabel = [&] {
            // The chip is looked up again at each try, as a pointer kept from before could refer
            // to a deleted item. A missing chip gives empty text, and the wait goes on.
            QQuickItem* chip = within(QStringLiteral("goalRow_g3"), QStringLiteral("cadenceChip"));
            return chip ? chip->property("label").toString() : QString();
        };
        // The plan route still answers with the old cron for g3, so this name can only come from
        // the saved choice.
        QTRY_COMPARE(chipLabel(), QStringLiteral("Every morning"));
    }
};

MORVANE_TEST(ReviewPlanViewTest)

#include "review_plan_view_tests.moc"
