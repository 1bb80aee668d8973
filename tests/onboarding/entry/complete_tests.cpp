// The completion page's controller: the first-briefing label, the hero line, the summary rows
// and "Open dashboard".

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "features/onboarding/walker/onboarding_complete_controller.h"
#include "services/auth_service.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "services/session_context_cache.h"
#include "utils/responsive_utils.h"

#include <QTest>

#include <ctime>

namespace {

// Local time in a zone with daylight saving, for the whole test.
struct BerlinTime {
    // Read before the constructor body changes TZ, since members are initialised first. qgetenv
    // gives an empty array both for an unset and for an empty variable, so either one ends as
    // unset in the destructor.
    QByteArray before = qgetenv("TZ");
    BerlinTime()
    {
        // Changing the variable alone is not enough: tzset makes the C library read TZ again, here
        // and when the old value is put back.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // Restoring in the destructor also covers a failed QCOMPARE, which returns from the test
    // function early.
    ~BerlinTime()
    {
        if (before.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", before);
        tzset();
    }
};

// Text without an offset is taken as local time, so the result depends on the zone in force at the
// moment of the call.
QDateTime local(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The parse result is dereferenced unchecked, so callers must pass valid JSON.
WalkerCompletion completionOf(const char* json) { return WalkerCompletion::fromJson(*json::parse(QByteArray(json))); }

} // namespace

// The label and the hero line are plain functions that take "now" as an argument, so their rows
// need no clock and no page. The summary rows and "Open dashboard" go through a controller built
// on the rig's services, without a window.
class CompleteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void briefingLabel_data()
    {
        QTest::addColumn<QString>("now"); // local time
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("label"); // "-": none
        // The calendar day counts, not the distance in time: 00:05 is almost ten hours before this
        // "now" and still reads "today". Hour 0 is written as 12 AM.
        QTest::newRow("00:05 today") << "2026-12-17T10:00:00" << "2026-12-17T00:05:00" << "today at 12:05 AM";
        // 26 hours ahead but one date on, so "tomorrow"; hour 12 stays 12 and turns to PM.
        QTest::newRow("noon tomorrow") << "2026-12-17T10:00:00" << "2026-12-18T12:00:00" << "tomorrow at 12:00 PM";
        // From two days ahead on, the weekday stands in place of the relative word: 17 December
        // 2026 is a Thursday, so the 20th is a Sunday.
        QTest::newRow("three days ahead") << "2026-12-17T10:00:00" << "2026-12-20T09:30:00" << "Sunday at 9:30 AM";
        // Two days back gives a plain weekday too, with nothing in the label to mark it as past.
        QTest::newRow("in the past") << "2026-12-17T10:00:00" << "2026-12-15T23:59:00" << "Tuesday at 11:59 PM";
        // 23:30 UTC is 00:30 on the 18th in Berlin's winter time. Taking the day from the text as
        // written would give "today at 11:30 PM".
        QTest::newRow("UTC text, local day") << "2026-12-17T10:00:00" << "2026-12-17T23:30:00Z"
                                             << "tomorrow at 12:30 AM";
        // 25 October 2026 lasts 25 hours in Berlin, and "now" has offset +02:00 while the briefing
        // has +01:00. The label must still count one calendar day between them.
        QTest::newRow("the night the clocks go back")
            << "2026-10-25T00:30:00" << "2026-10-26T08:00:00+01:00" << "tomorrow at 8:00 AM";
        QTest::newRow("not a date") << "2026-12-17T10:00:00" << "tomorrow, 7:00" << "-";
    }
    void briefingLabel()
    {
        QFETCH(QString, now);
        QFETCH(QString, at);
        QFETCH(QString, label);
        // Must come before local(now) below, which reads its text in the zone set here.
        BerlinTime zone;
        // A German default locale shows that the weekday names and AM/PM stay English whatever the
        // user's locale. The default is set back before the comparison, because a failing QCOMPARE
        // leaves the function at once and the German locale would reach later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto shown = onboarding_complete::firstBriefingLabel(at, local(now.toLatin1().constData()));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown.value_or(QStringLiteral("-")), label);
    }

    void heroLine_data()
    {
        // Empty bytes mean that no completion was handed over at all, while "{}" is a completion
        // without any counts; the two give different lines.
        QTest::addColumn<QByteArray>("completion"); // empty: none
        QTest::addColumn<QString>("line");
        QTest::newRow("no completion")
            << QByteArray() << "Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up.";
        // A readable briefing wins over the stream count. Neither this time nor "now" has an
        // offset, so both are read in the machine's own zone and the row holds in any of them.
        QTest::newRow("briefing") << QByteArray(R"({"streamsCount":1,"firstBriefingAt":"2026-12-18T08:00:00"})")
                                  << "Your first morning report is set for tomorrow at 8:00 AM.";
        QTest::newRow("one stream, no briefing") << QByteArray(R"({"streamsCount":1})")
                                                 << "First signals usually land within a day.";
        // A date that cannot be read counts as no briefing, and the line then rests on the counts:
        // two connections are enough, even without a stream.
        QTest::newRow("unreadable briefing, a connection")
            << QByteArray(R"({"connectionsCount":2,"firstBriefingAt":"soon"})") << "First signals usually land within a day.";
        QTest::newRow("nothing") << QByteArray("{}") << "I'll get to work as soon as you connect an account.";
    }
    void heroLine()
    {
        QFETCH(QByteArray, completion);
        QFETCH(QString, line);
        std::optional<WalkerCompletion> given;
        if (!completion.isEmpty()) given = completionOf(completion.constData());
        QCOMPARE(onboarding_complete::heroLine(given, local("2026-12-17T10:00:00")), line);
    }

    // The route's extra: a completion gives its rows, anything else the four zero rows.
    void rows_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("rows");
        QTest::newRow("none") << QVariant()
                              << "Calls we'll make on your behalf=0|What we're watching for you=0|Signals streaming in=0|"
                                 "Accounts feeding the engine=0";
        // A plain map is not taken for a completion, even with a familiar key: subjectsCount is 3
        // here, yet the row shows 0.
        QTest::newRow("not a completion") << QVariant(QVariantMap{{"subjectsCount", 3}})
                                          << "Calls we'll make on your behalf=0|What we're watching for you=0|"
                                             "Signals streaming in=0|Accounts feeding the engine=0";
        // Activated modules add a fifth row in front of the four, with their number as the value
        // and their names in the detail.
        QTest::newRow("two modules") << QVariant::fromValue(completionOf(
            R"({"modulesActivated":["Briefings","Reviews"],"mandatesCount":3,"subjectsCount":12,"streamsCount":5,"connectionsCount":2})"))
                                     << "Ways we're working for you=2 (Briefings · Reviews)|Calls we'll make on your behalf=3|"
                                        "What we're watching for you=12|Signals streaming in=5|Accounts feeding the engine=2";
    }
    void rows()
    {
        QFETCH(QVariant, extra);
        QFETCH(QString, rows);
        PagesRig rig("/onboarding/complete");
        OnboardingCompleteController page(rig.env.services());
        // An invalid extra stands for a missing key, not for a key with an empty value.
        page.setRouteArguments(extra.isValid() ? QVariantMap{{"completion", extra}} : QVariantMap{});
        QStringList shown;
        for (const QVariant& row : page.rows()) {
            const QVariantMap map = row.toMap();
            QString text = map.value("label").toString() + '=' + map.value("value").toString();
            if (map.value("label") == QLatin1String("Ways we're working for you"))
                text += " (" + map.value("detail").toString() + ')';
            shown << text;
        }
        QCOMPARE(shown.join('|'), rows);
    }

    // "Open dashboard" ends a simulated walk, forgets the session context so that the next read
    // asks the server, and goes to the home of a narrow window.
    void openDashboard()
    {
        PagesRig rig("/onboarding/complete");
        rig.env.services().made<WindowWidth>().value = 700;
        loopback::Server simulated;
        QVERIFY(simulated.listen());
        auto& slot = rig.env.services().made<SimulatedOnboardingDio>();
        slot.active = engineOver(simulated);
        int fetches = 0;
        // Kept in a named variable because a coroutine lambda reads its captures through the
        // closure, which has to outlive each run.
        const SessionContextCache::Fetch fetch = [&fetches]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            co_return SessionContext{};
        };
        const SessionContextCache cache = rig.env.services().auth().sessionCache();
        // Fills the cache, so fetches is 1 and there is an entry for the page to drop.
        await(cache.getSessionContext(rig.env.clock(), QStringLiteral("u1"), fetch));
        QVERIFY(cache.hasEntry());

        OnboardingCompleteController page(rig.env.services());
        page.openDashboard();
        // Checked without waiting: the move, the end of the simulated walk and the clearing must
        // all be done when openDashboard returns.
        QCOMPARE(rig.location(), QStringLiteral("/unified-home"));
        QVERIFY(!slot.active);
        QVERIFY(!cache.hasEntry());
        QVERIFY(!rig.env.services().auth().sessionContext());
        // Same user and clock as the first read, so a surviving entry could answer and leave
        // fetches at 1; 2 proves that the server would be asked again.
        await(cache.getSessionContext(rig.env.clock(), QStringLiteral("u1"), fetch));
        QCOMPARE(fetches, 2);
    }
};

MORVANE_TEST(CompleteTest)

#include "complete_tests.moc"
