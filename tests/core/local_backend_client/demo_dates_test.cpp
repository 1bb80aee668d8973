// The local backend's demo dates: written as of one morning, served moved to the backend's own
// day and hour, in the form each came in.

#include "support/test_main.h"

#include "demo_dates.h"

#include <nlohmann/json.hpp>

#include <QTest>

// Checks how one shift is worked out and applied to single texts and to a JSON document. The two
// table tests pass the start time or the shift in, so their expected values are fixed. The
// document test runs on the process's own shift, so it builds its expected text with the same
// functions.
class DemoDatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The shift is whole hours from the authored moment, whenever the backend starts.
    void shiftFromTheStart_data()
    {
        QTest::addColumn<QDateTime>("startedAt");
        QTest::addColumn<qint64>("hours");
        const QDateTime authored = demo_dates::authoredAt();
        QTest::newRow("at the authored moment") << authored << qint64(0);
        QTest::newRow("29 minutes later") << authored.addSecs(29 * 60) << qint64(0);
        // The shift rounds to the nearest hour: 29 minutes give 0 and 31 minutes give 1.
        QTest::newRow("31 minutes later") << authored.addSecs(31 * 60) << qint64(1);
        QTest::newRow("299 days and 10 hours later") << authored.addDays(299).addSecs(10 * 3600 + 5) << qint64(299 * 24 + 10);
        // 36 h 20 min before rounds to -36, so an earlier start gives a negative shift.
        QTest::newRow("a day and a half earlier") << authored.addSecs(-36 * 3600 - 20 * 60) << qint64(-36);
    }
    void shiftFromTheStart()
    {
        QFETCH(QDateTime, startedAt);
        QFETCH(qint64, hours);
        QCOMPARE(demo_dates::shiftSecondsAt(startedAt), hours * 3600);
    }

    // A backend started 299 days and 10 hours after the authored morning (28 December, 19:15).
    void movesEachForm_data()
    {
        QTest::addColumn<QString>("authored");
        QTest::addColumn<QString>("served");
        QTest::newRow("instant, 2 h before") << "2026-03-04T07:15:00Z" << "2026-12-28T17:15:00Z";
        QTest::newRow("last evening") << "2026-03-03T18:00:00Z" << "2026-12-28T04:00:00Z";
        QTest::newRow("milliseconds and no zone") << "2026-03-07T10:30:00.000" << "2026-12-31T20:30:00.000";
        // 14:00 plus 10 hours passes midnight, so the day moves by 300; the offset stays as
        // written.
        QTest::newRow("minutes only, an offset") << "2026-03-05T14:00+05:30" << "2026-12-30T00:00+05:30";
        QTest::newRow("a day three days on") << "2026-03-07" << "2026-12-31";
        QTest::newRow("a day a year on") << "2027-03-04" << "2027-12-28";
        // Years too far from the authored one stay put, while a day one year ahead still moves.
        QTest::newRow("a national day") << "1947-08-15T00:00:00.000" << "1947-08-15T00:00:00.000";
        QTest::newRow("far ahead") << "2029-01-01" << "2029-01-01";
        QTest::newRow("an id with a date") << "r-2026-03" << "r-2026-03";
        QTest::newRow("a date inside a text") << "Due 2026-03-07" << "Due 2026-03-07";
        // It has the form of a date, but February has no 30th, so the text is returned unchanged.
        QTest::newRow("not a day") << "2026-02-30" << "2026-02-30";
    }
    void movesEachForm()
    {
        QFETCH(QString, authored);
        QFETCH(QString, served);
        const qint64 shift = (299 * 24 + 10) * qint64(3600);
        QCOMPARE(demo_dates::shifted(authored, shift), served);
    }

    // Every text value at any depth moves; keys, numbers and other texts stay.
    void movesADocument()
    {
        // ordered_json keeps the keys as written, so the dump can be compared as text.
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(
            R"({"2026-03-04":"key","items":[{"at":"2026-03-04T07:15:00Z","n":3,"tags":["2026-03-05","x"]}],"due":"2026-03-07"})");
        demo_dates::shiftAll(doc);
        const std::string at = demo_dates::shifted(std::string("2026-03-04T07:15:00Z"));
        const std::string tag = demo_dates::shifted(std::string("2026-03-05"));
        const std::string due = demo_dates::shifted(std::string("2026-03-07"));
        QCOMPARE(QString::fromStdString(doc.dump()),
                 QString::fromStdString(R"({"2026-03-04":"key","items":[{"at":")" + at + R"(","n":3,"tags":[")" + tag
                                        + R"(","x"]}],"due":")" + due + R"("})"));
        // Bytes that do not parse as JSON come back as they were.
        QCOMPARE(demo_dates::shiftAll(QByteArray("not json")), QByteArray("not json"));
    }
};

MORVANE_TEST(DemoDatesTest)
#include "demo_dates_test.moc"
