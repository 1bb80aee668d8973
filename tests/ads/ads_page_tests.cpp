// The ads page's controller over the feature's route: the first load without force, the rows it
// shows (dashes of a dormant row, CTR tones, creation days), a row pushing the campaign's page
// with its record, and rows built once per change of the figures; the platform filter, the
// table's sort, each row's spoken label and what the assistant is told of the campaigns.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/ads_page_controller.h"

#include "support/json_literal.h"

#include <QTest>
#include <QTimeZone>


namespace {

// Meta, Google and LinkedIn rows with ties and a row without a creation day.
AdsPageController* openAdsWithThreePlatforms(AdsRig& ads)
{
    // Two Meta campaigns and one Google campaign make the cases the tests need: Alpha and Zed tie
    // at 300 impressions, Alpha has no creation day, Zed has no status, and the Google account has
    // no display name.
    ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"success":true,"data":[{"adAccountId":"act_1","displayName":"Main",
        "campaigns":[{"id":"m1","name":"beta","status":"ACTIVE","createdAt":"2025-02-01T00:00:00Z","metrics":{"impressions":900,"clicks":20,"spend":12,"ctr":2.5}},
                     {"id":"m2","name":"Alpha","status":"PAUSED","metrics":{"impressions":300,"clicks":3,"spend":4,"ctr":1}}]}]})");
    ads.answer(QStringLiteral("POST /ads-analytics/stats google"), R"({"success":true,"data":[{"adAccountId":"g-7",
        "campaigns":[{"id":"g1","name":"Zed","createdAt":"2025-01-01","metrics":{"impressions":300,"clicks":1,"spend":30,"ctr":0.3}}]}]})");
    // The key without a platform serves whichever platform has no answer of its own, here
    // LinkedIn, with an empty list of accounts.
    ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
    ads.answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
    AdsPageController* page = ads.rig.open<AdsPageController>(QStringLiteral("/ads"));
    // QVERIFY returns without a value, so it cannot be used in a function that returns a pointer.
    // Failures come back as nullptr instead, and the caller must check the page before using it.
    if (!page) return nullptr;
    page->start();
    // Ready is awaited because the answers arrive through the event loop; reading the rows
    // straight after start would find none.
    if (!QTest::qWaitFor([page] { return page->view() == PageView::State::Ready; }, 10000)) return nullptr;
    return page;
}

// Gives the names in the order shown, after filter and sort, so one list comparison covers both
// which rows are there and where they stand.
QStringList adsRowNames(const AdsPageController& page)
{
    QStringList names;
    for (const QVariant& row : page.rows()) names << row.toMap().value("name").toString();
    return names;
}

} // namespace

// Opens the ads page through the rig's route with canned answers per platform and reads what the
// controller offers its view: row maps, labels, options and the snapshot. The controller asks for
// nothing until start is called, so a test starts it and waits for Ready before it looks at rows.
// Filter and sort change just the rows shown; opening a campaign and the snapshot work on the
// whole list. The texts for locks, rejections and creation days are static functions and are
// tested without a page.
class AdsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOfTheTable()
    {
        AdsRig ads;
        // Three rows for three cases: an id with a slash and full figures, a campaign without
        // metrics and with an unreadable date, and one with an empty name whose only figure is a
        // CTR.
        ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"success":true,"data":[{"adAccountId":"act_1","displayName":"Main",
            "campaigns":[{"id":"c/1","name":"Live","status":"ACTIVE","createdAt":"2025-03-05T23:30:00Z","metrics":{"impressions":900,"clicks":20,"spend":12,"ctr":2.5}},
                         {"id":"c2","name":"Asleep","status":"PAUSED","createdAt":"soon"},
                         {"id":"c3","name":"","status":"META_IN_PROCESS","metrics":{"ctr":0.6}}]}]})");
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        ads.answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        AdsPageController* page = ads.rig.open<AdsPageController>(QStringLiteral("/ads"));
        QVERIFY(page);
        // Pending events run first, so that a request sent by merely opening the page would
        // already be counted below.
        QVERIFY(settle());
        QCOMPARE(ads.statsReads(), 0); // the page starts its load after its first frame
        // The page says Loading even before start, so an unstarted page never looks like an empty
        // one.
        QCOMPARE(page->view(), PageView::State::Loading);
        page->start();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        const QVariantList rows = page->rows();
        QCOMPARE(rows.size(), 3);
        // The order is 900 impressions first, then the two rows without impressions as they were
        // read.
        const QVariantMap live = rows[0].toMap();
        QCOMPARE(live.value("created").toString(), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(live.value("ctr").toString(), QStringLiteral("2.50%"));
        QCOMPARE(live.value("ctrTone").toInt(), int(ElegantTone::Success));
        const QVariantMap asleep = rows[1].toMap();
        // A campaign without metrics shows dashes, not zeros, in its figure columns.
        QCOMPARE(asleep.value("impressions").toString(), QStringLiteral("—"));
        QCOMPARE(asleep.value("spend").toString(), QStringLiteral("—"));
        QCOMPARE(asleep.value("ctr").toString(), QStringLiteral("—"));
        // The text "soon" cannot be read as a date, so the cell falls back to a dash and the raw
        // text is not shown.
        QCOMPARE(asleep.value("created").toString(), QStringLiteral("—"));
        const QVariantMap review = rows[2].toMap();
        QCOMPARE(review.value("name").toString(), QStringLiteral("(untitled)"));
        // This row has no impressions either but is not treated as dormant: the count reads 0,
        // while the missing spend still gets a dash.
        QCOMPARE(review.value("impressions").toString(), QStringLiteral("0"));
        QCOMPARE(review.value("spend").toString(), QStringLiteral("—"));
        QCOMPARE(review.value("ctrTone").toInt(), int(ElegantTone::Neutral));
        // The limit itself counts as low: 0.5 gives Warning, while the 0.6 of the row above gave
        // Neutral.
        QCOMPARE(AdsPageController::ctrTone(0.5), ElegantTone::Warning);
        // The account reported no totals: nothing ran in the window as far as the sums go.
        QCOMPARE(page->observations().first(),
                 QStringLiteral("You have 3 campaigns on file (1 running, 1 paused) — but none of them ran this window."));

        // A second visit shows the rows at once without a request.
        page->start();
        QVERIFY(settle());
        // Three reads are one for each of Meta, Google and LinkedIn; a second start that loaded
        // again would raise the count.
        QCOMPARE(ads.statsReads(), 3);

        // The slash in the id c/1 must be written as %2F, or the router would see one path segment
        // too many.
        page->openCampaign(0);
        QCOMPARE(ads.rig.router().currentLocation(), QStringLiteral("/ads/meta/c%2F1"));
    }

    // Walks one page through a chain of toggles, so each step starts from the selection the last
    // one left. Nothing chosen means all platforms; one choice is named in the labels, several are
    // counted.
    void platformFilter()
    {
        AdsRig ads;
        AdsPageController* page = openAdsWithThreePlatforms(ads);
        QVERIFY(page);
        QCOMPARE(page->platformFilterLabel(), QStringLiteral("All platforms"));
        const QVariantList options = page->platformOptions();
        // Six options are listed, but just the first three can be chosen; 3, 4 and 5 are shown as
        // coming soon and disabled.
        QCOMPARE(options.size(), 6);
        QCOMPARE(options[0].toMap().value("iconPath").toString(), QStringLiteral("assets/icons/facebook.svg"));
        QCOMPARE(options[3].toMap().value("label").toString(), QStringLiteral("Snapchat (coming soon)"));
        QVERIFY(!options[3].toMap().value("enabled").toBool());

        // Options 0 and 1 are Meta and Google. Together they hold all three campaigns, so the rows
        // equal the unfiltered ones and only the labels change.
        page->togglePlatform(0);
        page->togglePlatform(1);
        QCOMPARE(page->platformFilterLabel(), QStringLiteral("2 platforms"));
        QCOMPARE(page->sectionLabel(), QStringLiteral("Your campaigns"));
        QCOMPARE(adsRowNames(*page), (QStringList{"beta", "Alpha", "Zed"}));
        page->togglePlatform(1); // out again
        QCOMPARE(adsRowNames(*page), (QStringList{"beta", "Alpha"}));
        QCOMPARE(page->sectionLabel(), QStringLiteral("Meta campaigns"));

        // This takes Meta out and puts LinkedIn in, which leaves LinkedIn as the sole choice.
        page->togglePlatform(0);
        page->togglePlatform(2);
        QCOMPARE(page->platformFilterLabel(), QStringLiteral("LinkedIn"));
        QCOMPARE(page->sectionLabel(), QStringLiteral("LinkedIn campaigns"));
        // LinkedIn answered without accounts, so the filter leaves no rows and the empty text has
        // to name the platform.
        QVERIFY(page->rows().isEmpty());
        QCOMPARE(page->emptyCampaignsText(), QStringLiteral("Nothing is running on LinkedIn in this window."));

        // A platform still to come cannot be chosen.
        for (int soon : {3, 4, 5}) page->togglePlatform(soon);
        QCOMPARE(page->platformFilterLabel(), QStringLiteral("LinkedIn"));
        // The disabled option must not be marked as selected either, not just be missing from the
        // label.
        QVERIFY(!page->platformOptions()[4].toMap().value("selected").toBool());
        // A row opens its own campaign, whatever the rows shown.
        page->togglePlatform(2);
        // With LinkedIn taken out and Google put in, Zed is the only row and stands at position 0.
        page->togglePlatform(1);
        // openCampaign takes the index in the unfiltered list, which a row carries as its source.
        // Passing the shown position 0 would open beta, the first campaign of the whole list.
        page->openCampaign(page->rows()[0].toMap().value("source").toInt());
        QCOMPARE(ads.rig.router().currentLocation(), QStringLiteral("/ads/google/g1"));
    }

    // Gives a column number and the names expected after the first and the second click.
    // Case-blind matters for the names: compared by character code, "beta" would come after "Zed".
    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("descending");
        QTest::addColumn<QStringList>("ascending");
        // Equal values keep the view model's order (most impressions first, then as read).
        QTest::newRow("name, case-blind") << 0 << QStringList{"Zed", "beta", "Alpha"} << QStringList{"Alpha", "beta", "Zed"};
        // Ascending is not simply descending reversed: Alpha and Zed both have 300 and stay in
        // that order both ways, so the sort has to be stable in either direction.
        QTest::newRow("impressions as numbers") << 4 << QStringList{"beta", "Alpha", "Zed"} << QStringList{"Alpha", "Zed", "beta"};
        // The spends are 30 for Zed, 12 for beta and 4 for Alpha.
        QTest::newRow("spend") << 5 << QStringList{"Zed", "beta", "Alpha"} << QStringList{"Alpha", "beta", "Zed"};
        // The raw texts: a row without a creation day first when ascending.
        QTest::newRow("created") << 3 << QStringList{"beta", "Zed", "Alpha"} << QStringList{"Alpha", "Zed", "beta"};
        // The two Meta rows tie, so beta stays before Alpha whether google comes last or first.
        QTest::newRow("platform text") << 2 << QStringList{"beta", "Alpha", "Zed"} << QStringList{"Zed", "beta", "Alpha"};
    }

    // Clicks the same column three times: descending, ascending, then back to no sort.
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(QStringList, descending);
        QFETCH(QStringList, ascending);
        AdsRig ads;
        AdsPageController* page = openAdsWithThreePlatforms(ads);
        QVERIFY(page);
        // Taken before the first click, to prove that the third one restores the original order
        // and not just some other one.
        const QStringList unsorted = adsRowNames(*page);
        page->sortBy(column);
        QCOMPARE(adsRowNames(*page), descending);
        page->sortBy(column);
        QCOMPARE(adsRowNames(*page), ascending);
        page->sortBy(column);
        QCOMPARE(adsRowNames(*page), unsorted);
        QVERIFY(page->sort().isNull());
        // The actions column holds no value to compare, so a click on it must leave the page
        // unsorted.
        page->sortBy(AdsPageController::kActionsColumn);
        QVERIFY(page->sort().isNull());
    }

    void spokenRowsAndSnapshot()
    {
        AdsRig ads;
        AdsPageController* page = openAdsWithThreePlatforms(ads);
        QVERIFY(page);
        QCOMPARE(page->rows()[0].toMap().value("accessibleName").toString(), QStringLiteral("beta, Main, meta, 900 impressions"));
        // Without a display name the account is spoken by its id, g-7.
        QCOMPARE(page->rows()[2].toMap().value("accessibleName").toString(), QStringLiteral("Zed, g-7, google, 300 impressions"));

        // All campaigns, whatever the filter.
        page->togglePlatform(1);
        const std::optional<ScreenSnapshot> snapshot = page->buildSnapshot();
        QVERIFY(snapshot);
        Json wire = snapshot->toJson();
        // The capture time differs from run to run, so it is removed before the texts are
        // compared.
        wire.erase("capturedAt");
        // The comparison is on the serialized text, so key order and number format count too. The
        // spend is 12 + 4 + 30 = 46, the hidden Meta rows included. Zed's entry leaves out status
        // and account, as neither was reported by name.
        QCOMPARE(dumped(wire),
                 QStringLiteral(R"({"source":"ads.list","modules":[{"moduleId":"ads.list","title":"Ad campaigns","itemCount":3,"summary":"3 campaigns · spend 46","envelope":{"campaigns":[)"
                                R"({"id":"m1","name":"beta","platform":"meta","status":"active","account":"Main","spend":12.0,"impressions":900,"clicks":20},)"
                                R"({"id":"m2","name":"Alpha","platform":"meta","status":"paused","account":"Main","spend":4.0,"impressions":300,"clicks":3},)"
                                R"({"id":"g1","name":"Zed","platform":"google","spend":30.0,"impressions":300,"clicks":1}]}}]})"));
    }

    // An account's own reason wins over the platform's sentence. A platform without a sentence of
    // its own gets a general one that repeats its key as given.
    void lockTooltips_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("own reason") << "Billing hold" << "meta" << "Billing hold";
        QTest::newRow("meta") << "" << "meta"
                              << "Meta isn't accepting edits on this ad account right now. Open Business Manager → Account Settings to check.";
        QTest::newRow("google") << "" << "google"
                                << "Google has this Ads account in a non-editable state. Open Google Ads → Tools → Account Status to check.";
        QTest::newRow("linkedin") << "" << "linkedin" << "LinkedIn has this ad account in a non-editable state. Open Campaign Manager to check.";
        QTest::newRow("other") << "" << "tiktok" << "The ad account is in a non-editable state on tiktok.";
    }

    void lockTooltips()
    {
        QFETCH(QString, reason);
        QFETCH(QString, platform);
        QFETCH(QString, tooltip);
        // A QString column cannot say "absent", so a blank cell is turned into nullopt here.
        QCOMPARE(AdsPageController::lockTooltip(reason.isEmpty() ? std::nullopt : std::optional<QString>(reason), platform), tooltip);
    }

    void rejectionMarkTexts()
    {
        // The fields are filled by position: platform code, plain sentence, suggested action. The
        // first two are both texts, so swapping them would still compile.
        AdRejection withAction{QStringLiteral("AD_POLICY_1"), QStringLiteral("The landing page is blocked."), QStringLiteral("Fix the link.")};
        const QVariantMap full = AdsPageController::rejectionTexts(withAction);
        QCOMPARE(full.value("hover").toString(), QStringLiteral("The landing page is blocked.\n\nTry: Fix the link."));
        QCOMPARE(full.value("title").toString(), QStringLiteral("Heads up — there's an issue"));
        QCOMPARE(full.value("action").toString(), QStringLiteral("Fix the link."));
        QCOMPARE(full.value("code").toString(), QStringLiteral("Platform code: AD_POLICY_1"));
        // No action: no "Try:" and nothing for "What I would try"; no code: the line alone.
        const QVariantMap bare = AdsPageController::rejectionTexts(AdRejection{QString(), QStringLiteral("Blocked."), std::nullopt});
        QCOMPARE(bare.value("hover").toString(), QStringLiteral("Blocked."));
        QVERIFY(bare.value("action").toString().isEmpty());
        QCOMPARE(bare.value("code").toString(), QStringLiteral("Platform code: "));
    }

    void createdDays()
    {
        // The UTC day of a zoned time, whatever the local zone.
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-05T23:30:00Z")), QStringLiteral("Mar 5, 2025"));
        // 04:00 at an offset of +05:30 is 22:30 UTC on the day before, hence March 5 and not March
        // 6.
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-06T04:00:00+05:30")), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-05")), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(AdsPageController::formatCreated(std::nullopt), QStringLiteral("—"));
    }
};

MORVANE_TEST(AdsPageTest)
#include "ads_page_tests.moc"
