// The period activity report as the briefing reads it: the record and its bullet rules, the
// memory client's reply shapes, and what the report card shows in each state.

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/period_activity_report.h"
#include "net/dio_client.h"
#include "services/memory_api.h"
#include "services/request_failure.h"
#include "features/home/briefing/briefing_layout.h"

#include <QTest>

using briefing::ReportCard;
using briefing::Window;

// Pins a period report at three stages: JSON parsed into the record, the record fetched through
// the memory client, and the record turned into what the card displays. Three of the tests are
// table-driven: Qt Test runs the slot once per row of its "_data" partner, and QFETCH reads the
// columns by name and type, so both sides must change together. Only the fetch test needs a
// TestEnv and its loopback server; the others call plain functions, and the card test passes in
// its own clock.
class BriefingReportTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void record_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("bulleted");
        QTest::addColumn<QStringList>("lines");
        // The raw string leaves \n for the JSON parser to decode, so the content has a blank line
        // between two bullets. The blank line is skipped and the padding around "two" is trimmed,
        // giving {"one", "two"}.
        QTest::newRow("bullets around a blank line") << R"({"status":"ready","scope":"subject","content":"• one\n\n   •    two   \n"})" << true
                                                     << int(PeriodReportScope::subject) << true << QStringList{"one", "two"};
        // One line without a bullet is enough to make the whole content unbulleted, and then no
        // lines are returned, not even "one".
        QTest::newRow("a bullet then plain text") << R"({"status":"ready","scope":"module","content":"• one\nplain"})" << true
                                                  << int(PeriodReportScope::module) << false << QStringList{};
        // A bullet with no text after it does not count as bulleted content. With both keys
        // absent, the status is not ready and the scope falls back to global.
        QTest::newRow("a bare bullet") << R"({"content":"• "})" << false << int(PeriodReportScope::global) << false << QStringList{};
        // Status matching is case-sensitive: "READY" is not ready.
        QTest::newRow("blank") << R"({"status":"READY","content":"  \n "})" << false << int(PeriodReportScope::global) << false << QStringList{};
        // Scope matching is case-sensitive too, so "Subject" falls back to global. Null content is
        // accepted and leaves the report ready.
        QTest::newRow("no content") << R"({"status":"ready","scope":"Subject","content":null})" << true << int(PeriodReportScope::global) << false
                                    << QStringList{};
    }
    void record()
    {
        QFETCH(QString, json);
        QFETCH(bool, ready);
        QFETCH(int, scope);
        QFETCH(bool, bulleted);
        QFETCH(QStringList, lines);
        // The temporary QByteArray lives until the end of this full expression, so the pointer
        // from constData() stays valid while J reads it.
        const PeriodActivityReport report = PeriodActivityReport::fromJson(J(json.toUtf8().constData()));
        QCOMPARE(report.status == PeriodReportStatus::ready, ready);
        QCOMPARE(int(report.scope), scope);
        QCOMPARE(report.isBulletedContent(), bulleted);
        QCOMPARE(report.bulletLines(), lines);
    }

    void recordTypes()
    {
        // A time that does not parse is none; a text key holding a number fails the read.
        QVERIFY(!PeriodActivityReport::fromJson(J(R"({"generatedAt":"yesterday"})")).generatedAt);
        QVERIFY(PeriodActivityReport::fromJson(J(R"({"generatedAt":"2026-03-04T05:30:00Z"})")).generatedAt);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, PeriodActivityReport::fromJson(J(R"({"content":7})")));
        // The placeholder record has subject scope, unlike a parsed record without a scope key,
        // which is global.
        const PeriodActivityReport empty = PeriodActivityReport::emptyForWindow(QStringLiteral("yesterday"));
        QCOMPARE(empty.status, PeriodReportStatus::empty);
        QCOMPARE(empty.scope, PeriodReportScope::subject);
    }

    // A reply that is no map, or carries no "data" map, fails as a request with the reason.
    void replyShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a list") << QByteArray(R"([1])") << "Unexpected activity-report response shape";
        // A "data" value of the wrong type is reported just like an absent one.
        QTest::newRow("no data") << QByteArray(R"({"status":"success","data":"x"})") << "Activity report missing data field";
        // An empty failure text marks the row that must succeed; the check on has_value() below
        // relies on it.
        QTest::newRow("read") << QByteArray(R"({"data":{"status":"ready","title":"T"}})") << "";
    }
    void replyShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env;
        env.services().http().init();
        // Status 200 is served for every row, so a failure here can come only from the shape of
        // the body.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/memory/activity-report"), loopback::Reply::json(200, body));
        QString caught;
        std::optional<PeriodActivityReport> report;
        try {
            report = await(MemoryApi(env.services().http()).getActivityReport(QStringLiteral("last_week"), QStringLiteral("tasks")));
        } catch (const std::exception& e) {
            // The handler takes any std::exception, so this must find a RequestFailure in it
            // before the message is read; another kind of error fails the test.
            const std::optional<RequestFailure> request = requestFailureOf(e);
            QVERIFY(request);
            caught = request->message;
        }
        QCOMPARE(caught, failure);
        QCOMPARE(report.has_value(), failure.isEmpty());
        // value_or turns a missing title into a failed comparison instead of a read of an empty
        // optional.
        if (report) QCOMPARE(report->title.value_or(QString()), QStringLiteral("T"));
    }

    void card_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("report"); // empty: loaded without a report
        QTest::addColumn<QString>("subjectName");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bullets");
        QTest::addColumn<QString>("compiled");
        const int ready = int(ReportCard::Body::ready);
        const int empty = int(ReportCard::Body::empty);
        // From 07:00 to the test's 09:30 is two and a half hours, which is rounded down to "2
        // hours ago". Bulleted content fills the bullets and leaves the text empty.
        QTest::newRow("module") << int(Window::yesterday) << R"({"status":"ready","scope":"module","title":"Inbox yesterday","content":"• a\n• b","generatedAt":"2026-03-04T07:00:00Z"})"
                                << "" << ready << "Inbox yesterday" << "For Emails waiting" << "" << QStringList{"a", "b"} << "Compiled 2 hours ago";
        // Without a scope the report is global: its own title gives way to a fixed heading, and
        // the card's title appears only in the context line. No generatedAt means no compiled
        // line.
        QTest::newRow("global") << int(Window::lastWeek) << R"({"status":"ready","title":"Ignored","content":"A quiet week."})" << "" << ready
                                << "Your overall activity" << "This is your overall activity, not just Emails waiting." << "A quiet week." << QStringList{} << "";
        // The report's own subject name wins over the card's "Central". With no title the heading
        // comes from the window, and a ready report without content keeps the ready body.
        QTest::newRow("subject named by the report") << int(Window::lastMonth) << R"({"status":"ready","scope":"subject","subjectName":"Riverside"})" << "Central"
                                                     << ready << "Last month report" << "For Riverside" << "" << QStringList{} << "";
        // An empty name in the report counts as none, so the card's name is used.
        QTest::newRow("subject named by the card") << int(Window::yesterday) << R"({"status":"ready","scope":"subject","subjectName":""})" << "Central" << ready
                                                   << "Yesterday report" << "For Central" << "" << QStringList{} << "";
        QTest::newRow("subject without a name") << int(Window::yesterday) << R"({"status":"ready","scope":"subject"})" << "" << ready << "Yesterday report"
                                                << "" << "" << QStringList{} << "";
        // Content of a report that is not ready is dropped: "x" gives way to the window's own
        // message.
        QTest::newRow("not ready, last week") << int(Window::lastWeek) << R"({"status":"empty","content":"x"})" << "" << empty << "Last week report" << ""
                                              << "No report for last week yet. I put these together once the week wraps up, so check back after it closes out."
                                              << QStringList{} << "";
        // A finished load with no report gets the same empty body as one that is not ready, with
        // the wording for a month.
        QTest::newRow("none, last month") << int(Window::lastMonth) << "" << "" << empty << "Last month report" << ""
                                          << "Your first monthly report lands after the month closes." << QStringList{} << "";
    }
    void card()
    {
        QFETCH(int, window);
        QFETCH(QString, report);
        QFETCH(QString, subjectName);
        QFETCH(int, body);
        QFETCH(QString, heading);
        QFETCH(QString, context);
        QFETCH(QString, text);
        QFETCH(QStringList, bullets);
        QFETCH(QString, compiled);
        briefing::ReportLoad load{briefing::LoadStatus::loaded, std::nullopt};
        if (!report.isEmpty()) load.report = PeriodActivityReport::fromJson(J(report.toUtf8().constData()));
        // A fixed UTC time keeps the "Compiled … ago" text independent of when and where the test
        // runs.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:30:00Z"), Qt::ISODate);
        // The table writes "no subject name" as an empty string; it is passed on as nullopt, not
        // as an empty name.
        const ReportCard card = briefing::reportCardOf(Window(window), load, QStringLiteral("Emails waiting"),
                                                       subjectName.isEmpty() ? std::nullopt : std::optional(subjectName), now);
        QCOMPARE(int(card.body), body);
        // No row expects a tappable card, since every one of them has finished loading.
        QCOMPARE(card.tappable, false);
        QCOMPARE(card.heading, heading);
        QCOMPARE(card.contextLine, context);
        QCOMPARE(card.text, text);
        QCOMPARE(card.bullets, bullets);
        QCOMPARE(card.compiled, compiled);
    }
};

MORVANE_TEST(BriefingReportTests)
#include "briefing_report_tests.moc"
