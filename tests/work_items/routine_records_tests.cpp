// The schedule labels, the routine and library records, the routines client against the
// loopback server (what it sends, how replies read, its debug lines, the quiet library calls),
// the skills catalogue and the follow-up plan library entry.

#include "routines_rig.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/follow_up_plans/follow_up_plan_library_entry.h"
#include "utils/cadence_label.h"
#include "utils/format_utils.h"

#include <QTest>

namespace {

// The suppressErrorToast flag of the request whose HTTP failure the task raised.
template<typename T>
std::optional<bool> routineQuietFlag(QCoro::Task<T> task)
{
    // The flag can be read only from a failed request, so the callers serve a 500 first.
    try {
        await(std::move(task));
    } catch (const HttpFailure& failure) {
        return failure.request().flags.suppressErrorToast;
    } catch (const std::exception&) {
    }
    // Reached when the task succeeds or fails in some other way. The empty optional equals neither
    // true nor false, so both expectations fail on it.
    return std::nullopt;
}

// Gives the text of the failure, or an empty string when the task succeeds, so a caller that
// expects a message also proves that the call failed.
template<typename T>
QString routineFailureText(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

// The record and label tests call plain functions on literals. The client tests each build a
// RoutinesRig, serve a reply, await the call and then look at the result, the request that arrived
// or the debug lines. Serving a route again changes its reply for the calls that follow.
class RoutineRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cadence_data()
    {
        QTest::addColumn<QString>("cron"); // "-" for none
        QTest::addColumn<int>("interval");  // -1 for none
        QTest::addColumn<QString>("label");
        // 1440 minutes make one day, and a usable interval hides the cron, which would have said
        // Monday.
        QTest::newRow("interval wins over cron") << "0 8 * * 1" << 1440 << "Every day";
        // Zero is no usable interval, so the label falls back to the cron.
        QTest::newRow("interval 0 reads the cron") << "0 8 * * 1" << 0 << "Every Monday at 8:00 AM";
        QTest::newRow("2880") << "-" << 2880 << "Every 2 days";
        // 10080 minutes are seven days and stay in days; there is no label in weeks.
        QTest::newRow("10080") << "-" << 10080 << "Every 7 days";
        QTest::newRow("60") << "-" << 60 << "Every hour";
        QTest::newRow("120") << "-" << 120 << "Every 2 hours";
        // 1500 is not a multiple of 1440 but is 25 times 60, so it reads in hours, even beyond a
        // day.
        QTest::newRow("1500") << "-" << 1500 << "Every 25 hours";
        // 90 is not a whole number of hours, so it stays in minutes and is not rounded.
        QTest::newRow("90") << "-" << 90 << "Every 90 minutes";
        QTest::newRow("15") << "-" << 15 << "Every 15 minutes";
        QTest::newRow("1") << "-" << 1 << "Every minute";
        QTest::newRow("neither") << "-" << -1 << "On a custom schedule";
        QTest::newRow("blank cron") << "   " << -1 << "On a custom schedule";
        // The third field is the day of the month. A value there has no plain label, so the
        // general text is used.
        QTest::newRow("day of month set") << "0 8 1 * *" << -1 << "On a custom schedule";
        QTest::newRow("daily") << "30 9 * * *" << -1 << "Every day at 9:30 AM";
        // A question mark counts as a star in both day fields, and hour 0 is written as 12 AM.
        QTest::newRow("midnight") << "0 0 ? * ?" << -1 << "Every day at 12:00 AM";
        QTest::newRow("noon") << "30 12 * * *" << -1 << "Every day at 12:30 PM";
        QTest::newRow("MON-FRI with ?") << "0 9 ? * MON-FRI" << -1 << "Weekdays at 9:00 AM";
        QTest::newRow("1-5") << "0 9 * * 1-5" << -1 << "Weekdays at 9:00 AM";
        QTest::newRow("lower-case day") << "15 18 * * sun" << -1 << "Every Sunday at 6:15 PM";
        // Sunday may be written as 7, as well as by its name in the row above.
        QTest::newRow("7 is Sunday") << "0 8 * * 7" << -1 << "Every Sunday at 8:00 AM";
        // The minute is padded to two digits and the hour is not: 7:05.
        QTest::newRow("padded minute") << "5 7 * * 3" << -1 << "Every Wednesday at 7:05 AM";
        QTest::newRow("a month set") << "0 8 * 6 1" << -1 << "On a custom schedule";
        QTest::newRow("a list of days") << "0 8 * * 1,3" << -1 << "On a custom schedule";
        QTest::newRow("a step") << "*/5 8 * * *" << -1 << "On a custom schedule";
        // Exactly five fields are read. With a sixth in front the expression is not shifted into
        // place but gets the general text.
        QTest::newRow("six fields") << "0 0 8 * * 1" << -1 << "On a custom schedule";
        // Fields are split at any run of blanks or tabs, and blanks at the ends do not count as
        // fields.
        QTest::newRow("tabs and repeated blanks") << " 0\t8  *  *\t 1 " << -1 << "Every Monday at 8:00 AM";
    }
    void cadence()
    {
        QFETCH(QString, cron);
        QFETCH(int, interval);
        // Only "-" becomes an absent cron. The row of blanks is passed on as a real value, so it
        // tests how cadenceLabel itself treats blank text.
        const std::optional<QString> c = cron == QLatin1String("-") ? std::nullopt : std::optional<QString>(cron);
        // Zero stays a present value here, which the row with interval 0 relies on.
        const std::optional<int> i = interval < 0 ? std::nullopt : std::optional<int>(interval);
        QTEST(cadenceLabel(c, i), "label");
    }

    void routineFields()
    {
        // A numeric id is read as text, a name keeps its outer blanks, and 90.9 minutes are cut to
        // 90, not rounded. An empty time reads as no time.
        const Routine padded = Routine::fromJson(J(R"({"id":42,"name":" Morning ","status":"paused","intervalMinutes":90.9,"lastFiredAt":"","timezone":null})"));
        QCOMPARE(padded.id, QStringLiteral("42"));
        QCOMPARE(padded.name, QStringLiteral(" Morning "));
        QCOMPARE(padded.status, RoutineStatus::paused);
        QCOMPARE(padded.intervalMinutes.value_or(0), 90);
        QVERIFY(!padded.lastFiredAt);
        // A name of blanks alone gets the default title, and neither a status outside the known
        // ones nor a time that cannot be parsed makes the record fail.
        const Routine blank = Routine::fromJson(J(R"({"name":"   ","status":"ACTIVE","lastFiredAt":"yesterday"})"));
        QCOMPARE(blank.name, QStringLiteral("Untitled check-in"));
        QCOMPARE(blank.status, RoutineStatus::unknown);
        QVERIFY(!blank.lastFiredAt);
        QCOMPARE(Routine::fromJson(J(R"({})")).status, RoutineStatus::unknown);
        // An unknown status has no wire text of its own and is written as SCHEDULED.
        QCOMPARE(routineStatusWire(RoutineStatus::unknown), QStringLiteral("SCHEDULED"));
        QVERIFY(Routine::fromJson(J(R"({"lastFiredAt":"2026-03-04T08:00:00Z"})")).lastFiredAt);

        // The tag may be a number, but imported must be a real true: the text "true" leaves it
        // false.
        const CheckinLibraryEntry entry = CheckinLibraryEntry::fromJson(J(R"({"tag":7,"imported":"true"})"));
        QCOMPARE(entry.tag, QStringLiteral("7"));
        QVERIFY(!entry.imported);
        // Called without arguments, copyWith marks the entry imported and keeps its tag.
        QVERIFY(entry.copyWith().imported);
        QCOMPARE(entry.copyWith().tag, entry.tag);
    }

    void wrongKindsFailTheList_data()
    {
        QTest::addColumn<QByteArray>("body");
        // One bad field fails the whole call. In the first row the good record "a" is not returned
        // on its own, and while a numeric id is accepted, a numeric name is not.
        QTest::newRow("name 7") << QByteArray(R"({"data":[{"id":"a"},{"name":7}]})");
        QTest::newRow("timezone a number") << QByteArray(R"({"data":[{"timezone":1}]})");
        QTest::newRow("fireCount a text") << QByteArray(R"({"data":[{"fireCount":"3"}]})");
        QTest::newRow("items a map") << QByteArray(R"({"data":{"items":{}}})");
    }
    void wrongKindsFailTheList()
    {
        QFETCH(QByteArray, body);
        RoutinesRig rig;
        rig.serve("GET", "/routines", 200, body);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(rig.routines().listRoutines()));
        // Exactly one line, so the failure is not logged a second time on its way up.
        QCOMPARE(routineLogLines().size(), 1);
        QVERIFY(routineLogLines().first().startsWith(QLatin1String("[RoutinesClient] listRoutines failed: ")));
    }

    void listEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("null items") << QByteArray(R"({"data":{"items":null}})") << 0;
        // An element that is not a map is skipped, so three elements give two routines. A map with
        // a field of the wrong kind throws instead.
        QTest::newRow("a data list with a text") << QByteArray(R"({"data":[{"id":"a"},"x",{"id":"b"}]})") << 2;
        // Records are looked for under data only, so a bare array reads as an empty list, not as a
        // failure.
        QTest::newRow("a whole-body array") << QByteArray(R"([{"id":"a"}])") << 0;
        // The status in the body is not consulted here: "error" still gives its one routine. The
        // library list does look at it.
        QTest::newRow("items") << QByteArray(R"({"status":"error","data":{"items":[{"id":"a"}]}})") << 1;
    }
    void listEnvelope()
    {
        QFETCH(QByteArray, body);
        RoutinesRig rig;
        rig.serve("GET", "/routines", 200, body);
        QTEST(int(await(rig.routines().listRoutines()).size()), "count");
    }

    void operationsSendTheirRequests()
    {
        RoutinesRig rig;
        rig.serve("PATCH", "/routines/a/b", 200, R"({"status":"success"})");
        // An empty body with 202, or with 204 below, counts as done.
        rig.serve("POST", "/routines/a/b/trigger", 202, "");
        rig.serve("DELETE", "/routines/a/b", 204, "");
        // The slash in the id shows whether it is escaped; left as it is, it would split the path
        // into two segments.
        const QString id = QStringLiteral("a/b");
        QCOMPARE(await(rig.routines().pause(id)), std::nullopt); // no data map: done, none
        QCOMPARE(rig.env.server().requests().last().body, QByteArray(R"({"status":"PAUSED"})"));
        rig.serve("PATCH", "/routines/a/b", 200, R"({"data":{"id":"a/b","status":"SCHEDULED"}})");
        QCOMPARE(await(rig.routines().resume(id))->status, RoutineStatus::scheduled);
        QCOMPARE(rig.env.server().requests().last().body, QByteArray(R"({"status":"SCHEDULED"})"));
        QVERIFY(await(rig.routines().trigger(id)));
        // A trigger sends no body at all, not even an empty map.
        QVERIFY(rig.env.server().requests().last().body.isEmpty());
        QVERIFY(await(rig.routines().remove(id)));
        // The raw target keeps the id in one segment as a%2Fb, while the routes above are served
        // under the plain path.
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/routines/a%2Fb"));

        rig.serve("POST", "/routines/a/b/trigger", 500, "{}");
        QVERIFY_THROWS_EXCEPTION(std::exception, await(rig.routines().trigger(id)));
        // The debug line carries the id as the caller gave it, not its escaped form.
        QVERIFY(routineLogLines().last().startsWith(QLatin1String("[RoutinesClient] trigger(a/b) failed: ")));
        rig.serve("PATCH", "/routines/a/b", 500, "{}");
        QVERIFY_THROWS_EXCEPTION(std::exception, await(rig.routines().pause(id)));
        // A failed pause is logged under patchStatus, so a search of the log for pause would miss
        // it.
        QVERIFY(routineLogLines().last().startsWith(QLatin1String("[RoutinesClient] patchStatus(a/b) failed: ")));
    }

    void library_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("success") << QByteArray(R"({"status":"success","data":{"items":[{"tag":"a"},"x",{"tag":"b","imported":true}]}})")
                                 << QStringList{"a", "b"};
        QTest::newRow("ok, as success") << QByteArray(R"({"status":"ok","data":{"items":[{"tag":"a"}]}})") << QStringList{"a"};
        // Without a status of success or ok the library reads as empty, even when its items are
        // well formed.
        QTest::newRow("no status") << QByteArray(R"({"data":{"items":[{"tag":"a"}]}})") << QStringList{};
        // The entries must lie in data.items; a list directly under data, which listRoutines
        // accepts, gives nothing here.
        QTest::newRow("a data list") << QByteArray(R"({"status":"success","data":[{"tag":"a"}]})") << QStringList{};
        QTest::newRow("empty body") << QByteArray() << QStringList{};
    }
    void library()
    {
        QFETCH(QByteArray, body);
        RoutinesRig rig;
        rig.serve("GET", "/routines/library", 200, body);
        QStringList tags;
        for (const CheckinLibraryEntry& e : await(rig.routines().listLibrary())) tags << e.tag;
        QTEST(tags, "tags");
    }

    void imports()
    {
        RoutinesRig rig;
        // The tag holds a blank, so the call reaches this route only if the path is escaped and
        // read back correctly. The numeric routineId comes back as text.
        rig.serve("POST", "/routines/library/sales pulse/import", 200, R"({"status":"ok","data":{"routineId":9,"created":true}})");
        const CheckinImportResult result = await(rig.routines().importFromLibrary(QStringLiteral("sales pulse")));
        QCOMPARE(result.routineId, QStringLiteral("9"));
        QVERIFY(result.created);
        // A success without data is still a failed import, since there is no routine id to return,
        // and the caller gets a fixed message.
        rig.serve("POST", "/routines/library/sales pulse/import", 200, R"({"status":"success","data":null})");
        QCOMPARE(routineFailureText(rig.routines().importFromLibrary(QStringLiteral("sales pulse"))), QStringLiteral("Failed to import check-in"));
        QVERIFY(routineLogLines().last().startsWith(QLatin1String("[RoutinesClient] importFromLibrary(sales pulse) failed: ")));
        // Both library calls keep the client's own toast away; a routine call does not.
        rig.serve("POST", "/routines/library/t/import", 500, "{}");
        rig.serve("GET", "/routines/library", 500, "{}");
        rig.serve("GET", "/routines", 500, "{}");
        QCOMPARE(routineQuietFlag(rig.routines().importFromLibrary(QStringLiteral("t"))), std::optional<bool>(true));
        QCOMPARE(routineQuietFlag(rig.routines().listLibrary()), std::optional<bool>(true));
        QCOMPARE(routineQuietFlag(rig.routines().listRoutines()), std::optional<bool>(false));
    }

    void relativeTimeInTheFuture()
    {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T08:00:00Z"), Qt::ISODate);
        // A time ahead of now is held at zero, so clocks that differ slightly never show a
        // negative age.
        QCOMPARE(formatRelativeTime(now.addSecs(5), now), QStringLiteral("0s ago"));
        // 90 seconds are one whole minute; the rest is dropped, not rounded up to two.
        QCOMPARE(formatRelativeTime(now.addSecs(-90), now), QStringLiteral("1m ago"));
    }

    void skills_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("keys"); // {"!"}: the call fails
        QTest::newRow("success, empty") << QByteArray(R"({"status":"success","data":[]})") << QStringList{};
        QTest::newRow("data without status") << QByteArray(R"({"data":[{"key":"post"}]})") << QStringList{"post"};
        // Items outside data are ignored even when success is true, so the catalogue is empty and
        // the call does not fail.
        QTest::newRow("success true, items") << QByteArray(R"({"success":true,"items":[{"key":"a"}]})") << QStringList{};
        QTest::newRow("a list body") << QByteArray(R"([{"key":"a"}])") << QStringList{"!"};
        // The flag is strict here: a text throws, where the library entries would read the same
        // text as false.
        QTest::newRow("isEnabled a text") << QByteArray(R"({"data":[{"key":"a","isEnabled":"true"}]})") << QStringList{"!"};
        // One element of the wrong kind fails the whole catalogue, unlike the routine list, which
        // skips it.
        QTest::newRow("an element not a map") << QByteArray(R"({"data":[{"key":"a"},3]})") << QStringList{"!"};
        // An error status with HTTP 200 gives an empty catalogue and no exception.
        QTest::newRow("unsuccessful") << QByteArray(R"({"status":"error"})") << QStringList{};
    }
    void skills()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, keys);
        RoutinesRig rig;
        rig.serve("GET", "/skills", 200, body);
        // The mark stands for a failing call, so there are no items to compare and the test ends
        // in this branch.
        if (keys == QStringList{"!"}) {
            QVERIFY_THROWS_EXCEPTION(std::exception, await(rig.skills().list()));
            QVERIFY(routineLogLines().last().startsWith(QLatin1String("[SkillsClient] list error: ")));
            return;
        }
        const QList<SkillCatalogItem> items = await(rig.skills().list());
        QStringList got;
        for (const SkillCatalogItem& s : items) got << s.key;
        QCOMPARE(got, keys);
        // Only the row with the key "post" gets here. Its record has nothing but a key, so these
        // are the defaults: status "tbd" and switched off.
        if (!items.isEmpty()) {
            QCOMPARE(items.first().status, QStringLiteral("tbd"));
            QVERIFY(!items.first().isEnabled);
            // Setting the value it already has gives an equal item, so withEnabled changes nothing
            // else.
            QCOMPARE(items.first().withEnabled(false), items.first());
        }
    }

    void switchingASkill()
    {
        RoutinesRig rig;
        rig.serve("PATCH", "/skills/post", 200, R"({"status":"success","data":{"key":"post","isEnabled":true,"status":"live"}})");
        const SkillCatalogItem item = await(rig.skills().setEnabled(QStringLiteral("post"), true));
        QVERIFY(item.isEnabled);
        QCOMPARE(rig.env.server().requests().last().body, QByteArray(R"({"isEnabled":true})"));
        // The reply is a success but lacks the updated item. The call fails on that instead of
        // assuming the new state.
        rig.serve("PATCH", "/skills/post", 200, R"({"status":"success"})");
        QCOMPARE(routineFailureText(rig.skills().setEnabled(QStringLiteral("post"), false)), QStringLiteral("Empty response from PATCH /skills/post"));
        // The request had already gone out with the new value, so this failure does not mean that
        // nothing was sent.
        QCOMPARE(rig.env.server().requests().last().body, QByteArray(R"({"isEnabled":false})"));
        QVERIFY(routineLogLines().last().startsWith(QLatin1String("[SkillsClient] setEnabled error: ")));
    }

    void followUpEntry()
    {
        // Missing fields fall back to an empty title, zero steps and not imported.
        const FollowUpPlanLibraryEntry bare = FollowUpPlanLibraryEntry::fromJson(J(R"({"tag":"chase"})"));
        QCOMPARE(bare.tag, QStringLiteral("chase"));
        QCOMPARE(bare.title, QString());
        QCOMPARE(bare.stepCount, 0);
        QVERIFY(!bare.imported);
        const FollowUpPlanLibraryEntry counted = FollowUpPlanLibraryEntry::fromJson(J(R"({"tag":"t","stepCount":2.0,"imported":"true"})"));
        QCOMPARE(counted.stepCount, 2);
        QVERIFY(!counted.imported);
        // A fraction is cut off, so 3.9 gives 3 steps.
        QCOMPARE(FollowUpPlanLibraryEntry::fromJson(J(R"({"stepCount":3.9})")).stepCount, 3);
        // A missing count is zero, but a count given as text throws.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, FollowUpPlanLibraryEntry::fromJson(J(R"({"stepCount":"2"})")));
        const FollowUpPlanLibraryEntry added = counted.copyWith();
        QVERIFY(added.imported);
        // Copying an entry that is already imported gives an equal one, so marking it twice does
        // no harm.
        QCOMPARE(added.copyWith(), added);
    }
};

MORVANE_TEST(RoutineRecordsTest)
#include "routine_records_tests.moc"
