// The task choosers on screen, in a host page as a task card would hold them: what each shows,
// what a tap sends, a chooser closed without a choice, a page that went away, and the task look
// (pills, chips, meta labels and the two sheets) in both themes.

#include "support/kit_harness.h"
#include "support/fake_clock.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "net/dio_client.h"
#include "routing/permission_utils.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "features/work_items/task_pickers_controller.h"

#include <QPainter>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

namespace {

// The default answer to a change, whatever was sent: t1 with status BLOCKED. After a request that
// names no status, as in dependencySheet, a BLOCKED task can therefore only have come from this
// reply.
const QByteArray kTaskReply = R"({"data":{"id":"t1","title":"Plan the launch","status":"BLOCKED"}})";

// The user's list: the task itself, a step it holds, one it waits on, then what may be linked.
const QByteArray kUserTasks = R"({"data":[)"
    R"({"id":"t1","title":"Plan the launch"},{"id":"s1","title":"A held step"},{"id":"w1","title":"Already waited on"},)"
    R"({"id":"x1","title":"Budget FOO review","status":"IN_PROGRESS","dueDate":"2026-03-05T12:00:00.000Z"},)"
    R"({"id":"x2","title":"Write the newsletter","description":"about foo","status":"PENDING","dueDate":"2026-03-14T12:00:00.000Z"},)"
    R"({"id":"x3","title":"Book the venue for the town hall and confirm the catering with the hotel","status":"BLOCKED"},)"
    R"({"id":"x4","title":"Send the thank-you notes","status":"COMPLETED","dueDate":"2026-03-03T12:00:00.000Z"}]})";

// The bindings read the context property pickers, so load sets it before this text is loaded. The
// object names are the handles the tests find items by. The three tag rows share a limit of three
// and cover the cases over it, at it and empty.
const QByteArray kHost = R"(
    color: AppTheme.bg
    TaskChoosers { controller: pickers }
    Column {
        x: 16; y: 16; width: window.width - 32; spacing: 12
        Text { text: "Tasks"; font: AppTheme.font(17, 600); color: AppTheme.txtPrimary }
        Flow {
            width: parent.width; spacing: 6
            TaskStatusPill { status: "PENDING" }
            TaskStatusPill { status: "in_progress" }
            TaskStatusPill { status: "BLOCKED" }
            TaskStatusPill { status: "done" }
            TaskStatusPill { status: "CANCELLED" }
            TaskStatusPill { status: "on_hold"; icon: Icons.glyph("chevronDown") }
        }
        TaskTagChipRow { objectName: "fiveTags"; width: parent.width; most: 3; tags: ["newsletter", "budget", "print", "vendors", "q3"] }
        TaskTagChipRow { objectName: "threeTags"; width: parent.width; most: 3; tags: ["events", "readers", "abc"] }
        TaskTagChipRow { objectName: "noTags"; width: parent.width; most: 3; tags: [] }
        Row {
            spacing: 6
            KindFilterChip { label: "All"; selected: true }
            KindFilterChip { label: "Documents" }
            KindFilterChip { label: "Images" }
        }
        Row {
            spacing: 6
            TaskMetaIconLabel { icon: Icons.glyph("calendar"); label: pickers.dueLabel.length > 0 ? pickers.dueLabel : "No date" }
            TaskMetaSeparator {}
            TaskMetaIconLabel { icon: Icons.glyph("clock"); label: "Overdue"; tone: AppTheme.schemeError; emphasis: true }
        }
        Rectangle {
            id: statusButton
            objectName: "statusButton"
            width: 160; height: 32; radius: 6; color: AppTheme.bgCard
            TaskStatusPill { anchors.centerIn: parent; status: pickers.status; icon: Icons.glyph("chevronDown") }
            MouseArea { anchors.fill: parent; onClicked: pickers.pickStatus(statusButton) }
        }
    }
)";

// A task's missing times read as the rig clock's start.
Task taskFrom(const char* text) { return Task::fromJson(*json::parse(std::string_view(text)), FakeClock().now()); }

User person(const QString& id, std::optional<QString> name)
{
    User u;
    u.id = id;
    u.name = std::move(name);
    return u;
}

// With child given, the text comes from the descendant of that name instead of the item itself. An
// item without it still adds an empty string, so the list keeps one entry per item and an index
// into it is also an index into items; statusMenu relies on that to find the row to tap.
QStringList texts(const QList<QQuickItem*>& items, const char* child = nullptr)
{
    QStringList out;
    for (QQuickItem* item : items) {
        QObject* text = child ? item->findChild<QObject*>(QLatin1String(child)) : item;
        out << (text ? text->property("text").toString() : QString());
    }
    return out;
}

} // namespace

// QtTest runs init and cleanup around each data row, so every row gets its own server, pickers and
// window. The members depend on one another in one direction: the pickers use the services of
// m_env, and the harness's page uses the pickers. They are made in that order and taken down in
// reverse.
class TaskViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<KitHarness> m_harness;
    // The host's pickers, made in C++ as a page makes them; they go with the host.
    std::unique_ptr<TaskPickersController> m_ownedPickers;
    // A plain view of m_ownedPickers that isn't cleared along with it. After the closed case of
    // pageGoesAway has reset the owner, the rest of that test reads m_env alone.
    TaskPickersController* m_pickers = nullptr;

    QQuickItem* overlay() const { return m_harness->window()->contentItem(); }
    QList<QQuickItem*> shown(const QString& name) const { return shownVisualItems(overlay(), name); }
    // Null means that nothing of this name is on screen now, and the tests use it as that answer:
    // dueDialog for the Clear button, dependencySheet for the "No matches." line.
    QQuickItem* shownItem(const QString& name) const
    {
        const auto found = shown(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The keys go to the window, which passes them to the item with active focus, so a caller
    // waits for the focus first. Typing adds to the text already in the field.
    void typeText(const char* text)
    {
        for (const char* c = text; *c; ++c) QTest::keyClick(m_harness->window(), *c);
    }
    void tap(QQuickItem* item) { QTest::mouseClick(m_harness->window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
    // Reads such as the GET of /tasks don't count; each other request adds one, since the
    // comparison yields 0 or 1.
    int changes() const
    {
        int n = 0;
        for (const loopback::Request& r : m_env->server().requests()) n += r.method != QLatin1String("GET");
        return n;
    }
    // Walks back from the newest request and skips the reads, so a list loaded after the change
    // doesn't hide it. The body comes back as raw text, and the tests compare it character for
    // character. Empty when no change was sent.
    QString lastChange() const
    {
        const auto all = m_env->server().requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->method != QLatin1String("GET")) return QString::fromUtf8(it->body);
        }
        return {};
    }
    // Answers false when the QML did not load; init then fails with the harness's errors. The
    // default size matters to the tests: dependencySheet works out its height from 760, and
    // statusMenu taps at a point chosen for this window.
    bool load(int width = 420, int height = 760)
    {
        // The old page goes before the pickers it is bound to, because the assignment to
        // m_ownedPickers below destroys the previous ones.
        m_harness.reset();
        AppServices& services = m_env->services();
        m_ownedPickers = std::make_unique<TaskPickersController>(services.http(), services.clock(), services.toasts(), services.sharedPreferences(),
                                                                 [&services](const QString& key) {
                                                                     return PermissionUtils::hasPermission(services.teamContext(), key);
                                                                 });
        m_pickers = m_ownedPickers.get();
        m_harness = std::make_unique<KitHarness>(m_env->services());
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pickers"), m_pickers);
        return m_harness->load(kHost, width, height, "import Morvane.WorkItems\n") != nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, kTaskReply); });
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/tasks"), loopback::Reply::json(200, kUserTasks));
        QVERIFY2(load(), m_harness ? qPrintable(m_harness->errors()) : "no harness");
        m_env->services().toasts().attachLayer();
        // The lower-case status still has to put the menu's check mark on the right row. s1 and w1
        // are the held step and the awaited task that also stand in kUserTasks, so of its seven
        // tasks dependencySheet expects 7 - 3 = 4.
        m_pickers->setTask(taskFrom(R"({"id":"t1","title":"Plan the launch","status":"in_progress","assignedTo":"u1",)"
                                    R"("childTasks":[{"id":"s1"}],"dependsOn":[{"id":"w1"}]})"));
        m_pickers->setAssignees({person(QStringLiteral("u1"), QStringLiteral("ada")), person(QStringLiteral("u2"), std::nullopt)});
    }
    // Page, pickers, services: each goes before what it uses. The warnings are looked at last, so
    // those raised while the page is torn down are included. After the closed case of pageGoesAway
    // the first two resets find nothing and do nothing.
    void cleanup()
    {
        m_harness.reset();
        m_ownedPickers.reset();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void tagChipRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("chips");
        QTest::addColumn<QString>("overflow"); // empty: none shown
        // Five tags at a limit of three give three chips and 5 - 3 = 2 in the overflow text. At
        // exactly three there is nothing left over, so no "+0" appears.
        QTest::newRow("five, at most three") << "fiveTags" << 3 << "+2";
        QTest::newRow("three, at most three") << "threeTags" << 3 << "";
        QTest::newRow("none") << "noTags" << 0 << "";
    }
    void tagChipRows()
    {
        QFETCH(QString, row);
        QFETCH(int, chips);
        QFETCH(QString, overflow);
        QQuickItem* flow = m_harness->item(row);
        QCOMPARE(shownVisualItems(flow, QStringLiteral("taskTagChip")).size(), chips);
        const QList<QQuickItem*> more = shownVisualItems(flow, QStringLiteral("taskTagOverflow"));
        QCOMPARE(more.isEmpty() ? QString() : more.first()->property("text").toString(), overflow);
        // A row without tags takes no room in its column.
        QCOMPARE(flow->isVisible(), chips > 0);
    }

    void statusMenu_data()
    {
        QTest::addColumn<QString>("tapped"); // a row's label, or empty for a tap outside
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("status");
        // The label tapped and the value sent differ: "Stuck" stands for BLOCKED. An empty sent
        // means that no request at all may leave, and the status then keeps its exact spelling,
        // in_progress in lower case.
        QTest::newRow("a new status") << "Stuck" << R"({"status":"BLOCKED"})" << "BLOCKED";
        QTest::newRow("the status it has") << "Working on it" << "" << "in_progress";
        QTest::newRow("closed outside") << "" << "" << "in_progress";
    }
    void statusMenu()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, sent);
        QFETCH(QString, status);
        QSignalSpy updated(m_pickers, &TaskPickersController::taskUpdated);
        tap(m_harness->item(QStringLiteral("statusButton")));
        QTRY_VERIFY(m_harness->object(QStringLiteral("taskStatusMenu"))->property("opened").toBool());
        const QList<QQuickItem*> rows = shown(QStringLiteral("menuRow"));
        QCOMPARE(texts(rows, "rowLabel"), (QStringList{"Not started", "Working on it", "Stuck", "Done"}));
        QList<bool> marks;
        for (QQuickItem* row : rows) marks << shownOnScreen(row->findChild<QQuickItem*>(QStringLiteral("checkMark")));
        QCOMPARE(marks, (QList<bool>{false, true, false, false}));
        QCOMPARE(m_harness->object(QStringLiteral("taskStatusMenu"))->property("width").toDouble(), 220.0);
        // A point near the lower right corner of the 420 by 760 window, away from the menu and the
        // button, so the tap closes the menu without a choice.
        if (tapped.isEmpty()) QTest::mouseClick(m_harness->window(), Qt::LeftButton, {}, QPoint(400, 740));
        else tap(rows.at(texts(rows, "rowLabel").indexOf(tapped)));
        QTRY_VERIFY(!m_pickers->busy());
        QCOMPARE(m_pickers->chooser(), TaskPickersController::NoChooser);
        QCOMPARE(changes(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(lastChange(), sent);
        QCOMPARE(m_pickers->status(), status);
        QCOMPARE(updated.size(), sent.isEmpty() ? 0 : 1);
    }

    void assigneeSheet_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("toasts");
        // Unassigning sends a JSON null, not the row's key "__unassign__" nor an empty text. A
        // toast line joins its parts with bars; the last part is empty here.
        QTest::newRow("unassigned") << "__unassign__" << R"({"assignedTo":null})" << QStringList{"success|Task unassigned|"};
        QTest::newRow("another person") << "u2" << R"({"assignedTo":"u2"})" << QStringList{"success|Task reassigned|"};
        QTest::newRow("the assignee again") << "u1" << "" << QStringList{};
    }
    void assigneeSheet()
    {
        QFETCH(QString, row);
        QFETCH(QString, sent);
        QFETCH(QStringList, toasts);
        m_pickers->pickAssignee();
        QTRY_VERIFY(m_harness->object(QStringLiteral("taskAssigneeSheet"))->property("opened").toBool());
        QCOMPARE(shownItem(QStringLiteral("assigneeTitle"))->property("text").toString(), QStringLiteral("Assign to"));
        // "Unassigned" leads, then the people in the order given to setAssignees; u2 has no name
        // and shows as "Unknown".
        QCOMPARE(texts(shown(QStringLiteral("assigneeName"))), (QStringList{"Unassigned", "ada", "Unknown"}));
        QCOMPARE(shown(QStringLiteral("assigneeCheck")).size(), 1);
        QVERIFY(shownOnScreen(m_harness->item(QStringLiteral("assigneeRow_u1"))->findChild<QQuickItem*>(QStringLiteral("assigneeCheck"))));
        tap(shownItem(QStringLiteral("assigneeRow_") + row));
        QTRY_VERIFY(!m_pickers->busy());
        QCOMPARE(changes(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(lastChange(), sent);
        QCOMPARE(toastLines(m_env->services().toasts()), toasts);
        QTRY_VERIFY(!m_harness->object(QStringLiteral("taskAssigneeSheet"))->property("visible").toBool());
    }

    void dueDialog_data()
    {
        QTest::addColumn<bool>("hasDue");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        // The fake clock's day is 4 March; the dialog starts on the task's day, else on today.
        QTest::newRow("no due date, done") << false << "datePickerDone" << R"({"dueDate":"2026-03-04T12:00:00.000Z"})";
        // Done without picking a day confirms the day the dialog opened on, 1 April. A day goes
        // out as noon UTC.
        QTest::newRow("a due date, done") << true << "datePickerDone" << R"({"dueDate":"2026-04-01T12:00:00.000Z"})";
        QTest::newRow("a due date, cleared") << true << "datePickerClear" << R"({"dueDate":null})";
        QTest::newRow("cancelled") << true << "datePickerCancel" << "";
    }
    void dueDialog()
    {
        QFETCH(bool, hasDue);
        QFETCH(QString, button);
        QFETCH(QString, sent);
        Task t = m_pickers->task();
        if (hasDue) t.dueDate = QDateTime(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);
        m_pickers->setTask(t);
        m_pickers->pickDueDate();
        QTRY_VERIFY(m_harness->object(QStringLiteral("taskDueDialog"))->property("opened").toBool());
        QCOMPARE(shownItem(QStringLiteral("datePickerClear")) != nullptr, hasDue);
        tap(shownItem(button));
        QTRY_VERIFY(!m_pickers->busy());
        QCOMPARE(changes(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(lastChange(), sent);
    }

    void dependencySheet()
    {
        m_pickers->pickDependency();
        QObject* sheet = m_harness->object(QStringLiteral("taskDependencySheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Three quarters of the window height from load: 760 * 0.75 = 570.
        QCOMPARE(sheet->property("height").toDouble(), 760 * 0.75);
        QCOMPARE(shownItem(QStringLiteral("dependencyTitle"))->property("text").toString(), QStringLiteral("Wait on which task?"));
        QQuickItem* search = shownItem(QStringLiteral("dependencySearch"));
        QTRY_VERIFY(search->hasActiveFocus());
        // Neither the task, its step nor the task it waits on is offered.
        QCOMPARE(texts(shown(QStringLiteral("dependencyRowTitle"))).size(), 4);
        // Three labels for four rows: x3 has no due date and shows none. The fake clock's day is 4
        // March, so 5 March (x1) is "Tomorrow", 14 March (x2) is spelled out and 3 March (x4) is
        // "Yesterday".
        QCOMPARE(texts(shown(QStringLiteral("dependencyRowDue"))), (QStringList{"Tomorrow", "14 Mar", "Yesterday"}));
        // Blanks around the words and the case don't matter, and the description is searched too:
        // x1 matches by "FOO" in its title, x2 by "foo" in its description.
        typeText("  FoO ");
        QTRY_COMPARE(texts(shown(QStringLiteral("dependencyRowTitle"))), (QStringList{"Budget FOO review", "Write the newsletter"}));
        QVERIFY(!shownItem(QStringLiteral("dependencyNoMatches")));
        typeText("zzz");
        QTRY_VERIFY(shownItem(QStringLiteral("dependencyNoMatches")));
        QCOMPARE(shownItem(QStringLiteral("dependencyNoMatches"))->property("text").toString(), QStringLiteral("No matches."));
        search->setProperty("text", QString());
        QTRY_VERIFY(shownItem(QStringLiteral("dependencyRow_x3")));
        tap(shownItem(QStringLiteral("dependencyRow_x3")));
        QTRY_VERIFY(!m_pickers->busy());
        QCOMPARE(m_env->server().requestsTo("POST", "/tasks/t1/dependencies").size(), 1);
        QCOMPARE(lastChange(), QStringLiteral(R"({"dependsOnTaskId":"x3"})"));
        // The request named x3 and no status. BLOCKED comes from the task in kTaskReply, so the
        // pickers have taken over the task the server sent back.
        QCOMPARE(m_pickers->status(), QStringLiteral("BLOCKED"));
    }

    // A chooser open when its page is hidden or closed closes without a choice; a request
    // running when the page is hidden ends without a toast, even when it fails.
    void pageGoesAway_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("hidden while choosing") << "hidden choosing";
        QTest::newRow("hidden while sending") << "hidden sending";
        QTest::newRow("closed while choosing") << "closed choosing";
    }
    void pageGoesAway()
    {
        QFETCH(QString, when);
        // A change now fails with 500, so a failure toast would show up in the last check if one
        // were raised.
        m_env->server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, "{}"); });
        m_pickers->pickAssignee();
        QObject* sheet = m_harness->object(QStringLiteral("taskAssigneeSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        if (when == QLatin1String("hidden choosing")) {
            m_pickers->setPageShown(false);
            QTRY_VERIFY(!sheet->property("visible").toBool());
            QVERIFY(!m_pickers->busy());
        } else if (when == QLatin1String("hidden sending")) {
            // Held before the tap, so the reply can't come in while the page is still shown.
            // waitForRequests makes sure that the request has reached the server before the page
            // is hidden; the 500 is released after that.
            m_env->server().setHeld(true);
            tap(shownItem(QStringLiteral("assigneeRow_u2")));
            QVERIFY(m_env->server().waitForRequests(1));
            m_pickers->setPageShown(false);
            m_env->server().releaseHeld();
            QTRY_VERIFY(!m_pickers->busy());
        } else {
            // The page goes, and the pickers it held with it.
            m_harness.reset();
            m_ownedPickers.reset();
        }
        // Gives late replies and queued work time to run; without it the two checks below could
        // pass simply by being early.
        QVERIFY(settle());
        // Hiding the page doesn't take a sent request back, so that case still counts one. In the
        // other two nothing had been chosen.
        QCOMPARE(changes(), when == QLatin1String("hidden sending") ? 1 : 0);
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList());
    }

    void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "task_visuals_light.png";
        QTest::newRow("dark") << true << "task_visuals_dark.png";
    }
    // Three moments side by side: the status menu over the pills, chips and meta labels; the
    // assignee sheet; the dependency sheet.
    void looks()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        AppTheme::of(m_env->services()).setDark(dark);
        QList<QImage> shots;
        tap(m_harness->item(QStringLiteral("statusButton")));
        QTRY_VERIFY(m_harness->object(QStringLiteral("taskStatusMenu"))->property("opened").toBool());
        shots << settledGrab(m_harness->window());
        m_pickers->dismiss();
        QTRY_VERIFY(!m_pickers->busy());
        m_pickers->pickAssignee();
        QObject* assignees = m_harness->object(QStringLiteral("taskAssigneeSheet"));
        QTRY_VERIFY(assignees->property("opened").toBool());
        shots << settledGrab(m_harness->window());
        m_pickers->dismiss();
        // Waits for the sheet to leave the screen, so that no part of it remains in the third
        // shot.
        QTRY_VERIFY(!assignees->property("visible").toBool());
        m_pickers->pickDependency();
        QTRY_VERIFY(m_harness->object(QStringLiteral("taskDependencySheet"))->property("opened").toBool());
        shots << settledGrab(m_harness->window());
        m_pickers->dismiss();
        QTRY_VERIFY(!m_pickers->busy());
        AppTheme::of(m_env->services()).setDark(false);

        for (const QImage& shot : shots) QVERIFY(!shot.isNull());
        const QSize one = shots.first().size();
        // Three shots with two gaps of 8 between them. For a shot 420 wide that is 3 * 420 + 16 =
        // 1276, with the shots at 0, 428 and 856. The fill shows through in the gaps.
        QImage sheet(one.width() * 3 + 16, one.height(), QImage::Format_ARGB32);
        sheet.fill(dark ? Qt::black : Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < shots.size(); ++i) painter.drawImage(i * (one.width() + 8), 0, shots.at(i));
        painter.end();
        // The picture is not compared with anything: the test fails on a missing shot or a failed
        // save, and the look itself is left to whoever opens the file.
        QVERIFY(sheet.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
};

MORVANE_TEST(TaskViewsTest)

#include "task_views_tests.moc"
