// The follow-up plan pages' controllers against the loopback server with the fake clock: the
// plans page's bodies, search, rows, menus, actions and their toasts; the detail page's plan card,
// runs and their changes; the library's one import at a time, the read page's added flag and what
// its back action makes the catalogue do; and on every page, a slow load overtaken by a later one.

#include "features/follow_up_plans/follow_up_plan_detail_controller.h"
#include "features/follow_up_plans/follow_up_plan_library_controllers.h"
#include "features/follow_up_plans/follow_up_plan_texts.h"
#include "features/follow_up_plans/follow_up_plans_feature.h"
#include "features/follow_up_plans/follow_up_plans_page_controller.h"
#include "support/feature_rig.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"
#include "utils/json.h"

#include <QTest>

#include <stdexcept>

namespace {

using Reply = loopback::Reply;
using PlansState = FollowUpPlansPageController::ViewState;
using PlanAction = FollowUpPlansPageController::Action;
using DetailState = FollowUpPlanDetailController::ViewState;
using RunAction = FollowUpPlanDetailController::Action;
using ReadState = FollowUpPlanLibraryReadController::ViewState;

// The pages over a router of the app's routes, each page's controller held past its page.
struct FollowUpPagesRig {
    // The order of these members matters. env refers into feature, so feature must be built first,
    // and held is declared last so that its controllers are released before feature and env go.
    FeatureRig<FollowUpPlansFeature> feature;
    TestEnv& env = feature.env();
    std::vector<std::shared_ptr<QObject>> held;

    // The clock is fixed at noon UTC, which lets relative texts be exact: a message sent at 09:00
    // that day reads as "3h ago".
    FollowUpPagesRig() { env.clock().set(QDateTime::fromString(QStringLiteral("2026-03-10T12:00:00Z"), Qt::ISODate)); }
    // Serving the same method and path again replaces the earlier reply, which is how tests make a
    // page fail first and then recover, or the other way round.
    void serve(const char* method, const QString& path, int status, const QByteArray& body)
    {
        env.server().route(QString::fromLatin1(method), path, Reply::json(status, body));
    }
    template <class C>
    C& open(const QString& location, const QVariant& extra = {})
    {
        // A null result means the location gave no controller of type C. Throwing ends the test
        // there, since the function returns a reference and has nothing to refer to.
        C* page = feature.open<C>(location, extra);
        if (!page) throw std::runtime_error("the route made no page controller");
        // Holding a share of the controller keeps the returned reference valid even after the
        // router drops the page.
        held.push_back(feature.router().currentPage()->controller);
        return *page;
    }
    // The status each PATCH to the path sent.
    QStringList patchedStatuses(const QString& path) const
    {
        // One entry is added per request, in the order the server lists them, so comparing with a
        // one-item list checks both the status and that exactly one PATCH went out. A body without
        // a status adds an empty string.
        QStringList out;
        for (const loopback::Request& r : env.server().requestsTo(QStringLiteral("PATCH"), path))
            out << QString::fromStdString(json::parse(r.body).value_or(Json()).value("status", std::string()));
        return out;
    }
};

// The offset is in minutes from the start of the plan. Without a brief the key is left out
// altogether, which is a different case from a blank brief.
Json fupStepJson(int order, int offset, const char* brief = nullptr)
{
    Json s{{"order", order}, {"offsetMinutes", offset}};
    if (brief) s["brief"] = brief;
    return s;
}

// Steps are numbered from 1 and lie a day apart: n = 3 gives offsets 0, 1440 and 2880. Starting
// from Json::array() makes n = 0 an empty list and not null.
Json fupStepsJson(int n)
{
    Json steps = Json::array();
    for (int i = 1; i <= n; ++i) steps.push_back(fupStepJson(i, (i - 1) * 1440));
    return steps;
}

// Wraps a list of plans in the reply envelope the pages expect, with the list directly under data.
QByteArray fupList(const Json& items) { return QByteArray::fromStdString(Json{{"status", "success"}, {"data", items}}.dump()); }

// The same envelope for a single object. Lists of runs and library entries also go through here,
// one level deeper, under data.items.
QByteArray fupData(const Json& data) { return QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump()); }

// Five plans: each status, each meta rule.
QByteArray fupPlans()
{
    // Each plan has a job. "a" has more steps than its maxSteps, "p" fewer, "x" has no count of
    // people, "u" has a status the page doesn't know, and "s/1" has a slash in its id and no
    // steps. Several tests below depend on these ids and names.
    return fupList(Json::array({
        Json{{"id", "a"}, {"name", "First nudge"}, {"status", "ACTIVE"}, {"description", "  Early touches  "}, {"steps", fupStepsJson(5)},
             {"maxSteps", 3}, {"_count", {{"enrollments", 1}}}},
        Json{{"id", "p"}, {"name", "nudge later"}, {"status", "PAUSED"}, {"steps", fupStepsJson(5)}, {"maxSteps", 8},
             {"_count", {{"enrollments", 0}}}},
        Json{{"id", "x"}, {"name", "Old plan"}, {"status", "ARCHIVED"}, {"steps", fupStepsJson(1)}},
        Json{{"id", "u"}, {"name", "Odd one"}, {"status", "DRAFT"}, {"steps", fupStepsJson(2)}, {"_count", {{"enrollments", 4}}}},
        Json{{"id", "s/1"}, {"name", "Slashed"}, {"status", "ACTIVE"}, {"steps", Json::array()}},
    }));
}

// Finds the first row whose value under key equals id. With no match it returns an empty map, from
// which strings read as empty and flags as false.
QVariantMap fupRowOf(const QVariantList& rows, const char* key, const QString& id)
{
    for (const QVariant& row : rows)
        if (row.toMap().value(QLatin1String(key)).toString() == id) return row.toMap();
    return {};
}

// Flattens a menu to its labels in order, with "!" after a destructive item, so one comparison
// covers the wording, the order and the danger marking.
QStringList fupMenu(const QVariantList& items)
{
    QStringList out;
    for (const QVariant& item : items) out << item.toMap().value("label").toString() + (item.toMap().value("destructive").toBool() ? "!" : "");
    return out;
}

QStringList fupNames(const QList<Sequence>& plans)
{
    QStringList out;
    for (const Sequence& p : plans) out << p.name;
    return out;
}

} // namespace

class FollowUpPlansPageTests : public QObject {
    Q_OBJECT

    struct Page {
        // rig must come before page, because page is opened through it while the members are being
        // initialised.
        FollowUpPagesRig rig;
        FollowUpPlansPageController& page = rig.open<FollowUpPlansPageController>(QStringLiteral("/sequences"));
        // The page is already open when this body runs but has loaded nothing yet. The list is
        // served first and start() then makes the first load, so each test begins with one GET of
        // /sequences.
        explicit Page(const QByteArray& list = fupPlans())
        {
            rig.serve("GET", QStringLiteral("/sequences"), 200, list);
            page.start();
        }
    };

private Q_SLOTS:
    void rowsMenusAndSearch()
    {
        Page p;
        // The reply comes in through the event loop, so the state is polled until it settles.
        // Reading rows straight after start() would be too early.
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
        QVERIFY(p.page.controlsVisible());
        const QVariantList rows = p.page.rows();
        QCOMPARE(rows.size(), 5);
        // The touch count is the smaller of the number of steps and maxSteps: 5 steps capped at 3
        // give "3 touches", while 5 steps with a cap of 8 give 5. Zero people are still stated,
        // but a plan without a count, such as "x", leaves that part out.
        QCOMPARE(fupRowOf(rows, "planId", "a").value("meta").toString(), QStringLiteral("3 touches \u00b7 1 person"));
        QCOMPARE(fupRowOf(rows, "planId", "p").value("meta").toString(), QStringLiteral("5 touches \u00b7 0 people"));
        QCOMPARE(fupRowOf(rows, "planId", "x").value("meta").toString(), QStringLiteral("1 touch"));
        QCOMPARE(fupRowOf(rows, "planId", "a").value("description").toString(), QStringLiteral("Early touches"));
        QStringList chips;
        // The labels are collected in row order, so this also checks that the rows keep the order
        // of the reply. DRAFT, which the page doesn't know, becomes "Unknown".
        for (const QVariant& row : rows) chips << row.toMap().value("statusLabel").toString();
        QCOMPARE(chips, (QStringList{"Active", "Paused", "Archived", "Unknown", "Active"}));

        // The status decides the menu: an active plan can be paused, a paused one resumed, and an
        // archived one has no menu. An unknown status still allows archiving but neither pausing
        // nor resuming.
        QCOMPARE(fupMenu(p.page.menuItems("a")), (QStringList{"Pause", "Archive!"}));
        QCOMPARE(fupMenu(p.page.menuItems("p")), (QStringList{"Resume", "Archive!"}));
        QCOMPARE(fupMenu(p.page.menuItems("x")), QStringList());
        QCOMPARE(fupMenu(p.page.menuItems("u")), QStringList{"Archive!"});

        // The search ignores case and outer spaces, so " NUDGE " finds both "First nudge" and
        // "nudge later".
        p.page.setSearchText(QStringLiteral(" NUDGE "));
        QCOMPARE(fupNames(p.page.shown()), (QStringList{"First nudge", "nudge later"}));
        p.page.setSearchText(QStringLiteral("early")); // descriptions are not searched
        // Plan "a" has "Early touches" as its description, yet nothing matches. The search
        // controls stay visible in this state, so the text can be changed again.
        QCOMPARE(p.page.viewState(), PlansState::NoMatch);
        QVERIFY(p.page.controlsVisible());
    }

    void emptyListOffersTheLibrary()
    {
        Page p(fupList(Json::array()));
        // With no plans at all the state must be Empty even though a search text is set. NoMatch
        // is only for a list that has plans.
        p.page.setSearchText(QStringLiteral("anything"));
        QTRY_COMPARE(p.page.viewState(), PlansState::Empty);
        QVERIFY(!p.page.controlsVisible());
        p.page.browseLibrary();
        QCOMPARE(p.rig.feature.router().currentLocation(), QStringLiteral("/sequences/library"));
    }

    void rowOpensItsPlan()
    {
        Page p;
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
        // The slash in the id has to be percent-encoded to stay within one path segment. Sent raw,
        // "s/1" would read as two segments and not as this plan's id.
        p.page.openPlan(QStringLiteral("s/1"));
        QCOMPARE(p.rig.feature.router().currentLocation(), QStringLiteral("/sequences/s%2F1"));
        QVERIFY(p.rig.feature.top<FollowUpPlanDetailController>());
    }

    void failedLoadAndTryAgain()
    {
        // A reply with status 200 can still fail the load: stopOnReply is a string here where a
        // boolean belongs, and the page shows an error instead of a partly read list.
        Page p(R"({"status":"success","data":[{"id":"a","stopOnReply":"yes"}]})");
        QTRY_COMPARE(p.page.viewState(), PlansState::Error);
        QVERIFY(!p.page.errorText().isEmpty());
        QVERIFY(!p.page.controlsVisible());
        // The good list must be in place before reload(), which makes a new request.
        p.rig.serve("GET", QStringLiteral("/sequences"), 200, fupPlans());
        p.page.reload();
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
    }

    // Qt Test runs actions() once for each row added here. The toast column holds kind, title and
    // message joined by "|".
    void actions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("toast");
        // The replies name plan "a" whichever plan was changed. The resume and archive rows still
        // expect "nudge later" and "Odd one", so the toast must take its name from the loaded list
        // and not from the reply.
        const QByteArray plan = R"({"status":"success","data":{"id":"a","name":"First nudge","status":"PAUSED"}})";
        QTest::newRow("pause") << "a" << int(PlanAction::Pause) << 200 << plan << "PAUSED" << "success|Paused|I paused \"First nudge\".";
        QTest::newRow("resume") << "p" << int(PlanAction::Resume) << 200 << plan << "ACTIVE" << "success|Resumed|I resumed \"nudge later\".";
        QTest::newRow("archive") << "u" << int(PlanAction::Archive) << 200 << plan << "ARCHIVED" << "success|Archived|I archived \"Odd one\".";
        // A successful status is enough: a reply without data still counts as done and gives the
        // same toast.
        QTest::newRow("a reply without a plan") << "a" << int(PlanAction::Pause) << 200 << QByteArray(R"({"status":"success"})") << "PAUSED"
                                                << "success|Paused|I paused \"First nudge\".";
        QTest::newRow("pause fails") << "a" << int(PlanAction::Pause) << 500 << QByteArray("{}") << "PAUSED"
                                     << "error|I couldn't pause that|Please try again.";
        QTest::newRow("resume fails") << "p" << int(PlanAction::Resume) << 500 << QByteArray("{}") << "ACTIVE"
                                      << "error|I couldn't resume that|Please try again.";
        QTest::newRow("archive fails") << "a" << int(PlanAction::Archive) << 500 << QByteArray("{}") << "ARCHIVED"
                                       << "error|I couldn't archive that|Please try again.";
    }
    void actions()
    {
        QFETCH(QString, id);
        QFETCH(int, action);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, sent);
        Page p;
        p.rig.serve("PATCH", QStringLiteral("/sequences/") + id, status, reply);
        QString question;
        // The signal is connected before choose() because the question is checked right after that
        // call, with no waiting in between.
        connect(&p.page, &FollowUpPlansPageController::archiveQuestionRequested, this, [&question](const QString& t) { question = t; });
        // The choice depends on the plan's loaded status, so the list has to be there before
        // choose() is called.
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
        p.page.choose(id, action);
        // Archiving takes two steps: choose() only raises the question, and answerArchive(true) is
        // what leads to the PATCH. Pause and resume go out straight from choose().
        if (action == int(PlanAction::Archive)) {
            QVERIFY(question.startsWith(QStringLiteral("Archive \"")) && question.endsWith(QStringLiteral("\"?")));
            p.page.answerArchive(true);
        }
        QTRY_COMPARE(toastLines(p.rig.feature.core().toasts()).size(), 1);
        // QTEST looks up the expected value in the current row by its column name, which is why
        // toast isn't fetched above.
        QTEST(toastLines(p.rig.feature.core().toasts()).first(), "toast");
        QCOMPARE(p.rig.patchedStatuses(QStringLiteral("/sequences/") + id), QStringList{sent});
        // A change that succeeds reloads the list, making two GETs with the first load. A failed
        // one leaves the list alone, so the count stays at 1.
        QTRY_COMPARE(p.rig.env.server().count("GET", "/sequences"), status == 200 ? 2 : 1);
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
    }

    void refusedChoicesSendNothing()
    {
        Page p;
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
        // Created after the first load has finished, so the GET of that load isn't counted and the
        // expected number below is zero.
        SentRequests sent(p.rig.env.server(), p.rig.env.services().http());
        // An allowed choice that is then declined. The two choices after it are refused by the
        // plan's status alone, with no answer needed.
        p.page.choose(QStringLiteral("a"), int(PlanAction::Archive));
        p.page.answerArchive(false);
        p.page.choose(QStringLiteral("x"), int(PlanAction::Archive)); // archived already
        p.page.choose(QStringLiteral("p"), int(PlanAction::Pause));   // a paused plan cannot be paused
        // Settling gives a wrongly sent request time to show up. Checking the count at once could
        // pass too early.
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);
        QVERIFY(toastLines(p.rig.feature.core().toasts()).isEmpty());
    }

    void searchSurvivesAReload()
    {
        Page p;
        QTRY_COMPARE(p.page.viewState(), PlansState::List);
        p.page.setSearchText(QStringLiteral("later"));
        // Holding the replies freezes the reload midway, so that the Loading state and the hidden
        // controls can be seen.
        p.rig.env.server().setHeld(true);
        auto reloading = p.page.load();
        QCOMPARE(p.page.viewState(), PlansState::Loading);
        QVERIFY(!p.page.controlsVisible());
        // The two requests are the one from start() and this reload. Waiting for the second makes
        // sure there is a held reply to release.
        QVERIFY(p.rig.env.server().waitForRequests(2));
        // Holding is switched off before the held reply is released, so later requests are
        // answered normally.
        p.rig.env.server().setHeld(false);
        p.rig.env.server().releaseHeld();
        await(std::move(reloading));
        QCOMPARE(p.page.searchText(), QStringLiteral("later"));
        QVERIFY(p.page.controlsVisible());
        // The kept text is also applied to the new list: of the five plans only "nudge later"
        // contains "later".
        QCOMPARE(fupNames(p.page.shown()), QStringList{"nudge later"});
    }

    void slowLoadOvertaken()
    {
        FollowUpPagesRig rig;
        // The queued reply is used once, by the first request, and later ones get the routed reply
        // below. The two loads therefore receive different lists.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/sequences"),
                                 Reply::json(200, fupList(Json::array({Json{{"id", "old"}, {"name", "Old"}, {"status", "ACTIVE"}}}))));
        rig.serve("GET", QStringLiteral("/sequences"), 200, fupList(Json::array({Json{{"id", "new"}, {"name", "New"}, {"status", "PAUSED"}}})));
        // start() isn't called here, because its load would use up the queued reply meant for the
        // first load() below.
        FollowUpPlansPageController& page = rig.open<FollowUpPlansPageController>(QStringLiteral("/sequences"));
        rig.env.server().setHeld(true);
        auto first = page.load();
        QVERIFY(rig.env.server().waitForRequests(1));
        // New requests are answered again while the first reply stays held. The second load thus
        // finishes before the older one.
        rig.env.server().setHeld(false);
        await(page.load());
        rig.env.server().releaseHeld();
        // The old reply arrives last. The controller must drop it, or the page would go back to
        // showing "Old".
        await(std::move(first));
        QCOMPARE(fupNames(page.shown()), QStringList{"New"});
    }
};

class FollowUpPlanDetailTests : public QObject {
    Q_OBJECT

    static QByteArray plan(const Json& steps, std::optional<int> maxSteps = std::nullopt, bool stopOnReply = true)
    {
        Json p{{"id", "seq"}, {"name", "Warm intro"}, {"status", "ACTIVE"}, {"description", " After a first chat "},
               {"stopOnReply", stopOnReply}, {"steps", steps}};
        // Without a value the key is left out, so all the steps count. With a value it limits the
        // total shown in each person's progress.
        if (maxSteps) p["maxSteps"] = *maxSteps;
        return fupData(p);
    }
    // step is the zero-based currentStep, so 0 shows as "Step 1". A null contact leaves the key
    // out, which stands for a run with nobody's details.
    static Json run(const char* id, const char* status, int step, Json contact = nullptr)
    {
        Json r{{"id", id}, {"status", status}, {"currentStep", step}};
        if (!contact.is_null()) r["contact"] = contact;
        return r;
    }
    // The offsets cover the rounding of days, with the last one a minute short of a full day. The
    // briefs cover a given text, a missing one and one of blanks only.
    static Json fourSteps() { return Json::array({fupStepJson(1, 0, "Hello"), fupStepJson(2, 4320), fupStepJson(3, 10080, "  "), fupStepJson(4, 1439)}); }

    struct Page {
        FollowUpPagesRig rig;
        FollowUpPlanDetailController& page = rig.open<FollowUpPlanDetailController>(QStringLiteral("/sequences/seq"));
        Page(const QByteArray& planReply, const Json& runs)
        {
            // The page reads the plan and its people separately, and both must be served before
            // start(). Only when both succeed does it reach Content.
            rig.serve("GET", QStringLiteral("/sequences/seq"), 200, planReply);
            rig.serve("GET", QStringLiteral("/sequences/seq/enrollments"), 200, fupData(Json{{"items", runs}}));
            page.start();
        }
    };

private Q_SLOTS:
    void planCardAndRuns()
    {
        // The next message is due before the fixed clock's time. The page still shows its date
        // under "Next message".
        const QString twoDaysAgo = QStringLiteral("2026-03-08T12:00:00Z");
        Json runs = Json::array({
            run("r0", "ACTIVE", 0, {{"name", "Asha"}, {"email", "asha@example.org"}}),
            run("r5", "WAITING", 5, {{"email", " ben@example.org "}}),
            run("rn", "REPLIED", -1),
        });
        runs[0]["stage"] = "  Intro sent ";
        runs[0]["nextFireAt"] = twoDaysAgo.toStdString();
        runs[0]["lastTouchAt"] = "2026-03-10T09:00:00Z";
        // The limit of 2 is below the four steps. The card still lists all four, while the
        // progress texts below count out of 2.
        Page p(plan(fourSteps(), 2), runs);
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
        QCOMPARE(p.page.title(), QStringLiteral("Warm intro"));
        const QVariantMap card = p.page.planCard();
        QCOMPARE(card.value("description").toString(), QStringLiteral("After a first chat"));
        QStringList days, briefs;
        for (const QVariant& s : card.value("steps").toList()) {
            days << s.toMap().value("dayLabel").toString();
            briefs << s.toMap().value("brief").toString();
        }
        // Minutes are divided by 1440 and rounded down: 4320 is day 3, 10080 is day 7, and 1439 is
        // still day 0.
        QCOMPARE(days, (QStringList{"Day 0", "Day 3", "Day 7", "Day 0"}));
        QCOMPARE(briefs, (QStringList{"Hello", "A gentle nudge.", "A gentle nudge.", "A gentle nudge."}));
        QCOMPARE(card.value("stopNote").toString(), QStringLiteral("Stops automatically for anyone who replies."));
        QCOMPARE(p.page.peopleHeading(), QStringLiteral("Who's on this plan"));

        const QVariantList rows = p.page.rows();
        const QVariantMap asha = fupRowOf(rows, "runId", "r0");
        QCOMPARE(asha.value("email").toString(), QStringLiteral("asha@example.org"));
        QCOMPARE(asha.value("statusLabel").toString(), QStringLiteral("In progress"));
        // currentStep 0 becomes step 1, and the trimmed stage follows after the dot. Runs without
        // a stage show only the step.
        QCOMPARE(asha.value("progress").toString(), QStringLiteral("Step 1 of 2 \u00b7 Intro sent"));
        // The expected date is turned into local time as well, so the check doesn't depend on the
        // time zone of the machine running it.
        const QString day = QDateTime::fromString(twoDaysAgo, Qt::ISODate).toLocalTime().toString(QStringLiteral("d MMM"));
        QCOMPARE(asha.value("timing").toString(), QStringLiteral("Next message ") + day + QStringLiteral(" \u00b7 Last message 3h ago"));
        const QVariantMap ben = fupRowOf(rows, "runId", "r5");
        // Without a name the trimmed email takes its place as the heading.
        QCOMPARE(ben.value("name").toString(), QStringLiteral("ben@example.org"));
        QCOMPARE(ben.value("email").toString(), QString()); // the name already shows it
        // currentStep 5 would be step 6, but it is held at the total, 2. At the other end, the -1
        // of run "rn" is raised to step 1.
        QCOMPARE(ben.value("progress").toString(), QStringLiteral("Step 2 of 2"));
        QCOMPARE(ben.value("statusLabel").toString(), QStringLiteral("Waiting on you"));
        const QVariantMap nobody = fupRowOf(rows, "runId", "rn");
        QCOMPARE(nobody.value("name").toString(), QStringLiteral("Unnamed contact"));
        QCOMPARE(nobody.value("progress").toString(), QStringLiteral("Step 1 of 2"));
        // This run has neither a next nor a last message time, so the line is empty.
        QCOMPARE(nobody.value("timing").toString(), QString());
    }

    void menusByStatus()
    {
        // One run for each status the page knows, with ids that are the first letters of the
        // statuses.
        Json runs = Json::array({run("a", "ACTIVE", 0), run("p", "PAUSED", 0), run("w", "WAITING", 0), run("r", "REPLIED", 0),
                                 run("c", "COMPLETED", 0), run("s", "STOPPED", 0)});
        Page p(plan(fourSteps()), runs);
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
        QCOMPARE(fupMenu(p.page.menuItems("a")), (QStringList{"Pause", "Stop!"}));
        QCOMPARE(fupMenu(p.page.menuItems("p")), (QStringList{"Resume", "Stop!"}));
        // A waiting run offers "Start over" where a paused one offers "Resume". A run that got a
        // reply can only be stopped, and completed or stopped runs have nothing left to choose.
        QCOMPARE(fupMenu(p.page.menuItems("w")), (QStringList{"Start over", "Stop!"}));
        QCOMPARE(fupMenu(p.page.menuItems("r")), QStringList{"Stop!"});
        QCOMPARE(fupMenu(p.page.menuItems("c")), QStringList());
        QCOMPARE(fupMenu(p.page.menuItems("s")), QStringList());
        // The row's own flag must agree with the empty menu.
        QVERIFY(!fupRowOf(p.page.rows(), "runId", "s").value("hasMenu").toBool());
    }

    void runChanges_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("toast");
        // Starting over sends the same ACTIVE status as resuming and has the same toast. Only the
        // menu label differs.
        QTest::newRow("start over") << "w" << int(RunAction::StartOver) << 200 << "ACTIVE" << "success|resumed|Wen resumed.";
        QTest::newRow("pause") << "a" << int(RunAction::Pause) << 200 << "PAUSED" << "success|paused|Ann paused.";
        QTest::newRow("resume") << "p" << int(RunAction::Resume) << 200 << "ACTIVE" << "success|resumed|Unnamed contact resumed.";
        QTest::newRow("stop") << "w" << int(RunAction::Stop) << 200 << "STOPPED" << "success|stopped|Wen stopped.";
        QTest::newRow("fails") << "a" << int(RunAction::Stop) << 500 << "STOPPED" << "error|I couldn't update that|Please try again.";
    }
    void runChanges()
    {
        QFETCH(QString, id);
        QFETCH(int, action);
        QFETCH(int, status);
        QFETCH(QString, sent);
        Json runs = Json::array({run("a", "ACTIVE", 0, {{"name", "Ann"}}), run("p", "PAUSED", 0), run("w", "WAITING", 0, {{"name", "Wen"}})});
        Page p(plan(fourSteps()), runs);
        // The reply holds no run: still a success.
        p.rig.serve("PATCH", QStringLiteral("/sequences/seq/enrollments/") + id, status, R"({"status":"success"})");
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
        p.page.choose(id, action);
        QTRY_COMPARE(toastLines(p.rig.feature.core().toasts()).size(), 1);
        QTEST(toastLines(p.rig.feature.core().toasts()).first(), "toast");
        QCOMPARE(p.rig.patchedStatuses(QStringLiteral("/sequences/seq/enrollments/") + id), QStringList{sent});
        // After a successful change the people are read again, giving two GETs. After a failure
        // there is only the one from start().
        QTRY_COMPARE(p.rig.env.server().count("GET", "/sequences/seq/enrollments"), status == 200 ? 2 : 1);
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
    }

    void noStepsAndNoPlan_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasPlan");
        QTest::addColumn<QString>("title");
        // Without steps the title still comes from the plan. Null data isn't an error either: the
        // page reaches Content with a general title and still lists the people.
        QTest::newRow("no steps") << plan(Json::array(), std::nullopt, false) << true << "Warm intro";
        QTest::newRow("no plan in the reply") << QByteArray(R"({"status":"success","data":null})") << false << "Follow-up plan";
    }
    void noStepsAndNoPlan()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hasPlan);
        Page p(reply, Json::array({run("r", "ACTIVE", 3, {{"name", "Ann"}})}));
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
        QCOMPARE(p.page.hasPlan(), hasPlan);
        QTEST(p.page.title(), "title");
        // The run is at currentStep 3, but with no steps there is no total to count against, so
        // the progress is left empty.
        QCOMPARE(fupRowOf(p.page.rows(), "runId", "r").value("progress").toString(), QString());
        if (hasPlan) {
            QVERIFY(p.page.planCard().value("steps").toList().isEmpty());
            QCOMPARE(p.page.planCard().value("stopNote").toString(), QStringLiteral("Keeps going even after someone replies."));
        }
    }

    void nobodyOnThePlan()
    {
        Page p(plan(fourSteps()), Json::array());
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
        // The heading itself changes when there are no runs. An empty list of people is normal
        // content, not an error.
        QCOMPARE(p.page.peopleHeading(), QStringLiteral("Nobody on this plan yet"));
        QVERIFY(p.page.rows().isEmpty());
    }

    void eitherReadFailing_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("the plan") << "/sequences/seq";
        QTest::newRow("the people") << "/sequences/seq/enrollments";
    }
    void eitherReadFailing()
    {
        QFETCH(QString, failing);
        Page p(plan(fourSteps()), Json::array({run("r", "ACTIVE", 0)}));
        // Page has already called start(), and this test relies on the failing route replacing the
        // good one before the server answers that read. Nothing that waits may come between these
        // two lines.
        p.rig.serve("GET", failing, 500, R"({"message":"Server trouble"})");
        QTRY_COMPARE(p.page.viewState(), DetailState::Error);
        QVERIFY(!p.page.errorText().isEmpty());
        // The failing path gets back the body that fits it, since the plan and the people have
        // different shapes under data.
        p.rig.serve("GET", failing, 200, failing.endsWith("enrollments") ? fupData(Json{{"items", Json::array()}}) : plan(fourSteps()));
        p.page.reload();
        QTRY_COMPARE(p.page.viewState(), DetailState::Content);
    }

    void slowLoadOvertaken()
    {
        FollowUpPagesRig rig;
        // Only the plan read has a queued first reply. The people read gives the same empty list
        // to both loads, so the title alone shows which load won.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/sequences/seq"),
                                 Reply::json(200, fupData(Json{{"id", "seq"}, {"name", "Before"}})));
        rig.serve("GET", QStringLiteral("/sequences/seq"), 200, fupData(Json{{"id", "seq"}, {"name", "After"}}));
        rig.serve("GET", QStringLiteral("/sequences/seq/enrollments"), 200, fupData(Json{{"items", Json::array()}}));
        FollowUpPlanDetailController& page = rig.open<FollowUpPlanDetailController>(QStringLiteral("/sequences/seq"));
        rig.env.server().setHeld(true);
        auto first = page.load();
        // One load sends two requests, for the plan and the people, without waiting for either
        // reply. Both must be held before the second load starts.
        QVERIFY(rig.env.server().waitForRequests(2));
        rig.env.server().setHeld(false);
        await(page.load());
        rig.env.server().releaseHeld();
        await(std::move(first));
        // The first load's replies came in last and must not bring back "Before".
        QCOMPARE(page.title(), QStringLiteral("After"));
    }
};

class FollowUpPlanLibraryTests : public QObject {
    Q_OBJECT

    static QByteArray library()
    {
        // The entries cover singular and plural counts, an empty category and one entry already
        // imported. Tests address them by position, so their order matters.
        return fupData(Json{{"items", Json::array({
                                          Json{{"tag", "one"}, {"title", "One touch"}, {"category", "sales_follow-up"}, {"stepCount", 1}},
                                          Json{{"tag", "three"}, {"title", "Three touches"}, {"category", "events"}, {"stepCount", 3}},
                                          Json{{"tag", "done"}, {"title", "Already here"}, {"category", ""}, {"stepCount", 2}, {"imported", true}},
                                      })}});
    }
    // The default category differs from the one in the catalogue entry, which lets a test tell
    // which of the two a page is showing.
    static QByteArray detail(const char* title, const char* category = "plan-category")
    {
        return fupData(Json{{"tag", "one"}, {"title", title}, {"summary", " A short one. "}, {"category", category}, {"stopOnReply", false},
                            {"steps", Json::array({fupStepJson(1, 2880, "Say hello")})}});
    }
    // Per entry: "added", "busy", "add" or "wait" (an add that waits for another import).
    static QStringList states(const FollowUpPlanLibraryController& page)
    {
        QStringList out;
        for (const QVariant& v : page.entryMaps()) {
            const QVariantMap e = v.toMap();
            // The order of the checks matters: an added entry reads as "added" whatever its other
            // flags say, and "wait" is what remains when an entry is neither added nor busy but
            // can't be imported now.
            out << (e.value("imported").toBool() ? "added" : e.value("importing").toBool() ? "busy" : e.value("canImport").toBool() ? "add" : "wait");
        }
        return out;
    }

    // Opens the catalogue with its list and the plans behind entries 0 and 2. Entry 1 has no read
    // route, as it is only ever imported from the catalogue itself.
    struct Catalogue {
        FollowUpPagesRig rig;
        FollowUpPlanLibraryController& page = rig.open<FollowUpPlanLibraryController>(QStringLiteral("/sequences/library"));
        Catalogue()
        {
            rig.serve("GET", QStringLiteral("/sequences/library"), 200, library());
            rig.serve("GET", QStringLiteral("/sequences/library/one"), 200, detail("One touch"));
            rig.serve("GET", QStringLiteral("/sequences/library/done"), 200, detail("Already here"));
            page.start();
        }
    };

private Q_SLOTS:
    void texts()
    {
        QCOMPARE(follow_up_plan_texts::categoryLabel(QStringLiteral("sales_follow-up")), QStringLiteral("Sales Follow Up"));
        QCOMPARE(follow_up_plan_texts::categoryLabel(QStringLiteral("")), QStringLiteral("Other"));
        // Dashes and underscores all separate words, repeated ones count as one, and those at the
        // ends vanish. Each word gets one capital: "-_EVENTS--and_" becomes "Events And".
        QCOMPARE(follow_up_plan_texts::categoryLabel(QStringLiteral("-_EVENTS--and_")), QStringLiteral("Events And"));
    }

    void importsOneAtATime()
    {
        Catalogue c;
        QTRY_VERIFY(!c.page.loading());
        QCOMPARE(states(c.page), (QStringList{"add", "add", "added"}));
        QCOMPARE(c.page.entryMaps().value(0).toMap().value("meta").toString(), QStringLiteral("1 email"));
        QCOMPARE(c.page.entryMaps().value(1).toMap().value("meta").toString(), QStringLiteral("3 emails"));

        // The new plan's id is a number here and a string in a later test. The import must accept
        // both.
        c.rig.serve("POST", QStringLiteral("/sequences/library/three/import"), 200, fupData(Json{{"sequenceId", 9}, {"created", true}}));
        c.rig.env.server().setHeld(true);
        c.page.importEntry(1);
        // While entry 1 is being imported, entry 0 can't be added. An entry already added keeps
        // its state.
        QCOMPARE(states(c.page), (QStringList{"wait", "busy", "added"}));
        c.page.importEntry(0); // waits for the first
        // The two requests are the catalogue's load and the one import. The second importEntry()
        // sent nothing.
        QVERIFY(c.rig.env.server().waitForRequests(2));
        c.rig.env.server().setHeld(false);
        c.rig.env.server().releaseHeld();
        QTRY_COMPARE(states(c.page), (QStringList{"add", "added", "added"}));
        QCOMPARE(toastLines(c.rig.feature.core().toasts()), QStringList{"success|Added to your follow-up plans.|"});
        // The refused import was dropped, not queued: it doesn't follow once the first has
        // finished, and entry 0 is simply addable again.
        QCOMPARE(c.rig.env.server().count("POST", "/sequences/library/one/import"), 0);
        QCOMPARE(c.rig.env.server().count("GET", "/sequences/library"), 1); // no reload
    }

    void failedImportLeavesItAddable()
    {
        Catalogue c;
        QTRY_VERIFY(!c.page.loading());
        // A 200 reply with null data holds no plan id, and the import counts as failed.
        c.rig.serve("POST", QStringLiteral("/sequences/library/one/import"), 200, R"({"status":"success","data":null})");
        c.page.importEntry(0);
        QTRY_COMPARE(toastLines(c.rig.feature.core().toasts()), QStringList{"error|Couldn't add this plan. Please try again.|"});
        QCOMPARE(states(c.page), (QStringList{"add", "add", "added"}));
    }

    void failedLoadAlsoWhenSilent()
    {
        Catalogue c;
        QTRY_VERIFY(!c.page.loading());
        c.rig.serve("GET", QStringLiteral("/sequences/library"), 500, "{}");
        // refresh() keeps loading() false and raises no toast, but a failure still sets the error
        // text on the page.
        c.page.refresh();
        QVERIFY(!c.page.loading());
        QTRY_COMPARE(c.page.errorText(), QStringLiteral("Could not load the plan library. Tap to retry."));
        QVERIFY(toastLines(c.rig.feature.core().toasts()).isEmpty());
    }

    void addedOnTheReadPageReloadsTheCatalogue()
    {
        Catalogue c;
        QTRY_VERIFY(!c.page.loading());
        c.page.openEntry(0);
        // This controller was opened by the catalogue and not through rig.open(), so held doesn't
        // keep it. It isn't used after back() below.
        FollowUpPlanLibraryReadController* read = c.rig.feature.top<FollowUpPlanLibraryReadController>();
        QVERIFY(read);
        QCOMPARE(c.rig.feature.router().currentLocation(), QStringLiteral("/sequences/library/one"));
        QVERIFY(!read->added());
        QCOMPARE(read->title(), QStringLiteral("One touch")); // the entry's, while the plan loads
        QCOMPARE(read->categoryLabel(), QStringLiteral("Sales Follow Up")); // the entry's category wins
        read->start();
        QTRY_COMPARE(read->viewState(), ReadState::Content);
        QCOMPARE(read->summary(), QStringLiteral("A short one."));

        // The envelope says "ok" here where the other replies say "success", and the import must
        // still count as done.
        c.rig.serve("POST", QStringLiteral("/sequences/library/one/import"), 200, R"({"status":"ok","data":{"sequenceId":"s1","created":true}})");
        // The new catalogue has a single entry, so the one-item list expected at the end can only
        // come from a real reload.
        c.rig.serve("GET", QStringLiteral("/sequences/library"), 200, fupData(Json{{"items", Json::array({Json{{"tag", "one"}, {"title", "One touch"}, {"stepCount", 1}, {"imported", true}}})}}));
        read->importPlan();
        QTRY_VERIFY(read->added());
        QCOMPARE(toastLines(c.rig.feature.core().toasts()), QStringList{"success|Added to your follow-up plans.|"});
        // back() is what tells the catalogue that something was added. The second GET is the
        // reload it causes.
        read->back();
        QTRY_COMPARE(c.rig.env.server().count("GET", "/sequences/library"), 2);
        QVERIFY(!c.page.loading()); // silent: the cards stay
        QTRY_COMPARE(states(c.page), QStringList{"added"});
    }

    void leftWithoutItsBackActionNothingReloads()
    {
        Catalogue c;
        QTRY_VERIFY(!c.page.loading());
        c.page.openEntry(2);
        FollowUpPlanLibraryReadController* read = c.rig.feature.top<FollowUpPlanLibraryReadController>();
        QVERIFY(read);
        QVERIFY(read->added()); // the entry says it is imported
        QCOMPARE(read->categoryLabel(), QStringLiteral("Other"));
        // Counting starts before the pop, so a reload set off by leaving the page would be seen.
        SentRequests sent(c.rig.env.server(), c.rig.env.services().http());
        // Popping the router directly bypasses back(), so the catalogue hears nothing and stays as
        // it is.
        QVERIFY(c.rig.feature.router().pop());
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);
    }

    void readPageWithoutAnEntry()
    {
        FollowUpPagesRig rig;
        rig.serve("GET", QStringLiteral("/sequences/library/one"), 200, detail("  Typed path  "));
        // created is false in this reply, yet the plan still ends up as added, with the same
        // toast.
        rig.serve("POST", QStringLiteral("/sequences/library/one/import"), 200, fupData(Json{{"sequenceId", 5}, {"created", false}}));
        FollowUpPlanLibraryReadController& read = rig.open<FollowUpPlanLibraryReadController>(QStringLiteral("/sequences/library/one"));
        QVERIFY(!read.added());
        // With no catalogue entry to borrow from, the title is a general one until the plan
        // arrives. The category then comes from the plan itself.
        QCOMPARE(read.title(), QStringLiteral("Follow-up plan"));
        read.start();
        QCOMPARE(read.viewState(), ReadState::Loading);
        QTRY_COMPARE(read.viewState(), ReadState::Content);
        QCOMPARE(read.title(), QStringLiteral("Typed path"));
        QCOMPARE(read.categoryLabel(), QStringLiteral("Plan Category"));
        QCOMPARE(read.planCard().value("stopNote").toString(), QStringLiteral("Keeps going even after someone replies."));
        read.importPlan();
        // The flag is set within the call, before any reply, so it can be checked without waiting.
        QVERIFY(read.importing());
        QTRY_VERIFY(read.added());
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{"success|Added to your follow-up plans.|"});
        read.importPlan(); // added: nothing more
        // A second import would go out a little later, so the test settles before counting the
        // POSTs.
        QVERIFY(settle());
        QCOMPARE(rig.env.server().count("POST", "/sequences/library/one/import"), 1);
    }

    void readPageFailedLoad()
    {
        FollowUpPagesRig rig;
        rig.serve("GET", QStringLiteral("/sequences/library/lost"), 500, "{}");
        FollowUpPlanLibraryReadController& read = rig.open<FollowUpPlanLibraryReadController>(QStringLiteral("/sequences/library/lost"));
        read.start();
        QTRY_COMPARE(read.viewState(), ReadState::Error);
        // A failed load is shown on the page only, without a toast.
        QCOMPARE(read.errorText(), QStringLiteral("Couldn't load this plan. Try again."));
        QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
        rig.serve("GET", QStringLiteral("/sequences/library/lost"), 200, detail("Back"));
        // Unlike start(), refresh() doesn't switch to Loading, so the old error stays until the
        // new reply replaces it.
        read.refresh();
        QCOMPARE(read.viewState(), ReadState::Error); // silent: the card stays until the reply
        QTRY_COMPARE(read.viewState(), ReadState::Content);
    }
};

// The three test classes are listed here by name. They use Q_OBJECT inside a .cpp file, so the moc
// output has to be included at the end, after their definitions.
MORVANE_TEST(FollowUpPlansPageTests)
MORVANE_TEST(FollowUpPlanDetailTests)
MORVANE_TEST(FollowUpPlanLibraryTests)
#include "follow_up_plan_pages_tests.moc"
