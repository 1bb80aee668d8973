// The follow-up plan records and their service against the loopback server: how each record
// reads its edge cases, which replies fail a call, and what each operation sends.

#include "features/follow_up_plans/follow_up_plans_feature.h"
#include "features/follow_up_plans/sequences_service.h"
#include "net/http_types.h"
#include "support/feature_rig.h"
#include "support/sent_requests.h"
#include "support/test_main.h"
#include "utils/json.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

namespace {

using FollowUpPlansRig = FeatureRig<FollowUpPlansFeature>;

// Awaits the task, drops its value and hands back only how it ended: the what() text for a
// std::exception, nullopt for a normal finish. The task comes in by value, so it lives in this
// coroutine's own frame for as long as the await is suspended.
template<typename T>
QCoro::Task<std::optional<QString>> followUpFailureTask(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        // The text is copied into a QString here because the exception object, and the buffer
        // what() points to, end with the handler.
        co_return QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// The failure's message when the call threw, none when it did not.
template<typename T>
std::optional<QString> followUpFailureOf(QCoro::Task<T> task)
{
    // waitFor runs an event loop until the task is done, which lets a plain test slot drive a
    // coroutine and the network replies it waits on.
    return QCoro::waitFor(followUpFailureTask<T>(std::move(task)));
}

// Tells whether the failed request carried suppressErrorToast. nullopt stands both for a call that
// did not throw and for one that threw something other than HttpFailure, so comparing with
// optional(true) or optional(false) also proves that an HTTP failure came out.
template<typename T>
QCoro::Task<std::optional<bool>> followUpQuietTask(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const HttpFailure& failure) {
        // Handlers are tried in order, so HttpFailure has to be caught ahead of std::exception;
        // the other way round the flag would be lost and the result would be nullopt.
        co_return failure.request().flags.suppressErrorToast;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

// Text that does not parse becomes a default Json instead of an error, so a typo in a literal
// shows up as a wrong field value further down and not as a parse failure.
Json followUpJson(const char* text) { return json::parse(QByteArray(text)).value_or(Json()); }

// Qt Test stores a streamed const char* as a QString, which would not match a column declared as
// QByteArray. Wrapping the literal gives the row the declared type.
QByteArray followUpBody(const char* text) { return QByteArray(text); }

} // namespace

// The tests fall in two groups. Some feed JSON straight to the records' fromJson; the others build
// a rig of their own, give its server canned replies and run SequencesService against it. Because
// each of those rigs is local to its slot, routes and recorded requests never carry over from one
// test or row to the next, and request counts can be compared exactly.
class FollowUpPlanServiceTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected enum values travel as int, so the columns need no metatype for the two status
    // enums.
    void statusesReadByTheWireRule_data()
    {
        QTest::addColumn<QString>("plan");       // "-" for none
        QTest::addColumn<int>("planStatus");
        QTest::addColumn<QString>("enrollment"); // "-" for none
        QTest::addColumn<int>("enrollmentStatus");
        // Matching ignores case: "paused" and "waiting" are read like their upper-case forms.
        QTest::newRow("lower case") << "paused" << int(SequenceStatus::paused) << "waiting" << int(EnrollmentStatus::waiting);
        // Each status type knows only its own words. ARCHIVED is a plan's status, so an enrollment
        // that carries it reads as unknown.
        QTest::newRow("other piece's word") << "COMPLETED" << int(SequenceStatus::unknown) << "ARCHIVED" << int(EnrollmentStatus::unknown);
        QTest::newRow("missing") << "-" << int(SequenceStatus::unknown) << "-" << int(EnrollmentStatus::unknown);
        // Nothing is trimmed before the match, so a single leading or trailing space is enough to
        // make the status unknown.
        QTest::newRow("padded is no match") << " ACTIVE" << int(SequenceStatus::unknown) << "REPLIED " << int(EnrollmentStatus::unknown);
    }
    void statusesReadByTheWireRule()
    {
        QFETCH(QString, plan);
        QFETCH(int, planStatus);
        QFETCH(QString, enrollment);
        QFETCH(int, enrollmentStatus);
        // Turns the table's "-" into an absent value, so the missing row tests nullopt and not a
        // one-character word.
        const auto word = [](const QString& w) { return w == QLatin1String("-") ? std::nullopt : std::optional<QString>(w); };
        QCOMPARE(int(sequence_status::fromWire(word(plan))), planStatus);
        QCOMPARE(int(enrollment_status::fromWire(word(enrollment))), enrollmentStatus);
    }

    // Reading and writing are not mirror images: a word that was read as unknown goes out as
    // ACTIVE, while a known status goes out as its own upper-case word. Sending a read status back
    // can therefore change it.
    void unknownIsWrittenActive()
    {
        QCOMPARE(sequence_status::wire(SequenceStatus::unknown), QStringLiteral("ACTIVE"));
        QCOMPARE(sequence_status::wire(SequenceStatus::archived), QStringLiteral("ARCHIVED"));
        QCOMPARE(enrollment_status::wire(EnrollmentStatus::unknown), QStringLiteral("ACTIVE"));
        QCOMPARE(enrollment_status::wire(EnrollmentStatus::stopped), QStringLiteral("STOPPED"));
    }

    void planReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("orders");  // the steps' orders then briefs, in reading order
        QTest::addColumn<int>("count");       // -1 for none
        QTest::addColumn<bool>("stopOnReply");
        // Leaving stopOnReply out means true, and leaving _count out means no count at all, which
        // is kept apart from a count of zero.
        QTest::newRow("name missing") << followUpBody(R"({"id":7})") << "Untitled plan" << "" << -1 << true;
        QTest::newRow("name null") << followUpBody(R"({"name":null,"_count":{"enrollments":3}})") << "Untitled plan" << "" << 3 << true;
        QTest::newRow("name blank") << followUpBody(R"({"name":"   ","_count":{}})") << "Untitled plan" << "" << -1 << true;
        // Blankness only decides whether the fallback name is used; a name with any text keeps its
        // spaces. A fractional count is cut, not rounded: 2.9 gives 2.
        QTest::newRow("name kept untrimmed") << followUpBody(R"({"name":" Nudge ","stopOnReply":false,"_count":{"enrollments":2.9}})")
                                             << " Nudge " << "" << 2 << false;
        // Of the five elements "x" and 5 are dropped, and the rest, received as 3, 1, 2, come out
        // as 1, 2, 3.
        QTest::newRow("steps sorted, non-maps skipped")
            << followUpBody(R"({"steps":[{"order":3,"brief":"c"},"x",{"order":1,"brief":"a"},5,{"order":2,"brief":"b"}]})")
            << "Untitled plan" << "1a 2b 3c" << -1 << true;
        // The sort has to be stable. Both steps with order 2 must stay as received, "late" before
        // "later"; a sort without that promise could swap them.
        QTest::newRow("equal orders keep received order")
            << followUpBody(R"({"steps":[{"order":2,"brief":"late"},{"order":1,"brief":"x"},{"order":2,"brief":"later"}]})")
            << "Untitled plan" << "1x 2late 2later" << -1 << true;
        // A map in place of the list gives a plan without steps and no failure, unlike a wrongly
        // typed field inside a step, which throws.
        QTest::newRow("steps not a list") << followUpBody(R"({"steps":{"order":1}})") << "Untitled plan" << "" << -1 << true;
    }
    void planReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, orders);
        QFETCH(int, count);
        QFETCH(bool, stopOnReply);
        const Sequence plan = Sequence::fromJson(json::parse(json).value_or(Json()));
        QCOMPARE(plan.name, name);
        QStringList seen;
        // Joins order and brief into one word per step, such as "1a", so one string comparison
        // covers the number of steps, their order and their texts.
        for (const SequenceStep& s : plan.steps) seen << QString::number(s.order) + s.brief.value_or(QString());
        QCOMPARE(seen.join(QLatin1Char(' ')), orders);
        QCOMPARE(plan.enrollmentCount.value_or(-1), count);
        QCOMPARE(plan.stopOnReply, stopOnReply);
    }

    // An id may arrive as a number or as text and is held as text either way: 42 becomes "42".
    void idsTakeTheirTextForm()
    {
        QCOMPARE(Sequence::fromJson(followUpJson(R"({"id":42})")).id, QStringLiteral("42"));
        QCOMPARE(SequenceEnrollment::fromJson(followUpJson(R"({"id":"e1"})")).id, QStringLiteral("e1"));
        const FollowUpPlanImportResult imported = FollowUpPlanImportResult::fromJson(followUpJson(R"({"sequenceId":5,"created":false})"));
        QCOMPARE(imported.sequenceId.value_or(QString()), QStringLiteral("5"));
        QVERIFY(!imported.created);
        // Only a JSON true counts as created. The text "true" reads as false and does not throw,
        // which is more lenient than a plan's stopOnReply.
        QVERIFY(!FollowUpPlanImportResult::fromJson(followUpJson(R"({"created":"true"})")).created);
        QVERIFY(FollowUpPlanImportResult::fromJson(followUpJson(R"({"created":true})")).created);
    }

    // A day is 1440 minutes and the step's day is the whole number of days in its offset: 1439 is
    // still day 0, 4320 / 1440 = 3 and 10080 / 1440 = 7.
    void stepDays_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("day");
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("just under a day") << 1439 << 0;
        QTest::newRow("three days") << 4320 << 3;
        QTest::newRow("a week") << 10080 << 7;
        // Negative offsets round down, not towards zero. Plain integer division would make -1 /
        // 1440 equal 0 and put a step before the start on day 0; the expected day is -1.
        QTest::newRow("a minute before") << -1 << -1;
        QTest::newRow("a day before") << -1440 << -1;
    }
    void stepDays()
    {
        QFETCH(int, offset);
        QFETCH(int, day);
        SequenceStep step;
        step.offsetMinutes = offset;
        QCOMPARE(step.day(), day);
    }

    // The shown contact is the first of these that is not blank: the trimmed name, the trimmed
    // e-mail, then "Unnamed contact". The three unnamed rows also cover values of nextFireAt that
    // give no time: an empty text, a text that is no date, and a number.
    void enrollmentReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hasNext");
        QTest::newRow("contact null") << followUpBody(R"({"contact":null,"nextFireAt":""})") << "Unnamed contact" << false;
        QTest::newRow("no contact") << followUpBody(R"({"nextFireAt":"soon"})") << "Unnamed contact" << false;
        // A contact that is not a map is treated as absent, so the text "Ann" is not taken for a
        // name.
        QTest::newRow("contact not a map") << followUpBody(R"({"contact":"Ann","nextFireAt":5})") << "Unnamed contact" << false;
        QTest::newRow("only an e-mail") << followUpBody(R"({"contact":{"email":" ann@example.org "},"nextFireAt":"2026-03-01T10:00:00Z"})")
                                        << "ann@example.org" << true;
        QTest::newRow("blank name") << followUpBody(R"({"contact":{"name":"  ","email":"b@example.org"}})") << "b@example.org" << false;
        QTest::newRow("name") << followUpBody(R"({"contact":{"name":" Ann Lee ","email":"ann@example.org"}})") << "Ann Lee" << false;
    }
    void enrollmentReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        QFETCH(bool, hasNext);
        const SequenceEnrollment e = SequenceEnrollment::fromJson(json::parse(json).value_or(Json()));
        QCOMPARE(e.displayContact(), shown);
        QCOMPARE(e.nextFireAt.has_value(), hasNext);
    }

    // One wrongly typed field loses the whole list, not just its record. In the first row the plan
    // with id 1 is fine, yet the caller gets an exception and no partial result. Missing values
    // have defaults; present values of the wrong type in these fields do not.
    void wrongTypesFailTheWholeCall_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("stopOnReply as text") << "/sequences" << followUpBody(R"({"data":[{"id":1},{"id":2,"stopOnReply":"yes"}]})");
        QTest::newRow("order as text") << "/sequences" << followUpBody(R"({"data":[{"id":1,"steps":[{"order":"2"}]}]})");
        QTest::newRow("count as text") << "/sequences" << followUpBody(R"({"data":[{"_count":{"enrollments":"3"}}]})");
        // A number under items throws, whereas null there is read as an empty list.
        QTest::newRow("items a number") << "/sequences" << followUpBody(R"({"data":{"items":3}})");
        QTest::newRow("stage a number") << "/sequences/p1/enrollments" << followUpBody(R"({"data":[{"id":"e","stage":4}]})");
        QTest::newRow("contact name a number") << "/sequences/p1/enrollments" << followUpBody(R"({"data":[{"contact":{"name":4}}]})");
    }
    void wrongTypesFailTheWholeCall()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        FollowUpPlansRig rig;
        rig.server().route("GET", path, loopback::Reply::json(200, body));
        SequencesService service(rig.core().http());
        // The row's path doubles as the choice of method, so the path served and the call made
        // always belong together.
        const std::optional<QString> failure = path == QLatin1String("/sequences") ? followUpFailureOf(service.listSequences())
                                                                                   : followUpFailureOf(service.listEnrollments("p1"));
        // Checked first because a failed QVERIFY leaves the slot, which keeps the next line from
        // dereferencing an empty optional.
        QVERIFY(failure.has_value());
        QVERIFY2(failure->contains(QLatin1String("type error")), qPrintable(*failure));
    }

    // Both list calls unwrap a reply by the same rule: the list is either data itself or
    // data.items, and elements that are not maps are skipped. Other shapes in these rows give an
    // empty list without a failure, even a bare array that holds a usable record.
    void listShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("data list") << followUpBody(R"({"data":[{"id":"a"},"skip",{"id":"b"}]})") << QStringList{"a", "b"};
        QTest::newRow("data items") << followUpBody(R"({"data":{"items":[{"id":"a"},{"id":"b"}]}})") << QStringList{"a", "b"};
        QTest::newRow("items null") << followUpBody(R"({"data":{"items":null}})") << QStringList{};
        QTest::newRow("bare array") << followUpBody(R"([{"id":"a"}])") << QStringList{};
        QTest::newRow("data text") << followUpBody(R"({"data":"a"})") << QStringList{};
    }
    void listShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        FollowUpPlansRig rig;
        rig.server().route("GET", "/sequences", loopback::Reply::json(200, body));
        rig.server().route("GET", "/sequences/x/enrollments", loopback::Reply::json(200, body));
        SequencesService service(rig.core().http());
        QStringList plans;
        for (const Sequence& s : QCoro::waitFor(service.listSequences())) plans << s.id;
        QCOMPARE(plans, ids);
        QStringList people;
        for (const SequenceEnrollment& e : QCoro::waitFor(service.listEnrollments("x"))) people << e.id;
        QCOMPARE(people, ids);
        // One call makes exactly one request with no query string, so the list is neither fetched
        // in pages nor filtered by the server through parameters.
        QCOMPARE(rig.server().requestsTo("GET", "/sequences").size(), 1);
        QVERIFY(rig.server().requestsTo("GET", "/sequences").first().query.isEmpty());
    }

    // An id of spaces only is answered with none before any request is made.
    void blankIdSendsNothing()
    {
        FollowUpPlansRig rig;
        SentRequests sent(rig.server(), rig.core().http());
        SequencesService service(rig.core().http());
        QVERIFY(!QCoro::waitFor(service.getSequence("  ")).has_value());
        // A count of zero means something only once a request still on its way has had the time to
        // turn up, so the wait comes before the count.
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);
    }

    void singleRecordReplies()
    {
        FollowUpPlansRig rig;
        rig.server().route("GET", "/sequences/p1", loopback::Reply::json(200, R"({"data":{"id":"p1","name":"First nudge"}})"));
        // A list under data is not searched for a single record: the result is none, and the call
        // does not fail.
        rig.server().route("GET", "/sequences/p2", loopback::Reply::json(200, R"({"data":[{"id":"p2"}]})"));
        rig.server().route("PATCH", "/sequences/p1", loopback::Reply::json(200, R"({"data":null})"));
        SequencesService service(rig.core().http());
        // Falling back to an empty Sequence turns a missing plan into a plain name mismatch
        // instead of a read through an empty optional.
        QCOMPARE(QCoro::waitFor(service.getSequence("p1")).value_or(Sequence{}).name, QStringLiteral("First nudge"));
        QVERIFY(!QCoro::waitFor(service.getSequence("p2")).has_value());
        QVERIFY(!QCoro::waitFor(service.pause("p1")).has_value());
    }

    void writesSendTheirWireWords()
    {
        FollowUpPlansRig rig;
        // The same PAUSED reply also answers resume and archive, so their results say nothing and
        // are dropped; what counts for those two is the body they sent.
        rig.server().route("PATCH", "/sequences/p1", loopback::Reply::json(200, R"({"data":{"id":"p1","status":"PAUSED"}})"));
        rig.server().route("PATCH", "/sequences/p1/enrollments/e1",
                           loopback::Reply::json(200, R"({"data":{"id":"e1","status":"STOPPED"}})"));
        SequencesService service(rig.core().http());
        QCOMPARE(QCoro::waitFor(service.pause("p1"))->status, SequenceStatus::paused);
        (void)QCoro::waitFor(service.resume("p1"));
        (void)QCoro::waitFor(service.archive("p1"));
        QCOMPARE(QCoro::waitFor(service.patchEnrollment("p1", "e1", EnrollmentStatus::stopped))->status, EnrollmentStatus::stopped);
        QStringList bodies;
        // Each call is waited for before the next starts, so the recorded bodies stand in call
        // order. They are compared as exact text, which also proves that status is the only key
        // sent.
        for (const loopback::Request& r : rig.server().requestsTo("PATCH", "/sequences/p1")) bodies << QString::fromUtf8(r.body);
        QCOMPARE(bodies, (QStringList{R"({"status":"PAUSED"})", R"({"status":"ACTIVE"})", R"({"status":"ARCHIVED"})"}));
        // value(0) yields a default request when none was recorded, so a missing PATCH is reported
        // as a body mismatch and not as an index error.
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/sequences/p1/enrollments/e1").value(0).body),
                 QStringLiteral(R"({"status":"STOPPED"})"));
    }

    // Left unencoded, "a/b?c" would become two path segments and a query. As one segment it is
    // a%2Fb%3Fc, while the slashes of the route itself, such as the one before import, stay plain.
    void idsAndTagsAreOneEncodedSegment()
    {
        FollowUpPlansRig rig;
        // A fallback is used instead of routes so that each call is answered whatever path it asks
        // for; a wrong target then shows in the comparison and not as a failed call.
        rig.server().setFallback([](const loopback::Request&) -> std::optional<loopback::Reply> { return loopback::Reply::json(200, R"({"status":"success","data":{}})"); });
        SequencesService service(rig.core().http());
        (void)QCoro::waitFor(service.getLibraryEntry("a/b?c"));
        (void)QCoro::waitFor(service.importFromLibrary("a/b?c"));
        (void)QCoro::waitFor(service.getSequence("p/1"));
        (void)QCoro::waitFor(service.patchEnrollment("p/1", "e?2", EnrollmentStatus::paused));
        QStringList targets;
        for (const loopback::Request& r : rig.server().requests()) targets << r.target;
        QCOMPARE(targets, (QStringList{"/sequences/library/a%2Fb%3Fc", "/sequences/library/a%2Fb%3Fc/import", "/sequences/p%2F1",
                                       "/sequences/p%2F1/enrollments/e%3F2"}));
    }

    void libraryReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("entries"); // -1: the call fails
        // Three elements, of which the 7 is skipped, so the accepted statuses give 2 entries.
        const char* items = R"([{"tag":"a","title":"A"},7,{"tag":"b"}])";
        QTest::newRow("success") << QByteArray(R"({"status":"success","data":{"items":)") + items + "}}" << 2;
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{"items":)") + items + "}}" << 2;
        // An error status in a 200 reply empties the list although items are present; it does not
        // throw.
        QTest::newRow("error") << QByteArray(R"({"status":"error","data":{"items":)") + items + "}}" << 0;
        QTest::newRow("items null") << followUpBody(R"({"status":"success","data":{"items":null}})") << 0;
        QTest::newRow("data a list") << followUpBody(R"({"status":"success","data":[{"tag":"a"}]})") << 0;
        // The library call is stricter about the outer shape than the plan list: a bare array here
        // fails the call, where listSequences returns an empty list.
        QTest::newRow("list body") << followUpBody(R"([{"tag":"a"}])") << -1;
        QTest::newRow("items a map") << followUpBody(R"({"status":"success","data":{"items":{"tag":"a"}}})") << -1;
    }
    void libraryReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, entries);
        FollowUpPlansRig rig;
        rig.server().route("GET", "/sequences/library", loopback::Reply::json(200, body));
        SequencesService service(rig.core().http());
        if (entries < 0) {
            QVERIFY(followUpFailureOf(service.listLibrary()).has_value());
            // The failing rows stop here; calling listLibrary again below would throw out of the
            // slot.
            return;
        }
        QCOMPARE(QCoro::waitFor(service.listLibrary()).size(), entries);
    }

    // Reading one entry turns every failure tried here into none: a 500 reply as well as a body
    // that is a list. Callers learn only that there is no entry, not why.
    void libraryEntryNeverThrows()
    {
        FollowUpPlansRig rig;
        rig.server().route("GET", "/sequences/library/gone", loopback::Reply::json(500, R"({"message":"boom"})"));
        rig.server().route("GET", "/sequences/library/list", loopback::Reply::json(200, R"([1])"));
        // The steps arrive as 2, 1 and stopOnReply is left out, so this reply covers sorting and
        // the default of true together with the two unusual briefs.
        rig.server().route("GET", "/sequences/library/warm",
                           loopback::Reply::json(200, R"({"status":"ok","data":{"title":"Warm","category":"sales_follow-up",
                               "steps":[{"order":2,"brief":7},{"order":1,"brief":null}]}})"));
        SequencesService service(rig.core().http());
        QVERIFY(!QCoro::waitFor(service.getLibraryEntry("gone")).has_value());
        QVERIFY(!QCoro::waitFor(service.getLibraryEntry("list")).has_value());
        const std::optional<FollowUpPlanLibraryDetail> warm = QCoro::waitFor(service.getLibraryEntry("warm"));
        QVERIFY(warm.has_value());
        QCOMPARE(warm->title, QStringLiteral("Warm"));
        QVERIFY(warm->stopOnReply);
        QCOMPARE(warm->steps.size(), 2);
        // After sorting, index 0 is the step with order 1, whose null brief stays absent; index 1
        // is the step with order 2, whose numeric brief 7 is taken as the text "7".
        QVERIFY(!warm->steps[0].brief.has_value());
        QCOMPARE(warm->steps[1].brief.value_or(QString()), QStringLiteral("7"));
    }

    // An import succeeds only with an accepted status and a data map together. Either one alone
    // gives the fixed message, even when data already names a sequenceId.
    void importReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty for a success
        QTest::newRow("data null") << followUpBody(R"({"status":"success","data":null})") << "Failed to import follow-up plan";
        QTest::newRow("error") << followUpBody(R"({"status":"error","data":{"sequenceId":5}})") << "Failed to import follow-up plan";
        QTest::newRow("no status") << followUpBody(R"({"data":{"sequenceId":5}})") << "Failed to import follow-up plan";
        // created being false is still a success; it does not make the call throw.
        QTest::newRow("success") << followUpBody(R"({"status":"success","data":{"sequenceId":5,"created":false}})") << "";
        QTest::newRow("ok") << followUpBody(R"({"status":"ok","data":{"sequenceId":5,"created":true}})") << "";
    }
    void importReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        FollowUpPlansRig rig;
        rig.server().route("POST", "/sequences/library/warm/import", loopback::Reply::json(200, body));
        SequencesService service(rig.core().http());
        QCOMPARE(followUpFailureOf(service.importFromLibrary("warm")).value_or(QString()), failure);
        QVERIFY(rig.server().requestsTo("POST", "/sequences/library/warm/import").value(0).body.isEmpty());
    }

    // Only the library requests keep the client's own error toast away.
    void quietFlagOnlyOnLibraryRequests()
    {
        FollowUpPlansRig rig;
        // With a 500 for each request all calls below are bound to throw, and the exception
        // carries the request whose flag is read.
        rig.server().setFallback([](const loopback::Request&) -> std::optional<loopback::Reply> { return loopback::Reply::json(500, R"({"message":"down"})"); });
        SequencesService service(rig.core().http());
        // Generic because the calls return tasks of different types; the task is moved on because
        // a QCoro task cannot be copied.
        const auto quiet = [](auto task) { return QCoro::waitFor(followUpQuietTask(std::move(task))); };
        QCOMPARE(quiet(service.listLibrary()), std::optional<bool>(true));
        // getLibraryEntry is not among these checks: it swallows its failure, so no exception
        // reaches the helper to read a flag from.
        QCOMPARE(quiet(service.importFromLibrary("t")), std::optional<bool>(true));
        QCOMPARE(quiet(service.listSequences()), std::optional<bool>(false));
        QCOMPARE(quiet(service.getSequence("p")), std::optional<bool>(false));
        QCOMPARE(quiet(service.listEnrollments("p")), std::optional<bool>(false));
        QCOMPARE(quiet(service.patchEnrollment("p", "e", EnrollmentStatus::paused)), std::optional<bool>(false));
        QCOMPARE(quiet(service.pause("p")), std::optional<bool>(false));
        QCOMPARE(quiet(service.resume("p")), std::optional<bool>(false));
        QCOMPARE(quiet(service.archive("p")), std::optional<bool>(false));
    }
    // Each failure leaves one line naming the operation and its ids before it is thrown on.
    void failuresAreLoggedByOperation()
    {
        // The lines are debug messages of this category. Without the rule they might be filtered
        // out and never reach the message handler that ignoreMessage relies on.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.net.debug=true"));
        FollowUpPlansRig rig;
        rig.server().setFallback([](const loopback::Request&) -> std::optional<loopback::Reply> {
            return loopback::Reply::json(500, R"({"message":"down"})");
        });
        SequencesService service(rig.core().http());
        const auto expect = [](const char* line) {
            // ignoreMessage also works as an expectation: Qt Test fails the slot if the message
            // never comes. The pattern is tied to the start and leaves the failure text after it
            // open. Escaping matters, since an unescaped "[SequencesService]" would match a single
            // character.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QLatin1String(line))));
        };
        // All expectations are set before the first call, because a message that arrives earlier
        // would not be counted.
        expect("[SequencesService] listSequences failed: ");
        expect("[SequencesService] getSequence(p1) failed: ");
        expect("[SequencesService] listEnrollments(p1) failed: ");
        expect("[SequencesService] patchEnrollment(p1/e1) failed: ");
        // archive() is logged under patchStatus, the name of the shared step and not of the method
        // the caller used.
        expect("[SequencesService] patchStatus(p1) failed: ");
        expect("[SequencesService] listLibrary failed: ");
        expect("[SequencesService] getLibraryEntry(warm) failed: ");
        expect("[SequencesService] importFromLibrary(warm) failed: ");
        QVERIFY(followUpFailureOf(service.listSequences()).has_value());
        QVERIFY(followUpFailureOf(service.getSequence("p1")).has_value());
        QVERIFY(followUpFailureOf(service.listEnrollments("p1")).has_value());
        QVERIFY(followUpFailureOf(service.patchEnrollment("p1", "e1", EnrollmentStatus::paused)).has_value());
        QVERIFY(followUpFailureOf(service.archive("p1")).has_value());
        QVERIFY(followUpFailureOf(service.listLibrary()).has_value());
        // This call gives none instead of throwing, so its log line is the one trace of the
        // failure.
        QVERIFY(!QCoro::waitFor(service.getLibraryEntry("warm")).has_value());
        QVERIFY(followUpFailureOf(service.importFromLibrary("warm")).has_value());
        // Filter rules hold for the whole process, so the debug rule is dropped again for whatever
        // runs next.
        QLoggingCategory::setFilterRules(QString());
    }
};

MORVANE_TEST(FollowUpPlanServiceTests)
#include "follow_up_plan_service_tests.moc"
