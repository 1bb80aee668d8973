// The projects page and the project page controllers against the loopback server: the search,
// the bodies, the rows' meta lines and menus, the actions with their toasts and reloads, the
// removal question, the studio and project routes, and the later load winning; the project
// page's groups, files, failed reloads and title.

#include "projects_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/work_items/project_detail_controller.h"
#include "features/work_items/projects_page_controller.h"
#include "services/artifact_panel/manuscript_open_payload.h"

#include <QTest>

namespace {

using Reply = loopback::Reply;
using ProjectsState = ProjectsPageController::ViewState;
using ProjectsAction = ProjectsPageController::Action;

// Drives the projects list controller and the single project controller through their public
// calls. On the list, a load moves the view state on from Loading, and the cases wait for that
// before they search, choose an action or open a route; an action then leads to a request, a toast
// and, on success, another load. On the project page, loadParts() gathers the project, its members
// and its context from three requests. Holding replies at the server lets a case look at a page in
// the middle of a load. The four projects here differ in status, counts and manuscript fields.
const QByteArray kProjects = R"({"status":"success","data":{"items":[
  {"id":"launch","name":"Product launch","status":"active","brief":"The launch brief","targetDate":"2026-03-05",
   "memberCounts":{"task":1},"hasManuscript":true,"manuscriptFileUploadId":"up/1"},
  {"id":"gala","name":"Spring gala","status":"done","brief":"A launch party","memberCounts":{"note":1,"task":1}},
  {"id":"aside","name":"Podcast","status":"abandoned","memberCounts":{"note":0}},
  {"id":"odd","name":"Offsite","status":"paused","hasManuscript":true}]}})";

// Reads shown(), the list after the search has been applied, so it tells what the user would see
// and in which order.
QStringList projectNames(const ProjectsPageController& page)
{
    QStringList out;
    for (const Project& p : page.shown()) out << p.name;
    return out;
}

// Menu rows are variant maps; the labels are enough to compare which actions are offered and in
// what order.
QStringList menuLabels(const ProjectsPageController& page, const QString& id)
{
    QStringList out;
    for (const QVariant& row : page.menuItems(id)) out << row.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

class ProjectsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchesNamesOnly()
    {
        ProjectsRig rig;
        rig.serveList(kProjects);
        ProjectsPageController& page = rig.projectsPage();
        // A page that hasn't been started already counts as loading, so it doesn't claim for a
        // moment that there are no projects.
        QCOMPARE(page.viewState(), ProjectsState::Loading);
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        QVERIFY(page.controlsVisible());
        // " LAUNCH " finds the name, not the gala's brief that holds the word.
        page.setSearchText(QStringLiteral(" LAUNCH "));
        // The outer spaces and the case of the search text are ignored. The search works on the
        // list already loaded, so the result can be compared without a wait.
        QCOMPARE(projectNames(page), QStringList{"Product launch"});
        page.setSearchText(QStringLiteral("zebra"));
        // NoMatch is kept apart from Empty because the search bar has to stay visible here:
        // without it the user couldn't change the text that matched nothing.
        QCOMPARE(page.viewState(), ProjectsState::NoMatch);
        QVERIFY(page.controlsVisible());
        page.setSearchText(QString());
        QCOMPARE(projectNames(page).size(), 4);
    }

    void noProjectsHidesTheBar()
    {
        ProjectsRig rig;
        rig.serveList(R"({"data":{"items":[]}})");
        ProjectsPageController& page = rig.projectsPage();
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::Empty);
        // With no projects at all there is nothing to search, so the bar goes away, unlike in the
        // NoMatch state.
        QVERIFY(!page.controlsVisible());
    }

    void failedLoadShowsTheErrorAndRetries()
    {
        ProjectsRig rig;
        // The queued reply is used up by the first GET, and the later ones get the standing route
        // set by serveList(). The status is 200, but the name of 7 makes the service throw, so
        // this covers a reply that arrives and can't be read.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/projects"), Reply::json(200, R"({"data":[{"name":7}]})"));
        rig.serveList(kProjects);
        ProjectsPageController& page = rig.projectsPage();
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::Error);
        QVERIFY(!page.errorText().isEmpty());
        QVERIFY(!page.controlsVisible());
        // The retry gets the good list, which shows that an earlier error doesn't stick to the
        // page.
        page.reload();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
    }

    // The due part and the count part are joined by a middle dot only when both are there, and a
    // count of 1 takes the singular. Counts that add up to 0 leave their part out, so "soon" with
    // a note count of 0 gives "Due soon".
    void metaLines_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("meta");
        QTest::newRow("date and one item") << QByteArray(R"({"targetDate":"2026-03-05","memberCounts":{"task":1}})") << "Due 5 Mar 2026 \u00b7 1 item";
        QTest::newRow("two items") << QByteArray(R"({"memberCounts":{"note":1,"task":1}})") << "2 items";
        QTest::newRow("no count at 0") << QByteArray(R"({"targetDate":"soon","memberCounts":{"note":0}})") << "Due soon";
        QTest::newRow("nothing") << QByteArray(R"({})") << "";
    }
    void metaLines()
    {
        QFETCH(QByteArray, json);
        // The line is built from the record alone, so no rig or server is needed.
        QTEST(ProjectsPageController::metaLine(Project::fromJson(Json::parse(json.toStdString()))), "meta");
    }

    void menusFollowTheStatus()
    {
        ProjectsRig rig;
        rig.serveList(kProjects);
        ProjectsPageController& page = rig.projectsPage();
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        QCOMPARE(menuLabels(page, "launch"), (QStringList{"Mark done", "Set aside", "Remove"}));
        // None of these is active: one is done, one abandoned, and "paused" reads as unknown.
        // Marking done and setting aside are offered for active projects, so Remove is what
        // remains.
        for (const char* id : {"gala", "aside", "odd"}) QCOMPARE(menuLabels(page, id), QStringList{"Remove"});
        QCOMPARE(page.menuItems("launch").last().toMap().value("destructive").toBool(), true);
    }

    // A toast is written as kind, title and message with bars between them, the form toastLines()
    // returns, so one comparison covers the three parts.
    void actionsToastAndReload_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("mark done") << int(ProjectsAction::MarkDone) << "PATCH" << 200 << "success|Marked done|\"Product launch\" is done.";
        QTest::newRow("set aside") << int(ProjectsAction::SetAside) << "PATCH" << 200
                                   << "success|Set aside|I set \"Product launch\" aside. You can bring it back any time.";
        QTest::newRow("remove") << int(ProjectsAction::Remove) << "DELETE" << 200 << "success|Removed|I removed \"Product launch\".";
        QTest::newRow("update fails") << int(ProjectsAction::MarkDone) << "PATCH" << 500 << "error|I couldn't update that|Please try again.";
        QTest::newRow("remove fails") << int(ProjectsAction::Remove) << "DELETE" << 500 << "error|I couldn't remove that|Please try again.";
    }
    void actionsToastAndReload()
    {
        QFETCH(int, action);
        QFETCH(QString, method);
        QFETCH(int, status);
        ProjectsRig rig;
        rig.serveList(kProjects);
        rig.env.server().route(method, QStringLiteral("/projects/launch"), Reply::json(status, R"({"status":"success"})"));
        ProjectsPageController& page = rig.projectsPage();
        QString question;
        // Connected before choose() because the question is raised during that call; it is
        // compared straight afterwards without a wait.
        connect(&page, &ProjectsPageController::removeQuestionRequested, this, [&question](const QString& t) { question = t; });
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        page.choose(QStringLiteral("launch"), action);
        // Removing takes two steps: choose() asks the question, and the DELETE goes out once
        // answerRemove(true) has been called. The other two actions send their PATCH from choose()
        // itself.
        if (action == int(ProjectsAction::Remove)) {
            QCOMPARE(question, QStringLiteral("Remove \"Product launch\"?"));
            page.answerRemove(true);
        }
        QTRY_COMPARE(toastLines(rig.feature.core().toasts()).size(), 1);
        QTEST(toastLines(rig.feature.core().toasts()).first(), "toast");
        // Both actions go to the same address with the same method, so the body is what tells
        // "done" from "abandoned".
        if (method == QLatin1String("PATCH")) QCOMPARE(rig.env.server().requestsTo(method, "/projects/launch").first().body, QByteArray(action == int(ProjectsAction::MarkDone) ? R"({"status":"done"})" : R"({"status":"abandoned"})"));
        // Success loads the list again; a failure leaves it as it was.
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        // The first GET is the one from start(). A 200 adds the reload and makes 2; a 500 leaves
        // it at 1.
        QTRY_COMPARE(rig.env.server().count("GET", "/projects"), status == 200 ? 2 : 1);
    }

    void dismissedRemoveSendsNothing()
    {
        ProjectsRig rig;
        rig.serveList(kProjects);
        ProjectsPageController& page = rig.projectsPage();
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        // Opens the question for a project that the server has no DELETE route for; the answers
        // that follow must not lead to a request.
        page.choose(QStringLiteral("gala"), int(ProjectsAction::Remove));
        page.answerRemove(false);
        page.answerRemove(true); // a second answer has no question left
        // A done project cannot be marked done.
        page.choose(QStringLiteral("gala"), int(ProjectsAction::MarkDone));
        // Gives a request sent by mistake time to reach the server before the counts of 0 are
        // taken. The menu doesn't offer MarkDone for this project, so the call above tests that
        // choose() itself also turns it down.
        QVERIFY(settle());
        QCOMPARE(rig.env.server().count("DELETE", "/projects/gala"), 0);
        QCOMPARE(rig.env.server().count("PATCH", "/projects/gala"), 0);
        QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
    }

    void opensTheProjectAndTheStudio()
    {
        ProjectsRig rig;
        rig.serveList(kProjects);
        ProjectsPageController& page = rig.projectsPage();
        page.start();
        QTRY_COMPARE(page.viewState(), ProjectsState::List);
        page.openStudio(QStringLiteral("odd")); // the flag without an upload id does nothing
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/projects"));
        page.openStudio(QStringLiteral("launch"));
        // The path carries the upload id, not the project id, and its slash is escaped: "up/1"
        // becomes the single segment up%2F1.
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/documents/manuscript/up%2F1/editor"));
        // The project id isn't part of the path, so it travels in the route's extra state, from
        // which the payload is read back.
        const ManuscriptOpenPayload payload = ManuscriptOpenPayload::fromVariant(rig.router->currentPage()->state.extra);
        QCOMPARE(payload.projectId.value_or(QString()), QStringLiteral("launch"));
        QVERIFY(!payload.artifact);
        // Goes back to the list, so that the project is opened from there and not on top of the
        // editor.
        QVERIFY(rig.router->pop());
        // Holds a space and a slash, both of which have to be escaped for the id to stay one
        // segment.
        page.openProject(QStringLiteral("a b/c"));
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/projects/a%20b%2Fc"));
    }

    // A reply to an earlier load that comes after a later one's is dropped.
    void laterLoadWins()
    {
        ProjectsRig rig;
        // The first GET takes this queued reply, the second gets the standing one, so the two
        // loads can be told apart by name.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/projects"), Reply::json(200, R"({"data":[{"id":"old","name":"Old"}]})"));
        rig.serveList(R"({"data":[{"id":"new","name":"New"}]})");
        ProjectsPageController& page = rig.projectsPage();
        rig.env.server().setHeld(true);
        auto first = page.load();
        // Makes sure the first request has reached the server before the second load starts;
        // otherwise the second one might take the queued "Old" reply.
        QVERIFY(rig.env.server().waitForRequests(1));
        // Ends the holding for new replies, while the one already held stays back until
        // releaseHeld(). That lets the second load finish before the first.
        rig.env.server().setHeld(false);
        await(page.load());
        QCOMPARE(projectNames(page), QStringList{"New"});
        rig.env.server().releaseHeld();
        // Waits until the first load has dealt with its late reply; checking sooner would prove
        // nothing about what it does to the list.
        await(std::move(first));
        QCOMPARE(projectNames(page), QStringList{"New"});
        QCOMPARE(page.viewState(), ProjectsState::List);
    }
};

// The project page.
class ProjectDetailTest : public QObject {
    Q_OBJECT

    static QStringList headings(const ProjectDetailController& page)
    {
        // Flattens each group to its heading, a colon and the row names joined by commas, as in
        // "Tasks:T1,T2", so that one list comparison covers the order of the groups and of the
        // rows.
        QStringList out;
        for (const QVariant& g : page.groups()) {
            QStringList names;
            for (const QVariant& row : g.toMap().value("rows").toList()) names << row.toMap().value("name").toString();
            out << g.toMap().value("heading").toString() + QLatin1Char(':') + names.join(QLatin1Char(','));
        }
        return out;
    }

private Q_SLOTS:
    void groupsByKind_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QStringList>("groups");
        // The note arrives between two tasks but its group comes first: known kinds have a fixed
        // order, while T1 and T2 keep the order of the reply within their group.
        QTest::newRow("known kinds in their order") << QByteArray(R"([{"memberKind":"task","memberName":"T1"},{"memberKind":"note","memberName":"N"},{"memberKind":"task","memberName":"T2"}])")
                                                   << QStringList{"Notes:N", "Tasks:T1,T2"};
        // Playlist and the member without a kind come first in the reply, yet follow the known
        // groups. Their heading is the raw kind, which is empty for X and gives ":X". The subject
        // without a name is shown as "Unnamed".
        QTest::newRow("other kinds after, by arrival") << QByteArray(R"([{"memberKind":"playlist","memberName":"P"},{"memberName":"X"},{"memberKind":"routine","memberName":"R"},{"memberKind":"subject"}])")
                                                      << QStringList{"Scheduled check-ins:R", "Tracked topics:Unnamed", "playlist:P", ":X"};
        QTest::newRow("none") << QByteArray("[]") << QStringList{};
    }
    void groupsByKind()
    {
        QFETCH(QByteArray, items);
        ProjectsRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1"), Reply::json(200, R"({"data":{"id":"p1","name":"Atlas","status":"active"}})"));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/members"), Reply::json(200, "{\"data\":" + items + "}"));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"), Reply::json(200, R"({"data":{"files":[]}})"));
        ProjectDetailController& page = rig.projectPage(QStringLiteral("p1"));
        // Awaiting loadParts() directly means the three replies have been handled by the next
        // line, so no polling is needed.
        await(page.loadParts());
        QTEST(headings(page), "groups");
        QCOMPARE(page.viewState(), ProjectDetailController::ViewState::Content);
        QCOMPARE(page.title(), QStringLiteral("Atlas"));
        QCOMPARE(page.brief(), QString());
        QCOMPARE(page.dueText(), QString());
        QVERIFY(!page.showsFiles()); // no files: no section
    }

    void failedReloadsKeepWhatWasShown()
    {
        ProjectsRig rig;
        auto& server = rig.env.server();
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1"),
                     Reply::json(200, R"({"data":{"name":"Atlas","brief":"  Map it  ","targetDate":"2026-03-05T23:30:00-02:00"}})"));
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1/members"), Reply::json(200, R"({"data":[{"memberKind":"note","memberName":"N","role":"source"}]})"));
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"), Reply::json(200, R"({"data":{"files":[{"name":"Plan.pdf"}]}})"));
        ProjectDetailController& page = rig.projectPage(QStringLiteral("p1"));
        await(page.loadParts());
        // The brief is shown without its outer spaces, unlike a project name, which keeps them.
        QCOMPARE(page.brief(), QStringLiteral("Map it"));
        // 23:30 at two hours behind UTC falls on the 6th in UTC, so the due line follows the same
        // rule as the project dates elsewhere.
        QCOMPARE(page.dueText(), QStringLiteral("Due 6 Mar 2026"));
        QCOMPARE(page.files(), QStringList{"Plan.pdf"});

        // From here the members and the context fail while the project route goes on answering, so
        // the reload is a partial failure.
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1/members"), Reply::json(500, "{}"));
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"), Reply::json(500, "{}"));
        // Held before the reload starts, so that the state in between can be read with no reply
        // having come in yet.
        server.setHeld(true);
        auto reloading = page.loadParts();
        // While refreshing: the skeleton, the old title.
        QCOMPARE(page.viewState(), ProjectDetailController::ViewState::Loading);
        QCOMPARE(page.title(), QStringLiteral("Atlas"));
        // Three requests from the first load and three from this one make 6. No reply of the
        // reload has been let out at this point, so its three requests go out without waiting for
        // one another.
        QVERIFY(server.waitForRequests(6));
        server.setHeld(false);
        server.releaseHeld();
        await(std::move(reloading));
        // A failed part keeps what its last good load brought, and the page still goes to Content
        // because the project itself was read.
        QCOMPARE(page.files(), QStringList{"Plan.pdf"});
        QCOMPARE(headings(page), QStringList{"Notes:N"});
        QCOMPARE(page.viewState(), ProjectDetailController::ViewState::Content);

        // A failed project load shows the error; a reply without data shows no header.
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1"), Reply::json(200, R"({"data":null})"));
        await(page.loadParts());
        QVERIFY(!page.hasHeader());
        // The reply succeeded but holds no project, so the title falls back to the general word.
        // The old "Atlas" is not kept, as it was during the refresh.
        QCOMPARE(page.title(), QStringLiteral("Project"));
        server.route(QStringLiteral("GET"), QStringLiteral("/projects/p1"), Reply::json(500, "{}"));
        await(page.loadParts());
        // The project request decides the state of the page: its failure gives Error, whereas the
        // failures of members and context above left the page in Content.
        QCOMPARE(page.viewState(), ProjectDetailController::ViewState::Error);
        QVERIFY(!page.errorText().isEmpty());
    }

    // With no earlier load there is nothing to keep, so a failed members request gives no groups
    // and a failed context request hides the files section. The page still reaches Content, since
    // the project was read.
    void firstContextFailureHidesFiles()
    {
        ProjectsRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1"), Reply::json(200, R"({"data":{"name":"Atlas"}})"));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/members"), Reply::json(500, "{}"));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"), Reply::json(404, "{}"));
        ProjectDetailController& page = rig.projectPage(QStringLiteral("p1"));
        await(page.loadParts());
        QVERIFY(!page.showsFiles());
        QVERIFY(page.groups().isEmpty());
        QCOMPARE(page.viewState(), ProjectDetailController::ViewState::Content);
    }
};

MORVANE_TEST(ProjectsPageTest)
MORVANE_TEST(ProjectDetailTest)
#include "projects_page_tests.moc"
