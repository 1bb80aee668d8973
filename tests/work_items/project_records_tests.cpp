// The projects client against the loopback server: how the records and envelopes read (a wrong
// kind failing the whole call), what each operation sends, the debug line of each failure, and
// the due-date text.

#include "projects_rig.h"

#include "support/test_main.h"

#include "models/project.h"
#include "services/projects/projects_service.h"

#include <QTest>

namespace {

using Reply = loopback::Reply;

// Checks how the projects client turns replies into records and operations into requests. A case
// sets the server's reply first, then awaits one ProjectsService call to its end and compares the
// returned records, the recorded request or the log lines. Three outcomes are kept apart: odd but
// tolerated shapes fall back to defaults, some wrong kinds throw, and a reply without a usable
// data map gives no value. The date cases call formatProjectDate() directly and need no server.
QByteArray projectWrapped(const QByteArray& data) { return QByteArray(R"({"status":"success","data":)") + data + "}"; }

} // namespace

class ProjectRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The list is taken from data itself or from data.items; an array as the whole body gives
    // nothing. Entries that aren't maps are skipped, so the map, 1 and "x" leave just "a". A
    // numeric id becomes text, 42 to "42", and a record without an id is kept with an empty one.
    void listEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("items with a number and a text") << QByteArray(R"({"data":{"items":[{"id":"a"},1,"x"]}})") << QStringList{"a"};
        QTest::newRow("a data list") << QByteArray(R"({"data":[{"id":"a"},{"id":42}]})") << QStringList{"a", "42"};
        QTest::newRow("a whole-body array") << QByteArray(R"([{"id":"a"}])") << QStringList{};
        QTest::newRow("no items") << QByteArray(R"({"data":{}})") << QStringList{};
        QTest::newRow("null items") << QByteArray(R"({"data":{"items":null}})") << QStringList{};
        QTest::newRow("data a text") << QByteArray(R"({"data":"none"})") << QStringList{};
        QTest::newRow("no id") << QByteArray(R"({"data":[{}]})") << QStringList{""};
    }
    void listEnvelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        ProjectsRig rig;
        rig.serveList(body);
        QStringList got;
        // The ids are collected in the order returned, so the comparison also pins that the list
        // keeps the order of the reply.
        for (const Project& p : await(ProjectsService::listProjects(rig.env.services().http()))) got << p.id;
        QCOMPARE(got, ids);
    }

    // A name made up of spaces is replaced by the default, while a name with text keeps its outer
    // spaces. Status text is matched whatever its case, and text that isn't recognised, a null and
    // a missing field read as unknown.
    void projectFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("items"); // -1: no counts
        QTest::addColumn<bool>("manuscript");
        QTest::newRow("blank name") << QByteArray(R"({"name":"   ","status":"DONE"})") << "Untitled project" << int(ProjectStatus::done) << qint64(-1) << false;
        QTest::newRow("padded name kept") << QByteArray(R"({"name":" Launch ","status":"active"})") << " Launch " << int(ProjectStatus::active) << qint64(-1) << false;
        QTest::newRow("unknown status") << QByteArray(R"({"status":"paused"})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << false;
        QTest::newRow("missing status") << QByteArray(R"({})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << false;
        QTest::newRow("null status") << QByteArray(R"({"status":null,"name":null})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << false;
        // 1.9 is cut to 1 before summing, so 2 + 1 gives 3; rounding would give 4.
        QTest::newRow("counts truncated and summed") << QByteArray(R"({"memberCounts":{"note":2,"task":1.9}})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(3) << false;
        QTest::newRow("counts an array") << QByteArray(R"({"memberCounts":[1,2]})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << false;
        // Only a real JSON true sets the flag; the text "true" leaves it off instead of failing
        // the read.
        QTest::newRow("manuscript as text") << QByteArray(R"({"hasManuscript":"true"})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << false;
        QTest::newRow("manuscript true") << QByteArray(R"({"hasManuscript":true,"createdAt":7})") << "Untitled project" << int(ProjectStatus::unknown) << qint64(-1) << true;
    }
    void projectFields()
    {
        QFETCH(QByteArray, json);
        ProjectsRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1"), Reply::json(200, projectWrapped(json)));
        const std::optional<Project> p = await(ProjectsService::getProject(rig.env.services().http(), QStringLiteral("p1")));
        QVERIFY(p);
        QTEST(p->name, "name");
        QTEST(int(p->status), "status");
        // The -1 keeps a project without counts apart from one whose counts add up to 0.
        QTEST(p->memberCounts ? p->memberCounts->total() : qint64(-1), "items");
        QTEST(p->hasManuscript, "manuscript");
        // Of the rows above, just the one with a counts map gets here. Its note of 2 shows that
        // the remaining 1 of the total came from task.
        if (p->memberCounts) QCOMPARE(p->memberCounts->note, qint64(2));
    }

    // A wrong kind fails the whole operation, which logs its line and raises the failure.
    void wrongKindsFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The first record is valid, yet the call returns no partial list. A null name gets the
        // default in projectFields(), whereas a number in its place is an error.
        QTest::newRow("a name of 7") << QByteArray(R"({"data":[{"id":"a"},{"name":7}]})");
        QTest::newRow("a count as text") << QByteArray(R"({"data":[{"memberCounts":{"task":"2"}}]})");
        // Compare "null items" in listEnvelope(), which reads as an empty list: a null counts as
        // absent, a map as the wrong kind.
        QTest::newRow("items a map") << QByteArray(R"({"data":{"items":{}}})");
    }
    void wrongKindsFail()
    {
        QFETCH(QByteArray, body);
        ProjectsRig rig;
        rig.serveList(body);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(ProjectsService::listProjects(rig.env.services().http())));
        // Exactly one line, so the failure isn't logged a second time on its way to the caller.
        QCOMPARE(projectLogLines().size(), 1);
        // Only the start is compared, since the rest is the text of the failure and may change
        // with its cause.
        QVERIFY(projectLogLines().first().startsWith(QLatin1String("[ProjectsService] listProjects failed: ")));
    }

    // An id of nothing but spaces is turned away before any request is made, and the caller gets
    // no value instead of an exception.
    void blankIdSendsNothing()
    {
        ProjectsRig rig;
        QCOMPARE(await(ProjectsService::getProject(rig.env.services().http(), QStringLiteral("   "))), std::nullopt);
        QVERIFY(rig.env.server().requests().isEmpty());
    }

    void membersAndContext()
    {
        ProjectsRig rig;
        // The route is registered under the plain path, while the target checked below is the
        // escaped one. An unescaped slash in the id "a/b" would split it into two path segments.
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/a/b/members"),
                               Reply::json(200, projectWrapped(R"({"items":[{"id":1},{"memberKind":"task","memberName":"Ship","role":"lead"}]})")));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/a/b/context"),
                               Reply::json(200, projectWrapped(R"({"summary":"S","files":[{"id":"f","sizeBytes":10.7},{"name":"Plan.pdf"},3]})")));
        const QList<ProjectMember> members = await(ProjectsService::listMembers(rig.env.services().http(), QStringLiteral("a/b")));
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/projects/a%2Fb/members")); // one segment
        // Both entries are kept although the first has nothing but a numeric id: its name falls
        // back to "Unnamed", its kind stays empty and 1 is read as "1".
        QCOMPARE(members.size(), 2);
        QCOMPARE(members[0].memberName, QStringLiteral("Unnamed"));
        QCOMPARE(members[0].memberKind, QString());
        QCOMPARE(members[0].id, QStringLiteral("1"));
        QCOMPARE(members[1].role.value_or(QString()), QStringLiteral("lead"));
        const std::optional<ProjectContext> context = await(ProjectsService::getContext(rig.env.services().http(), QStringLiteral("a/b")));
        QVERIFY(context);
        // Three entries were sent; the bare 3 is skipped, as in the project list.
        QCOMPARE(context->files.size(), 2);
        QCOMPARE(context->files[0].name, QStringLiteral("Unnamed file"));
        // 10.7 is cut to 10. A size that failed to read would show up here as 0.
        QCOMPARE(context->files[0].sizeBytes.value_or(0), qint64(10));
        QCOMPARE(context->files[1].name, QStringLiteral("Plan.pdf"));

        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p/context"), Reply::json(200, projectWrapped(R"({"files":{"name":"x"}})")));
        // Files sent as a map read as an empty list and the context itself is still returned,
        // unlike a project list whose items are a map, which throws.
        QCOMPARE(await(ProjectsService::getContext(rig.env.services().http(), QStringLiteral("p")))->files.size(), qsizetype(0));
        // Setting the same route again replaces its reply. With data as an array there is no map
        // to read, so the whole context is absent.
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p/context"), Reply::json(200, R"({"data":[1]})"));
        QCOMPARE(await(ProjectsService::getContext(rig.env.services().http(), QStringLiteral("p"))), std::nullopt);
    }

    void updatesSendTheWireStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("done") << int(ProjectStatus::done) << QByteArray(R"({"status":"done"})");
        QTest::newRow("abandoned") << int(ProjectStatus::abandoned) << QByteArray(R"({"status":"abandoned"})");
        // Unknown has no word of its own to send. A project whose status was read from text such
        // as "paused" would therefore go out as "active" if that read status were passed back.
        QTest::newRow("unknown as active") << int(ProjectStatus::unknown) << QByteArray(R"({"status":"active"})");
    }
    void updatesSendTheWireStatus()
    {
        QFETCH(int, status);
        ProjectsRig rig;
        // A reply without a data map: the change went through, the result is none.
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/projects/p?1"), Reply::json(200, R"({"status":"success"})"));
        // The question mark in the id has to be escaped as %3F, or the rest of the id would be
        // taken for a query string.
        QCOMPARE(await(ProjectsService::updateProject(rig.env.services().http(), QStringLiteral("p?1"), ProjectStatus(status))), std::nullopt);
        QTEST(rig.env.server().requests().last().body, "sent");
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/projects/p%3F1"));
    }

    void failuresAreLoggedAndRaised()
    {
        ProjectsRig rig;
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/projects/p1"), Reply::json(500, "{}"));
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/projects/p1"), Reply::json(403, "{}"));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(ProjectsService::deleteProject(rig.env.services().http(), QStringLiteral("p1"))));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(ProjectsService::markDone(rig.env.services().http(), QStringLiteral("p1"))));
        // One line for each of the two failed calls, in the order they were made.
        QCOMPARE(projectLogLines().size(), 2);
        QVERIFY(projectLogLines()[0].startsWith(QLatin1String("[ProjectsService] deleteProject(p1) failed: ")));
        // markDone() logs under the name updateProject because it goes through that operation, so
        // no line of its own is to be expected.
        QVERIFY(projectLogLines()[1].startsWith(QLatin1String("[ProjectsService] updateProject(p1) failed: ")));
    }

    void dueDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date") << "2026-03-05" << "5 Mar 2026";
        // 23:30 at two hours behind UTC is 01:30 UTC on the next day, so the date shown moves from
        // the 5th to the 6th.
        QTest::newRow("an offset crossing midnight") << "2026-03-05T23:30:00-02:00" << "6 Mar 2026";
        QTest::newRow("UTC") << "2026-12-31T23:59:59.500Z" << "31 Dec 2026";
        // Without an offset there is nothing to convert from, so the day stays the one written,
        // even at 23:30.
        QTest::newRow("no zone, as written") << "2026-01-09T23:30:00" << "9 Jan 2026";
        // Text that can't be read as a date is shown unchanged, so a due date typed in words isn't
        // lost.
        QTest::newRow("free text") << "end of summer" << "end of summer";
    }
    void dueDates()
    {
        QFETCH(QString, text);
        QTEST(formatProjectDate(text), "shown");
    }
};

MORVANE_TEST(ProjectRecordsTest)
#include "project_records_tests.moc"
