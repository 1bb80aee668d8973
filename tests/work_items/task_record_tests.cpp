// The task record: what each key reads as, what fails the read, and the exact text it writes.

#include "support/test_env.h"
#include "support/test_main.h"

#include "models/task.h"
#include "utils/json.h"

#include <QTest>

namespace {
// Dereferences the parse result unchecked, so it is meant for fixed texts known to be valid JSON.
Json parsed(const char* text) { return *json::parse(std::string_view(text)); }
} // namespace

// Checks Task in both directions. Reading is strict for some keys and forgiving for others, and a
// strict key that fails throws json::TypeError for the whole task, not just for that key. fromJson
// is given the current time to use where a record has none, so results can be compared exactly.
class TaskRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectGivesTheDefaults()
    {
        TestEnv env;
        const Task t = Task::fromJson(Json::object(), env.clock().now());
        QCOMPARE(t.id, QString());
        QCOMPARE(t.title, QString());
        QCOMPARE(t.status, QStringLiteral("PENDING"));
        QCOMPARE(t.priority, QStringLiteral("MEDIUM"));
        QCOMPARE(t.recordStatus, QStringLiteral("ACTIVE"));
        QCOMPARE(t.depth + t.completionPercent + t.childCount, 0);
        // Missing times take the moment passed in, not the machine's clock.
        QCOMPARE(t.createdAt, env.clock().now());
        QCOMPARE(t.updatedAt, env.clock().now());
        // A missing history is unset, while the lists checked below come out empty. Callers can
        // thus tell "not sent" from "sent with no entries" for history only.
        QVERIFY(!t.history.has_value());
        QVERIFY(!t.description && !t.dueDate && !t.lastProgressNote && !t.parentTaskId);
        QVERIFY(t.attachments.isEmpty() && t.childTasks.isEmpty() && t.tags.isEmpty() && t.dependsOn.isEmpty() && t.blocking.isEmpty());
    }

    void readsEachKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "!" : the read fails
        // Ids may arrive as numbers and become text, while a numeric title in the next row fails
        // the read.
        QTest::newRow("numeric id") << QByteArray(R"({"id":42})") << "id" << "42";
        QTest::newRow("numeric title") << QByteArray(R"({"title":42})") << "title" << "!";
        // Whole numbers sent as text are accepted. Text that is no number gives 0 and does not
        // fail.
        QTest::newRow("depth as text") << QByteArray(R"({"depth":"3"})") << "depth" << "3";
        QTest::newRow("depth not a number") << QByteArray(R"({"depth":"x"})") << "depth" << "0";
        // The fraction is dropped and not rounded: 66.7 gives 66, not 67.
        QTest::newRow("percent cut") << QByteArray(R"({"completionPercent":66.7})") << "completionPercent" << "66";
        QTest::newRow("child count a list") << QByteArray(R"({"childCount":[1]})") << "childCount" << "0";
        // Of the five entries only the non-empty strings stay; "", 5 and null are dropped without
        // failing the read.
        QTest::newRow("tags mixed") << QByteArray(R"({"tags":["a","",5,null,"b"]})") << "tags" << "a,b";
        // A lone string is not taken as a list of one.
        QTest::newRow("tags one string") << QByteArray(R"({"tags":"x"})") << "tags" << "";
        // A due date that cannot be read fails the task. The same text inside a dependsOn entry
        // only leaves that entry's date unset, as refsReadLeniently shows.
        QTest::newRow("bad due date") << QByteArray(R"({"dueDate":"soon"})") << "dueDate" << "!";
        QTest::newRow("due date with Z") << QByteArray(R"({"dueDate":"2026-03-05T12:00:00Z"})") << "dueDate" << "2026-03-05T12:00:00.000Z";
        // The offset is taken off on reading: 14:00 at +02:00 becomes 12:00 UTC and is written
        // with Z.
        QTest::newRow("due date with offset is UTC") << QByteArray(R"({"dueDate":"2026-03-05T14:00:00+02:00"})") << "dueDate"
                                                    << "2026-03-05T12:00:00.000Z";
        // Without a zone the time stays local, which shows in the written text having no Z.
        QTest::newRow("due date without zone is local") << QByteArray(R"({"dueDate":"2026-03-05T12:00:00"})") << "dueDate"
                                                       << "2026-03-05T12:00:00.000";
        // A history that is not a list counts as not sent, so it reads as unset and not as empty.
        QTest::newRow("history an object") << QByteArray(R"({"history":{"a":1}})") << "history" << "none";
        QTest::newRow("history skips non-objects") << QByteArray(R"({"history":[1,{"changeType":"created"}]})") << "history" << "1";
        // Entries that are not objects are skipped, but an object with an unreadable time fails
        // the whole task.
        QTest::newRow("bad history time fails") << QByteArray(R"({"history":[{"createdAt":"x"}]})") << "history" << "!";
        QTest::newRow("steps skip non-objects") << QByteArray(R"({"childTasks":[1,{"id":"s"},null]})") << "childTasks" << "s";
        // Steps are read as strictly as the task itself, so one bad title in a step fails its
        // parent.
        QTest::newRow("bad step fails") << QByteArray(R"({"childTasks":[{"title":1}]})") << "childTasks" << "!";
        QTest::newRow("note not an object") << QByteArray(R"({"lastProgressNote":"x"})") << "lastProgressNote" << "none";
        QTest::newRow("snake case not read") << QByteArray(R"({"due_date":"2026-03-05T12:00:00Z","owner_id":"u"})") << "dueDate" << "none";
    }
    void readsEachKey()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        TestEnv env;
        // The column variable and the namespace are both called json. In front of :: only the
        // namespace is considered, so the two do not clash.
        const Json in = *json::parse(json);
        if (expected == QLatin1String("!")) {
            // The field column plays no part for these rows, since there is no task to look at.
            QVERIFY_THROWS_EXCEPTION(json::TypeError, Task::fromJson(in, env.clock().now()));
            return;
        }
        const Task t = Task::fromJson(in, env.clock().now());
        QString got;
        // Turns the named field into text, with "none" for an unset optional. A row for another
        // field needs a branch here, or got stays empty.
        if (field == QLatin1String("id")) got = t.id;
        else if (field == QLatin1String("title")) got = t.title;
        else if (field == QLatin1String("depth")) got = QString::number(t.depth);
        else if (field == QLatin1String("completionPercent")) got = QString::number(t.completionPercent);
        else if (field == QLatin1String("childCount")) got = QString::number(t.childCount);
        else if (field == QLatin1String("tags")) got = t.tags.join(QLatin1Char(','));
        else if (field == QLatin1String("dueDate")) got = t.dueDate ? json::isoString(*t.dueDate) : QStringLiteral("none");
        else if (field == QLatin1String("history")) got = t.history ? QString::number(t.history->size()) : QStringLiteral("none");
        else if (field == QLatin1String("childTasks")) got = t.childTasks.isEmpty() ? QString() : t.childTasks.first().id;
        else if (field == QLatin1String("lastProgressNote")) got = t.lastProgressNote ? t.lastProgressNote->comment : QStringLiteral("none");
        QCOMPARE(got, expected);
    }

    void refsReadLeniently()
    {
        TestEnv env;
        // Entries in dependsOn and blocking are read more gently than a task: numbers become text
        // even for the title, and a bad date is left unset. Only the bare "x", which is no object,
        // is dropped, so three entries give two.
        const Task t = Task::fromJson(parsed(R"({"dependsOn":[{"dependencyId":7,"id":3,"title":9,"dueDate":"soon"},)"
                                             R"({"id":"b","dueDate":"2026-03-05T12:00:00Z"},"x"],"blocking":[{"id":"c","dueDate":5}]})"), env.clock().now());
        QCOMPARE(t.dependsOn.size(), 2);
        QCOMPARE(t.dependsOn[0].dependencyId, QStringLiteral("7"));
        QCOMPARE(t.dependsOn[0].title, QStringLiteral("9"));
        // The entry names no status, so it takes the same default as a task.
        QCOMPARE(t.dependsOn[0].status, QStringLiteral("PENDING"));
        QVERIFY(!t.dependsOn[0].dueDate);
        QCOMPARE(t.dependsOn[1].dueDate, QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC));
        QCOMPARE(t.blocking.size(), 1);
        QVERIFY(!t.blocking[0].dueDate);
    }

    void posterAndAssetReadAsDocuments_data()
    {
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QString>("expected");
        // POSTER and ASSET in any case are folded into DOCUMENT. Other known types keep their own
        // value, with case ignored.
        QTest::newRow("poster") << "POSTER" << "DOCUMENT";
        QTest::newRow("poster lower") << "poster" << "DOCUMENT";
        QTest::newRow("asset mixed") << "AsSeT" << "DOCUMENT";
        QTest::newRow("image kept") << "image" << "IMAGE";
    }
    void posterAndAssetReadAsDocuments()
    {
        QFETCH(QString, fileType);
        QFETCH(QString, expected);
        Json dto = parsed(R"({"id":"f1","url":"https:\/\/x/y.png","fileName":"y.png","mimeType":"image/png","size":3})");
        json::put(dto, "fileType", fileType);
        // Kept to show that the conversion leaves the caller's JSON as it was and does not rewrite
        // the type in place.
        const Json before = dto;
        QCOMPARE(attachment_file_type::toJson(Task::attachmentFromDto(dto).fileType), expected);
        QCOMPARE(dto, before);
        TestEnv env;
        Json task = Json::object();
        // The same folding must hold when the attachment arrives inside a task. The 5 beside it is
        // no object and is skipped, so one attachment remains.
        task["attachments"] = Json::array({dto, 5});
        const Task t = Task::fromJson(task, env.clock().now());
        QCOMPARE(t.attachments.size(), 1);
        QCOMPARE(attachment_file_type::toJson(t.attachments.first().fileType), expected);
    }

    void writesItsKeysInOrder()
    {
        TestEnv env;
        // The input leaves many keys out and gives others in a different order, so the text below
        // shows the writer's own order and defaults and not an echo of the input.
        const Task t = Task::fromJson(parsed(R"({"id":"t1","title":"Plan","status":"IN_PROGRESS","dueDate":"2026-03-05T12:00:00Z",)"
            R"("createdAt":"2026-03-01T08:00:00Z","updatedAt":"2026-03-02T08:00:00Z","depth":1,"tags":["a"],)"
            R"("history":[{"changeType":"created"}],"dependsOn":[{"id":"x"}],"blocking":[{"id":"y"}],)"
            R"("lastProgressNote":{"comment":"c"},"childTasks":[{"id":"s1","title":"Step","createdAt":"2026-03-01T08:00:00Z",)"
            R"("updatedAt":"2026-03-01T08:00:00Z"}]})"), env.clock().now());
        // A step is written in full, with the same keys as a task. Missing values do not share one
        // form: assignedTo is null, while assignedBy and ownerId are empty strings.
        const QString step = QStringLiteral(
            R"({"id":"s1","title":"Step","description":null,"status":"PENDING","priority":"MEDIUM","dueDate":null,"assignedTo":null,)"
            R"("assignedBy":"","ownerId":"","assignedToName":null,"assignedByName":null,"ownerName":null,"updatedBy":null,)"
            R"("recordStatus":"ACTIVE","createdAt":"2026-03-01T08:00:00.000Z","updatedAt":"2026-03-01T08:00:00.000Z",)"
            R"("parentTaskId":null,"depth":0,"completionPercent":0,"childCount":0,"attachments":[],"childTasks":[],"tags":[],"effectiveTags":[]})");
        // history, dependsOn, blocking and lastProgressNote were in the input but are not written.
        // A key added to toJson must be added here at the same place.
        const QString expected = QStringLiteral(
            R"({"id":"t1","title":"Plan","description":null,"status":"IN_PROGRESS","priority":"MEDIUM","dueDate":"2026-03-05T12:00:00.000Z",)"
            R"("assignedTo":null,"assignedBy":"","ownerId":"","assignedToName":null,"assignedByName":null,"ownerName":null,"updatedBy":null,)"
            R"("recordStatus":"ACTIVE","createdAt":"2026-03-01T08:00:00.000Z","updatedAt":"2026-03-02T08:00:00.000Z",)"
            R"("parentTaskId":null,"depth":1,"completionPercent":0,"childCount":0,"attachments":[],"childTasks":[)") + step
            + QStringLiteral(R"(],"tags":["a"],"effectiveTags":[]})");
        // Compares text and not JSON values, so key order, explicit nulls and the .000Z ending all
        // count.
        QCOMPARE(json::dumpQ(t.toJson()), expected);
        // What it writes reads back as the same task, less what it does not write.
        Task back = Task::fromJson(t.toJson(), env.clock().now());
        // These four fields are lost on the way out, so they are removed from the original before
        // the comparison. The step was given none of them and needs no trimming.
        Task trimmed = t;
        trimmed.history.reset();
        trimmed.dependsOn.clear();
        trimmed.blocking.clear();
        trimmed.lastProgressNote.reset();
        QCOMPARE(back, trimmed);
    }

    // A listed task is the whole task but its history and its steps' histories, so a history
    // the list never shows neither costs its reading nor fails the list.
    void aListedTaskLeavesTheHistoryOut()
    {
        TestEnv env;
        const Json json = parsed(R"({"id":"t1","title":"Plan","createdAt":"2026-03-01T08:00:00Z","updatedAt":"2026-03-02T08:00:00Z",)"
            R"("history":[{"changeType":"created","createdAt":"2026-03-01T08:00:00Z"}],"tags":["a"],"dependsOn":[{"id":"x"}],)"
            R"("attachments":[{"id":"a1","fileName":"q.pdf","fileType":"POSTER"}],"lastProgressNote":{"comment":"c"},)"
            R"("childTasks":[{"id":"s1","title":"Step","history":[{"changeType":"created"}]}]})");
        Task whole = Task::fromJson(json, env.clock().now());
        // Makes sure the full read did find both histories; otherwise removing them would prove
        // nothing.
        QVERIFY(whole.history && whole.childTasks.first().history);
        whole.history.reset();
        whole.childTasks.first().history.reset();
        // The step has no times of its own, so both reads need the same moment to compare equal.
        QCOMPARE(Task::fromListedJson(json, env.clock().now()), whole);
        Json badHistory = json;
        // Spoils one history time in a copy. The full read must throw on it, while the listed read
        // does not look there and still gives the task.
        badHistory["history"][0]["createdAt"] = "x";
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Task::fromJson(badHistory, env.clock().now()));
        QCOMPARE(Task::fromListedJson(badHistory, env.clock().now()).title, QStringLiteral("Plan"));
    }

    void copyWithReplacesOnlyWhatIsGiven()
    {
        TestEnv env;
        const Task t = Task::fromJson(parsed(R"({"id":"t1","title":"Plan","status":"BLOCKED","childCount":1,"tags":["a"]})"), env.clock().now());
        // With no argument every field is carried over, so the copy equals its source.
        QCOMPARE(t.copyWith(), t);
        Task expected = t;
        expected.childCount = 3;
        // Fields not named are left unset and keep the task's value: childCount goes from 1 to 3
        // while the status stays BLOCKED.
        QCOMPARE(t.copyWith({.childCount = 3}), expected);
        expected.status = QStringLiteral("DONE");
        // Starts from t again and not from the copy above, so both changes come from this one
        // call. Designated initialisers must follow the order in which the fields are declared, so
        // status stands before childCount.
        QCOMPARE(t.copyWith({.status = QStringLiteral("DONE"), .childCount = 3}), expected);
    }
};

MORVANE_TEST(TaskRecordTest)

#include "task_record_tests.moc"
