// The step-list onboarding's records read from and written to JSON: the status with its legacy
// keys and substep maps, the configuration's order, the summary's counts, and the exact text the
// writers give.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/onboarding/step_list/onboarding_summary.h"
#include "features/onboarding/step_list/qa_next_response.h"
#include "features/onboarding/step_list/step_list_records.h"

#include <QTest>

using namespace step_list;

namespace {

// For well-formed literals only: the result is unwrapped without looking at whether parsing
// succeeded.
Json parsed(const char* text) { return json::parse(QByteArray(text)).value(); }

// "id:STATE[message|error|substeps]" per entry, in order.
QString shownStatus(const OnboardingStatus& s)
{
    // Putting the whole status into one string lets a single comparison cover the order of the
    // steps as well as their values. Fields that are unset add nothing, so an unexpected message
    // or error shows up as extra text.
    QStringList parts;
    for (const auto& [id, status] : s.stepStatuses) {
        QString part = id + QLatin1Char(':') + status.status.wire();
        if (status.message) part += QStringLiteral(" m=") + *status.message;
        if (status.error) part += QStringLiteral(" e=") + *status.error;
        // Shows just that a start time was read, not which one; the exact time is compared in
        // writers. completedAt and substep titles are not part of this text.
        if (status.startedAt) part += QStringLiteral(" started");
        QStringList subs;
        for (const SubstepStatus& sub : status.substeps)
            subs << sub.id + QLatin1Char('=') + sub.status.wire() + (sub.error ? QStringLiteral("!") + *sub.error : QString());
        if (!subs.isEmpty()) part += QStringLiteral(" [") + subs.join(QLatin1Char(',')) + QLatin1Char(']');
        parts << part;
    }
    // A missing current step prints as "-". With no steps the text ends right after "| ", which is
    // why some expected strings have a trailing space.
    return s.overallStatus.toString() + QStringLiteral(" current=") + s.currentStepId.value_or(QStringLiteral("-"))
           + QStringLiteral(" | ") + parts.join(QStringLiteral("; "));
}

} // namespace

// Readers are checked through the values they give, writers through their exact JSON text.
// Changing a default, a key's place or a state's spelling therefore breaks a comparison here.
class StepListRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void status_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower-case words") << R"({"overallStatus":"in_progress","currentStepId":"a",
            "stepStatuses":{"a":{"status":"in_progress"}}})"
                                          << "OnboardingState.inProgress current=a | a:IN_PROGRESS";
        // The outer "status" belongs to the envelope. Once "data" is a map, the state and the
        // steps are taken from inside it.
        QTest::newRow("wrapped in data") << R"({"status":"success","data":{"overallStatus":"COMPLETED",
            "stepStatuses":{"a":"completed"}}})"
                                         << "OnboardingState.completed current=- | a:COMPLETED";
        // Entry c is a number and d is null, so neither becomes a step, and the read goes on
        // without an error. Entry b shows that message, error and start time survive together.
        QTest::newRow("text gives the state alone, object every field, other values passed over")
            << R"({"stepStatuses":{"a":"FAILED","b":{"status":"FAILED","message":"m","error":"e",
                  "startedAt":"2026-01-01T10:00:00Z","completedAt":"never"},"c":3,"d":null}})"
            << "OnboardingState.notStarted current=- | a:FAILED; b:FAILED m=m e=e started";
        // The reply has goalsStatus first, yet the result runs introduction, research, goals:
        // added steps don't follow the reply's order. introduction stays COMPLETED although
        // introductionStatus says FAILED, and a null researchStatus still creates a step, as
        // PENDING.
        QTest::newRow("legacy key never overrides, null adds pending, in table order")
            << R"({"stepStatuses":{"introduction":"COMPLETED"},"goalsStatus":"SKIPPED","introductionStatus":"FAILED",
                  "researchStatus":null})"
            << "OnboardingState.notStarted current=- | introduction:COMPLETED; research:PENDING; goals:SKIPPED";
        // Of four entries two remain: "bad" has a number for its status and "none" is not a map.
        // The step keeps its own state and message while the substeps are added to it.
        QTest::newRow("substep map attaches to the step's entry, bad entries passed over")
            << R"({"stepStatuses":{"research":{"status":"IN_PROGRESS","message":"busy"}},
                  "research":{"web":{"status":"completed","title":"Web"},"news":{"status":"failed","error":"down"},
                              "bad":{"status":2},"none":"x"}})"
            << "OnboardingState.notStarted current=- | research:IN_PROGRESS m=busy [web=COMPLETED,news=FAILED!down]";
        // twitter has no status anywhere, so a PENDING step is made to carry its substeps.
        QTest::newRow("substeps for a step without status attach to pending")
            << R"({"twitter":{"posts":{"status":"PENDING"}}})"
            << "OnboardingState.notStarted current=- | twitter:PENDING [posts=PENDING]";
        // The counterpart of the row above: "a" has no status and "b" is text, so no substep can
        // be read, and no PENDING step is made for discovery either.
        QTest::newRow("no substep read: nothing added") << R"({"discovery":{"a":{"title":"x"},"b":"y"}})"
                                                        << "OnboardingState.notStarted current=- | ";
        // A word that matches no state falls back to notStarted instead of throwing.
        QTest::newRow("unknown overall word") << R"({"overallStatus":"paused"})" << "OnboardingState.notStarted current=- | ";
    }
    void status()
    {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QCOMPARE(shownStatus(OnboardingStatus::fromJson(parsed(reply.toUtf8().constData()))), shown);
    }

    void statusQueries()
    {
        const OnboardingStatus s = OnboardingStatus::fromJson(
            parsed(R"({"stepStatuses":{"a":"COMPLETED","b":"SKIPPED","c":"FAILED","d":"IN_PROGRESS"}})"));
        // Skipped steps count as completed: a is COMPLETED and b is SKIPPED, which makes 2. The
        // failed and the running step are left out.
        QCOMPARE(s.completedCount(), 2);
        QVERIFY(s.hasInProgressStep());
        QCOMPARE(s.getStepStatus(QStringLiteral("zzz")).status, OnboardingStepState::pending);
        QVERIFY(s.getStepStatus(QStringLiteral("zzz")).substeps.isEmpty());
        // Compares addresses: an unknown id gives a reference to the one shared default, not a
        // fresh object.
        QCOMPARE(&s.getStepStatus(QStringLiteral("zzz")), &StepStatus::defaultStatus());
    }

    // Here a value of the wrong type must throw, unlike the odd step entries in status_data, which
    // are passed over. "c":3 as a whole step is skipped, but a number as the message of a step
    // that is a map fails the entire read.
    void strictReads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reply");
        // 1.0 is a whole number but written as a fraction, and order accepts only a JSON integer.
        QTest::newRow("order 1.0") << "config" << R"({"steps":[{"id":"a","order":1.0}]})";
        QTest::newRow("flag as text") << "config" << R"({"steps":[{"id":"a","canSkip":"yes"}]})";
        QTest::newRow("data not a map") << "status" << R"({"data":[1]})";
        QTest::newRow("message a number") << "status" << R"({"stepStatuses":{"a":{"message":3}}})";
        QTest::newRow("summary count as text") << "summary" << R"({"completedCount":"2"})";
        QTest::newRow("summary step not a map") << "summary" << R"({"steps":[1]})";
        // The question's type matters while the interview is still open. With "done":true the same
        // number is ignored, as qaResponse shows.
        QTest::newRow("question a number") << "qa" << R"({"question":3})";
        QTest::newRow("extracted data a list") << "qa" << R"({"done":true,"extractedData":[1]})";
    }
    void strictReads()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reply);
        const Json body = parsed(reply.toUtf8().constData());
        // The kind selects the reader. A row whose kind matches none of these four words would
        // check nothing, so a new kind needs a line of its own.
        if (kind == QLatin1String("config")) QVERIFY_THROWS_EXCEPTION(json::TypeError, OnboardingConfig::fromJson(body));
        if (kind == QLatin1String("status")) QVERIFY_THROWS_EXCEPTION(json::TypeError, OnboardingStatus::fromJson(body));
        if (kind == QLatin1String("summary")) QVERIFY_THROWS_EXCEPTION(json::TypeError, OnboardingSummary::fromJson(body));
        if (kind == QLatin1String("qa")) QVERIFY_THROWS_EXCEPTION(json::TypeError, QANextResponse::fromJson(body));
    }

    // A missing order counts as 0, so the orders are b=2, a=0, c=2, d=1 and the sorted list is a,
    // d, b, c. Steps with equal order keep the sequence of the reply: b stays ahead of c.
    void configOrder()
    {
        const OnboardingConfig c = OnboardingConfig::fromJson(parsed(
            R"({"steps":[{"id":"b","order":2},{"id":"a"},{"id":"c","order":2},{"id":"d","order":1,"type":"automated"}]})"));
        QCOMPARE(c.version, QStringLiteral("1.0.0"));
        QStringList ids;
        for (const OnboardingStep& s : c.sortedSteps()) ids << s.id;
        QCOMPARE(ids, QStringList({"a", "d", "b", "c"}));
        QCOMPARE(c.steps.first().id, QStringLiteral("b")); // the stored list stays as it came
        QCOMPARE(c.getStepById(QStringLiteral("d"))->type, OnboardingStepType::automated);
        // An unknown id gives an empty result, so callers have to test it before use.
        QVERIFY(!c.getStepById(QStringLiteral("x")));
    }

    void writers()
    {
        const OnboardingConfig c = OnboardingConfig::fromJson(parsed(
            R"({"version":"2","steps":[{"id":"research","order":1,"title":"Research","type":"Automated","canSkip":true,
                "substeps":[{"id":"web","parentStepId":"research","title":"Web"}]}]})"));
        // The writer puts out every key, even those the input lacked: null for description and
        // icon, an empty list for dependsOn, false for the flags and 0 for the substep's order.
        // The type "Automated" is written in upper case.
        QCOMPARE(dumped(c.toJson()),
                 QStringLiteral(R"({"version":"2","steps":[{"id":"research","order":1,"title":"Research","description":null,)"
                                R"("icon":null,"type":"AUTOMATED","dependsOn":[],"requiresUserInput":false,"canSkip":true,)"
                                R"("hasSubsteps":false,"substeps":[{"id":"web","parentStepId":"research","order":0,"title":"Web",)"
                                R"("description":null}]}]})"));
        // b comes before a and must stay so in the output. research has no entry in stepStatuses;
        // it exists only because its substep map was read.
        const OnboardingStatus s = OnboardingStatus::fromJson(parsed(
            R"({"userId":"u1","overallStatus":"in_progress","currentStepId":"a",
                "stepStatuses":{"b":{"status":"in_progress","startedAt":"2026-01-02T03:04:05.000Z"},"a":"skipped"},
                "research":{"web":{"status":"COMPLETED"}}})"));
        // research is written as a PENDING step, but its web substep does not appear, so reading
        // this text back would not restore substeps. The start time keeps its milliseconds and its
        // "Z".
        QCOMPARE(dumped(s.toJson()),
                 QStringLiteral(R"({"userId":"u1","overallStatus":"IN_PROGRESS","stepStatuses":{"b":{"status":"IN_PROGRESS",)"
                                R"("message":null,"error":null,"startedAt":"2026-01-02T03:04:05.000Z","completedAt":null},)"
                                R"("a":{"status":"SKIPPED","message":null,"error":null,"startedAt":null,"completedAt":null},)"
                                R"("research":{"status":"PENDING","message":null,"error":null,"startedAt":null,"completedAt":null}},)"
                                R"("currentStepId":"a"})"));
    }

    // No counts are given, so they are taken from the steps: two completed in differing case and
    // one skipped, 3 in total. The second step has "id" instead of "stepId", and "soon" is no
    // date, which leaves startedAt empty without an error.
    void summary()
    {
        const OnboardingSummary s = OnboardingSummary::fromJson(parsed(
            R"({"data":{"steps":[{"stepId":"a","status":"COMPLETED","durationMs":1200},{"id":"b","title":"B","status":"skipped"},
                {"stepId":"c","status":"completed","message":"ok"}],"totalDurationMs":75000,"startedAt":"soon",
                "supporterCard":{"cardId":"k","supportLink":"x.test\/s"}}})"));
        QCOMPARE(s.completedCount, 2);
        QCOMPARE(s.skippedCount, 1);
        QCOMPARE(s.failedCount, 0);
        QCOMPARE(s.totalCount, 3);
        QCOMPARE(s.steps[1].stepId, QStringLiteral("b"));
        QVERIFY(!s.startedAt);
        QCOMPARE(dumped(s.steps[1].toJson()),
                 QStringLiteral(R"({"stepId":"b","title":"B","status":"SKIPPED","message":null,"durationMs":null})"));
        // The "\/" of the input is only JSON's escaped slash: it is read as "/" and written back
        // plain.
        QCOMPARE(dumped(s.supporterCard->toJson()),
                 QStringLiteral(R"({"cardId":"k","supportLink":"x.test/s","qrCodeDataUrl":null})"));
        // A count in the reply wins over counting: the list is empty, yet completedCount is 4.
        const OnboardingSummary counted = OnboardingSummary::fromJson(parsed(R"({"steps":[],"completedCount":4,"totalCount":0})"));
        QCOMPARE(counted.completedCount, 4);
        QCOMPARE(counted.totalCount, 0);
    }

    void qaResponse()
    {
        // Options that are not text are converted, 2 to "2" and true to "true". The summary is
        // dropped because the interview isn't done, and free text is allowed unless the reply says
        // otherwise.
        const QANextResponse q = QANextResponse::fromJson(
            parsed(R"({"question":"Q","answerType":"multi-select","options":["a",2,true],"summary":"ignored"})"));
        QCOMPARE(q.options.value(), QStringList({"a", "2", "true"}));
        QVERIFY(q.allowFreeText);
        QVERIFY(!q.summary);
        QCOMPARE(q.answerType, QAAnswerType::multiSelect);
        // Once done, the question is not looked at, so the number 3 neither throws nor shows up.
        const QANextResponse d = QANextResponse::fromJson(parsed(R"({"done":true,"question":3,"summary":"S"})"));
        QVERIFY(d.done);
        QCOMPARE(d.summary.value(), QStringLiteral("S"));
        QVERIFY(!d.question);
        // Only the boolean true ends an interview; the text "true" does not, and it doesn't throw
        // either.
        QVERIFY(!QANextResponse::fromJson(parsed(R"({"done":"true"})")).done);
        QCOMPARE(qaAnswerTypeFromWire(QStringLiteral("file-upload")), QAAnswerType::fileUpload);
        // An unknown or missing answer type becomes text, so the question can still be answered.
        QCOMPARE(qaAnswerTypeFromWire(QStringLiteral("slider")), QAAnswerType::text);
        QCOMPARE(qaAnswerTypeFromWire(std::nullopt), QAAnswerType::text);
    }
};

MORVANE_TEST(StepListRecordsTest)

#include "records_tests.moc"
