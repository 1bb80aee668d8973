// The decisions and rules plan pages in the application window: the cards and rows as a user
// sees them, ticking by tap, the more-rules line, the floor opened, the commit by its button,
// and the look of both pages in both themes.

#include "onboarding/plans/plan_rig.h"

#include "onboarding/plans/plan_window.h"

#include "support/test_main.h"

#include "theme/app_theme.h"


namespace {

// Returns the rows without brackets, for the caller to place inside its own list. Twelve is more
// than a group shows at first: ten appear and two hide behind the more-rules line. The conditions
// go into the JSON unescaped, so they must hold no double quote or backslash.
QByteArray shownSelfRows()
{
    const char* const conditions[] = {"A customer asks for a refund",       "A review mentions food poisoning",
                                      "An order is late by over an hour",   "A supplier changes a price",
                                      "A shift has nobody on it",           "The oven log shows a fault",
                                      "A big catering order comes in",      "A regular has not ordered in a month",
                                      "Stock of flour runs below two days", "A card payment fails twice",
                                      "A staff member asks for leave",      "The weekly takings drop by a fifth"};
    QByteArray rows;
    // The bound has to match the number of conditions. The tests also count on it, in "2 more
    // rules" and "11 of 12".
    for (int i = 0; i < 12; ++i) {
        // The index starts at 0 and the keys at 1, so i = 4 gives self-5, and 4 % 3 = 1 makes it
        // important. Only i = 2, self-3, is not ticked, which leaves one row for the whole-group
        // button to change.
        rows += (i ? "," : "") + QByteArray("{\"rowKey\":\"self-") + QByteArray::number(i + 1) + R"(","condition":")" + conditions[i]
                + R"(","severity":")" + (i % 3 == 0 ? "critical" : i % 3 == 1 ? "important" : "routine")
                + R"(","streams":["email"],"actions":["Tell you in the morning note"],"ticked":)" + (i == 2 ? "false" : "true") + "}";
    }
    return rows;
}

// Rows that leave out "ticked" count as ticked, so the plan starts with 2 + 11 + 1 = 14 of its 15
// rules on, the number on the commit button. The empty floor label is deliberate input for the
// fallback text, and "editable":false on global-2 takes away its edit glyph but not its check.
QByteArray shownDecisionsPlan()
{
    return QByteArray("{\"data\":{\"floor\":{\"label\":\"\",\"items\":[\"Tell you about anything that risks someone's health\",\"Keep your customers' details private\"]},\n"
"  \"groups\":[\n"
"    {\"key\":\"global\",\"title\":\"Across the business\",\"rows\":[\n"
"      {\"rowKey\":\"global-1\",\"condition\":\"Something could hurt the bakery's name\",\"severity\":\"critical\",\"streams\":[\"news\",\"instagram\"],\n"
"       \"actions\":[\"Message you at once\",\"Draft a reply for you\"]},\n"
"      {\"rowKey\":\"global-2\",\"condition\":\"A competitor opens within a mile\",\"severity\":\"important\",\"streams\":[\"news\"],\n"
"       \"actions\":[\"Add it to the weekly review\"],\"editable\":false}]},\n"
"    {\"key\":\"self\",\"title\":\"Your shops day to day\",\"rows\":[")
           + shownSelfRows() + "]},\n"
"    {\"key\":\"stream:news\",\"title\":\"In the local news\",\"rows\":[\n"
"      {\"rowKey\":\"news-1\",\"condition\":\"The council talks about the high street\",\"severity\":\"routine\",\"streams\":[\"news\"],\n"
"       \"actions\":[\"Summarise it in the weekly review\"]}]}],\n"
"  \"judgeText\":\"Anything else I weigh by how much it touches your two goals, and I only interrupt you for what cannot wait.\",\n"
"  \"degraded\":true,\"degradedReason\":\"You have connected one account so far, so I have little of your own data to go on.\"}}";
}

// The rows differ where the page draws them differently: flag-1 has twitter second, to be shown as
// X, flag-3 has an empty action and so no line for it, and skip-1 starts unselected, so one tap
// switches it on.
const char* const kShownRulesPlan = R"({"data":{"floorLabels":["Spam","Obvious scams","Automated notifications"],
  "flag":[
    {"key":"flag-1","condition":"A customer complains about an allergen","matters":"critical","streams":["instagram","twitter"],
     "action":"Message you at once with the post"},
    {"key":"flag-2","condition":"A local paper mentions the bakery","matters":"important","streams":["news"],
     "action":"Put it at the top of your morning note"},
    {"key":"flag-3","condition":"Someone asks about opening hours","matters":"routine","streams":["facebook","meta-ads"],"action":""}],
  "skip":[{"key":"skip-1","condition":"Giveaway and follow-for-follow posts","streams":["instagram","tiktok"],"selected":false}],
  "judge":{"text":"For everything else I ask whether it moves one of your goals forward this week."}}})";

} // namespace

// Each test, and each data row of looks(), gets a fresh window with its own server from init() and
// loses it in cleanup(), so ticks and commits do not carry over. The helpers pass through to that
// window and work only between the two.
class RulesTablesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlanWindow> m_plan;

    QQuickItem* waitShown(const QString& name) const { return m_plan->waitShown(name); }
    // Tests also use this to show that something is absent, by expecting null. Where the item has
    // to appear after a tap or a reply, the call is repeated inside QTRY.
    QQuickItem* within(const QString& outer, const QString& inner) const { return m_plan->within(outer, inner); }
    // Goes through the router as the application does and then waits until the window names the
    // page. A failed wait returns from this helper only, so the steps after it in the test still
    // run and may fail in turn.
    void openAt(const char* path, const char* pageName)
    {
        m_plan->env->services().held<Router>()->go(QString::fromLatin1(path));
        QTRY_COMPARE(m_plan->shell.window->currentPageName(), QString::fromLatin1(pageName));
    }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

private Q_SLOTS:
    // The replies are in place before the window opens, so a request made while it opens already
    // finds its answer. A test may add further routes afterwards, as rewriteByHand does, provided
    // it does so before the step that needs them.
    void init()
    {
        m_plan = std::make_unique<PlanWindow>();
        m_plan->env->services().http().init();
        m_plan->route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"decisions-plan","substepId":"plan","kind":"meta"},
            "progress":{"completed":9,"total":13}})");
        m_plan->route("GET", "/onboarding/decisions-plan", shownDecisionsPlan());
        m_plan->route("POST", "/onboarding/decisions-plan/commit", R"({"data":{"committedAt":"2026-03-03T12:00:00Z"}})");
        m_plan->route("GET", "/onboarding/rules-plan", kShownRulesPlan);
        m_plan->route("POST", "/onboarding/rules-plan/commit", R"({"data":{"committedAt":"2026-05-09T12:00:00Z"}})");
        // If the window does not open, the failure prints the errors the window gathered instead
        // of a bare false.
        QVERIFY2(m_plan->shell.open(m_plan->env->services(), QSize(1280, 1400)), qPrintable(m_plan->shell.window->errors()));
    }
    // Qt Test calls this after a failed test too, so a broken run does not leave its window to the
    // next one.
    void cleanup() { m_plan.reset(); }

    void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void looks()
    {
        QFETCH(bool, dark);
        // The theme is set before either page is opened, so both are created under it and the
        // saved pictures show one theme throughout.
        AppTheme::of(m_plan->env->services()).setDark(dark);
        openAt("/onboarding/decisions-plan", "page_OnboardingDecisionsPlanPage");
        QCOMPARE(textOf(within(QStringLiteral("decisionGroup_self"), QStringLiteral("moreRules"))), QStringLiteral("2 more rules"));
        // The count covers the hidden rows as well: it says 12 although ten are shown, and 11
        // because self-3 is not ticked.
        QCOMPARE(textOf(within(QStringLiteral("decisionGroup_self"), QStringLiteral("groupCount"))), QStringLiteral("11 of 12"));
        QVERIFY(waitShown(QStringLiteral("degradedReason")));
        // The reply has an empty floor label, so this text is the page's own fallback.
        QCOMPARE(textOf(waitShown(QStringLiteral("floorLabel"))), QStringLiteral("I will always"));
        // The number counts ticked rules over the three groups, 2 + 11 + 1, with those behind the
        // more-rules line included.
        QCOMPARE(textOf(waitShown(QStringLiteral("commitPlan"))), QStringLiteral("Lock in these rules (14)"));
        // The row does name the stream news, but inside the group for that stream the chip is left
        // out.
        QVERIFY(shownItemsNamed(waitShown(QStringLiteral("decisionGroup_stream:news")), QStringLiteral("streamChip")).isEmpty());
        m_plan->saveShot(dark ? QStringLiteral("decisions_plan_dark.png") : QStringLiteral("decisions_plan_light.png"));

        openAt("/onboarding/rules-plan", "page_OnboardingRulesPlanPage");
        // The floor starts closed, so its labels can be looked for only after this tap.
        m_plan->tap(waitShown(QStringLiteral("floorToggle")));
        QTRY_COMPARE(textOf(waitShown(QStringLiteral("floorLabels"))), QStringLiteral("Spam, Obvious scams, Automated notifications"));
        QList<QQuickItem*> chips = shownItemsNamed(waitShown(QStringLiteral("rulesRow_flag:0")), QStringLiteral("streamChip"));
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips.at(1)->property("label").toString(), QStringLiteral("X"));
        QVERIFY(shownItemsNamed(waitShown(QStringLiteral("rulesRow_flag:2")), QStringLiteral("ruleLine")).isEmpty());
        // Skip rows carry no matters value, so no ruleChip is drawn for them, unlike a flag row,
        // where an empty value still reads as Routine.
        QVERIFY(shownItemsNamed(waitShown(QStringLiteral("rulesRow_skip:0")), QStringLiteral("ruleChip")).isEmpty());
        QCOMPARE(textOf(waitShown(QStringLiteral("commitPlan"))), QStringLiteral("Lock in these rules"));
        m_plan->saveShot(dark ? QStringLiteral("rules_plan_dark.png") : QStringLiteral("rules_plan_light.png"));
    }

    // Taps as a user makes them: a row ticked off, the rest of a group opened, the whole group
    // ticked, and the plan locked in by its button.
    void decisionsByHand()
    {
        openAt("/onboarding/decisions-plan", "page_OnboardingDecisionsPlanPage");
        // Both global rows start ticked, so tapping the check takes the count from 2 of 2 to 1 of
        // 2.
        m_plan->tap(within(QStringLiteral("decisionRow_global-1"), QStringLiteral("ruleCheck")));
        QTRY_COMPARE(textOf(within(QStringLiteral("decisionGroup_global"), QStringLiteral("groupCount"))), QStringLiteral("1 of 2"));
        // The row editor's row is not editable, but it can be ticked.
        m_plan->tap(within(QStringLiteral("decisionRow_global-2"), QStringLiteral("ruleRow")));
        // The second tap landed on the row itself and not on its check, which shows that the whole
        // row works as the target.
        QTRY_COMPARE(textOf(within(QStringLiteral("decisionGroup_global"), QStringLiteral("groupCount"))), QStringLiteral("0 of 2"));
        // With this many rows the line can lie below the visible part, so the tap scrolls the page
        // to it first. Opening the group brings in self-12, the last row, and takes the line
        // itself away.
        m_plan->tapScrolled("decisionsPlanScroll", within(QStringLiteral("decisionGroup_self"), QStringLiteral("moreRulesArea")));
        QVERIFY(within(QStringLiteral("decisionGroup_self"), QStringLiteral("decisionRow_self-12")));
        QVERIFY(!within(QStringLiteral("decisionGroup_self"), QStringLiteral("moreRules")));
        // Self-3 was the only row of the group not ticked, so the button moves the count from 11
        // to 12.
        m_plan->tapScrolled("decisionsPlanScroll", within(QStringLiteral("decisionGroup_self"), QStringLiteral("ratifyGroup")));
        QTRY_COMPARE(textOf(within(QStringLiteral("decisionGroup_self"), QStringLiteral("groupCount"))), QStringLiteral("12 of 12"));
        m_plan->tapScrolled("decisionsPlanScroll", waitShown(QStringLiteral("commitPlan")));
        // The request goes out after the tap returns, hence the wait. The exact count of 1 also
        // shows that one tap sends one commit.
        QTRY_COMPARE(m_plan->env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/decisions-plan/commit")), 1);
        QTRY_COMPARE(textOf(waitShown(QStringLiteral("doneLine"))), QStringLiteral("Locked in on 3 Mar. I'll follow these rules from here."));
        // Once the plan is locked in, the group button is gone, while the checks stay visible but
        // disabled.
        QVERIFY(!within(QStringLiteral("decisionGroup_self"), QStringLiteral("ratifyGroup")));
        QVERIFY(!within(QStringLiteral("decisionGroup_self"), QStringLiteral("ruleCheck"))->isEnabled());
    }

    // A rule rewritten through its row editor as a user does it: the glyph, one line, Enter and
    // "Done"; the row shows the rewrite and the commit carries it. A row that cannot be edited
    // has no glyph.
    void rewriteByHand()
    {
        // The patched row has one action where the plan has two, so the number of lines in the row
        // tells later whether the whole rewrite was taken or only its condition.
        m_plan->route("POST", "/onboarding/patch-row",
                      R"({"data":{"patched":{"rowKey":"global-1","condition":"Anything that could hurt the name of the bakery",
                          "severity":"critical","streams":["news"],"actions":["Message you at once"],"ticked":true},
                          "previous":{"rowKey":"global-1","condition":"Something could hurt the name"},"summary":"I widened it."}})");
        openAt("/onboarding/decisions-plan", "page_OnboardingDecisionsPlanPage");
        QQuickWindow* window = m_plan->shell.window->window();
        QVERIFY(!within(QStringLiteral("decisionRow_global-2"), QStringLiteral("rowEditGlyph")));
        m_plan->tap(within(QStringLiteral("decisionRow_global-1"), QStringLiteral("rowEditGlyph")));
        QQuickItem* field = nullptr;
        // Key presses go to the window and from there to the item with focus, so typing has to
        // wait until the field has it. The lookup sits inside the macro because it is evaluated
        // again on each try, and the field does not exist right after the tap.
        QTRY_VERIFY((field = within(QStringLiteral("decisionRow_global-1"), QStringLiteral("rowEditField"))) && field->hasActiveFocus());
        for (const char c : QByteArray("widen it")) QTest::keyClick(window, c);
        QTest::keyClick(window, Qt::Key_Return);
        // The Done button is waited for before the recorded request is read, so last() has an
        // entry to return.
        QTRY_VERIFY(within(QStringLiteral("decisionRow_global-1"), QStringLiteral("rowEditDone")));
        QCOMPARE(m_plan->env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/patch-row")).last().body,
                 QByteArray(R"({"surface":"decision-rule","instruction":"widen it","rowKey":"global-1","rulesRowType":"decision-row"})"));
        // An item still moving could slip away from under the tap, so the animations have to end
        // first.
        QVERIFY(waitForAnimations(window));
        m_plan->tap(within(QStringLiteral("decisionRow_global-1"), QStringLiteral("rowEditDone")));
        QTRY_COMPARE(textOf(within(QStringLiteral("decisionRow_global-1"), QStringLiteral("ruleCondition"))),
                     QStringLiteral("Anything that could hurt the name of the bakery"));
        // One line left out of two shows that the shorter action list replaced the old one and was
        // not added to it.
        QCOMPARE(shownItemsNamed(waitShown(QStringLiteral("decisionRow_global-1")), QStringLiteral("ruleLine")).size(), 1);
        m_plan->tapScrolled("decisionsPlanScroll", waitShown(QStringLiteral("commitPlan")));
        QTRY_COMPARE(m_plan->env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/decisions-plan/commit")), 1);
        const QByteArray sent =
            m_plan->env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/decisions-plan/commit")).last().body;
        // A rewritten row goes out with its new condition and actions but without severity or
        // streams. An untouched one, as the next check shows, sends only its key and its tick.
        QVERIFY(sent.contains(R"({"rowKey":"global-1","ticked":true,"condition":"Anything that could hurt the name of the bakery","actions":["Message you at once"]})"));
        QVERIFY(sent.contains(R"({"rowKey":"global-2","ticked":true})"));
    }

    // The rules page commits its rows whole, unlike the decisions page: after a single tap skip-1
    // is sent with its condition and streams, and only "selected" differs from what was read.
    void rulesByHand()
    {
        openAt("/onboarding/rules-plan", "page_OnboardingRulesPlanPage");
        m_plan->tap(within(QStringLiteral("rulesRow_skip:0"), QStringLiteral("ruleCheck")));
        QTRY_VERIFY(within(QStringLiteral("rulesRow_skip:0"), QStringLiteral("ruleCheck"))->property("checked").toBool());
        m_plan->tap(waitShown(QStringLiteral("commitPlan")));
        // Waiting for the done line means that the reply has come back, so the request read next
        // has certainly been recorded.
        QTRY_COMPARE(textOf(waitShown(QStringLiteral("doneLine"))), QStringLiteral("Locked in on 9 May. I'll follow these from here."));
        const QByteArray sent = m_plan->env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/rules-plan/commit")).last().body;
        QVERIFY(sent.contains(R"("skip":[{"key":"skip-1","condition":"Giveaway and follow-for-follow posts","streams":["instagram","tiktok"],"selected":true}])"));
    }
};

MORVANE_TEST(RulesTablesViewTest)

#include "rules_tables_view_tests.moc"
