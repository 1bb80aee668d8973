// The review plan: its client's readers and failures against the loopback server, the cron
// names, the moments' lines, the developer console's buffer, and the page's controller with the
// fake clock (the schedule presets, one update at a time, the activation and what it tells).

#include "onboarding/plans/plan_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/console_log_service.h"
#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_review_plan_controller.h"
#include "utils/cron_display.h"
#include "utils/json.h"

#include <QTest>

using Review = OnboardingReviewPlanController;

namespace {

// Lets a test call the client directly, with no page or controller between them. The client runs
// on the engine of the environment's own HTTP service, so its requests reach the rig's loopback
// server.
struct ReviewApiRig : PagesRig {
    OnboardingReviewPlanApi api{env.services().http().sharedEngine()};
};

// Flattens the moments into one line, so a single comparison covers the fields and a mismatch
// prints them together. Flags print as 0 or 1: a weekly review that is on, with no goals, reads
// "weekly=Monday/1/0".
QString momentsText(const ReviewMoments& m)
{
    return QStringLiteral("morning=%1 weekly=%2/%3/%4 monthly=%5/%6 days=%7 alerts=%8")
        .arg(m.morningNote)
        .arg(m.weeklyReview.day)
        .arg(m.weeklyReview.enabled)
        .arg(m.weeklyReview.goalCount)
        .arg(m.monthly.enabled)
        .arg(m.monthly.goalCount)
        .arg(m.contentDraftDays.join(QLatin1Char(',')))
        .arg(m.instantAlerts);
}

QString reviewPlanText(const ReviewPlanResponse& plan)
{
    QStringList rows;
    // A row's fields are joined by bars in a fixed order. A missing strategy prints as "-", which
    // keeps it apart from an empty one; a missing name or line is just an empty place, as in
    // "g||WATCH||0 8 * * 1|-".
    for (const ReviewPlanRow& row : plan.rows)
        rows << QStringList{row.goalId, row.goalName, row.lane, row.line, row.cron, row.strategyId.value_or(QStringLiteral("-"))}.join(
            QLatin1Char('|'));
    return QStringLiteral("rows[%1] %2 blockers[%3] activated=%4 at=%5")
        .arg(rows.join(QStringLiteral("; ")), momentsText(plan.moments), plan.blockers.join(QStringLiteral("; ")))
        .arg(plan.activated)
        .arg(plan.activatedAt.value_or(QStringLiteral("-")));
}

// The moments when the body is not an object at all. Instant alerts are on here, while a moments
// object that lacks the key reads as alerts=0, so this text fits only the list body.
const char* const kDefaultMoments = "morning=0 weekly=Monday/0/0 monthly=0/0 days= alerts=1";

// The three crons cover three cases: g1 is exactly a preset, g2 has a name but is no preset, and
// g3 has neither. There is no "monthly" entry, so the plan gives four moment lines, not five.
const char* const kReviewPlan = R"({"data":{"rows":[
  {"goalId":"g1","goalName":"Grow the newsletter","lane":"WATCH","line":"I read what readers open.","cron":"0 8 * * 1"},
  {"goalId":"g2","goalName":"Open the second shop","lane":"MACHINERY","cron":"0 9 * * *"},
  {"goalId":"g3","goalName":"Win the market stall","cron":"0 10 * * 2"}],
  "moments":{"morningNote":true,"contentDrafts":{"days":["Monday","Wednesday","Friday"]},
             "weeklyReview":{"enabled":true,"goalCount":1,"day":"Monday"},"instantAlerts":true},
  "blockers":[],"activated":false}})";

struct ReviewRig : PagesRig {
    std::unique_ptr<Review> page;
    // The good answers are registered here, before any page exists, because the page reads its
    // plan as soon as it starts. A test that needs another answer replaces the route between
    // building the rig and calling open().
    explicit ReviewRig(const QByteArray& plan = kReviewPlan, const char* at = "/onboarding/review-plan")
        : PagesRig(at)
    {
        serve("GET", "/onboarding/review-plan", 200, plan.constData());
        serve("POST", "/onboarding/review-plan/update", 200, R"({"ok":true})");
        serve("POST", "/onboarding/activate", 200, R"({"data":{"activated":true,"activatedAt":"now","results":{"failed":[]}}})");
        serve("POST", "/onboarding/walker/back", 200, "{}");
        env.services().toasts().attachLayer();
    }
    // Takes the body as bytes, so it can come straight from a data row. Serving a path a second
    // time replaces its earlier answer; loadFailure() relies on that to turn a 500 into a good
    // plan.
    void serveBytes(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    Review& open()
    {
        page = std::make_unique<Review>(env.services());
        page->start();
        // Runs the event loop until the first read has ended, in success or failure. A timeout
        // only warns, since QVERIFY returns without a value and cannot stand in a function that
        // returns a reference; the test's own checks then fail.
        if (!QTest::qWaitFor([this] { return page->body() != Review::Body::Loading; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // Reads the controller's rows afresh and returns a copy, so call it again after a change. An
    // unknown goal gives an empty map, whose values read as empty text or false.
    QVariantMap row(const QString& goalId) const
    {
        for (const QVariant& row : page->goalRows())
            if (row.toMap().value("goalId") == goalId) return row.toMap();
        return {};
    }
    // Puts the level's number before the text, so an expected line such as "3 Setup: ..." checks
    // the level as well as the words.
    QStringList console()
    {
        QStringList out;
        for (const ConsoleLogEntry& entry : env.services().made<ConsoleLogService>().entries())
            out << QString::number(int(entry.level)) + QLatin1Char(' ') + entry.text;
        return out;
    }
    // Moves the fake clock only, so the 600 ms before the walker pass without real waiting. Work
    // that the move sets off may still need the event loop, hence the settle() or QTRY check that
    // follows it in the tests.
    void advance(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Tests that need a server build their own rig inside the function, so no
// routes, request counts or toasts pass from one row to the next.
class ReviewPlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        QTest::newRow("a list body: the default moments")
            << QByteArray("[1]") << QStringLiteral("rows[] %1 blockers[] activated=0 at=-").arg(QLatin1String(kDefaultMoments));
        // The 7 is no object and is dropped, while the row with only an id is kept and filled in:
        // lane WATCH and cron "0 8 * * 1". The empty moments object turns alerts off, unlike the
        // list body above.
        QTest::newRow("a row with only its goal")
            << QByteArray(R"({"data":{"rows":[{"goalId":"g"},7],"moments":{}}})")
            << "rows[g||WATCH||0 8 * * 1|-] morning=0 weekly=Monday/0/0 monthly=0/0 days= alerts=0 blockers[] activated=0 at=-";
        // Flags count only when they are a real JSON true: the 1 for monthly and the text "true"
        // for alerts both read as 0. Entries that are not text, the 3 among the days and the 4
        // among the blockers, are left out and their neighbours kept.
        QTest::newRow("nulls take the defaults, the body without data")
            << QByteArray(R"({"rows":[{"goalId":"g","lane":null,"cron":null,"strategyId":"s"}],
                "moments":{"weeklyReview":{"day":null,"goalCount":null,"enabled":true},"monthly":{"enabled":1,"goalCount":2},
                           "contentDrafts":{"days":["Monday",3,"Thursday"]},"instantAlerts":"true"},
                "blockers":["Connect a source",4],"activated":true,"activatedAt":"t"})")
            << "rows[g||WATCH||0 8 * * 1|s] morning=0 weekly=Monday/1/0 monthly=0/2 days=Monday,Thursday alerts=0 "
               "blockers[Connect a source] activated=1 at=t";
        // A nested value of the wrong kind is not an error: it falls back to its defaults and the
        // reader goes on, so instantAlerts beside it is still read as true.
        QTest::newRow("moments of another kind count as missing")
            << QByteArray(R"({"data":{"moments":{"weeklyReview":[1],"monthly":"x","contentDrafts":5,"instantAlerts":true}}})")
            << "rows[] morning=0 weekly=Monday/0/0 monthly=0/0 days= alerts=1 blockers[] activated=0 at=-";
        QTest::newRow("goalCount 2.5 fails") << QByteArray(R"({"data":{"moments":{"monthly":{"goalCount":2.5}}}})") << "error: type";
        // 3.0 is a whole number in value but is written as a fraction, and the reader goes by how
        // the number is written. It therefore fails just like 2.5.
        QTest::newRow("goalCount 3.0 fails") << QByteArray(R"({"data":{"moments":{"weeklyReview":{"goalCount":3.0}}}})")
                                             << "error: type";
        // Null takes the default cron, but a value of another type is refused. One such row fails
        // the whole plan and is not skipped.
        QTest::newRow("a number for a cron fails") << QByteArray(R"({"data":{"rows":[{"cron":5}]}})") << "error: type";
    }
    void reader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        ReviewApiRig rig;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/review-plan"), loopback::Reply::json(200, body));
        QString got;
        try {
            got = reviewPlanText(await(rig.api.getReviewPlan()));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        }
        QCOMPARE(got, plan);
    }

    void listBodyIsLoggedByShape()
    {
        ReviewApiRig rig;
        // Must exist before the request, so that the line logged during the read is among those it
        // holds.
        PlanDebugLines lines;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/review-plan"), loopback::Reply::json(200, "[1,2]"));
        await(rig.api.getReviewPlan());
        // The log line tells the kind and size of the body and none of its content: "[1,2]" is a
        // list of 5 bytes.
        QCOMPARE(lines.starting(QStringLiteral("[ReviewPlanApi] unexpected GET shape: ")),
                 QStringList{QStringLiteral("[ReviewPlanApi] unexpected GET shape: list, 5 bytes")});
    }

    // What the update sends, and the failures it raises.
    void update_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("saved") << 200 << QByteArray("{}") << "saved";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"I cannot check that often."})")
                                            << "invalid: I cannot check that often.";
        // The empty array makes update() send a reply with no body at all, so there is no message
        // to read and the client's fixed text is used.
        QTest::newRow("400 without one") << 400 << QByteArray() << "invalid: Invalid cron expression.";
        QTest::newRow("404") << 404 << QByteArray("{}") << "not found";
        // Only 400 and 404 get an exception of their own; other failures reach the caller as the
        // plain HttpFailure with its status.
        QTest::newRow("500 passes through") << 500 << QByteArray("{}") << "http 500";
    }
    void update()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        ReviewApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/review-plan/update"),
                           reply.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, reply));
        // The call gives no value to compare, so success is the text that stays when nothing is
        // thrown.
        QString got = QStringLiteral("saved");
        try {
            await(rig.api.updateReviewLine(QStringLiteral("g1"), QStringLiteral("0 8 * * *")));
        } catch (const ReviewPlanInvalidCronException& e) {
            got = QStringLiteral("invalid: ") + e.message();
        } catch (const ReviewPlanGoalNotFoundException&) {
            got = QStringLiteral("not found");
        } catch (const HttpFailure& failure) {
            // A failure that carries no status would print as "http 0", which no row expects.
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        }
        QCOMPARE(got, outcome);
        // Checked for each reply, good or bad. The comparison is on the exact text, so the order
        // of the keys and the absence of blanks count too.
        QCOMPARE(rig.lastBody("POST", "/onboarding/review-plan/update"), QStringLiteral(R"({"goalId":"g1","cron":"0 8 * * *"})"));
    }

    void activation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        // A 200 is enough to count as activated: with no body the flag still reads 1, the time is
        // empty and there are no failures.
        QTest::newRow("an empty body is activated") << 200 << QByteArray() << "activated=1 at= failed[]";
        // The 3 is dropped because it is no object, but the entry whose kind is null stays with
        // three empty texts, which prints as "//".
        QTest::newRow("the failures") << 200
                                      << QByteArray(R"({"data":{"activated":true,"activatedAt":"t","results":{"failed":[
                                             {"kind":"news","id":"n1","reason":"Feed down"},3,{"kind":null}]}}})")
                                      << "activated=1 at=t failed[news/n1/Feed down; //]";
        QTest::newRow("results of another kind") << 200 << QByteArray(R"({"activated":true,"results":[]})")
                                                 << "activated=1 at= failed[]";
        QTest::newRow("409") << 409 << QByteArray("{}") << "ReviewPlanAlreadyActivatedException: already activated";
        QTest::newRow("422 with blockers") << 422 << QByteArray(R"({"blockers":["Connect a source",1,"Pick a goal"]})")
                                           << "ReviewPlanBlockersException: Connect a source; Pick a goal";
        // On a 422 the blockers are read from the top level only. Here they sit under "data", so
        // the list is empty and nothing follows the colon, though a 200 body is read with or
        // without that wrapper.
        QTest::newRow("422 without blockers") << 422 << QByteArray(R"({"data":{"blockers":["x"]}})") << "ReviewPlanBlockersException: ";
    }
    void activation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        ReviewApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/activate"),
                           reply.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, reply));
        QString got;
        try {
            const ActivateResult result = await(rig.api.activate());
            QStringList failed;
            for (const ActivateFailure& f : result.failed) failed << f.kind + QLatin1Char('/') + f.id + QLatin1Char('/') + f.reason;
            got = QStringLiteral("activated=%1 at=%2 failed[%3]").arg(result.activated).arg(result.activatedAt, failed.join(QStringLiteral("; ")));
        } catch (const ReviewPlanAlreadyActivatedException& e) {
            got = QString::fromLatin1(e.what());
        } catch (const ReviewPlanBlockersException& e) {
            // The blockers come from the server, and fromStdString reads UTF-8, so letters outside
            // Latin-1 survive. The 409 text above is fixed ASCII.
            got = QString::fromStdString(e.what());
        }
        QCOMPARE(got, outcome);
        // Activation posts no body, whatever the reply. An empty byte array equals a null one
        // here, so the check asks only that nothing was sent.
        QCOMPARE(rig.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/activate")).last().body, QByteArray());
    }

    void cronLabels_data()
    {
        QTest::addColumn<QString>("cron");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        // Schedules that have a name of their own, so their tooltip is empty. Monday is listed at
        // both 8 and 9 o'clock, but the other weekdays only at 8: "0 9 * * 2" further down has no
        // name.
        const char* const table[][2] = {
            {"0 8 * * 1", "Monday mornings"},   {"0 8 * * 2", "Tuesday mornings"},  {"0 8 * * 3", "Wednesday mornings"},
            {"0 8 * * 4", "Thursday mornings"}, {"0 8 * * 5", "Friday mornings"},   {"0 8 * * 6", "Saturday mornings"},
            {"0 8 * * 0", "Sunday mornings"},   {"0 9 * * 1", "Monday mornings"},   {"0 8 * * *", "Every morning"},
            {"0 9 * * *", "Every morning"},     {"0 7 * * *", "Every morning"},     {"0 9 1 * *", "First of the month"},
            {"0 8 1 * *", "First of the month"}, {"0 9 15 * *", "Mid-month"},       {"0 8 15 * *", "Mid-month"},
        };
        for (const auto& row : table) QTest::newRow(row[0]) << row[0] << row[1] << "";
        QTest::newRow("blanks around") << "  0 8 * * 1 \t" << "Monday mornings" << "";
        // The weekday names are matched on the exact text once the ends are trimmed, so a second
        // blank inside misses them. The tooltip works from the separate fields and still reads
        // Monday at 8.
        QTest::newRow("two blanks inside a table row") << "0  8 * * 1" << "Custom schedule" << "Every Monday at 8:00 AM";
        // Every day in the morning is recognised from the fields, not from the text. That is why
        // the extra blank does no harm here, and why 7:30 below is a morning as well.
        QTest::newRow("two blanks inside a morning") << "0  8 * * *" << "Every morning" << "";
        // The tooltip reads a question mark as "every day" and, in the next rows, 7 as Sunday. The
        // names know neither spelling, so the chip falls back to "Custom schedule".
        QTest::newRow("a question mark") << "0 9 * * ?" << "Custom schedule" << "Every day at 9:00 AM";
        QTest::newRow("the empty text") << "" << "Custom schedule" << "";
        QTest::newRow("seven for Sunday") << "0 8 * * 7" << "Custom schedule" << "Every Sunday at 8:00 AM";
        QTest::newRow("nine on a Tuesday") << " 0 9 * * 2 " << "Custom schedule" << "Every Tuesday at 9:00 AM";
        QTest::newRow("half past seven") << "30 7 * * *" << "Every morning" << "";
        QTest::newRow("nightly") << "30 22 * * *" << "Custom schedule" << "Every day at 10:30 PM";
        QTest::newRow("every five minutes") << "*/5 * * * *" << "Custom schedule" << ""; // no words read it, and a cron is never shown
        // Hour 12 must stay 12 and become PM, while later hours lose twelve: 22:30 above reads
        // 10:30 PM.
        QTest::newRow("noon") << "0 12 * * *" << "Custom schedule" << "Every day at 12:00 PM";
        QTest::newRow("twice a month") << "30 17 1,15 * *" << "Custom schedule" << "On the 1st and 15th of each month at 5:30 PM";
        // The endings follow English, not just the last digit: 11 gives "11th" though 1 gives
        // "1st", and 22 gives "22nd". The last day is joined with "and", the earlier ones with
        // commas.
        QTest::newRow("three days a month") << "0 9 1,11,22 * *" << "Custom schedule" << "On the 1st, 11th and 22nd of each month at 9:00 AM";
        // Lists of days have words but ranges do not, and neither does day 32. Such schedules give
        // an empty tooltip and only the general name.
        QTest::newRow("a range of days") << "0 9 1-5 * *" << "Custom schedule" << "";
        QTest::newRow("a day past the month") << "0 9 32 * *" << "Custom schedule" << "";
    }
    void cronLabels()
    {
        QFETCH(QString, cron);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        QCOMPARE(cronToLabel(cron), label);
        // An empty tooltip has two meanings: the label already names the schedule, or no words
        // could be found for it. Only the label tells them apart.
        QCOMPARE(cronTooltip(cron), tooltip);
    }

    void momentLines_data()
    {
        QTest::addColumn<QByteArray>("moments");
        QTest::addColumn<QStringList>("lines");
        // The lines come in this fixed order, whatever the order of the keys. The count picks the
        // word: "1 goal", but "2 goals".
        QTest::newRow("every moment")
            << QByteArray(R"({"morningNote":true,"contentDrafts":{"days":["Monday","Wednesday","Friday"]},
                "weeklyReview":{"enabled":true,"goalCount":1,"day":"Monday"},"monthly":{"enabled":true,"goalCount":2},"instantAlerts":true})")
            << QStringList{"A short morning note every day", "Post drafts on Monday, Wednesday and Friday, waiting for your OK",
                           "One Monday review covering 1 goal", "A monthly look at 2 goals", "Instant alerts only for what cannot wait"};
        QTest::newRow("two days") << QByteArray(R"({"contentDrafts":{"days":["Monday","Thursday"]}})")
                                  << QStringList{"Post drafts on Monday and Thursday, waiting for your OK"};
        // Being enabled is not enough: a weekly review of 0 goals gives no line. The row below is
        // the reverse, 3 goals but disabled, and gives none either.
        QTest::newRow("one day, a weekly review of none")
            << QByteArray(R"({"contentDrafts":{"days":["Friday"]},"weeklyReview":{"enabled":true,"goalCount":0}})")
            << QStringList{"Post drafts on Friday, waiting for your OK"};
        QTest::newRow("no line") << QByteArray(R"({"monthly":{"enabled":false,"goalCount":3}})") << QStringList{};
    }
    void momentLines()
    {
        QFETCH(QByteArray, moments);
        QFETCH(QStringList, lines);
        // Reads the moments directly, with no server. A row that leaves out instantAlerts gets no
        // alerts line, because the reader takes a missing key in an object as false.
        QCOMPARE(review_plan::momentLines(ReviewMoments::fromJson(Json::parse(moments.toStdString()))), lines);
    }

    void consoleKeepsTheNewest()
    {
        SystemClock clock;
        ConsoleLogService console(clock);
        // 2001 numbers and one more line make 2002 entries against a limit of 2000, so the two
        // oldest, "0" and "1", are gone and "2" comes first.
        for (int i = 0; i < 2001; ++i) console.log(QString::number(i), LogLevel::info);
        console.log(QStringLiteral("hello"), LogLevel::warning, QStringLiteral("Tag"));
        QCOMPARE(console.size(), 2000);
        QCOMPARE(console.entries().first().text, QStringLiteral("2"));
        // The tag is made part of the stored text, so readers of the console need no separate
        // field for it.
        QCOMPARE(console.entries().last().text, QStringLiteral("[Tag] hello"));
        QCOMPARE(console.entries().last().level, LogLevel::warning);
    }

    // The chips: a name from cronToLabel, the schedule in words as tooltip only for "Custom schedule",
    // and only the exact preset marked.
    void chips()
    {
        ReviewRig rig;
        Review& page = rig.open();
        QCOMPARE(page.body(), Review::Body::Plan);
        const QVariantMap tuesday = rig.row(QStringLiteral("g3"));
        QCOMPARE(tuesday.value("label").toString(), QStringLiteral("Custom schedule"));
        QCOMPARE(tuesday.value("tooltip").toString(), QStringLiteral("Every Tuesday at 10:00 AM"));
        const QVariantMap morning = rig.row(QStringLiteral("g2"));
        QCOMPARE(morning.value("label").toString(), QStringLiteral("Every morning"));
        QCOMPARE(morning.value("tooltip").toString(), QString());
        // Collects every marked preset, not just the first, so a second mark by mistake would show
        // up as well.
        const auto marked = [](const QVariantMap& row) {
            QStringList out;
            for (const QVariant& item : row.value("presets").toList())
                if (item.toMap().value("selected").toBool()) out << item.toMap().value("value").toString();
            return out;
        };
        // g2 runs at 9 and is named "Every morning", yet the preset of that name is the 8 o'clock
        // one. Marking goes by the cron, not by the shared label.
        QCOMPARE(marked(morning), QStringList{});
        QCOMPARE(marked(rig.row(QStringLiteral("g1"))), QStringList{"0 8 * * 1"});
        QCOMPARE(page.momentLines().size(), 4);
    }

    // One update at a time: the row's own preset sends nothing, a second pick while one runs is
    // ignored, and a saved one changes only that goal.
    void scheduleUpdate()
    {
        ReviewRig rig;
        Review& page = rig.open();
        page.chooseCadence(QStringLiteral("g1"), QStringLiteral("0 8 * * 1"));
        // A count of 0 proves nothing until a request has had the time to go out, so the events
        // are run first.
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/review-plan/update"), 0);
        // The server keeps its replies back, which leaves the first update running for as long as
        // the checks and the second pick need.
        rig.server().setHeld(true);
        page.chooseCadence(QStringLiteral("g1"), QStringLiteral("0 8 * * *"));
        // Checked without waiting: the lock must be set inside the call itself, or a quick second
        // tap could still get through.
        QVERIFY(page.cadenceLocked());
        QVERIFY(rig.row(QStringLiteral("g1")).value("saving").toBool());
        page.chooseCadence(QStringLiteral("g2"), QStringLiteral("0 9 1 * *"));
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(!page.cadenceLocked());
        // Counted after the lock is gone, so it also shows that the pick for g2 was dropped and
        // not kept for later.
        QCOMPARE(rig.count("POST", "/onboarding/review-plan/update"), 1);
        QCOMPARE(rig.row(QStringLiteral("g1")).value("label").toString(), QStringLiteral("Every morning"));
        QCOMPARE(rig.row(QStringLiteral("g2")).value("label").toString(), QStringLiteral("Every morning"));
        // Still the one read from opening the page: the new label comes from the accepted choice,
        // not from a second read of the plan.
        QCOMPARE(rig.count("GET", "/onboarding/review-plan"), 1);
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // Each failure's message as a toast; only the unexpected one reads the plan again.
    void updateFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("reads");
        QTest::newRow("refused cron") << 400 << QByteArray(R"({"message":"I cannot check a goal monthly yet."})")
                                      << "info|I cannot check a goal monthly yet.|" << 1;
        QTest::newRow("unknown goal") << 404 << QByteArray("{}") << "info|Could not find that goal. Try refreshing.|" << 1;
        // The refused cron and the unknown goal leave the plan as it was read. After an unexpected
        // failure the page reads it once more, which makes 2 reads with the opening one.
        QTest::newRow("unexpected") << 500 << QByteArray("{}") << "info|Could not update the schedule. Please try again.|" << 2;
    }
    void updateFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(int, reads);
        ReviewRig rig;
        rig.serveBytes("POST", "/onboarding/review-plan/update", status, reply);
        Review& page = rig.open();
        page.chooseCadence(QStringLiteral("g1"), QStringLiteral("0 9 1 * *"));
        QTRY_VERIFY(!page.cadenceLocked());
        // The second read may start after the lock is released, so this count is waited for, and
        // so is the plan view in the next line.
        QTRY_COMPARE(rig.count("GET", "/onboarding/review-plan"), reads);
        QTRY_COMPARE(page.body(), Review::Body::Plan);
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{toast});
        // The choice was "First of the month"; the old name shows that a failed update leaves the
        // row's schedule alone.
        QCOMPARE(rig.row(QStringLiteral("g1")).value("label").toString(), QStringLiteral("Monday mornings"));
    }

    void blockersHoldStart()
    {
        ReviewRig rig(R"({"data":{"rows":[],"moments":{},"blockers":["Connect one source first."]}})");
        Review& page = rig.open();
        QCOMPARE(page.blockers(), QStringList{"Connect one source first."});
        QVERIFY(!page.canActivate());
        QVERIFY(page.goalRows().isEmpty());
        QVERIFY(page.momentLines().isEmpty());
        // Called although canActivate() is false: the controller itself must refuse, not only the
        // button.
        page.activate();
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/activate"), 0);
    }

    // What an activation tells: the failures of the listed kinds, logged, with the page waiting
    // for "Continue"; none of them and it moves on after 600 ms.
    void activate_data()
    {
        QTest::addColumn<QByteArray>("failed");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("console");
        // Three failures come back, but the calendar one is not a listed kind. It is neither
        // counted nor logged, so the note says 2 and the console has two lines, in the order of
        // the reply.
        QTest::newRow("two news sources")
            << QByteArray(R"([{"kind":"news","id":"n1","reason":"Feed down"},{"kind":"calendar","id":"c1","reason":"x"},
                             {"kind":"news","id":"n2","reason":"Not found"}])")
            << "2 of your sources couldn't be set up right now. I'll keep trying, and you can add them anytime from Settings."
            << QStringList{QStringLiteral("3 Setup: could not set up news \"n1\" \u2014 Feed down"),
                           QStringLiteral("3 Setup: could not set up news \"n2\" \u2014 Not found")};
        QTest::newRow("one twitter source")
            << QByteArray(R"([{"kind":"twitter","id":"t","reason":"r"}])")
            << "1 of your source couldn't be set up right now. I'll keep trying, and you can add them anytime from Settings."
            << QStringList{QStringLiteral("3 Setup: could not set up twitter \"t\" \u2014 r")};
        // With nothing left to tell, the note is empty, and activate() takes that as the sign to
        // expect the move without "Continue".
        QTest::newRow("only unlisted kinds") << QByteArray(R"([{"kind":"calendar","id":"c1","reason":"x"}])") << QString()
                                             << QStringList{};
    }
    void activate()
    {
        QFETCH(QByteArray, failed);
        QFETCH(QString, note);
        QFETCH(QStringList, console);
        ReviewRig rig;
        rig.serveBytes("POST", "/onboarding/activate", 200,
                       QByteArray(R"({"data":{"activated":true,"activatedAt":"now","results":{"failed":)") + failed + "}}}");
        Review& page = rig.open();
        page.activate();
        // Read straight after the call, before any reply can be handled, so a second activation is
        // already barred at this point.
        QVERIFY(page.activating());
        QVERIFY(!page.canActivate());
        QTRY_COMPARE(page.body(), Review::Body::Done);
        QCOMPARE(page.failedNote(), note);
        QCOMPARE(rig.console(), console);
        // The clock moves only once the done view is up; moved earlier, the 600 ms would pass
        // before the wait for the walker had begun.
        rig.advance(600);
        QVERIFY(settle());
        if (note.isEmpty()) {
            QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
            return;
        }
        // The same 600 ms went by, but with a note to read the page must stay until the user
        // continues.
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/review-plan"));
        page.continueToWalker();
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    void refusedActivation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("reads");
        // A 422 means the plan on screen is out of date, so it is read again: 2 reads. Another
        // failure says nothing about the plan and leaves it at 1.
        QTest::newRow("blockers") << 422 << QByteArray(R"({"blockers":["Pick a goal"]})")
                                  << "There are still a few things to finish first." << 2;
        QTest::newRow("no blockers named") << 422 << QByteArray("{}") << "Something is not ready yet. Check the items above." << 2;
        QTest::newRow("another failure") << 500 << QByteArray("{}") << "Something went wrong. Please try again." << 1;
    }
    void refusedActivation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        QFETCH(int, reads);
        ReviewRig rig;
        rig.serveBytes("POST", "/onboarding/activate", status, reply);
        Review& page = rig.open();
        page.activate();
        QTRY_COMPARE(page.errorText(), error);
        QTRY_COMPARE(page.body(), Review::Body::Plan);
        QCOMPARE(rig.count("GET", "/onboarding/review-plan"), reads);
        // The plan that was read again has no blockers, so starting is possible once more, even
        // after a refusal that named one.
        QVERIFY(page.canActivate());
    }

    // Activated before: the done view, and the walker 600 ms later.
    void alreadyActivated()
    {
        ReviewRig rig;
        // A 409 is treated as success: the done view with no note and no error text.
        rig.serveBytes("POST", "/onboarding/activate", 409, "{}");
        Review& page = rig.open();
        page.activate();
        QTRY_COMPARE(page.body(), Review::Body::Done);
        QCOMPARE(page.failedNote(), QString());
        rig.advance(600);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // A plan read as activated opens on the done view and stays.
    void loadedActivated()
    {
        ReviewRig rig(R"({"data":{"rows":[],"activated":true}})");
        Review& page = rig.open();
        QCOMPARE(page.body(), Review::Body::Done);
        // Far beyond the 600 ms: the move belongs to an activation made on this page, not to the
        // done view itself.
        rig.advance(5000);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/review-plan"));
    }

    // Under the preview path neither the move nor "Continue" leaves, and there is no back arrow.
    void previewStays()
    {
        ReviewRig rig(kReviewPlan, "/_dev/review-plan");
        // One listed failure, so the done view is the one that waits for "Continue", which is then
        // tried.
        rig.serveBytes("POST", "/onboarding/activate", 200,
                       R"({"data":{"activated":true,"results":{"failed":[{"kind":"news","id":"n","reason":"r"}]}}})");
        Review& page = rig.open();
        QVERIFY(!page.showBack());
        page.activate();
        QTRY_COMPARE(page.body(), Review::Body::Done);
        page.continueToWalker();
        rig.advance(5000);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/_dev/review-plan"));
    }

    void loadFailure()
    {
        ReviewRig rig;
        rig.serveBytes("GET", "/onboarding/review-plan", 500, "{}");
        Review& page = rig.open();
        QCOMPARE(page.body(), Review::Body::LoadError);
        // The good answer must be in place before retry(), which asks the same path again.
        rig.serveBytes("GET", "/onboarding/review-plan", 200, kReviewPlan);
        page.retry();
        QTRY_COMPARE(page.body(), Review::Body::Plan);
    }
};

MORVANE_TEST(ReviewPlanTest)

#include "review_plan_tests.moc"
