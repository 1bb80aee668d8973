// The task detail page at "/tasks/:id" over a small task server: its load states, the inline
// editors, the meta strip and its choosers, tags, dependencies and steps, the overflow, the
// edits run one after another, the refusals' toasts and what the page hands back on leaving.

#include "task_server.h"

#include "support/feature_rig.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "features/office/tasks_page_controller.h"
#include "models/screen_snapshot.h"
#include "theme/ui/kit_enums.h"

#include <QSignalSpy>
#include <QTest>

using namespace task_pages_test;

namespace {

// The smallest useful task: no description, deadline, tags, people or links, so each optional part
// of the page has to show its empty form.
const char* kBare = R"({"id":"t1","title":"Plan the launch","status":"PENDING","priority":"MEDIUM"})";
// Each entry tries one rule of the assignee chooser: "me" is the signed-in user and gets no row of
// its own, m2 is listed twice and has blanks around its email, and m3 has no name, so its email
// has to stand in.
const char* kMembers = R"([{"userId":"me","name":"Me Myself","email":"me@example.org"},)"
                       R"({"userId":"m2","name":"Ana Lopez","email":" ana@example.org "},)"
                       R"({"userId":"m2","name":"Ana Again","email":"ana2@example.org"},)"
                       R"({"userId":"m3","email":"bo@example.org"}])";

// The server helper is built on rig.server(), so rig must stay declared before it: it is then
// built first and destroyed last. The page pointer is set by open(), or by a test that reaches the
// page another way, and settled() dereferences it.
struct DetailRig {
    FeatureRig<OfficeFeature> rig;
    TaskServer server{rig.server()};
    TaskDetailController* page = nullptr;

    // The toast layer is attached for the whole life of the rig. A failed QVERIFY returns from the
    // test early, and the destructor still detaches the layer then.
    DetailRig() { rig.core().toasts().attachLayer(); }
    ~DetailRig() { rig.core().toasts().detachLayer(); }

    // Opens "/tasks/<id>" over the tasks page (so back has somewhere to go), or on its own.
    TaskDetailController* open(const QString& id = QStringLiteral("t1"), bool overList = true)
    {
        // Going to the list first and pushing the detail page on top leaves a screen underneath.
        // The other branch makes the detail page the only one, which matters for where a deletion
        // leads.
        if (overList) {
            rig.router().go(QStringLiteral("/tasks"));
            page = rig.push<TaskDetailController>(QStringLiteral("/tasks/") + id);
        } else {
            page = rig.open<TaskDetailController>(QStringLiteral("/tasks/") + id);
        }
        // A null result means that the page did not open, or below, that its load never ended;
        // callers check for it with QVERIFY before using the page.
        if (!page) return nullptr;
        // "me" in the task and member data means the signed-in user only because of this fixed id.
        page->setSelfId([] { return QStringLiteral("me"); });
        // Waiting for anything but Loading means a failed or unknown task also returns a page,
        // which loadStates() relies on. Only ten seconds without an end to the load gives null.
        if (!QTest::qWaitFor([this] { return page->view() != TaskDetailController::DetailView::Loading; }, 10000)) return nullptr;
        return page;
    }
    // Waits until every edit and its reload has ended.
    bool settled()
    {
        // Call this only while the page still exists. Tests in which a deletion succeeds wait on
        // the router or the list instead, since the page leaves the stack by itself.
        return QTest::qWaitFor([this] { return !page->busy() && page->view() != TaskDetailController::DetailView::Loading; }, 10000);
    }
    int puts(const QString& path) { return rig.server().count(QStringLiteral("PUT"), path); }
    QList<loopback::Request> putsTo(const QString& path) { return rig.server().requestsTo(QStringLiteral("PUT"), path); }
    // Requests that would change something.
    int changes()
    {
        // Each request other than a GET adds one, whatever its path, counted since the server
        // started. A result of 0 therefore proves that nothing was sent anywhere, not just to the
        // path a test had in mind.
        int n = 0;
        for (const loopback::Request& request : rig.server().requests()) n += request.method != QLatin1String("GET");
        return n;
    }
};

} // namespace

// These tests call the controller directly, with no QML. Most follow one pattern: put a task on
// the server, open the page, act, wait with settled(), then compare both the requests the server
// received and what the page now reads.
class TaskDetailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadStates_data()
    {
        QTest::addColumn<int>("getStatus"); // 0: the task is served; -1: no such task
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("error");
        QTest::newRow("served") << 0 << int(TaskDetailController::DetailView::Ready) << QString();
        QTest::newRow("unknown id") << -1 << int(TaskDetailController::DetailView::NotFound) << "Task not found.";
        QTest::newRow("server failing") << 500 << int(TaskDetailController::DetailView::Failed) << "Failed to load task.";
    }
    void loadStates()
    {
        QFETCH(int, getStatus);
        DetailRig r;
        // The task t1 is served in all three rows. The unknown row fails because it asks for
        // "nope", not because the server is empty.
        r.server.put(kBare);
        // This has to be set before open(), which starts the load and waits for it.
        if (getStatus > 0) r.server.failGetStatus = getStatus;
        auto* page = r.open(getStatus < 0 ? QStringLiteral("nope") : QStringLiteral("t1"));
        QVERIFY(page);
        QTEST(int(page->view()), "view");
        QTEST(page->errorText(), "error");
        // The other two rows have no loaded task, so there is nothing further to read.
        if (getStatus != 0) return;
        // A bare task: the title and the strip only.
        QCOMPARE(page->title(), QStringLiteral("Plan the launch"));
        QVERIFY(!page->showDescription());
        QVERIFY(page->waitingOn().isEmpty() && page->blocking().isEmpty() && page->steps().isEmpty());
        QVERIFY(page->attachments().isEmpty() && page->notes().isEmpty());
        QCOMPARE(page->dueText(), QStringLiteral("Not set"));
        QVERIFY(page->dueMissing());
        QCOMPARE(page->tagActionText(), QStringLiteral("Not tagged"));
    }

    void titleEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        // Blanks at both ends go before the title is sent, while the blanks between words stay.
        QTest::newRow("changed, trimmed") << "  Plan the party " << false << R"({"title":"Plan the party"})";
        QTest::newRow("empty") << "   " << false << "";
        // The comparison with the present title comes after trimming, so a trailing blank alone is
        // no change.
        QTest::newRow("unchanged") << "Plan the launch " << false << "";
        QTest::newRow("escape") << "Something else" << true << "";
    }
    void titleEdits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, escape);
        QFETCH(QString, sent);
        DetailRig r;
        r.server.put(kBare);
        auto* page = r.open();
        QVERIFY(page);
        // A commit counts only while an edit is open, so every case has to begin one first.
        page->beginTitleEdit();
        QVERIFY(page->editingTitle());
        if (escape) page->cancelTitleEdit();
        else page->commitTitle(typed);
        // The edit ends at once, before the server has answered. That is what lets the second
        // commit below be ignored: in the "changed" row the same text would otherwise go out twice
        // and the count would be 2.
        QVERIFY(!page->editingTitle());
        // A commit after the edit ended (the focus leaving after Escape) sends nothing either.
        page->commitTitle(typed);
        // The counts below mean something only once the queue is empty; checked earlier, a request
        // still on its way would look like none.
        QVERIFY(r.settled());
        const QList<loopback::Request> puts = r.putsTo(QStringLiteral("/tasks/t1"));
        QCOMPARE(puts.size(), sent.isEmpty() ? 0 : 1);
        if (sent.isEmpty()) return;
        QCOMPARE(QString::fromUtf8(puts.first().body), sent);
        // A fixed text is enough here, as only the "changed, trimmed" row gets this far.
        QCOMPARE(page->title(), QStringLiteral("Plan the party"));
    }

    void descriptionCleared()
    {
        DetailRig r;
        // The task starts with a description, so that clearing it is a real change and has to be
        // sent.
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","description":"Old words"})");
        auto* page = r.open();
        QVERIFY(page);
        QVERIFY(page->showDescription());
        page->beginDescriptionEdit();
        // Blanks trim to an empty text, and the description is cleared with "" rather than null.
        // The assignee is cleared the other way, with null.
        page->commitDescription(QStringLiteral("  "));
        QVERIFY(r.settled());
        // value(0) returns a default request when the list is empty, so a PUT that was never sent
        // fails the comparison instead of reading past the end.
        QCOMPARE(QString::fromUtf8(r.putsTo(QStringLiteral("/tasks/t1")).value(0).body), QStringLiteral(R"({"description":""})"));
        QVERIFY(!page->showDescription());
        // The same text again, or the same trimmed, sends nothing.
        page->beginDescriptionEdit();
        // A blank trims to "", which is what the first edit left behind, so the count stays at 1.
        page->commitDescription(QStringLiteral(" "));
        QVERIFY(r.settled());
        QCOMPARE(r.puts(QStringLiteral("/tasks/t1")), 1);
    }

    void assignee_data()
    {
        // These fields are spliced into the task's JSON as they stand, so each row must hold
        // complete "key":value pairs.
        QTest::addColumn<QString>("assigned"); // JSON fields
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("yourselfSends"); // empty: nothing
        // There is no assignment to clear, so picking "Yourself" changes nothing and no request
        // goes out.
        QTest::newRow("unassigned") << R"("assignedTo":null)" << "Yourself" << "";
        // "Yourself" stands for no assignee: picking it clears the user's own assignment too.
        QTest::newRow("the signed-in user") << R"("assignedTo":"me","assignedToName":"Me Myself")" << "Yourself" << R"({"assignedTo":null})";
        // The name carried by the task wins over the member list: it reads "Ana L", trimmed, not
        // "Ana Lopez".
        QTest::newRow("another, named on the task") << R"("assignedTo":"m2","assignedToName":" Ana L ")" << "Ana L"
                                                     << R"({"assignedTo":null})";
        // The task gives no name and neither does the member entry, so the text falls back to the
        // member's email.
        QTest::newRow("a member without a name") << R"("assignedTo":"m3")" << "bo@example.org" << R"({"assignedTo":null})";
        // The id "zz" has no name on the task and no entry among the members. The text still tells
        // that someone has the task, and no row of the chooser is marked.
        QTest::newRow("nobody known") << R"("assignedTo":"zz")" << "Assigned" << R"({"assignedTo":null})";
    }
    void assignee()
    {
        QFETCH(QString, assigned);
        QFETCH(QString, yourselfSends);
        DetailRig r;
        const QByteArray task = R"({"id":"t1","title":"T","status":"PENDING",)" + assigned.toUtf8() + "}";
        r.server.put(task.constData());
        r.server.setMembers(kMembers);
        auto* page = r.open();
        QVERIFY(page);
        QTEST(page->assigneeText(), "reads");
        // "Yourself" first, the twice-listed member once, the signed-in user never.
        QStringList rows;
        for (const QVariant& row : page->assigneeRows()) {
            const QVariantMap m = row.toMap();
            // Each row is flattened to "answer|title|subtitle", with "|*" added when it is
            // selected. One list comparison then checks the order, the texts and the selection
            // together.
            rows << m.value("answer").toString() + QLatin1Char('|') + m.value("title").toString() + QLatin1Char('|')
                        + m.value("subtitle").toString() + (m.value("selected").toBool() ? QStringLiteral("|*") : QString());
        }
        // A task without an assignee and a task assigned to "me" both mark the "Yourself" row,
        // since the chooser treats them as the same answer.
        const bool selfSelected = assigned.contains("null") || assigned.contains("\"me\"");
        // Of the two m2 entries the first is kept, with its email trimmed. For m3 the email has
        // moved up to be the title, so its subtitle is empty and the email does not appear twice.
        QCOMPARE(rows, QStringList({QStringLiteral("__self__|Yourself|") + (selfSelected ? "|*" : ""),
                                    QStringLiteral("m2|Ana Lopez|ana@example.org") + (assigned.contains("\"m2\"") ? "|*" : ""),
                                    QStringLiteral("m3|bo@example.org|") + (assigned.contains("\"m3\"") ? "|*" : "")}));
        QVERIFY(page->openAssignee());
        // "__self__" is the answer held by the "Yourself" row. It is never sent as it is, nor as
        // the user's id: the request carries null.
        page->chooseAssignee(QStringLiteral("__self__"));
        QVERIFY(r.settled());
        const QList<loopback::Request> puts = r.putsTo(QStringLiteral("/tasks/t1"));
        QCOMPARE(puts.size(), yourselfSends.isEmpty() ? 0 : 1);
        if (!puts.isEmpty()) QCOMPARE(QString::fromUtf8(puts.first().body), yourselfSends);
    }

    void tags()
    {
        DetailRig r;
        // "tags" holds the task's own tags, and "effectiveTags" holds those plus the inherited
        // ones. Here "parent" is inherited, and so are "c" to "i".
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","tags":["a","b"],)"
                     R"("effectiveTags":["parent","a","b","c","d","e","f","g","h","i"]})");
        auto* page = r.open();
        QVERIFY(page);
        const QVariantList chips = page->tagChips();
        // Ten effective tags give eight chips, so the strip has an upper limit and the last two
        // are left out.
        QCOMPARE(chips.size(), 8);
        QCOMPARE(chips.first().toMap().value("label").toString(), QStringLiteral("#parent"));
        // A chip is the task's own only when its tag is also in "tags": "parent" is not, while
        // "a", the second chip, is.
        QVERIFY(!chips.first().toMap().value("own").toBool());
        QVERIFY(chips.at(1).toMap().value("own").toBool());
        QCOMPARE(page->tagActionText(), QStringLiteral("+ tag"));
        // An inherited tag does nothing; an own tag typed again sends nothing.
        page->removeTag(QStringLiteral("parent"));
        // A typed tag is trimmed and put in lower case before it is compared, so " A " becomes
        // "a", which the task already has. The blank one below trims to nothing and is dropped.
        page->addTag(QStringLiteral(" A "));
        page->addTag(QStringLiteral("  "));
        QVERIFY(r.settled());
        QCOMPARE(r.puts(QStringLiteral("/tasks/t1")), 0);
        // Two quick additions: the second is worked out from the task the first left.
        page->addTag(QStringLiteral(" Q3 "));
        // There is no wait between the two calls, so this one is made while the first is still
        // unfinished.
        page->addTag(QStringLiteral("design"));
        QVERIFY(r.settled());
        const QList<loopback::Request> puts = r.putsTo(QStringLiteral("/tasks/t1"));
        QCOMPARE(puts.size(), 2);
        QCOMPARE(QString::fromUtf8(puts.at(0).body), QStringLiteral(R"({"tags":["a","b","q3"]})"));
        // Each PUT carries the full list and replaces the old one. Had the second list been built
        // when addTag() was called, it would have been a, b, design, and q3 would have been lost.
        QCOMPARE(QString::fromUtf8(puts.at(1).body), QStringLiteral(R"({"tags":["a","b","q3","design"]})"));
        QCOMPARE(page->task()->tags, QStringList({"a", "b", "q3", "design"}));
        page->removeTag(QStringLiteral("q3"));
        QVERIFY(r.settled());
        QCOMPARE(QString::fromUtf8(r.putsTo(QStringLiteral("/tasks/t1")).last().body), QStringLiteral(R"({"tags":["a","b","design"]})"));
    }

    void stripChoosers_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<int>("statusTone");
        QTest::addColumn<QString>("priorityLabel");
        QTest::addColumn<int>("priorityTone");
        QTest::addColumn<QString>("selectedPriority"); // empty: none
        QTest::addColumn<QStringList>("overflow");
        // URGENT is not among the priorities offered, so it reads as Medium with Medium's tone,
        // yet no item is marked as selected. A task that is already cancelled has no "cancel"
        // entry in its overflow.
        QTest::newRow("cancelled, urgent") << "CANCELLED" << "URGENT" << int(ElegantTone::Neutral) << "Medium" << int(ElegantTone::Info) << ""
                                           << QStringList({"history", "delete"});
        // Lower-case values from the server work too: "in_progress" gets its tone here, and "low"
        // in the next row marks the item LOW.
        QTest::newRow("working, high") << "in_progress" << "HIGH" << int(ElegantTone::Warning) << "High" << int(ElegantTone::Warning)
                                       << "HIGH" << QStringList({"history", "cancel", "delete"});
        QTest::newRow("stuck, low") << "BLOCKED" << "low" << int(ElegantTone::Critical) << "Low" << int(ElegantTone::Neutral) << "LOW"
                                    << QStringList({"history", "cancel", "delete"});
        QTest::newRow("done") << "COMPLETED" << "MEDIUM" << int(ElegantTone::Success) << "Medium" << int(ElegantTone::Info) << "MEDIUM"
                              << QStringList({"history", "cancel", "delete"});
    }
    void stripChoosers()
    {
        QFETCH(QString, status);
        QFETCH(QString, priority);
        QFETCH(QString, selectedPriority);
        QFETCH(QStringList, overflow);
        DetailRig r;
        const QByteArray task = "{\"id\":\"t1\",\"title\":\"T\",\"status\":\"" + status.toUtf8() + "\",\"priority\":\"" + priority.toUtf8() + "\"}";
        r.server.put(task.constData());
        auto* page = r.open();
        QVERIFY(page);
        QTEST(page->statusTone(), "statusTone");
        QTEST(page->priorityLabel(), "priorityLabel");
        QTEST(page->priorityTone(), "priorityTone");
        QString selected;
        // The text stays empty when no item is selected, which is what the URGENT row expects.
        for (const QVariant& item : page->priorityItems())
            if (item.toMap().value("selected").toBool()) selected = item.toMap().value("value").toString();
        QCOMPARE(selected, selectedPriority);
        QStringList values;
        for (const QVariant& item : page->overflowItems()) values << item.toMap().value("value").toString();
        QCOMPARE(values, overflow);
        QStringList statuses;
        for (const QVariant& item : page->statusItems()) statuses << item.toMap().value("value").toString();
        // CANCELLED is not in the status menu even when it is the present status; cancelling goes
        // through the overflow.
        QCOMPARE(statuses, QStringList({"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"}));
        // Picking the present word sends nothing; another sends the status.
        page->chooseStatus(status.toUpper());
        // The comparison is with the task's own value, not the label: URGENT sends nothing
        // although the strip shows Medium. Upper case is used because menu items hold their values
        // that way.
        page->choosePriority(priority.toUpper());
        QVERIFY(r.settled());
        QCOMPARE(r.changes(), 0);
        page->chooseStatus(QStringLiteral("BLOCKED"));
        QVERIFY(r.settled());
        // In the "stuck" row BLOCKED is already the status, so there is no PUT. value(0) then
        // gives a default request, whose empty body equals the empty text expected.
        QCOMPARE(QString::fromUtf8(r.putsTo(QStringLiteral("/tasks/t1/status")).value(0).body),
                 status == QLatin1String("BLOCKED") ? QString() : QStringLiteral(R"({"status":"BLOCKED"})"));
    }

    void dependencyRemovedInPlace()
    {
        DetailRig r;
        // A dependency has two ids: "dependencyId" names the link and "id" names the task at its
        // other end. Removal goes by the link, so d1 is what is passed and what appears in the
        // DELETE path.
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING",)"
                     R"("dependsOn":[{"dependencyId":"d1","id":"t2","title":"Quote","status":"BLOCKED"}],)"
                     R"("blocking":[{"dependencyId":"d2","id":"t3","title":"Print","status":"PENDING"}]})");
        auto* page = r.open();
        QVERIFY(page);
        QCOMPARE(page->waitingOn().size(), 1);
        QCOMPARE(page->blocking().size(), 1);
        // Taken after the page has loaded, so the later comparison counts only the reads that the
        // removal caused.
        const int gets = r.rig.server().count("GET", "/tasks/t1");
        QList<int> seen;
        // Noting the view at every change catches a brief return to Loading, which would make the
        // page flicker and which a check at the end would miss.
        connect(page, &TaskDetailController::changed, this, [&seen, page] { seen << int(page->view()); });
        page->removeDependency(QStringLiteral("d1"));
        QVERIFY(r.settled());
        QVERIFY(page->waitingOn().isEmpty());
        QVERIFY(!seen.contains(int(TaskDetailController::DetailView::Loading)));
        // The service reads the task once after the link went; the page loads nothing more.
        QCOMPARE(r.rig.server().count("GET", "/tasks/t1"), gets + 1);
        QCOMPARE(r.rig.server().count("DELETE", "/tasks/t1/dependencies/d1"), 1);
    }

    void stepToggledAndReloaded()
    {
        DetailRig r;
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","childTasks":[)"
                     R"({"id":"s1","title":"One","status":"COMPLETED"},)"
                     R"({"id":"s2","title":"Two","status":"CANCELLED","childCount":2,"completionPercent":100},)"
                     R"({"id":"s3","title":"Three","status":"PENDING","childCount":3,"completionPercent":33}]})");
        auto* page = r.open();
        QVERIFY(page);
        QStringList rows;
        for (const QVariant& v : page->steps()) {
            const QVariantMap m = v.toMap();
            // Each step becomes one line of text, with the percentage and its tone joined by "/",
            // or "-" when no percentage is shown.
            rows << QStringLiteral("%1 done=%2 struck=%3 %4")
                        .arg(m.value("taskId").toString())
                        .arg(m.value("done").toBool())
                        .arg(m.value("struck").toBool())
                        .arg(m.value("hasPercent").toBool() ? m.value("percentLabel").toString() + "/" + QString::number(m.value("percentTone").toInt())
                                                            : QStringLiteral("-"));
        }
        // Only a completed step is done, but a cancelled one is struck through as well. The
        // percentage shows for steps that have children: s1 has none, s2 at 100 gets the Success
        // tone, and s3 at 33 the Neutral one.
        QCOMPARE(rows, QStringList({"s1 done=1 struck=1 -", QStringLiteral("s2 done=0 struck=1 100%/%1").arg(int(ElegantTone::Success)),
                                    QStringLiteral("s3 done=0 struck=0 33%/%1").arg(int(ElegantTone::Neutral))}));
        const int gets = r.rig.server().count("GET", "/tasks/t1");
        // Toggling a step writes to the step's own path, not the parent's, so s1 and s2 are also
        // put on the server as tasks in their own right.
        r.server.put(R"({"id":"s1","title":"One","status":"COMPLETED"})");
        r.server.put(R"({"id":"s2","title":"Two","status":"CANCELLED"})");
        page->toggleStep(QStringLiteral("s1"));
        page->toggleStep(QStringLiteral("s2"));
        QVERIFY(r.settled());
        // A done step goes back to PENDING, and any other goes to COMPLETED. That holds for the
        // cancelled s2 too: it is struck through but not done, so a toggle completes it.
        QCOMPARE(QString::fromUtf8(r.putsTo(QStringLiteral("/tasks/s1/status")).value(0).body), QStringLiteral(R"({"status":"PENDING"})"));
        QCOMPARE(QString::fromUtf8(r.putsTo(QStringLiteral("/tasks/s2/status")).value(0).body), QStringLiteral(R"({"status":"COMPLETED"})"));
        // Each toggle reads the parent task again, so two toggles add two reads.
        QCOMPARE(r.rig.server().count("GET", "/tasks/t1"), gets + 2);
    }

    void notesAndHistory()
    {
        DetailRig r;
        // The clock is set just after the entries' own times, so that their ages do not depend on
        // the day of the run. The checks below stop at the separator and leave the wording of the
        // age open.
        r.rig.clock().set(QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC));
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","history":[)"
                     R"({"changeType":"PROGRESS_NOTE","comment":"  Called them ","userName":" Alex Morgan ","createdAt":"2026-03-05T11:00:00Z"},)"
                     R"({"changeType":"progress_note","comment":" ","createdAt":"2026-03-05T11:58:00Z"},)"
                     R"({"changeType":"STATUS_CHANGED","userName":"Alex Morgan","newValue":{"status":"BLOCKED"},"createdAt":"2026-03-05T10:00:00Z"}]})");
        auto* page = r.open();
        QVERIFY(page);
        const QVariantList notes = page->notes();
        // Two of the three entries are notes, matched without regard to case. The status change
        // appears only in the history, which keeps all three entries in the order they were
        // served.
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(0).toMap().value("text").toString(), QStringLiteral("Called them"));
        QVERIFY(notes.at(0).toMap().value("meta").toString().startsWith(QStringLiteral("Alex Morgan · ")));
        // A note without words still gets a row, with a dash for its text, and a missing author
        // reads as "Someone".
        QCOMPARE(notes.at(1).toMap().value("text").toString(), QStringLiteral("—"));
        QVERIFY(notes.at(1).toMap().value("meta").toString().startsWith(QStringLiteral("Someone · ")));
        const QVariantList history = page->historyRows();
        QCOMPARE(history.size(), 3);
        QCOMPARE(history.at(2).toMap().value("summary").toString(), QStringLiteral("Alex Morgan changed the status to 'Stuck'"));
    }

    void viewerMayNotReassignCancelOrDelete()
    {
        DetailRig r;
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","assignedTo":"m2"})");
        auto* page = r.open();
        QVERIFY(page);
        // The check refuses every permission. It is set after the load, so viewing the task does
        // not depend on it here.
        page->setPermissionCheck([](const QString&) { return false; });
        QVERIFY(!page->openAssignee());
        // This is compared before the calls below are made, so the single line can only come from
        // openAssignee().
        QCOMPARE(toastLines(r.rig.core().toasts()), QStringList({"error|You don't have permission to reassign tasks|"}));
        // These calls skip the chooser and the menu on purpose. Hiding an entry is not enough:
        // each action has to ask for permission itself, or a request would show up in changes().
        page->chooseAssignee(QStringLiteral("__self__"));
        page->cancelTask();
        page->deleteTask();
        QVERIFY(r.settled());
        // An open task normally has three entries: history, cancel and delete. Without the
        // permissions only one is left.
        QCOMPARE(page->overflowItems().size(), 1);
        QCOMPARE(r.changes(), 0);
    }

    void refusalsToast_data()
    {
        // The number picks a case in the switch of refusalsToast(), so the rows and the cases must
        // be changed together.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("title") << 0 << "/tasks/t1" << "Could not save the title";
        QTest::newRow("description") << 1 << "/tasks/t1" << "Could not save the description";
        QTest::newRow("status") << 2 << "/tasks/t1/status" << "Could not change status";
        QTest::newRow("priority") << 3 << "/tasks/t1" << "Could not change priority";
        QTest::newRow("assignee") << 4 << "/tasks/t1" << "Could not assign";
        QTest::newRow("add tag") << 5 << "/tasks/t1" << "Could not add tag";
        QTest::newRow("remove tag") << 6 << "/tasks/t1" << "Could not remove tag";
        QTest::newRow("dependency") << 7 << "/tasks/t1/dependencies/d1" << "Couldn't remove the dependency";
        QTest::newRow("step") << 8 << "/tasks/s1/status" << "Could not update the step";
        QTest::newRow("cancel") << 9 << "/tasks/t1/status" << "Could not cancel the task";
        QTest::newRow("delete") << 10 << "/tasks/t1" << "Could not delete the task";
        QTest::newRow("mark done") << 11 << "/tasks/t1/status" << "Could not mark done";
    }
    void refusalsToast()
    {
        QFETCH(int, action);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        DetailRig r;
        // The task holds one of each thing the actions need: the tag x to remove, the link d1 and
        // the step s1.
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","tags":["x"],"effectiveTags":["x"],)"
                     R"("dependsOn":[{"dependencyId":"d1","id":"t2","title":"Q","status":"PENDING"}],)"
                     R"("childTasks":[{"id":"s1","title":"One","status":"PENDING"}]})");
        r.server.put(R"({"id":"s1","title":"One","status":"PENDING"})");
        // Only changes are to be refused: the page still has to load from /tasks/t1, or the view
        // could not be Ready at the end.
        r.server.refuse.insert(path);
        auto* page = r.open();
        QVERIFY(page);
        const int gets = r.rig.server().count("GET", "/tasks/t1");
        // Several actions share a path; status, cancel and mark done all go to /tasks/t1/status.
        // The toast therefore has to follow from the action, not from the path that was refused.
        switch (action) {
        case 0: page->beginTitleEdit(); page->commitTitle(QStringLiteral("New")); break;
        case 1: page->beginDescriptionEdit(); page->commitDescription(QStringLiteral("New")); break;
        case 2: page->chooseStatus(QStringLiteral("BLOCKED")); break;
        case 3: page->choosePriority(QStringLiteral("HIGH")); break;
        case 4: page->chooseAssignee(QStringLiteral("m2")); break;
        case 5: page->addTag(QStringLiteral("y")); break;
        case 6: page->removeTag(QStringLiteral("x")); break;
        case 7: page->removeDependency(QStringLiteral("d1")); break;
        case 8: page->toggleStep(QStringLiteral("s1")); break;
        case 9: page->cancelTask(); break;
        case 10: page->deleteTask(); break;
        case 11: page->toggleDone(); break;
        }
        // The full list is compared, so a second toast for the same refusal would fail the test as
        // well. The wait is needed because the refusal arrives with the server's answer.
        QTRY_COMPARE_WITH_TIMEOUT(toastLines(r.rig.core().toasts()), QStringList({QStringLiteral("error|") + toast + QLatin1Char('|')}), 10000);
        QVERIFY(r.settled());
        // The page keeps what it shows: no reload, still the task.
        QCOMPARE(r.rig.server().count("GET", "/tasks/t1"), gets);
        QCOMPARE(page->view(), TaskDetailController::DetailView::Ready);
    }

    void snapshot()
    {
        DetailRig r;
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","description":" Keep  ","dueDate":"2026-03-07T09:00:00.000Z"})");
        auto* page = r.open();
        QVERIFY(page);
        const std::optional<ScreenSnapshot> shot = page->buildSnapshot();
        QVERIFY(shot);
        QCOMPARE(shot->source, QStringLiteral("tasks.detail"));
        QCOMPARE(shot->targetEntityId, std::optional<QString>(QStringLiteral("t1")));
        QCOMPARE(shot->modules.first().title, QStringLiteral("This task"));
        // Comparing the dumped text pins the order of the keys and the form of the date along with
        // the values. The description keeps its outer blanks, and the priority, which the task
        // lacks, is left out.
        QCOMPARE(QString::fromStdString(shot->modules.first().envelope.dump()),
                 QStringLiteral(R"({"id":"t1","title":"T","status":"PENDING","description":" Keep  ","dueDate":"2026-03-07T09:00:00.000Z"})"));
        // A copy is changed, so the page's own task stays as it was loaded.
        Task blank = *page->task();
        // A description of blanks and a missing date are left out altogether, rather than written
        // as "" or null.
        blank.description = QStringLiteral("   ");
        blank.dueDate.reset();
        QCOMPARE(QString::fromStdString(TaskDetailController::serialize(blank).dump()), QStringLiteral(R"({"id":"t1","title":"T","status":"PENDING"})"));
    }

    // What the tasks page gets back: the changed task in place of its row without a reload, or
    // nothing (a failed load, a deletion) and a reload with every parent collapsed.
    void backToTheList_data()
    {
        QTest::addColumn<int>("how"); // 0: back after a status change, 1: back after a failed load, 2: deleted
        QTest::addColumn<int>("listGets");
        QTest::newRow("changed") << 0 << 0;
        QTest::newRow("changed, the frame's back arrow") << 3 << 0;
        QTest::newRow("never loaded") << 1 << 1;
        QTest::newRow("deleted") << 2 << 1;
    }
    void backToTheList()
    {
        QFETCH(int, how); // 3: as 0, leaving by the router's step back
        QFETCH(int, listGets);
        DetailRig r;
        // The child count makes t1 a parent, so it can be expanded in the list. Whether it is
        // still expanded on return tells a row replaced in place from a full reload.
        r.server.put(R"({"id":"t1","title":"T","status":"PENDING","childCount":1})");
        r.server.put(R"({"id":"t2","title":"U","status":"PENDING"})");
        r.rig.router().go(QStringLiteral("/tasks"));
        // This pointer is kept for the comparison after the return, which asks for the very same
        // controller on top and not for a new tasks page.
        auto* list = r.rig.top<TasksPageController>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->view(), PageView::State::Ready, 10000);
        list->provider().toggle(QStringLiteral("t1"));
        // The children must have arrived before going on, so that their loading cannot run into
        // the requests counted later.
        QTRY_VERIFY_WITH_TIMEOUT(list->provider().isExpanded(QStringLiteral("t1")) && !list->provider().isLoadingChildren(QStringLiteral("t1")), 10000);
        // The failure is switched on only after the list has loaded, and off again once the detail
        // page has failed, so that the list's own reload can succeed.
        if (how == 1) r.server.failGetStatus = 500;
        // The detail page is opened by a tap in the list, not by DetailRig::open(), because this
        // test is about what the list gets back from the page it opened.
        list->list()->onTaskTap(list->tasks().first());
        QTRY_VERIFY_WITH_TIMEOUT(r.rig.top<TaskDetailController>(), 10000);
        // Setting r.page by hand is what lets settled() be used, since open() was not called.
        auto* page = r.page = r.rig.top<TaskDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(page->view() != TaskDetailController::DetailView::Loading, 10000);
        r.server.failGetStatus = 0;
        // Counted with the detail page already loaded, so the difference later holds only the list
        // reads that leaving caused.
        const int before = TaskServer::listGets(r.rig.server());
        if (how == 0 || how == 3) {
            page->chooseStatus(QStringLiteral("IN_PROGRESS"));
            QVERIFY(r.settled());
            if (how == 0) page->goBack();
            else QVERIFY(!r.rig.router().pop()); // the page's guard takes the step back over
        } else if (how == 1) {
            QCOMPARE(page->view(), TaskDetailController::DetailView::Failed);
            page->goBack();
        } else {
            // There is no goBack() here: a successful deletion leaves the page by itself.
            page->deleteTask();
        }
        QTRY_VERIFY_WITH_TIMEOUT(r.rig.top<TasksPageController>() == list, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(TaskServer::listGets(r.rig.server()) - before, listGets, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->view(), PageView::State::Ready, 10000);
        if (how == 0 || how == 3) {
            QTRY_COMPARE_WITH_TIMEOUT(list->tasks().first().status, QStringLiteral("IN_PROGRESS"), 10000);
            // When no reload is expected, the comparison above passes at once. Counting again
            // after the row has changed shows that the new status came from the page's result and
            // not from a late reload.
            QCOMPARE(TaskServer::listGets(r.rig.server()), before);
            // The provider's cached copy has to change along with the visible row, or the two
            // would disagree about the status.
            QCOMPARE(list->provider().cachedTask(QStringLiteral("t1"))->status, QStringLiteral("IN_PROGRESS"));
            QVERIFY(list->provider().isExpanded(QStringLiteral("t1")));
        } else {
            QVERIFY(!list->provider().isExpanded(QStringLiteral("t1")));
        }
    }

    void deletedFromADirectOpenGoesToTheList()
    {
        DetailRig r;
        r.server.put(kBare);
        // With false there is no list under the page, so after the deletion there is nothing to
        // step back to and the page has to go to "/tasks" itself.
        auto* page = r.open(QStringLiteral("t1"), false);
        QVERIFY(page);
        page->deleteTask();
        QTRY_COMPARE_WITH_TIMEOUT(r.rig.router().currentLocation(), QStringLiteral("/tasks"), 10000);
        QCOMPARE(r.rig.server().count("DELETE", "/tasks/t1"), 1);
    }
};

MORVANE_TEST(TaskDetailTest)
#include "task_detail_tests.moc"
