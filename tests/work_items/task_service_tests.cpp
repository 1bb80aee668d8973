// The task service against the loopback server: what each operation sends, what it answers, and
// when the cached list is kept, refreshed or cleared.

#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "services/task_service.h"
#include "state/state_error.h"
#include "storage/preference_store.h"
#include "utils/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bare task object. taskWrapped puts it in the envelope that the service expects around its
// data.
const QByteArray kTask = R"({"id":"t1","title":"Plan","status":"PENDING"})";
// Splices data in as it is, so it must already be JSON text: "[]" gives
// {"status":"success","data":[]}.
QByteArray taskWrapped(const QByteArray& data) { return "{\"status\":\"success\",\"data\":" + data + "}"; }
// The user list is stored under the service's key with "_data" added. If that suffix changes in
// the service, the checks for a missing list here would pass without showing anything.
QString cachedKey() { return QString::fromLatin1(TaskService::userTasksKey) + QStringLiteral("_data"); }

// Adds to TestEnv what the cache checks need: a look at the stored user list and a team list
// planted by hand. The service is called through static functions that get the client, the
// preferences and the time from the test, so each environment starts with its own state.
struct TaskServiceEnv : TestEnv {
    TaskServiceEnv() { services().http().init(); }
    bool listCached() { return preferences().getString(cachedKey()).has_value(); }
    // Stands for a list the service stored for a team. An empty list will do, since the tests only
    // ask whether the entry is still there.
    void seedTeamList() { preferences().setString(QStringLiteral("team_tasks_x_data"), QStringLiteral("[]")); }
    bool teamListCached() { return preferences().getString(QStringLiteral("team_tasks_x_data")).has_value(); }
    // Needs at least one request, and gives the body of the last one even if that was a read.
    QString lastBody() { return QString::fromUtf8(server().requests().last().body); }
};

} // namespace

// Lets TaskUpdate be used as a table column. It has to stand at global scope, ahead of the first
// use in updateBodies_data.
Q_DECLARE_METATYPE(TaskUpdate)

class TaskServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listIsCachedUntilAnAcceptedChange()
    {
        TaskServiceEnv env;
        env.server().route("GET", "/tasks", loopback::Reply::json(200, taskWrapped("[" + kTask + "]")));
        env.server().route("PUT", "/tasks/t1", loopback::Reply::json(200, taskWrapped(kTask)));
        env.seedTeamList();
        // Nothing is stored yet, so this call goes to the server and keeps the answer.
        QCOMPARE(await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()))->first().title, QStringLiteral("Plan"));
        QCOMPARE(env.server().count("GET", "/tasks"), 1);
        // Within 300 s the copy answers at once, even while the server does not.
        env.server().setHeld(true);
        // The server holds its replies now, so this can only finish if the answer comes from the
        // stored copy.
        QCOMPARE(await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()))->size(), 1);
        // The stored copy does not stop the service from asking again: the refresh arrives as a
        // held request. The macro keeps the event loop turning until it does.
        QTRY_COMPARE(env.server().heldCount(), 1); // the background refresh
        // Holding ends before the release, so the requests that follow are answered at once.
        env.server().setHeld(false);
        env.server().releaseHeld();
        // A change the server refused keeps the lists; one it accepted clears them.
        env.server().enqueue("PUT", "/tasks/t1", loopback::Reply::json(500, "{}"));
        QVERIFY(!await(TaskService::updateTask(env.services().http(), env.services().sharedPreferences(), "t1", {.title = QStringLiteral("x")}, env.clock().now())));
        QVERIFY(env.listCached() && env.teamListCached());
        QVERIFY(await(TaskService::updateTask(env.services().http(), env.services().sharedPreferences(), "t1", {.title = QStringLiteral("x")}, env.clock().now())));
        // An accepted change drops the team lists as well as the user's own, as the task may
        // appear in both.
        QVERIFY(!env.listCached() && !env.teamListCached());
        env.server().route("GET", "/tasks", loopback::Reply::json(200, taskWrapped("[]")));
        // The server now lists nothing while the old copy held one task, so a size of 0 shows that
        // the list was read anew.
        QCOMPARE(await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()))->size(), 0);
    }

    void unreadableListIsNotKept()
    {
        TaskServiceEnv env;
        // One entry that is no object fails the whole list, unlike fetchChildren, which skips it.
        // The bad reply is queued, so the second call gets the good one from the route.
        env.server().enqueue("GET", "/tasks", loopback::Reply::json(200, taskWrapped("[1," + kTask + "]")));
        env.server().route("GET", "/tasks", loopback::Reply::json(200, taskWrapped("[" + kTask + "]")));
        QVERIFY(!await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now())));
        QVERIFY(!env.listCached());
        QCOMPARE(await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()))->size(), 1);
        // Two requests show that the failed read left nothing behind for the second call to use.
        QCOMPARE(env.server().count("GET", "/tasks"), 2);
    }

    void childrenSkipNonObjects()
    {
        TaskServiceEnv env;
        env.server().route("GET", "/tasks", loopback::Reply::json(200, taskWrapped(R"([1,{"id":"a"},{"id":"b"}])")));
        const QList<Task> children = await(TaskService::fetchChildren(env.services().http(), "p/1", env.clock().now()));
        QCOMPARE(children.size(), 2);
        // The parent id is escaped in the query, so the slash in "p/1" goes out as %2F.
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/tasks?parentTaskId=p%2F1"));
    }

    void updateBodies_data()
    {
        QTest::addColumn<TaskUpdate>("update");
        QTest::addColumn<QString>("body");
        const QDateTime due(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
        // An update with no field set still sends its request, with an empty object as the body.
        QTest::newRow("nothing") << TaskUpdate{} << "{}";
        // With both given, the date is ignored and null is sent.
        QTest::newRow("clear wins over a date") << TaskUpdate{.dueDate = due, .clearDueDate = true} << R"({"dueDate":null})";
        QTest::newRow("a date") << TaskUpdate{.dueDate = due} << R"({"dueDate":"2026-03-05T12:00:00.000Z"})";
        // A set but empty assignee means "nobody" and is sent as null. An unset one leaves the key
        // out, as the other rows show.
        QTest::newRow("empty assignee") << TaskUpdate{.assignedTo = QString()} << R"({"assignedTo":null})";
        // Pins the order of the keys in the body, which follows the order of the fields here.
        QTest::newRow("all in order") << TaskUpdate{.title = QStringLiteral("T"), .description = QStringLiteral("D"), .dueDate = due,
                                                    .assignedTo = QStringLiteral("u1"), .priority = QStringLiteral("HIGH"),
                                                    .tags = QStringList{QStringLiteral("a")}}
                                      << R"({"title":"T","description":"D","dueDate":"2026-03-05T12:00:00.000Z","assignedTo":"u1","priority":"HIGH","tags":["a"]})";
    }
    void updateBodies()
    {
        QFETCH(TaskUpdate, update);
        QFETCH(QString, body);
        TaskServiceEnv env;
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, taskWrapped(kTask)); });
        QVERIFY(await(TaskService::updateTask(env.services().http(), env.services().sharedPreferences(), "a/b?c", update, env.clock().now())));
        // The id is escaped as one path segment: the slash becomes %2F and the question mark %3F,
        // so it can neither add a segment nor start a query.
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/tasks/a%2Fb%3Fc"));
        QCOMPARE(env.lastBody(), body);
    }

    void changesSendTheirRequests()
    {
        TaskServiceEnv env;
        // Posting a note is answered with the new history entry and not with a task, so the
        // fallback picks the reply by method and path. Everything else gets the task.
        env.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method == QLatin1String("POST") && r.path.endsWith(QLatin1String("/updates")))
                return loopback::Reply::json(200, taskWrapped(R"({"changeType":"progress_note","comment":"hi"})"));
            return loopback::Reply::json(200, taskWrapped(kTask));
        });
        QVERIFY(await(TaskService::updateTaskStatus(env.services().http(), env.services().sharedPreferences(), "DONE", "t1", env.clock().now())));
        QCOMPARE(env.lastBody(), QStringLiteral(R"({"status":"DONE"})"));
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/tasks/t1/status"));
        QVERIFY(await(TaskService::createTask(env.services().http(), env.services().sharedPreferences(), "p1", "Step", env.clock().now())));
        // The caller gives only a title and a parent. The empty teamId, the PENDING status and the
        // MEDIUM priority are filled in by the service.
        QCOMPARE(env.lastBody(), QStringLiteral(R"({"title":"Step","teamId":"","status":"PENDING","priority":"MEDIUM","parentTaskId":"p1"})"));
        QCOMPARE(await(TaskService::addTaskUpdate(env.services().http(), env.services().sharedPreferences(), "hi", "t1", env.clock().now()))->comment, QStringLiteral("hi"));
        // The text is sent under "note" but comes back under "comment".
        QCOMPARE(env.lastBody(), QStringLiteral(R"({"note":"hi"})"));
        QVERIFY(await(TaskService::removeDependency(env.services().http(), env.services().sharedPreferences(), "d/1", "t1", env.clock().now())));
        const QList<loopback::Request>& sent = env.server().requests();
        // Removing a link takes two requests, the DELETE and then a read of the task whose answer
        // is returned, so the DELETE is the last but one.
        QCOMPARE(sent[sent.size() - 2].method + QLatin1Char(' ') + sent[sent.size() - 2].target,
                 QStringLiteral("DELETE /tasks/t1/dependencies/d%2F1"));
        QCOMPARE(sent.last().method + QLatin1Char(' ') + sent.last().target, QStringLiteral("GET /tasks/t1"));
    }

    void addDependencyClearsBeforeItReadsAgain()
    {
        TaskServiceEnv env;
        env.server().route("GET", "/tasks", loopback::Reply::json(200, taskWrapped("[]")));
        // Fills the cache first, so that the final check has something to lose.
        QVERIFY(await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now())));
        env.server().route("POST", "/tasks/t1/dependencies", loopback::Reply::json(201, taskWrapped("{}")));
        // The link is accepted but the read after it fails. The call gives no task, yet the stored
        // list must be gone, because the server has already changed. Clearing after the read would
        // leave an outdated list behind.
        env.server().route("GET", "/tasks/t1", loopback::Reply::json(500, "{}"));
        QVERIFY(!await(TaskService::addDependency(env.services().http(), env.services().sharedPreferences(), "t2", "t1", env.clock().now())));
        QCOMPARE(env.server().requestsTo("POST", "/tasks/t1/dependencies").first().body, QByteArray(R"({"dependsOnTaskId":"t2"})"));
        QVERIFY(!env.listCached());
    }

    void deletesSucceedOnAny2xx_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("404") << 404 << false;
    }
    void deletesSucceedOnAny2xx()
    {
        QFETCH(int, status);
        QFETCH(bool, ok);
        TaskServiceEnv env;
        // The replies have no body, so success must be judged by the status alone; 204 counts as
        // much as 200.
        env.server().setFallback([status](const loopback::Request&) { return loopback::Reply::empty(status); });
        env.seedTeamList();
        QCOMPARE(await(TaskService::removeTaskAttachment(env.services().http(), env.services().sharedPreferences(), "f1", "t1")), ok);
        // The lists go exactly when the delete was accepted; after a 404 they stay.
        QCOMPARE(env.teamListCached(), !ok);
        // Planted again because a successful first delete has just cleared it.
        env.seedTeamList();
        QCOMPARE(await(TaskService::deleteTask(env.services().http(), env.services().sharedPreferences(), "t1")), ok);
        QCOMPARE(env.teamListCached(), !ok);
        // Looks at the first request, which is the attachment's; the task's own delete came
        // second.
        QCOMPARE(env.server().requests().first().target, QStringLiteral("/tasks/t1/attachments/f1"));
    }

    void readsOneTask_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("line"); // empty: none
        QTest::newRow("found") << taskWrapped(kTask) << true << "";
        // A reply with no data is an ordinary "not found" and gives no task. Data of the wrong
        // kind, in the next row, also gives no task but leaves a line in the log.
        QTest::newRow("empty object quietly none") << QByteArray("{}") << false << "";
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << false
                                     << "[TaskService] Failed to fetch task: type error: \"data\" should be a map";
    }
    void readsOneTask()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(QString, line);
        TaskServiceEnv env;
        env.server().route("GET", "/tasks/t1", loopback::Reply::json(200, body));
        // Debug lines of this category have to be switched on, or the expected line would not
        // appear. The empty rules at the end undo this for the tests that follow.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.net.debug=true"));
        // Does more than hide the line: the test fails if the line does not come.
        if (!line.isEmpty()) QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
        // A read that fails must be logged as debug output, so a warning from the service fails
        // the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\\[TaskService\\]")));
        QCOMPARE(await(TaskService::getTaskById(env.services().http(), "t1", env.clock().now())).has_value(), found);
        QLoggingCategory::setFilterRules(QString());
    }

    void uploadsInTwoSteps()
    {
        TaskServiceEnv env;
        QTemporaryDir dir;
        // The capitals in the extension show that the content type is found without regard to
        // case; it must still come out as image/heic.
        const QString path = dir.filePath(QStringLiteral("scan.HEIF"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        // Closing writes the bytes out, so the file is complete before the service opens it.
        file.close();
        // The first step stores the file and gives an id, and the second ties that id to the task.
        // The id is a number here but is sent on as the text "17".
        env.server().route("POST", "/upload/single", loopback::Reply::json(200, taskWrapped(R"({"id":17})")));
        env.server().route("POST", "/tasks/t1/attachments",
                           loopback::Reply::json(200, taskWrapped(R"({"id":"a1","fileName":"scan.HEIF","fileType":"poster","mimeType":"image/heic"})")));
        env.seedTeamList();
        const Attachment a = await(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), path, "t1"));
        // The reply calls it a poster in lower case, and the type goes through the same folding as
        // an attachment inside a task.
        QCOMPARE(a.fileType, AttachmentFileType::DOCUMENT);
        // Taken as a copy, because the list it comes from is gone at the end of this statement.
        const loopback::Request upload = env.server().requestsTo("POST", "/upload/single").first();
        QVERIFY(upload.header("Content-Type").startsWith(QLatin1String("multipart/form-data")));
        QVERIFY(upload.body.contains("filename=\"scan.HEIF\""));
        QVERIFY(upload.body.contains("Content-Type: image/heic"));
        // In a multipart body an empty line parts a field's header from its value, so this checks
        // both the field's name and its value.
        QVERIFY(upload.body.contains("name=\"skipProcessing\"\r\n\r\ntrue"));
        QCOMPARE(env.server().requestsTo("POST", "/tasks/t1/attachments").first().body, QByteArray(R"({"fileUploadId":"17"})"));
        QVERIFY(!env.teamListCached());
    }

    void uploadRaises()
    {
        TaskServiceEnv env;
        // A file that cannot be found raises an error, unlike the calls above that answer with an
        // empty result or false.
        QVERIFY_THROWS_EXCEPTION(StateError, await(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), "/nowhere/x.png", "t1")));
        // The file exists this time, so the malformed content type is the only reason left to
        // fail.
        QVERIFY_THROWS_EXCEPTION(TaskFormatError, await(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), QStringLiteral(MORVANE_SOURCE_DIR "/CMakeLists.txt"), "t1",
                                                                                         QStringLiteral("not a type"))));
        // Both checks come before the first request, so nothing is half uploaded.
        QCOMPARE(env.server().requests().size(), 0);
        // The upload is accepted but brings no id, so the second step has nothing to tie to the
        // task.
        env.server().route("POST", "/upload/single", loopback::Reply::json(200, taskWrapped("{}")));
        // Caught by hand instead of with the macro, because the message is checked too. QFAIL is
        // reached only if nothing was thrown.
        try {
            await(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), QStringLiteral(MORVANE_SOURCE_DIR "/CMakeLists.txt"), "t1"));
            QFAIL("no error");
        } catch (const StateError& e) {
            // The message carries the whole reply, so a log line is enough to see what the server
            // sent.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral(R"([TaskService] /upload/single did not return a FileUpload id (response={"status":"success","data":{}}))"));
        }
    }

    void contentTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        // HEIF files go out as image/heic and have no type of their own here.
        QTest::newRow("heif") << "/a/scan.HEIF" << "image/heic";
        QTest::newRow("no extension") << "/a/README" << "application/octet-stream";
        // The extension is looked for only after the last slash; otherwise "/a.b/file" would seem
        // to end in "b/file".
        QTest::newRow("dot in a folder") << "/a.b/file" << "application/octet-stream";
        QTest::newRow("docx") << "x.Docx" << "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
        QTest::newRow("jpeg") << "x.jpeg" << "image/jpeg";
    }
    void contentTypes()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(TaskService::mimeFromPath(path), type);
        // The type worked out from a path must pass the service's own check, the fallback
        // application/octet-stream included.
        QVERIFY(TaskService::isValidMediaType(type));
    }
};

MORVANE_TEST(TaskServiceTest)

#include "task_service_tests.moc"
