// One campaign's page over the ads view model and the loopback server: the campaign passed or
// looked up after a load, the page's states (never an endless skeleton), its numbers and the
// audiences with their budgets, goals and failing accounts.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/ad_detail_controller.h"
#include "theme/ui/kit_enums.h"

#include "widgets/media/media_asset.h"

#include <QTest>

namespace {

// One account with one campaign. The tests' expected texts derive from these values: 12340 becomes
// "12.3K", 84.2 becomes "$84.20" and LINK_CLICKS becomes "link clicks".
const char* kMetaStats = R"({"success":true,"data":[{"adAccountId":"act_1","campaigns":[
    {"id":"c/1","name":"Live","status":"ACTIVE","objective":"LINK_CLICKS",
     "metrics":{"impressions":12340,"clicks":240,"ctr":1.95,"spend":84.2,"currency":"USD","reach":9000}}]}]})";

// Default answers for the requests behind the page. A test that needs other audiences or ads calls
// answer() before start(), so that the replacement is in place when the request arrives.
struct DetailRig : AdsRig {
    explicit DetailRig(int metaStatus = 200)
    {
        // Both stats answers take the same status, so a failing rig has no successful stats answer
        // left that could turn the error into an empty result.
        answer(QStringLiteral("POST /ads-analytics/stats meta"), metaStatus == 200 ? kMetaStats : R"({"message":"down"})", metaStatus);
        answer(QStringLiteral("POST /ads-analytics/stats"), metaStatus == 200 ? R"({"success":true,"data":[]})" : R"({"message":"down"})",
               metaStatus);
        // Daily numbers and audiences succeed with empty lists even when the stats fail, so the
        // Error view comes from the stats alone.
        answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("GET /ads-management/adsets"), R"({"success":true,"data":[]})");
    }
};

// Keeps the order of the tiles, so comparing the result checks their sequence as well as their
// presence.
QStringList labelsOf(const QVariantList& stats)
{
    QStringList out;
    for (const QVariant& s : stats) out << s.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

// Each test declares its rig before its page, so the page is destroyed first and never outlives
// the view model it was given. Building a page doesn't load the campaign: tests call start() and
// then wait with the QTRY macros, which run the event loop until the answers have arrived.
class AdDetailPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where a page opened from a link ends, by its segments and the load's answer.
    void linkedStates_data()
    {
        // Names and types must match the QFETCH lines of linkedStates(). The view travels as an
        // int, so the enum needs no metatype of its own.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        QTest::newRow("found after the load") << "meta" << 200 << int(AdDetailController::View::Ready) << "Live";
        // An unknown segment reads as Meta but looks up the text as written: no "meta" row matches.
        QTest::newRow("unknown platform") << "tiktok" << 200 << int(AdDetailController::View::NotFound) << "Campaign";
        // No row was ever found, so the title is the same fallback as for an unknown platform.
        QTest::newRow("load failed") << "meta" << 500 << int(AdDetailController::View::Error) << "Campaign";
    }
    void linkedStates()
    {
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(int, view);
        QFETCH(QString, title);
        DetailRig rig(status);
        AdDetailController page(rig.vm(), platform, QStringLiteral("c/1"), std::nullopt);
        // Checked before start() for all three rows, so the label check also covers the unknown
        // segment, and the first state is Loading even where the load will fail.
        QCOMPARE(page.view(), AdDetailController::View::Loading);
        QCOMPARE(page.title(), QStringLiteral("Loading…"));
        QCOMPARE(page.platformLabel(), QStringLiteral("Meta"));
        page.start();
        QTRY_COMPARE(int(page.view()), view);
        QCOMPARE(page.title(), title);
        if (page.view() == AdDetailController::View::Error) {
            // The first load may already have made several reads, so only growth beyond this count
            // shows that retry() asked again.
            const int before = rig.statsReads();
            page.retry();
            QTRY_VERIFY(rig.statsReads() > before);
        }
    }

    // The row the table passed is shown as it was, whatever the view model holds.
    void passedCampaignIsKept()
    {
        DetailRig rig;
        AdCampaignMetrics row;
        row.id = QStringLiteral("c/1");
        row.platform = QStringLiteral("meta");
        // Differs from the 12340 the server reports for the same id, so a page that swapped in the
        // loaded row would fail the comparison below.
        row.metrics.impressions = 5;
        AdDetailController page(rig.vm(), QStringLiteral("meta"), row.id, row);
        QCOMPARE(page.view(), AdDetailController::View::Ready);
        // The passed row has no name. "Live" here would mean that the title came from the server's
        // row.
        QCOMPARE(page.title(), QStringLiteral("Campaign"));
        page.start();
        // The view model must hold the server's row first; compared earlier, the 5 would prove
        // nothing.
        QTRY_VERIFY(rig.vm().hasLoaded());
        QCOMPARE(page.campaign()->metrics.impressions, 5);
        // No "Reach" tile: the passed row reports none, although the loaded one does.
        QCOMPARE(labelsOf(page.stats()), (QStringList{"Impressions", "Clicks", "CTR", "Spend", "CPC", "CPM"}));
    }

    // The found row's numbers, sentence and chips; reach only when reported.
    void numbersOfTheFoundRow()
    {
        DetailRig rig;
        AdDetailController page(rig.vm(), QStringLiteral("meta"), QStringLiteral("c/1"), std::nullopt);
        page.start();
        QTRY_COMPARE(page.view(), AdDetailController::View::Ready);
        QCOMPARE(labelsOf(page.stats()), (QStringList{"Impressions", "Clicks", "CTR", "Spend", "CPC", "CPM", "Reach"}));
        // Index 3 is "Spend" in the order checked just above.
        QCOMPARE(page.stats().at(3).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("$84.20"));
        // 12.3K comes from the 12340 impressions, not from the reach of 9000. The rate is the
        // reported 1.95, not one worked out again: 240 / 12340 would round to 1.94%.
        QCOMPARE(page.description(), QStringLiteral("Reached 12.3K people on Meta, drew 240 clicks (1.95% CTR) and cost $84.20."));
        QStringList chips;
        for (const QVariant& c : page.chips()) chips << c.toMap().value(QStringLiteral("text")).toString();
        // The status ACTIVE reads as "Running", and the last chip carries the campaign id
        // unchanged, slash included.
        QCOMPARE(chips, (QStringList{"Meta", "Running", "link clicks", "Campaign · c/1"}));
        // Follows from the rig's empty daily answer, which is a success without data and not a
        // failure.
        QVERIFY(!page.hasTrend());
        QCOMPARE(page.trendEmptyText(), QStringLiteral("No daily data for this window yet."));
    }

    // The audiences: asked for once the page is up, their labels, and the accounts that failed.
    void audiences()
    {
        DetailRig rig;
        // One account answers with two audiences and two accounts report errors, so the list and
        // the error title must show side by side. The first audience has no name and both kinds of
        // budget, the second has zero for both.
        rig.answer(QStringLiteral("GET /ads-management/adsets"), R"({"success":true,"data":[
            {"adAccountId":"a1","adSets":[{"id":"s1","name":"","status":"PAUSED","dailyBudget":12,"lifetimeBudget":300,
                                           "optimizationGoal":"LINK_CLICKS","metrics":{"impressions":1500,"ctr":0.5,"spend":3,"currency":"USD"}},
                                          {"id":"s2","name":"Zero","dailyBudget":0,"lifetimeBudget":0}]},
            {"adAccountId":"a2","error":"Token expired"},{"adAccountId":"a3","error":"Rate limited"}]})");
        AdDetailController page(rig.vm(), QStringLiteral("meta"), QStringLiteral("c/1"), std::nullopt);
        // Loading holds from construction, before anything was asked for.
        QCOMPARE(page.audienceView(), AdDetailController::AudienceView::Loading);
        page.start();
        QTRY_COMPARE(page.audienceView(), AdDetailController::AudienceView::List);
        QCOMPARE(page.audiencesErrorTitle(), QStringLiteral("2 accounts didn't respond"));
        const QVariantList sets = page.audiences();
        QCOMPARE(sets.size(), 2);
        const QVariantMap first = sets[0].toMap();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("(untitled audience)"));
        // The daily budget of 12 wins over the lifetime budget of 300.
        QCOMPARE(first.value(QStringLiteral("budget")).toString(), QStringLiteral("$12/day"));
        QCOMPARE(first.value(QStringLiteral("goal")).toString(), QStringLiteral("link clicks"));
        QCOMPARE(first.value(QStringLiteral("impressions")).toString(), QStringLiteral("1.5K impressions"));
        // A rate of exactly 0.5 still warns; the next test has 0.51, which is neutral, and 2.5,
        // which is a success.
        QCOMPARE(first.value(QStringLiteral("ctrTone")).toInt(), int(ElegantTone::Warning));
        // Zero budgets give an empty text, not "$0/day".
        QCOMPARE(sets[1].toMap().value(QStringLiteral("budget")).toString(), QString());
        // Counted before settle() and compared after it, so a second request sent late would show
        // up.
        const int reads = rig.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/adsets"));
        QVERIFY(settle());
        QCOMPARE(rig.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/adsets")), reads);
        QCOMPARE(reads, 1);
    }

    // An audience opens to its ads (asked for once: closed and opened again, nothing is sent),
    // each with its preview: the assets, else the preview address as one picture, else none.
    void audienceOpensToItsAds()
    {
        DetailRig rig;
        rig.answer(QStringLiteral("GET /ads-management/adsets"), R"({"success":true,"data":[
            {"adAccountId":"a1","adSets":[{"id":"s1","name":"Lookalikes","status":"ACTIVE"}]}]})");
        // Three ads for the three preview cases: assets, only a preview address, and neither. In a
        // raw string the \/ reaches the JSON parser as written, which reads it as a plain slash.
        rig.answer(QStringLiteral("GET /ads-management/ads"), R"({"success":true,"data":[{"adAccountId":"a1","ads":[
            {"id":"ad1","name":"Reel","status":"ACTIVE","creativeType":"VIDEO","assets":[
                {"type":"video","url":"https:\/\/cdn.example.org/reel.mp4","thumbnailUrl":"https:\/\/cdn.example.org/reel.jpg"},
                {"type":"image","url":"https:\/\/cdn.example.org/still.jpg"}],
             "metrics":{"impressions":1200,"clicks":30,"ctr":2.5,"spend":4,"currency":"USD"}},
            {"id":"ad2","name":"","creativePreviewUrl":"https:\/\/cdn.example.org/preview.png","metrics":{"impressions":10,"clicks":0,"ctr":0.51,"spend":0}},
            {"id":"ad3","name":"Bare"}]}]})");
        AdDetailController page(rig.vm(), QStringLiteral("meta"), QStringLiteral("c/1"), std::nullopt);
        page.start();
        QTRY_COMPARE(page.audienceView(), AdDetailController::AudienceView::List);
        QVERIFY(!page.audiences().first().toMap().value(QStringLiteral("expanded")).toBool());
        // Ads are not fetched along with the audiences; the request waits until an audience is
        // opened.
        QCOMPARE(rig.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/ads")), 0);

        page.toggleAudience(QStringLiteral("s1"));
        // Read straight after the toggle, before the event loop runs: the row must turn to Loading
        // at once, not when the answer comes.
        QCOMPARE(page.audiences().first().toMap().value(QStringLiteral("adsView")).toInt(), int(AdDetailController::AudienceView::Loading));
        // audiences() returns a list by value, so each check calls it again; a list kept from
        // before would not show the change.
        QTRY_COMPARE(page.audiences().first().toMap().value(QStringLiteral("adsView")).toInt(), int(AdDetailController::AudienceView::List));
        const QVariantList ads = page.audiences().first().toMap().value(QStringLiteral("ads")).toList();
        QCOMPARE(ads.size(), 3);
        const QVariantMap reel = ads[0].toMap();
        QCOMPARE(reel.value(QStringLiteral("facts")).toStringList(), (QStringList{"1.2K impressions", "30 clicks"}));
        QCOMPARE(reel.value(QStringLiteral("creativeType")).toString(), QStringLiteral("video"));
        QCOMPARE(reel.value(QStringLiteral("ctrTone")).toInt(), int(ElegantTone::Success));
        const QVariantList reelMedia = reel.value(QStringLiteral("media")).toList();
        QCOMPARE(reelMedia.size(), 2);
        // The assets keep the server's order, with the video first.
        QVERIFY(MediaAsset::fromVariant(reelMedia[0]).isVideo());
        QCOMPARE(MediaAsset::fromVariant(reelMedia[0]).thumbnailUrl, QStringLiteral("https://cdn.example.org/reel.jpg"));
        const QVariantMap preview = ads[1].toMap();
        QCOMPARE(preview.value(QStringLiteral("name")).toString(), QStringLiteral("(untitled ad)"));
        QCOMPARE(preview.value(QStringLiteral("facts")).toStringList(), QStringList{"10 impressions"}); // no clicks part for 0
        QCOMPARE(preview.value(QStringLiteral("ctrTone")).toInt(), int(ElegantTone::Neutral));
        // The preview address alone becomes a media list of one entry, so both kinds of ad are
        // read the same way.
        QCOMPARE(preview.value(QStringLiteral("media")).toList().size(), 1);
        QCOMPARE(MediaAsset::fromVariant(preview.value(QStringLiteral("media")).toList()[0]).url, QStringLiteral("https://cdn.example.org/preview.png"));
        QVERIFY(ads[2].toMap().value(QStringLiteral("media")).toList().isEmpty()); // the placeholder
        // The third ad came without a metrics object, which is told apart from one whose numbers
        // are zero.
        QVERIFY(!ads[2].toMap().value(QStringLiteral("hasMetrics")).toBool());

        page.toggleAudience(QStringLiteral("s1"));
        QVERIFY(!page.audiences().first().toMap().value(QStringLiteral("expanded")).toBool());
        page.toggleAudience(QStringLiteral("s1"));
        // Leaves time for a repeated request to reach the server before the count is checked.
        QVERIFY(settle());
        // Counts since the rig was made, so 1 covers both openings, and the three ads below come
        // from the first answer.
        QCOMPARE(rig.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/ads")), 1);
        QCOMPARE(page.audiences().first().toMap().value(QStringLiteral("ads")).toList().size(), 3);
    }

    // The page is never started: these texts depend on the platform alone, so nothing has to be
    // loaded or waited for.
    void linkedInTexts()
    {
        DetailRig rig;
        AdDetailController page(rig.vm(), QStringLiteral("linkedin"), QStringLiteral("c9"), std::nullopt);
        // Only the beginning is compared, so the rest of the sentence can change without failing
        // this test.
        QVERIFY(page.audiencesEmptyText().startsWith(QStringLiteral("LinkedIn doesn't break audiences out as a separate layer — their")));
        QCOMPARE(page.trendNote(), QStringLiteral("This is LinkedIn-wide. The backend doesn't break daily numbers out per campaign yet."));
    }
};

// The test class has Q_OBJECT and is defined in a source file, so its moc output has to be
// included after it, as the next line does.
MORVANE_TEST(AdDetailPageTest)
#include "ad_detail_page_tests.moc"
