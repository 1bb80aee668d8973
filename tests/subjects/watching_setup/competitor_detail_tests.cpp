// The competitor detail page over the loopback server: the filter choices over mixed-case
// platforms, a selection kept across a reload, the snapshot's envelope and its life across
// failed loads, the activity window's words, and the addresses the page agrees to open.

#include "subjects_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/competitor_detail_controller.h"
#include "features/subjects/competitors_page_controller.h"
#include "utils/url_opener.h"

#include <QTest>

namespace {

// Checks the competitor detail controller by loading scripted answers and comparing its filter,
// counts, title and snapshot. The body built here has one activity for each platform passed in,
// spelled as given, and two accounts that do not change. Platform names go into the JSON
// unescaped, so pass plain words. Most of the work is a load() followed by a wait on loaded(),
// loading() or errorText(), since the answer comes through the event loop. The window words and
// the addresses are checked without loading anything.
QByteArray competitorDetailBody(const QStringList& activityPlatforms)
{
    QByteArray activity;
    for (const QString& p : activityPlatforms) {
        if (!activity.isEmpty()) activity += ',';
        activity += R"({"title":"Post on )" + p.toUtf8() + R"(","source":"feed","platform":")" + p.toUtf8() + R"(","createdAt":"2026-01-01T00:00:00Z"})";
    }
    return R"({"status":"success","data":{"competitorUserId":"p1","name":"Acme","activityWindowHours":720,"accounts":[
      {"id":"a1","platform":"twitter","platformHandle":"acme"},{"id":"a2","platform":"LINKEDIN","platformHandle":"company/acme"}],
      "activity":[)" + activity + "]}}";
}

} // namespace

class CompetitorDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choices_data()
    {
        QTest::addColumn<QStringList>("activity");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("one platform") << QStringList{"linkedin"} << QStringList{"ALL", "LINKEDIN"};
        // Spellings that differ only in case merge into one choice in capitals, so three
        // activities give two platforms. TWITTER stays ahead of LINKEDIN, so the choices are not
        // sorted by name.
        QTest::newRow("mixed case") << QStringList{"twitter", "TWITTER", "Linkedin"} << QStringList{"ALL", "TWITTER", "LINKEDIN"};
        // The body still has a Twitter and a LinkedIn account, so this row shows that the choices
        // come from the activity and not from the accounts.
        QTest::newRow("none") << QStringList{} << QStringList{"ALL"};
    }
    void choices()
    {
        QFETCH(QStringList, activity);
        QFETCH(QStringList, choices);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors/person/p1", loopback::Reply::json(200, competitorDetailBody(activity)));
        CompetitorDetailController page(rig.core().http(), QStringLiteral("p1"), {}, rig.core().urls(), rig.clock());
        // Before a load there is not even the "ALL" choice.
        QVERIFY(page.availablePlatforms().isEmpty());
        page.load();
        QTRY_VERIFY_WITH_TIMEOUT(page.loaded(), 10000);
        QCOMPARE(page.availablePlatforms(), choices);
        // No filter has been set yet, so every activity passes.
        QCOMPARE(page.filteredItems().size(), activity.size());
        page.setFilter(choices.last());
        qsizetype same = 0;
        for (const QString& p : activity) same += p.toUpper() == choices.last() ? 1 : 0;
        // With "ALL" as the only choice nothing is filtered out. In the mixed row the last choice
        // is LINKEDIN, which matches "Linkedin" alone, so 1 of 3 items is left.
        QCOMPARE(page.filteredItems().size(), choices.size() == 1 ? activity.size() : same);
    }

    // The selection stays across a reload that no longer has its platform; the counts and the
    // envelope keep the totals.
    void selection_and_snapshot()
    {
        SubjectsRig rig;
        // The queued answers are used up in order, one per load, and the plain route answers after
        // them. The four loads below thus get a failure, five activities, two activities and a
        // failure again.
        rig.server().enqueue("GET", "/competitors/person/p1", loopback::Reply::json(500, R"({"message":"down"})"));
        rig.server().enqueue("GET", "/competitors/person/p1", loopback::Reply::json(200, competitorDetailBody({"twitter", "TWITTER", "linkedin", "LINKEDIN", "linkedin"})));
        rig.server().enqueue("GET", "/competitors/person/p1", loopback::Reply::json(200, competitorDetailBody({"linkedin", "linkedin"})));
        rig.server().route("GET", "/competitors/person/p1", loopback::Reply::json(500, R"({"message":"down"})"));
        CompetitorDetailController page(rig.core().http(), QStringLiteral("p1"), {}, rig.core().urls(), rig.clock());
        QCOMPARE(page.title(), QStringLiteral("Competitor"));
        page.load();
        // Waits for the end of loading, because loaded() does not become true on a failed first
        // load.
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(page.errorText(), QStringLiteral("Could not load competitor"));
        QVERIFY(!page.snapshot()); // nothing before the first success

        page.load();
        QTRY_VERIFY_WITH_TIMEOUT(page.loaded(), 10000);
        QVERIFY(page.errorText().isEmpty());
        page.setFilter(QStringLiteral("TWITTER"));
        // "twitter" and "TWITTER" both match, which makes 2 of the 5 activities.
        QCOMPARE(page.filteredItems().size(), 2);
        const std::optional<ScreenSnapshot> snap = page.snapshot();
        QVERIFY(snap);
        QCOMPARE(snap->source, QStringLiteral("competitors.detail"));
        QCOMPARE(snap->modules.size(), 1);
        QCOMPARE(snap->modules.first().title, QStringLiteral("This competitor"));
        QCOMPARE(snap->targetEntityId.value_or(QString()), QStringLiteral("p1"));
        // Taken while the TWITTER filter is on: the activity count is still 5 and both platforms
        // are listed, so the filter does not reach the envelope.
        QCOMPARE(json::dumpQ(snap->modules.first().envelope),
                 QStringLiteral(R"({"id":"p1","name":"Acme","platforms":["TWITTER","LINKEDIN"],"trackedAccountCount":2,"recentActivityCount":5,"activityWindowHours":720})"));

        page.load();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(page.filter(), QStringLiteral("TWITTER"));
        // This answer has only LinkedIn activity. The kept filter matches none of it, while the
        // unfiltered count below is 2.
        QVERIFY(page.filteredItems().isEmpty());
        QCOMPARE(page.activityCount(), 2);

        page.load(); // fails: the earlier detail and its snapshot stay
        // Waits on the error text, which the last good load left empty. loaded() would not do, as
        // it could still be true from before.
        QTRY_VERIFY_WITH_TIMEOUT(!page.errorText().isEmpty(), 10000);
        QVERIFY(page.snapshot());
        QCOMPARE(page.title(), QStringLiteral("Acme"));
    }

    // A card's tap reaches the detail route, which loads the person of its path.
    void routed_from_the_list()
    {
        SubjectsRig rig;
        // The id has a space in it, so it has to survive being written into the route's path and
        // read back for the detail request.
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"competitorUserId":"p 1","name":"Acme"}]}})"));
        rig.server().route("GET", "/competitors/person/p 1", loopback::Reply::json(200, competitorDetailBody({"twitter"})));
        auto* list = rig.open<CompetitorsPageController>(QStringLiteral("/profile/competitors"));
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->loading(), 10000);
        list->openDetail(QStringLiteral("p 1"));
        // Checks only the start of the path, which leaves open how the space is written there.
        QTRY_VERIFY_WITH_TIMEOUT(rig.router().currentLocation().startsWith(u"/profile/competitors/p"), 10000);
        // Opens whatever location the tap led to, so the person loaded comes from the route and
        // not from the test.
        auto* detail = rig.open<CompetitorDetailController>(rig.router().currentLocation());
        QVERIFY(detail);
        detail->load();
        QTRY_VERIFY_WITH_TIMEOUT(detail->loaded(), 10000);
        QCOMPARE(detail->title(), QStringLiteral("Acme"));
    }

    void window_words_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("text");
        // The hours are turned into days: 720 / 24 = 30.
        QTest::newRow("720") << 720 << QStringLiteral("\u00b7 last 30 days");
        // Exactly one day takes the singular word; 48 hours below gives 2 and the plural.
        QTest::newRow("24") << 24 << QStringLiteral("\u00b7 last 1 day");
        QTest::newRow("48") << 48 << QStringLiteral("\u00b7 last 2 days");
    }
    void window_words()
    {
        QFETCH(int, hours);
        QFETCH(QString, text);
        QCOMPARE(CompetitorDetailController::windowLabel(hours), text);
    }

    void opening_addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://x.com/acme/status/1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void opening_addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // Records each address and reports success, so a false from openAddress() has to be the
        // page's own refusal. The list is captured by reference and is therefore declared before
        // the opener.
        const UrlOpener urls([&seen](const QUrl& url) {
            seen << url;
            return true;
        });
        FakeClock clock;
        TestEnv env; // nothing is loaded: the page is only asked what it opens
        CompetitorDetailController page(env.services().http(), QStringLiteral("p1"), {}, urls, clock);
        QCOMPARE(page.openAddress(address), opened);
        // A refused address must not reach the opener at all; checking the return value alone
        // would not show that.
        QCOMPARE(seen.size(), opened ? 1 : 0);
    }
};

MORVANE_TEST(CompetitorDetailTest)
#include "competitor_detail_tests.moc"
