// The goals page's controller against the loopback server: what it reads from the walker's
// proposals, the personalisation polls on the test's clock, the choices, and what "Continue"
// commits, including a commit that times out and is followed on the walker.

#include "onboarding/proposals/goals/goals_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/onboarding/proposals/onboarding_goals_controller.h"

#include <QSignalSpy>
#include <QTest>

using Goals = OnboardingGoalsController;
namespace gp = goals_page;
using namespace std::chrono_literals;

namespace {

const char* const kGoalsCommit = "/onboarding/substep/goal-proposal/pick/commit";

// A subject group, a group without a subject id, and two ungrouped proposals.
const char* const kGoalsConfig = R"({"answerType":"goal-proposal","title":"Aim here","goalGroups":[
  {"subjectId":"s1","subjectLabel":"Shop","proposals":[
     {"title":"Grow orders","nl_intent":"more orders","metric":"Orders","confidence":0.7,"rationale":"  Up 20%.  "},
     {"title":"Watch rivals","nl_intent":"rivals"}]},
  {"subjectLabel":"Newsletter","proposals":[{"title":"Reach 2,000 readers","nl_intent":"readers","confidence":0.9}]}],
 "ungrouped":[{"title":"Post weekly","nl_intent":"post","confidence":0.69},{"title":"","nl_intent":"untitled"}]})";

struct GoalsRig : GoalsPagesRig {
    std::unique_ptr<Goals> page;
    explicit GoalsRig(const QByteArray& config = kGoalsConfig)
        : GoalsPagesRig("/onboarding/goals")
    {
        serveConfig(config);
        serve("POST", kGoalsCommit, 200, "{}");
    }
    void serveConfig(const QByteArray& config) { server().route("GET", "/onboarding/state", loopback::Reply::json(200, goalsStateWith(config))); }
    void serveState(const QByteArray& state) { server().route("GET", "/onboarding/state", loopback::Reply::json(200, state)); }
    Goals& open()
    {
        page = std::make_unique<Goals>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != Goals::View::Skeleton; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    int stateReads() { return count("GET", "/onboarding/state"); }
    QString committed() { return lastBody("POST", kGoalsCommit); }
};

QString sortedKeys(const QSet<QString>& keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(QLatin1Char(','));
}

QByteArray personalizingConfig(const QString& startedAt)
{
    return R"({"answerType":"goal-proposal","personalizing":true,"generationStartedAt":")" + startedAt.toUtf8() + R"("})";
}

} // namespace

class GoalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void proposalRecordRoundTrip()
    {
        const auto item = gp::GoalProposalItem::fromJson(*json::parse(std::string_view(
            R"({"title":"T","nl_intent":"N","confidence":1,"rationale":"  why ","anchor_subject_id":"s","catalogType":"C"})")));
        QCOMPARE(json::dumpQ(item.toJson()),
                 QStringLiteral(R"({"title":"T","nl_intent":"N","confidence":1.0,"rationale":"why","anchor_subject_id":"s","catalogType":"C"})"));
        const auto bare = gp::GoalProposalItem::fromJson(*json::parse(std::string_view(R"({})")));
        QCOMPARE(json::dumpQ(bare.toJson()), QStringLiteral(R"({"title":"","nl_intent":""})"));
        QVERIFY_THROWS_EXCEPTION(std::exception, gp::GoalProposalItem::fromJson(*json::parse(std::string_view(R"({"title":3})"))));
    }

    void footerStates_data()
    {
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<bool>("committing");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<int>("state");
        QTest::newRow("nothing picked") << false << false << false << int(gp::FooterState::NeedPick);
        QTest::newRow("ready") << true << false << false << int(gp::FooterState::Ready);
        QTest::newRow("committing") << false << true << false << int(gp::FooterState::Committing);
        QTest::newRow("slow") << false << true << true << int(gp::FooterState::Slow);
    }
    void footerStates()
    {
        QFETCH(bool, canContinue);
        QFETCH(bool, committing);
        QFETCH(bool, slow);
        QFETCH(int, state);
        QCOMPARE(int(gp::footerState(canContinue, committing, slow)), state);
    }

    // What a load shows and ticks in advance.
    void load_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("ungrouped");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("confidence 0.7 ticked, none or 0.69 not")
            << QByteArray(kGoalsConfig) << "Aim here" << 2 << 1 << "#1:0,s1:0";
        QTest::newRow("blank title")
            << QByteArray(R"({"title":"   ","ungrouped":[{"title":"A","nl_intent":""}]})") << "What should we aim for?" << 0 << 1 << "";
        QTest::newRow("a group whose proposals lack a title is not shown")
            << QByteArray(R"({"goalGroups":[{"subjectId":"s","proposals":[{"title":""},{"nl_intent":"x"}]}]})") << "What should we aim for?"
            << 0 << 0 << "";
        QTest::newRow("two groups of one subject id and two without one")
            << QByteArray(R"({"goalGroups":[
                 {"subjectId":"s","proposals":[{"title":"A","confidence":0.8}]},{"subjectId":"s","proposals":[{"title":"B"}]},
                 {"subjectId":"","proposals":[{"title":"C"}]},{"proposals":[{"title":"D","confidence":0.75}]}]})")
            << "What should we aim for?" << 4 << 0 << "#3:0,s:0";
    }
    void load()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, title);
        QFETCH(int, groups);
        QFETCH(int, ungrouped);
        QFETCH(QString, ticked);
        GoalsRig rig(config);
        Goals& page = rig.open();
        QCOMPARE(page.view(), Goals::View::List);
        QCOMPARE(page.title(), title);
        QCOMPARE(page.groups().size(), groups);
        QCOMPARE(page.ungrouped().size(), ungrouped);
        QCOMPARE(sortedKeys(page.selection()), ticked);
        QCOMPARE(page.emptyNote(), groups == 0 && ungrouped == 0);
    }

    // Groups that would share keys by the subject id alone tick apart, and the commit carries
    // exactly what was ticked.
    void sharedSubjectIdsTickApart()
    {
        GoalsRig rig(R"({"goalGroups":[{"subjectId":"s","proposals":[{"title":"A","nl_intent":"a"}]},
                        {"subjectId":"s","proposals":[{"title":"B","nl_intent":"b"}]},
                        {"proposals":[{"title":"C","nl_intent":"c"}]},{"proposals":[{"title":"D","nl_intent":"d"}]}]})");
        Goals& page = rig.open();
        const QVariantList groups = page.groups();
        QCOMPARE(groups.size(), 4);
        page.toggleKey(groups.at(1).toMap().value("cards").toList().at(0).toMap().value("key").toString());
        page.toggleKey(groups.at(3).toMap().value("cards").toList().at(0).toMap().value("key").toString());
        QCOMPARE(page.selection().size(), 2);
        QVERIFY(!page.groups().at(0).toMap().value("cards").toList().at(0).toMap().value("selected").toBool());
        QVERIFY(!page.groups().at(2).toMap().value("cards").toList().at(0).toMap().value("selected").toBool());
        // Collapsing one of the twins leaves the other open.
        page.toggleGroup(groups.at(1).toMap().value("prefix").toString());
        QVERIFY(page.groups().at(0).toMap().value("expanded").toBool());
        QVERIFY(!page.groups().at(1).toMap().value("expanded").toBool());
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":[{"title":"B","nl_intent":"b"},{"title":"D","nl_intent":"d"}]}})"));
    }

    // No current substep: the default title and the empty note, and custom goals still commit.
    void noSubstepCommitsCustomGoals()
    {
        GoalsRig rig;
        rig.serveState(R"({"progress":{"completed":7,"total":12}})");
        Goals& page = rig.open();
        QCOMPARE(page.title(), QStringLiteral("What should we aim for?"));
        QVERIFY(page.emptyNote());
        QVERIFY(!page.canContinue());
        QCOMPARE(page.footerText(), QStringLiteral("Pick at least one goal to continue."));
        page.setCustomText(QStringLiteral("  Open a second shop "));
        page.addCustomItem();
        QCOMPARE(page.customGoals(), QStringList{QStringLiteral("Open a second shop")});
        QCOMPARE(page.customText(), QString());
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":[],"custom":["Open a second shop"]}})"));
    }

    void duplicateCustomGoal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("a proposal's title in another case, with blanks") << "  grow ORDERS " << true;
        QTest::newRow("an ungrouped title") << "post weekly" << true;
        QTest::newRow("a custom goal again") << "My own" << true;
        QTest::newRow("new") << "Bake more" << false;
    }
    void duplicateCustomGoal()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        GoalsRig rig;
        Goals& page = rig.open();
        page.setCustomText(QStringLiteral("my own"));
        page.addCustomItem();
        // Only what the second add shows counts.
        const qsizetype shownBefore = toastLines(rig.env.services().toasts()).size();
        page.setCustomText(typed);
        page.addCustomItem();
        QCOMPARE(toastLines(rig.env.services().toasts()).mid(shownBefore), duplicate ? QStringList{"info|You already have that one.|"} : QStringList{});
        QCOMPARE(page.customGoals().size(), duplicate ? 1 : 2);
        QCOMPARE(page.customText(), duplicate ? typed : QString());
    }

    // The note from the sixth pick on, custom goals counted; "Continue" stays enabled.
    void softCapNote()
    {
        GoalsRig rig;
        Goals& page = rig.open();
        QCOMPARE(page.selection().size(), 2);
        for (const char* own : {"One", "Two", "Three"}) {
            page.setCustomText(QString::fromLatin1(own));
            page.addCustomItem();
        }
        QCOMPARE(page.totalSelected(), 5);
        QVERIFY(!page.softCapNote());
        page.setCustomText(QStringLiteral("Four"));
        page.addCustomItem();
        QVERIFY(page.softCapNote());
        QVERIFY(page.canContinue());
        page.removeCustomItem(0);
        QVERIFY(!page.softCapNote());
    }

    void commitWarnings_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("one") << QByteArray(R"({"warnings":["x"]})")
                             << QStringList{"info|One suggestion could not be set up. The rest are in.|"};
        QTest::newRow("two") << QByteArray(R"({"warnings":["x","y"]})")
                             << QStringList{"info|Some suggestions could not be set up. The rest are in.|"};
        QTest::newRow("none") << QByteArray(R"({"warnings":[]})") << QStringList{};
    }
    void commitWarnings()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, toasts);
        GoalsRig rig;
        rig.server().route("POST", kGoalsCommit, loopback::Reply::json(200, reply));
        Goals& page = rig.open();
        page.continueOnboarding();
        QVERIFY(page.committing());
        QCOMPARE(page.footerText(), QStringLiteral("Setting up your goals."));
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
        QVERIFY(page.committing());
    }

    void commitFailure()
    {
        GoalsRig rig;
        rig.serve("POST", kGoalsCommit, 500, R"({"message":"down"})");
        Goals& page = rig.open();
        page.continueOnboarding();
        QTRY_VERIFY(!page.committing());
        QVERIFY(page.canContinue());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"info|Couldn't save your goals. Please try again.|"});
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/goals"));
    }

    // A receive time-out: "Still working on it." and 3 s polls of the walker; the page leaves
    // once the walker moved on.
    void timedOutCommitFollowsTheWalker()
    {
        GoalsRig rig;
        loopback::Reply silent = loopback::Reply::json(200, "{}");
        silent.neverRespond = true;
        rig.server().route("POST", kGoalsCommit, silent);
        Goals& page = rig.open();
        page.setCommitTimeouts(0ms, 150ms);
        page.continueOnboarding();
        QTRY_VERIFY(page.commitSlow());
        QCOMPARE(page.footerText(), QStringLiteral("Still working on it. Give me a moment."));
        QVERIFY(page.committing());
        const int reads = rig.stateReads();
        rig.env.clock().advance(3000ms);
        QTRY_COMPARE(rig.stateReads(), reads + 1);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/goals"));
        rig.serveState(goalsStateWith("{}", "strategize"));
        rig.env.clock().advance(3000ms);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QVERIFY(!page.commitPollRunning());
    }

    // Twenty ticks without the walker moving on: back to choosing, with the snack.
    void commitPollGivesUp()
    {
        GoalsRig rig;
        loopback::Reply silent = loopback::Reply::json(200, "{}");
        silent.neverRespond = true;
        rig.server().route("POST", kGoalsCommit, silent);
        Goals& page = rig.open();
        page.setCommitTimeouts(0ms, 150ms);
        page.continueOnboarding();
        QTRY_VERIFY(page.commitSlow());
        const int reads = rig.stateReads();
        for (int tick = 1; tick <= 20; ++tick) {
            rig.env.clock().advance(3000ms);
            QTRY_COMPARE(rig.stateReads(), reads + tick);
        }
        QTRY_VERIFY(!page.committing());
        QVERIFY(!page.commitSlow());
        QVERIFY(!page.commitPollRunning());
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Still working on it. Tap Continue again when you're ready.|")));
        rig.env.clock().advance(3000ms);
        QVERIFY(settle());
        QCOMPARE(rig.stateReads(), reads + 20);
    }

    // While personalising: every 5 s until 45 s after generation began, then every 30 s, 20 in
    // all; the crafting view only within the budget, the banner after it.
    void personalisingPolls()
    {
        GoalsRig rig;
        const QDateTime started = rig.env.clock().now().addSecs(-10);
        rig.serveConfig(personalizingConfig(started.toUTC().toString(Qt::ISODateWithMs)));
        Goals& page = rig.open();
        QCOMPARE(page.view(), Goals::View::Crafting);
        QVERIFY(!page.personalizingBanner());
        QList<int> waits;
        for (int attempt = 1; attempt <= 20; ++attempt) {
            QTRY_VERIFY(page.personalizeTimerArmed());
            const int wait = int(rig.env.clock().requestedDelaysMs().back());
            waits << wait;
            rig.env.clock().advance(std::chrono::milliseconds(wait));
            QTRY_COMPARE(page.personalizeAttempts(), attempt);
            QTRY_COMPARE(rig.stateReads(), attempt + 1);
        }
        // From 10 s: seven fast polls reach 45 s, then 30 s apart.
        QCOMPARE(waits.mid(0, 7), QList<int>(7, 5000));
        QCOMPARE(waits.mid(7), QList<int>(13, 30000));
        QCOMPARE(page.view(), Goals::View::List);
        QVERIFY(page.personalizingBanner());
        QVERIFY(settle());
        QVERIFY(!page.personalizeTimerArmed());
        rig.env.clock().advance(60000ms);
        QVERIFY(settle());
        QCOMPARE(rig.stateReads(), 21);
    }

    // After one tick the fresh proposals wait behind "Refresh", which resets the ticks to the
    // confident ones and keeps the custom goals.
    void freshProposalsWaitBehindRefresh()
    {
        GoalsRig rig;
        rig.serveConfig(personalizingConfig(rig.env.clock().now().toUTC().toString(Qt::ISODateWithMs)).replace(
            "}", R"(,"ungrouped":[{"title":"Starter","nl_intent":"s"}]})"));
        Goals& page = rig.open();
        page.toggleKey(gp::ungroupedKey(0));
        page.setCustomText(QStringLiteral("Mine"));
        page.addCustomItem();
        QVERIFY(page.userInteracted());
        QCOMPARE(page.view(), Goals::View::List);
        rig.serveConfig(kGoalsConfig);
        rig.env.clock().advance(5000ms);
        QTRY_VERIFY(page.freshAvailable());
        QCOMPARE(page.ungrouped().size(), 1);
        QCOMPARE(page.ungrouped().at(0).toMap().value("title").toString(), QStringLiteral("Starter"));
        QCOMPARE(sortedKeys(page.selection()), QStringLiteral("__ungrouped:0"));
        page.applyFreshSuggestions();
        QVERIFY(!page.freshAvailable());
        QCOMPARE(page.groups().size(), 2);
        QCOMPARE(sortedKeys(page.selection()), QStringLiteral("#1:0,s1:0"));
        QCOMPARE(page.customGoals(), QStringList{QStringLiteral("Mine")});
    }

    // A refetch finding the server done but with nothing to propose: polling stops, nothing changes.
    void refetchWithoutProposalsStops()
    {
        GoalsRig rig;
        rig.serveConfig(personalizingConfig(rig.env.clock().now().toUTC().toString(Qt::ISODateWithMs)));
        Goals& page = rig.open();
        rig.serveConfig(R"({"answerType":"goal-proposal","personalizing":false})");
        rig.env.clock().advance(5000ms);
        QTRY_COMPARE(page.personalizeAttempts(), 1);
        QTRY_COMPARE(rig.stateReads(), 2);
        QVERIFY(settle());
        QVERIFY(!page.personalizeTimerArmed());
        QCOMPARE(page.view(), Goals::View::Crafting);
        rig.env.clock().advance(60000ms);
        QVERIFY(settle());
        QCOMPARE(rig.stateReads(), 2);
    }

    // A refused back hides the arrow for good.
    void refusedBackHidesArrow()
    {
        GoalsRig rig;
        rig.server().route("POST", "/onboarding/walker/back", loopback::Reply::empty(204));
        Goals& page = rig.open();
        QVERIFY(page.showBack());
        page.goBack();
        QTRY_VERIFY(!page.showBack());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/goals"));
    }

    // The page gone with a refetch armed and a commit being followed: neither timer reads again.
    void closingStopsBothTimers()
    {
        GoalsRig rig;
        rig.serveConfig(personalizingConfig(rig.env.clock().now().toUTC().toString(Qt::ISODateWithMs)).replace(
            "}", R"(,"ungrouped":[{"title":"Starter","nl_intent":"s","confidence":0.9}]})"));
        loopback::Reply silent = loopback::Reply::json(200, "{}");
        silent.neverRespond = true;
        rig.server().route("POST", kGoalsCommit, silent);
        Goals& page = rig.open();
        page.toggleKey(gp::ungroupedKey(0));
        page.toggleKey(gp::ungroupedKey(0));
        page.setCommitTimeouts(0ms, 150ms);
        page.continueOnboarding();
        QTRY_VERIFY(page.commitPollRunning());
        QVERIFY(page.personalizeTimerArmed());
        const int reads = rig.stateReads();
        rig.page.reset();
        rig.env.clock().advance(40000ms);
        QVERIFY(settle());
        QCOMPARE(rig.stateReads(), reads);
    }
};

MORVANE_TEST(GoalsTest)
#include "goals_tests.moc"
