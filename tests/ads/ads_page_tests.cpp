// The ads page's controller over the feature's route: the first load without force, the rows it
// shows (dashes of a dormant row, CTR tones, creation days), a row pushing the campaign's page
// with its record, and rows built once per change of the figures.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/ads_page_controller.h"

#include <QTest>
#include <QTimeZone>

class AdsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOfTheTable()
    {
        AdsRig ads;
        ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"success":true,"data":[{"adAccountId":"act_1","displayName":"Main",
            "campaigns":[{"id":"c/1","name":"Live","status":"ACTIVE","createdAt":"2025-03-05T23:30:00Z","metrics":{"impressions":900,"clicks":20,"spend":12,"ctr":2.5}},
                         {"id":"c2","name":"Asleep","status":"PAUSED","createdAt":"soon"},
                         {"id":"c3","name":"","status":"META_IN_PROCESS","metrics":{"ctr":0.6}}]}]})");
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        ads.answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        AdsPageController* page = ads.rig.open<AdsPageController>(QStringLiteral("/ads"));
        QVERIFY(page);
        QVERIFY(settle());
        QCOMPARE(ads.statsReads(), 0); // the page starts its load after its first frame
        QCOMPARE(page->view(), PageView::State::Loading);
        page->start();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        const QVariantList rows = page->rows();
        QCOMPARE(rows.size(), 3);
        const QVariantMap live = rows[0].toMap();
        QCOMPARE(live.value("created").toString(), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(live.value("ctr").toString(), QStringLiteral("2.50%"));
        QCOMPARE(live.value("ctrTone").toInt(), int(ElegantTone::Success));
        const QVariantMap asleep = rows[1].toMap();
        QCOMPARE(asleep.value("impressions").toString(), QStringLiteral("—"));
        QCOMPARE(asleep.value("spend").toString(), QStringLiteral("—"));
        QCOMPARE(asleep.value("ctr").toString(), QStringLiteral("—"));
        QCOMPARE(asleep.value("created").toString(), QStringLiteral("—"));
        const QVariantMap review = rows[2].toMap();
        QCOMPARE(review.value("name").toString(), QStringLiteral("(untitled)"));
        QCOMPARE(review.value("impressions").toString(), QStringLiteral("0"));
        QCOMPARE(review.value("spend").toString(), QStringLiteral("—"));
        QCOMPARE(review.value("ctrTone").toInt(), int(ElegantTone::Neutral));
        QCOMPARE(AdsPageController::ctrTone(0.5), ElegantTone::Warning);
        // The account reported no totals: nothing ran in the window as far as the sums go.
        QCOMPARE(page->observations().first(),
                 QStringLiteral("You have 3 campaigns on file (1 running, 1 paused) — but none of them ran this window."));

        // A second visit shows the rows at once without a request.
        page->start();
        QVERIFY(settle());
        QCOMPARE(ads.statsReads(), 3);

        page->openCampaign(0);
        QCOMPARE(ads.rig.router().currentLocation(), QStringLiteral("/ads/meta/c%2F1"));
    }

    void createdDays()
    {
        // The UTC day of a zoned time, whatever the local zone.
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-05T23:30:00Z")), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-06T04:00:00+05:30")), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(AdsPageController::formatCreated(QStringLiteral("2025-03-05")), QStringLiteral("Mar 5, 2025"));
        QCOMPARE(AdsPageController::formatCreated(std::nullopt), QStringLiteral("—"));
    }
};

MORVANE_TEST(AdsPageTest)
#include "ads_page_tests.moc"
