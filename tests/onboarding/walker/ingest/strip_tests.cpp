// The ingestion strip over the walker client: what each reply shows, when it polls again (on the
// fake clock), when it stops, lingers and fades, the close icon, and the reading of the status
// reply that never fails.

#include "ingest_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/onboarding/walker/ingestion_progress_strip.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr const char* kPath = "/onboarding/ingestion-status";

QByteArray connectors(const char* items) { return QByteArray(R"({"connectors":[)") + items + "]}"; }

// Each row as "text:mark" (mark S spinner, C check, - blank).
QString rowsOf(const IngestionProgressStripState& strip)
{
    QStringList out;
    for (const QVariant& v : strip.connectors()) {
        const QVariantMap row = v.toMap();
        const int mark = row.value("mark").toInt();
        out << row.value("text").toString() + QLatin1Char(':')
                   + (mark == int(IngestionProgressStripState::Mark::Spinner) ? "S"
                      : mark == int(IngestionProgressStripState::Mark::Check) ? "C"
                                                                               : "-");
    }
    return out.join(' ');
}

struct StripRig : IngestRig {
    std::unique_ptr<IngestionProgressStripState> strip;
    StripRig() { strip = std::make_unique<IngestionProgressStripState>(OnboardingWalkerApi(env.services()), env.clock()); }
    // Starts the strip and waits for its first reply.
    void start()
    {
        strip->start();
        QTRY_COMPARE(strip->replies(), 1);
    }
    // Moves the clock on and lets whatever it woke finish.
    void advance(std::chrono::milliseconds by)
    {
        env.clock().advance(by);
        QVERIFY(settle());
    }
    // Waits until the nth poll has stored its result.
    void waitPolls(int n) { QTRY_COMPARE(strip->replies(), n); }
};

} // namespace

class IngestionStripTest : public QObject {
    Q_OBJECT
private slots:
    // The status reply: records in reply order, with their defaults; anything of the wrong kind
    // (or a failed request) is the empty list.
    void statusReading_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        QTest::newRow("records") << 200
                                 << connectors(R"({"connector":"linkedin","state":"learning","label":"Posts","count":4},)"
                                               R"("odd",{"connector":"x"},{"state":null,"count":2.5})")
                                 << "linkedin/learning/Posts x/not_started/ /not_started/";
        QTest::newRow("no connectors") << 200 << QByteArray(R"({"connectors":null})") << "";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << "";
        QTest::newRow("count as text") << 200 << connectors(R"({"connector":"x","state":"done","count":"4"})") << "";
        QTest::newRow("label a number") << 200 << connectors(R"({"connector":"x","label":3})") << "";
        QTest::newRow("connectors a map") << 200 << QByteArray(R"({"connectors":{}})") << "";
        QTest::newRow("not found") << 404 << QByteArray("{}") << "";
    }
    void statusReading()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        IngestRig rig;
        rig.serve("GET", kPath, status, reply);
        const QList<IngestionConnectorStatus> rows = await(OnboardingWalkerApi(rig.env.services()).getIngestionStatus());
        QStringList out;
        for (const IngestionConnectorStatus& row : rows) out << row.connector + '/' + row.state + '/' + row.label;
        QCOMPARE(out.join(' '), read);
    }

    // An empty, failed or malformed first reply hides the strip and arms nothing.
    void emptyStopsForGood_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no connectors") << 200 << QByteArray(R"({"connectors":[]})");
        QTest::newRow("count as text") << 200 << connectors(R"({"connector":"x","state":"queued","count":"3"})");
        QTest::newRow("404") << 404 << QByteArray("{}");
    }
    void emptyStopsForGood()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        StripRig rig;
        rig.serve("GET", kPath, status, reply);
        rig.start();
        QVERIFY(!rig.strip->shown());
        QVERIFY(!rig.strip->polling());
        rig.advance(60s);
        QCOMPARE(rig.count("GET", kPath), 1);
        QVERIFY(!rig.strip->fading());
    }

    // Active connectors poll every 4 s; once the last turns done polling stops, and 10 s later
    // the strip fades over 600 ms and is gone.
    void pollsUntilSettledThenFades()
    {
        StripRig rig;
        rig.serve("GET", kPath, 200,
                  connectors(R"({"connector":"linkedin","state":"queued","label":"Reading posts"},)"
                             R"({"connector":"website","state":"done","label":""})"));
        rig.strip->setExpanded(true);
        rig.start();
        QCOMPARE(rowsOf(*rig.strip), QStringLiteral("Reading posts:S website:C"));
        QVERIFY(rig.strip->shown() && rig.strip->shimmering() && !rig.strip->closable());
        rig.advance(3999ms);
        QCOMPARE(rig.count("GET", kPath), 1);
        rig.advance(1ms);
        rig.waitPolls(2);
        rig.serve("GET", kPath, 200,
                  connectors(R"({"connector":"linkedin","state":"done","label":"Read 48 posts"},)"
                             R"({"connector":"website","state":"done"})"));
        rig.advance(4s);
        rig.waitPolls(3);
        QCOMPARE(rowsOf(*rig.strip), QStringLiteral("Read 48 posts:C website:C"));
        QVERIFY(rig.strip->allSettled() && !rig.strip->polling() && !rig.strip->shimmering());
        QVERIFY(rig.strip->closable());
        rig.advance(9999ms);
        QVERIFY(!rig.strip->fading());
        rig.advance(1ms);
        QVERIFY(rig.strip->fading() && rig.strip->shown());
        rig.advance(599ms);
        QVERIFY(rig.strip->shown());
        rig.advance(1ms);
        QVERIFY(!rig.strip->shown());
        rig.advance(60s);
        QCOMPARE(rig.count("GET", kPath), 3);
    }

    // A state outside the four words and a missing state are settled without a mark.
    void otherStatesSettle()
    {
        StripRig rig;
        rig.serve("GET", kPath, 200,
                  connectors(R"({"connector":"x","state":"paused","label":"Paused"},{"connector":"news"},)"
                             R"({"connector":"website","state":"done","label":"Site"})"));
        rig.start();
        QCOMPARE(rowsOf(*rig.strip), QStringLiteral("Paused:- news:- Site:C"));
        QVERIFY(rig.strip->allSettled() && !rig.strip->polling());
        rig.advance(10s);
        rig.advance(600ms);
        QVERIFY(!rig.strip->shown());
        QCOMPARE(rig.count("GET", kPath), 1);
    }

    // The close icon shows only on an expanded window once all settled, and hides the strip at once.
    void closeIcon()
    {
        StripRig rig;
        rig.serve("GET", kPath, 200, connectors(R"({"connector":"x","state":"learning"})"));
        rig.start();
        rig.strip->setExpanded(true);
        rig.strip->close();
        QVERIFY(rig.strip->shown());
        rig.serve("GET", kPath, 200, connectors(R"({"connector":"x","state":"done"})"));
        rig.advance(4s);
        rig.waitPolls(2);
        rig.strip->setExpanded(false);
        QVERIFY(!rig.strip->closable());
        rig.strip->setExpanded(true);
        QVERIFY(rig.strip->closable());
        rig.strip->close();
        QVERIFY(!rig.strip->shown());
    }

    // A poll armed before the strip went sends nothing once it is due.
    void timerAfterRemoval()
    {
        StripRig rig;
        rig.serve("GET", kPath, 200, connectors(R"({"connector":"x","state":"queued"})"));
        rig.start();
        QVERIFY(rig.strip->polling());
        rig.strip.reset();
        rig.advance(60s);
        QCOMPARE(rig.count("GET", kPath), 1);
    }
};

MORVANE_TEST(IngestionStripTest)

#include "strip_tests.moc"
