// The text rules of the summary cards, asked through build over small module data: titles,
// subtitles, descriptions, the card priority and colour where a rule sets them, and the strict
// reading of integers, numbers, texts, lists and maps.

#include "utils/json.h"

#include "summary_providers.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QLocale>
#include <QTest>

#include <ctime>

// Qt Test stores row values in variants, so the enum must be a known metatype before it can be a
// column type. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(WidgetPriority)

namespace {

// Parses the text, asks a new provider for its card and returns a copy, so the caller need not
// keep the parsed data or the provider alive.
HomeWidget built(const QString& module, const char* data)
{
    const Json parsed = J(data);
    const auto provider = summaryProvider(module);
    std::optional<HomeWidget> card = provider->build(&parsed);
    // A missing card throws because Qt's check macros return without a value and can't be used in
    // a function that returns one. The exception fails the row and names the module.
    if (!card) throw std::runtime_error("no card for " + module.toStdString());
    return *card;
}

// The subtitle and description of the card the current row's "data" gives.
void compareTexts(const QString& module)
{
    // QFETCH reads from the row being run, so it works in a helper too; the calling test must have
    // declared these three columns as QString. A failed comparison leaves only this helper, which
    // is harmless as long as the call is the last step of the test.
    QFETCH(QString, data);
    QFETCH(QString, subtitle);
    QFETCH(QString, description);
    const HomeWidget card = built(module, data.toUtf8().constData());
    QCOMPARE(card.subtitle, std::optional<QString>(subtitle));
    // Comparing with a filled optional means that an expected "" asks for a description that is
    // present and empty; an absent one would fail.
    QCOMPARE(card.description, std::optional<QString>(description));
}

} // namespace

// Except where a test passes null, each row feeds a small JSON module to build and compares the
// texts that come out. Rows often hold several competing values at once, and the expected text
// then shows which rule wins. The last test covers values of the wrong kind, which throw instead
// of falling back.
class SummaryRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before all other tests, so the zone and locale hold for the whole
    // class.
    void initTestCase()
    {
        // Clock times are local: pin a zone with a half-hour offset, far from UTC. The words of
        // a date stay English under another default locale.
        qputenv("TZ", "Asia/Kolkata");
        // The C library may keep the zone it read earlier; tzset makes it read TZ again.
        tzset();
        // German also writes a decimal comma, so a number formatted through the default locale
        // would show as "12,3K" where the rows expect "12.3K".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Puts a neutral default locale back. TZ is left as set for the rest of the process.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // The rows fix an order of precedence: overdue beats blocked, blocked beats stale, stale beats
    // upcoming, and without any of them the card says there is nothing. The winner sets title,
    // subtitle, colour and priority together. Overdue and blocked give red and high, stale and
    // upcoming blue and medium, an empty module blue and low.
    void tasks_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<WidgetPriority>("priority");
        const quint32 red = 0xFFC0392B;
        const quint32 blue = 0xFF2C6ECB;
        QTest::newRow("one overdue, nothing else") << R"({"overdueCount":1})"
                                                   << "Overdue Tasks"
                                                   << "1 task need attention"
                                                   << "" << red << WidgetPriority::high;
        // The 4 in the subtitle is overdueCount, not the length of the list. Of the four tasks the
        // first three are shown, one per line: HIGH gets the red mark, MEDIUM the yellow one, LOW
        // none. A null title becomes "Untitled task".
        QTest::newRow("overdue list: markers, untitled, first three")
            << R"({"overdueCount":4,"blockedCount":2,"overdueTasks":[{"title":"Call Ana","priority":"HIGH"},
                {"title":"Send deck","priority":"MEDIUM"},{"title":null,"priority":"LOW"},{"title":"Fourth","priority":"HIGH"}]})"
            << "Overdue Tasks"
            << "4 tasks need attention"
            << "🔴 Call Ana\n🟡 Send deck\nUntitled task" << red << WidgetPriority::high;
        // The marks depend on the exact upper-case spelling, so "high" gets none, just like a task
        // without a priority. Neither case is an error.
        QTest::newRow("priority compared as written")
            << R"({"overdueCount":2,"overdueTasks":[{"title":"a","priority":"high"},{"title":"b"}]})"
            << "Overdue Tasks"
            << "2 tasks need attention"
            << "a\nb" << red << WidgetPriority::high;
        // The lines come from the list belonging to the winning rule, here blockedTasks; the one
        // stale task has no influence on the card.
        QTest::newRow("blocked") << R"({"blockedCount":2,"staleCount":1,"blockedTasks":[{"title":"Wait on legal"}]})"
                                 << "Blocked Tasks"
                                 << "2 waiting on something"
                                 << "Wait on legal" << red << WidgetPriority::high;
        // The five upcoming tasks are not mentioned, since stale tasks come first in the order.
        QTest::newRow("stale")
            << R"({"staleCount":3,"upcomingCount":5,"staleTasks":[{"title":"Draft","priority":"MEDIUM"}]})"
            << "Tasks Drifting"
            << "3 in progress with no update in days"
            << "🟡 Draft" << blue << WidgetPriority::medium;
        // Title and colour are the same as for an empty module; the subtitle and the medium
        // priority tell the two apart.
        QTest::newRow("upcoming only") << R"({"upcomingCount":2})"
                                       << "Tasks"
                                       << "2 upcoming"
                                       << "" << blue << WidgetPriority::medium;
        QTest::newRow("empty") << "{}"
                               << "Tasks"
                               << "Nothing on your plate right now"
                               << "" << blue << WidgetPriority::low;
        // A null count reads as 0 and a null list as empty, giving the same card as "{}". A value
        // of another kind is not forgiven in this way.
        QTest::newRow("nulls are missing") << R"({"overdueCount":null,"overdueTasks":null})"
                                           << "Tasks"
                                           << "Nothing on your plate right now"
                                           << "" << blue << WidgetPriority::low;
    }
    void tasks()
    {
        QFETCH(QString, data);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, description);
        QFETCH(quint32, color);
        QFETCH(WidgetPriority, priority);
        const HomeWidget card = built(QStringLiteral("tasks"), data.toUtf8().constData());
        // Id and type are compared in each row although no row sets them: the rules may change the
        // title, colour and priority but not what identifies the card.
        QCOMPARE(card.id, QStringLiteral("tasks_overdue"));
        QCOMPARE(card.type, WidgetType::alert);
        QCOMPARE(card.title, title);
        QCOMPARE(card.subtitle, std::optional<QString>(subtitle));
        QCOMPARE(card.description, std::optional<QString>(description));
        QCOMPARE(card.color, color);
        QCOMPARE(card.priority, priority);
    }

    // The description shows the first three events, so "Fourth" is dropped. Launch starts at
    // 21:07+05:30, which is 15:37 UTC and comes back as 9:07 PM in Kolkata. The calendar mark
    // needs the event type MEETING in capitals; "meeting" or no type gets the pin.
    void calendar_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        // Something overdue is enough for the full line, so the event count is printed even at 0.
        // The quiet text needs both counts to be zero.
        QTest::newRow("overdue with no upcoming") << R"({"upcomingEventsCount":0,"overdueCount":2})"
                                                  << "0 events • 2 overdue"
                                                  << "";
        // One event takes the singular, and an overdue count of zero leaves out its whole part
        // with the bullet.
        QTest::newRow("one event") << R"({"upcomingEventsCount":1})"
                                   << "1 event"
                                   << "";
        QTest::newRow("nothing") << "{}"
                                 << "Nothing scheduled"
                                 << "";
        // 09:37 UTC is 15:07 in Kolkata; a time without a zone is local already.
        QTest::newRow("zoned start shown in local time")
            << R"({"upcomingEventsCount":3,"overdueCount":1,"upcomingEvents":[
                {"title":"Standup","eventType":"MEETING","startDate":"2026-01-05T09:37:00Z"},
                {"title":"Launch","startDate":"2026-01-05T21:07:00+05:30"},
                {"title":"Review","eventType":"meeting","startDate":"2026-12-31T00:05:00"},
                {"title":"Fourth","startDate":"2026-01-06T10:00:00Z"}]})"
            << "3 events • 1 overdue"
            << "📅 Standup - Jan 5, 3:07 PM\n📌 Launch - Jan 5, 9:07 PM\n📌 Review - Dec 31, 12:05 AM";
        // A start that is text but not a date costs the line only its " - date" ending, the same
        // as no start at all. The mark depends on the type alone, so an untitled meeting still
        // gets the calendar.
        QTest::newRow("unreadable or missing start")
            << R"({"upcomingEventsCount":2,"upcomingEvents":[{"title":"Dentist","startDate":"tomorrow"},{"eventType":"MEETING"}]})"
            << "2 events"
            << "📌 Dentist\n📅 Untitled event";
    }
    void calendar() { compareTexts(QStringLiteral("calendar")); }

    // The subtitle is made of up to three parts joined by a middle dot, and a part with nothing to
    // show is left out. The description is a fixed sentence unless there are platforms, which
    // replace it by one line each for the first three.
    void analytics_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        const QString summary = QStringLiteral("Your social media performance summary");
        // With followers and engagement both at zero, the invitation to connect wins even though a
        // growth rate of 5.5 is present.
        QTest::newRow("zeros hide a growth rate")
            << R"({"summary":{"totalEngagement":0,"growthRate":5.5},"totalFollowers":0})"
            << "Connect accounts to see your reach" << summary;
        // From 1000 up a count is divided by 1000 and shown with one decimal: 12345 gives 12.345
        // and so "12.3K". The 845 stays as it is, and positive growth gets a plus sign.
        QTest::newRow("all parts") << R"({"summary":{"totalEngagement":845,"growthRate":4.2},"totalFollowers":12345})"
                                   << "12.3K followers · 845 engagement · +4.2%" << summary;
        // This card has no step for millions, so 2500000 reads 2500.0K, unlike the activity card
        // below. The 999.9 is cut to 999 rather than rounded up to 1000, and a growth of -3.0
        // drops its part.
        QTest::newRow("no millions, fractions cut, no negative growth")
            << R"({"summary":{"totalEngagement":999.9,"growthRate":-3.0},"totalFollowers":2500000})"
            << "2500.0K followers · 999 engagement" << summary;
        // The names come out with a capital first letter and the rest as written, so "linkedIn"
        // becomes "LinkedIn". Missing metrics count as 0, a platform without a mark of its own
        // gets the phone, and the fourth entry is dropped.
        QTest::newRow("platform lines")
            << R"({"totalFollowers":1500,"platforms":[{"platform":"twitter","metrics":{"engagement":1200}},
                {"platform":"Facebook","metrics":{"engagement":5}},{"platform":"linkedIn"},{"platform":"twitter"}]})"
            << "1.5K followers"
            << "🐦 Twitter: 1.2K\n📘 Facebook: 5\n📱 LinkedIn: 0";
        // An entry without a name is kept under the word "Platform", and empty metrics give 0.
        QTest::newRow("platform without name") << R"({"totalFollowers":3,"platforms":[{"metrics":{}}]})"
                                               << "3 followers"
                                               << "📱 Platform: 0";
    }
    void analytics() { compareTexts(QStringLiteral("analytics")); }

    // Parts with a zero count are left out of the subtitle. The fixed description gives way as
    // soon as there are recent entries to list.
    void conversations_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        const QString fallback = QStringLiteral("New AI-generated conversations available");
        // A news count of 0 removes both its part and the bullet before it.
        QTest::newRow("1 1 0") << R"({"mandateCount":1,"tweetCount":1,"newsCount":0})"
                               << "1 decision • 1 tweet" << fallback;
        // Among the three words only "tweet" changes with its number, from "1 tweet" to "2
        // tweets".
        QTest::newRow("3 2 1") << R"({"mandateCount":3,"tweetCount":2,"newsCount":1})"
                               << "3 decision • 2 tweets • 1 news" << fallback;
        // Fractions are accepted for these counts, and 0.4 reads as 0, so the card is quiet. The
        // task counts are stricter and reject even 1.0.
        QTest::newRow("quiet") << R"({"mandateCount":0.4})"
                               << "Quiet right now — nothing new in the last 24h" << fallback;
        // The source picks the mark, with MANDATE giving the clipboard, and a missing title is
        // replaced by fixed words. The fourth entry falls outside the limit of three.
        QTest::newRow("recent lines")
            << R"({"newsCount":2,"recent":[{"source":"NEW_TWEET","title":"A"},{"source":"NEWS","title":"B"},
                {"source":"MANDATE"},{"source":"OTHER","title":"D"}]})"
            << "2 news"
            << "🐦 A\n📰 B\n📋 Untitled conversation";
        // An entry without a source is still shown, with the speech bubble as its mark.
        QTest::newRow("unknown source") << R"({"tweetCount":1,"recent":[{"title":"Hi"}]})"
                                        << "1 tweet"
                                        << "💬 Hi";
    }
    void conversations() { compareTexts(QStringLiteral("conversations")); }

    // The cards whose only composed text is the subtitle.
    void countSubtitles_data()
    {
        // The row name is separate from the module here, because a module has several rows and a
        // failure must tell which case it was.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        const auto row = [](const char* name, const char* module, const char* data, const char* subtitle) {
            QTest::newRow(name) << QString::fromLatin1(module) << QString::fromUtf8(data)
                                << QString::fromUtf8(subtitle);
        };
        row("executions 0", "mandate_executions", "{}", "No engine activity in the last 24h");
        // The fraction is cut before the wording is chosen: 1.9 becomes 1 and takes the singular
        // "execution".
        row("executions 1", "mandate_executions", R"({"executionsCount":1.9})", "1 execution in the last 24h");
        row("executions 7", "mandate_executions", R"({"executionsCount":7})", "7 executions in the last 24h");
        row("goals from count", "goals", R"({"count":3})", "3 active goals");
        // The two goal counts are not added or compared. A present activeCount wins even at 0, so
        // the 3 in count is ignored.
        row("goals active 0 wins over count", "goals", R"({"activeCount":0,"count":3})", "No goals declared yet");
        // Null counts as missing, not as 0, so the value of count is used here.
        row("goals null active", "goals", R"({"activeCount":null,"count":1})", "1 active goal");
        row("goals fraction cut", "goals", R"({"activeCount":2.9})", "2 active goals");
        // Pending actions alone don't make an active strategy: without activeCount the 4 is not
        // shown.
        row("strategies none", "strategies", R"({"pendingActionCount":4})", "No strategies running");
        row("strategies one", "strategies", R"({"activeCount":1})", "1 active strategy");
        // A pending count of 0 keeps the simple sentence. Any pending action switches to the
        // two-part text of the next rows, which has no noun and so needs no plural.
        row("strategies many", "strategies", R"({"activeCount":3,"pendingActionCount":0})", "3 active strategies");
        row("strategies pending", "strategies", R"({"activeCount":4,"pendingActionCount":2})",
            "4 active · 2 awaiting your approval");
        row("strategies one pending", "strategies", R"({"activeCount":1,"pendingActionCount":1})",
            "1 active · 1 awaiting your approval");
        row("competitors 0", "competitors", "{}", "No competitors tracked yet");
        row("competitors 1", "competitors", R"({"competitorsCount":1})", "What 1 competitor is talking about");
        row("competitors 5", "competitors", R"({"competitorsCount":5})", "What 5 competitors are talking about");
        // The funnel texts have an order: leads needing attention, then those close to closing,
        // then the total. The 3 near closing are passed over because one lead needs attention.
        row("leads attention", "leads_funnel", R"({"needsAttentionCount":1,"closeToClosingCount":3})",
            "1 lead needs your attention now");
        row("leads attention many", "leads_funnel", R"({"needsAttentionCount":2})", "2 leads need your attention now");
        // The total of 9 is not used, since a lead close to closing comes before it. Verb and noun
        // both follow the count, "lead is" or "leads are".
        row("leads closing", "leads_funnel", R"({"closeToClosingCount":1,"totalInFunnel":9})",
            "1 lead is close to closing");
        row("leads closing many", "leads_funnel", R"({"closeToClosingCount":3})", "3 leads are close to closing");
        row("leads nurtured", "leads_funnel", R"({"totalInFunnel":1})", "1 lead being nurtured");
        row("leads none", "leads_funnel", R"({"totalInFunnel":0})", "No leads in your funnel yet");
        // Customers follow the same pattern: renewals first, then those at risk, then the active
        // ones. Here the 2 at risk give way to 1 renewal, and in the next row the 9 active give
        // way to the 2 at risk.
        row("customers renewal", "customers", R"({"renewalCount":1,"atRiskCount":2})",
            "1 customer coming up for renewal");
        row("customers at risk", "customers", R"({"atRiskCount":2,"activeCount":9})", "2 customers worth a check-in");
        row("customers active", "customers", R"({"activeCount":1})", "1 active customer");
        row("customers active many", "customers", R"({"activeCount":12})", "12 active customers");
        row("customers none", "customers", "{}", "No customers tagged yet");
    }
    void countSubtitles()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        QFETCH(QString, subtitle);
        const HomeWidget card = built(module, data.toUtf8().constData());
        QCOMPARE(card.subtitle, std::optional<QString>(subtitle));
        // The description must be absent here, not empty. The task and calendar cards differ: with
        // nothing to list they carry an empty text.
        QCOMPARE(card.description, std::optional<QString>());
    }

    // The order is stalled, then needing you, then running, then the batch size. Stalled and
    // needing you raise the priority to high; the other outcomes stay at medium.
    void sequence_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<WidgetPriority>("priority");
        // A batch of 40 with no one stalled, waiting or running is read as finished. The batch
        // size itself is not shown; it is what separates "All done" from "Nothing running yet".
        QTest::newRow("all done") << R"({"totalInBatch":40})"
                                  << "All done" << WidgetPriority::medium;
        QTest::newRow("one needs you") << R"({"needYouCount":1})"
                                       << "1 needs your go-ahead" << WidgetPriority::high;
        QTest::newRow("many need you") << R"({"needYouCount":3,"stillRunningCount":2})"
                                       << "3 need your go-ahead" << WidgetPriority::high;
        // One stalled entry outranks four that need you, and the 4 does not appear in the text.
        QTest::newRow("one stalled") << R"({"stalledCount":1,"needYouCount":4})"
                                     << "1 has been waiting a long time for you" << WidgetPriority::high;
        QTest::newRow("many stalled") << R"({"stalledCount":2})"
                                      << "2 have been waiting a long time for you" << WidgetPriority::high;
        // While some are running, the batch size plays no part.
        QTest::newRow("running") << R"({"stillRunningCount":5,"totalInBatch":9})"
                                 << "5 still running" << WidgetPriority::medium;
        QTest::newRow("nothing") << "{}"
                                 << "Nothing running yet" << WidgetPriority::medium;
    }
    void sequence()
    {
        QFETCH(QString, data);
        QFETCH(QString, subtitle);
        QFETCH(WidgetPriority, priority);
        const HomeWidget card = built(QStringLiteral("sequence_cohort_pulse"), data.toUtf8().constData());
        QCOMPARE(card.subtitle, std::optional<QString>(subtitle));
        QCOMPARE(card.priority, priority);
    }

    // These rows cover three choices that are made separately: the title from the pending report,
    // subject and date, the subtitle from the report's numbers, and the route from the report's
    // id. One report may therefore have a dated title and still open the default route.
    void mentionsDossier_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("route");
        // A pending report is enough for a card without any finished one. An empty map will do,
        // since its presence is what counts.
        QTest::newRow("in progress") << R"({"hasReport":false,"pendingReport":{}})"
                                     << "Mentions Dossier — In Progress"
                                     << "Dossier in progress"
                                     << "/mentions/current";
        // The flag says there is a report but none is attached, so the card is built with the
        // words for no dossier and the default route.
        QTest::newRow("report flag only") << R"({"hasReport":true})"
                                          << "Mentions Dossier"
                                          << "No dossier yet"
                                          << "/mentions/current";
        // The integer id 42 becomes the last part of the route. The counters follow the total in a
        // fixed order: urgent, negative, positive.
        QTest::newRow("subject and date, counters")
            << R"({"hasReport":true,"latestReport":{"id":42,"subjectName":"Ana","completedAt":"2026-03-04T10:00:00",
                "totalMentions":18,"counters":{"urgent":2,"bySentiment":{"negative":5,"positive":9}}}})"
            << "Mentions of Ana — 2026-03-04"
            << "18 mentions · 2 urgent · 5 neg · 9 pos"
            << "/mentions/reports/42";
        // The day of a zoned time is the day in UTC: 23:30 UTC is already the 5th in Kolkata.
        QTest::newRow("zoned completion keeps the UTC day")
            << R"({"hasReport":true,"latestReport":{"id":"r-7","subjectName":"Ana","completedAt":"2026-03-04T23:30:00Z",
                "totalMentions":1}})"
            << "Mentions of Ana — 2026-03-04"
            << "1 mention"
            << "/mentions/reports/r-7";
        // 02:00 at +05:30 is 20:30 UTC on the day before, so the title says the 4th although the
        // text of the date says the 5th. Without an id the route stays at the current dossier.
        QTest::newRow("offset completion counts in UTC")
            << R"({"hasReport":true,"latestReport":{"subjectName":"Ana","completedAt":"2026-03-05T02:00:00+05:30","totalMentions":3}})"
            << "Mentions of Ana — 2026-03-04"
            << "3 mentions"
            << "/mentions/current";
        // Counters holding only zeros or nothing count as no counters, and the platforms take
        // their place after a bullet. They are sorted by falling count and limited to three:
        // reddit 7, twitter 5, x 1. News at 0 is dropped, and web, equal to x but written after
        // it, gets no place. A date that can't be read just leaves the title without one.
        QTest::newRow("unreadable date, empty counters fall through to platforms")
            << R"({"hasReport":true,"latestReport":{"id":null,"subjectName":"Ana","completedAt":"soon","totalMentions":12,
                "counters":{"urgent":0,"bySentiment":{}},"byPlatform":{"x":1,"twitter":5,"news":0,"reddit":7,"web":1}}})"
            << "Mentions of Ana"
            << "12 mentions • reddit 7 · twitter 5 · x 1"
            << "/mentions/current";
        // Platforms with 0 or null are removed, and when none is left the bullet goes too, leaving
        // the bare total.
        QTest::newRow("platforms all zero")
            << R"({"hasReport":true,"latestReport":{"totalMentions":2,"byPlatform":{"x":0,"y":null}}})"
            << "Mentions Dossier"
            << "2 mentions"
            << "/mentions/current";
        // A pending report takes over the title even when a finished one exists, but the subtitle
        // and route still come from the finished one. The slash in the id is percent-encoded, so
        // the id stays a single path segment.
        QTest::newRow("no mentions, pending too")
            << R"({"hasReport":true,"pendingReport":{},"latestReport":{"id":"a/b","subjectName":"","totalMentions":0}})"
            << "Mentions Dossier — In Progress"
            << "No mentions found in this period"
            << "/mentions/reports/a%2Fb";
    }
    void mentionsDossier()
    {
        QFETCH(QString, data);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, route);
        const HomeWidget card = built(QStringLiteral("mentions_dossier"), data.toUtf8().constData());
        // The id has to be the same for a pending, an empty and a finished dossier.
        QCOMPARE(card.id, QStringLiteral("mentions_dossier_latest"));
        QCOMPARE(card.title, title);
        QCOMPARE(card.subtitle, std::optional<QString>(subtitle));
        QCOMPARE(card.actionRoute, std::optional<QString>(route));
    }

    // A report attached under latestReport is not enough: with the flag false and nothing pending,
    // its 4 mentions give no card.
    void mentionsDossierWithoutReport()
    {
        const auto provider = summaryProvider(QStringLiteral("mentions_dossier"));
        for (const char* data :
             {"{}", R"({"hasReport":false,"pendingReport":null,"latestReport":{"totalMentions":4}})"}) {
            const Json parsed = J(data);
            // The data text serves as the failure message, because the loop has no row name to
            // tell the two cases apart.
            QVERIFY2(!provider->build(&parsed), data);
        }
        // A null pointer stands for a module that has not arrived. The dossier answers with no
        // card, while three other providers build one from defaults.
        QVERIFY(!provider->build(nullptr));
    }

    // The subtitle joins the number of recent posts, the views and the weekly change, leaving out
    // what is zero or missing. The description invites the user to connect an account unless there
    // are platforms to list.
    void smActivity_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        const QString connect = QStringLiteral("Connect a social account to see your posts");
        // A weekly change alone does not count as activity, so the 12 is not shown.
        QTest::newRow("quiet") << R"({"weeklyDeltaPct":12})"
                               << "Quiet week — nothing posted in the last 7 days" << connect;
        // Posts are counted by the length of previewItems, here 3, whatever the items hold. The
        // minus sign comes from the number itself; a rise gets a plus added.
        QTest::newRow("all parts, a fall")
            << R"({"previewItems":[{},{},{}],"totalImpressionsThisWeek":12400,"weeklyDeltaPct":-8})"
            << "3 recent posts · 12.4K views this week · -8% vs last week" << connect;
        // The unit is chosen before rounding: 999999 is below a million, so it is shown in
        // thousands, and 999.999 rounds to 1000.0K. The change is cut rather than rounded, so 3.6
        // gives +3%.
        QTest::newRow("999999 and a rise") << R"({"totalImpressionsThisWeek":999999,"weeklyDeltaPct":3.6})"
                                           << "1000.0K views this week · +3% vs last week" << connect;
        // From a million up the unit is M. A change of 0.7 is cut to 0, and a zero change drops
        // its part. The single item is a bare number and still counts as a post.
        QTest::newRow("millions, small change cut to 0")
            << R"({"previewItems":[1],"totalImpressionsThisWeek":1500000,"weeklyDeltaPct":0.7})"
            << "1 recent post · 1.5M views this week" << connect;
        // Cutting goes towards zero for falls as well: -0.9 becomes 0 and not -1, so no change is
        // shown. Views under 1000 are printed in full.
        QTest::newRow("fall under one point cut to 0") << R"({"totalImpressionsThisWeek":999,"weeklyDeltaPct":-0.9})"
                                                       << "999 views this week" << connect;
        // Names are matched whatever their case: LINKEDIN gets its usual spelling, and twitter is
        // shown as X, unlike on the analytics card. A missing name becomes "Platform", zero takes
        // the plural, and the fourth platform is dropped.
        QTest::newRow("platform strip")
            << R"({"previewItems":[{}],"platforms":[{"platform":"LINKEDIN","postsThisWeek":2},{"platform":"twitter","postsThisWeek":1},
                {"postsThisWeek":0},{"platform":"youtube"}]})"
            << "1 recent post"
            << "LinkedIn: 2 posts this week\nX: 1 post this week\nPlatform: 0 posts this week";
        // A name without a spelling of its own gets a capital first letter. The 1.5 posts are cut
        // to 1 and take the singular, and a missing count reads as 0.
        QTest::newRow("other platform names")
            << R"({"previewItems":[{}],"platforms":[{"platform":"mastodon","postsThisWeek":1.5},
                {"platform":"Instagram"},{"platform":"facebook"}]})"
            << "1 recent post"
            << "Mastodon: 1 post this week\nInstagram: 0 posts this week\nFacebook: 0 posts this week";
    }
    void smActivity() { compareTexts(QStringLiteral("sm_activity")); }

    // Three cards are made from the defaults when the module has not arrived.
    void defaultsWithoutData_data()
    {
        // The expected texts are the ones the same cards give for a module whose values are all
        // zero, so missing data and empty data look alike to the user.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("description");
        QTest::newRow("analytics") << "analytics"
                                   << "Connect accounts to see your reach"
                                   << "Your social media performance summary";
        QTest::newRow("conversations") << "conversations"
                                       << "Quiet right now — nothing new in the last 24h"
                                       << "New AI-generated conversations available";
        QTest::newRow("sm_activity") << "sm_activity"
                                     << "Quiet week — nothing posted in the last 7 days"
                                     << "Connect a social account to see your posts";
    }
    void defaultsWithoutData()
    {
        QFETCH(QString, module);
        QFETCH(QString, subtitle);
        QFETCH(QString, description);
        const auto provider = summaryProvider(module);
        // The provider has to declare that it can build without data, and then do so. The direct
        // call matters: when collected through the orchestrator, these cards stay away while their
        // modules are absent.
        QVERIFY(provider->buildsWithoutData());
        const std::optional<HomeWidget> card = provider->build(nullptr);
        QVERIFY(card);
        QCOMPARE(card->subtitle, std::optional<QString>(subtitle));
        QCOMPARE(card->description, std::optional<QString>(description));
        // With no module there is nothing to copy, so the metadata is absent rather than an empty
        // map.
        QVERIFY(!card->metadata);
    }

    // A value of the wrong JSON kind fails the call; the orchestrator then leaves the card out.
    void wrongKindsFail_data()
    {
        // How strict a read is depends on the field, so the rows name the field as well as the
        // kind. Missing and null values fall back to defaults elsewhere in these tests; here the
        // value is present but can't be used.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        const auto row = [](const char* name, const char* module, const char* data) {
            QTest::newRow(name) << QString::fromLatin1(module) << QString::fromUtf8(data);
        };
        // JSON tells 1.0 from 1, and this count takes integers only, so the float fails although
        // its value is whole. The conversations, executions and goals counts accept fractions and
        // cut them.
        row("integer count as 1.0", "tasks", R"({"overdueCount":1.0})");
        row("count as text", "tasks", R"({"upcomingCount":"2"})");
        // No blockedCount is given and the call still fails, so the kind of the list is checked
        // even when another text would win.
        row("task list as map", "tasks", R"({"blockedTasks":{}})");
        // The list itself is valid and the entry inside is not. The count of 1 makes overdue the
        // winning rule, so the entry has to be read.
        row("task as text", "tasks", R"({"overdueCount":1,"overdueTasks":["Call Ana"]})");
        row("task title as number", "tasks", R"({"overdueCount":1,"overdueTasks":[{"title":7}]})");
        row("calendar count as float", "calendar", R"({"overdueCount":2.5})");
        // A start must be text. A number fails the whole card, whereas text that is not a date
        // merely leaves the time out of its line.
        row("calendar start as number", "calendar", R"({"upcomingEvents":[{"title":"a","startDate":1700000000}]})");
        row("analytics summary as list", "analytics", R"({"summary":[]})");
        row("analytics growth as text", "analytics", R"({"summary":{"growthRate":"4%"}})");
        // A platform's engagement must be an integer, while totalEngagement in the summary accepts
        // 999.9 and cuts it.
        row("analytics platform engagement as float", "analytics", R"({"platforms":[{"metrics":{"engagement":1.5}}]})");
        row("number as text", "conversations", R"({"mandateCount":"3"})");
        row("recent as text", "conversations", R"({"recent":"none"})");
        row("executions as boolean", "mandate_executions", R"({"executionsCount":true})");
        row("goals count as text", "goals", R"({"count":"3"})");
        // The active count is 1 because that is the case in which the pending actions matter to
        // the text.
        row("strategies pending as list", "strategies", R"({"activeCount":1,"pendingActionCount":[]})");
        row("competitors as text", "competitors", R"({"competitorsCount":"1"})");
        row("dossier flag as text", "mentions_dossier", R"({"hasReport":"true"})");
        // The flag is set so that the card gets as far as reading the report, where the float
        // total then fails.
        row("dossier total as float", "mentions_dossier", R"({"hasReport":true,"latestReport":{"totalMentions":3.0}})");
        row("dossier platform count as text", "mentions_dossier",
            R"({"hasReport":true,"latestReport":{"totalMentions":3,"byPlatform":{"x":"3"}}})");
        row("leads as text", "leads_funnel", R"({"totalInFunnel":"1"})");
        row("batch as map", "sequence_cohort_pulse", R"({"stalledCount":{}})");
        row("customers as boolean", "customers", R"({"renewalCount":false})");
        // Platforms are read entry by entry, so a bare number fails. The same number in
        // previewItems passes, since those are only counted.
        row("activity platform as number", "sm_activity", R"({"platforms":[1]})");
        row("activity posts as text", "sm_activity", R"({"previewItems":"3"})");
    }
    void wrongKindsFail()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        // Parsing happens outside the checked expression, so an error in the row's own JSON can't
        // be mistaken for the expected one.
        const Json parsed = J(data.toUtf8().constData());
        // The type matters as much as the throw: another kind of exception, such as the lookup's
        // invalid_argument for an unknown module, fails the row.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, summaryProvider(module)->build(&parsed));
    }
};

MORVANE_TEST(SummaryRulesTest)
#include "summary_rules_test.moc"
