// The ads page's table as a list model: its roles are the row fields the page's cells read, a
// filter or sort resets it once, and notices that bring no new figures leave it alone.

#include "ads_rig.h"

#include "support/test_main.h"

#include "features/ads/pages/ads_campaign_rows_model.h"
#include "features/ads/pages/ads_page_controller.h"

#include <QSignalSpy>
#include <QTest>

class AdsTableModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsThroughTheModel()
    {
        AdsRig ads;
        ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"success":true,"data":[{"adAccountId":"act_1","displayName":"Main",
            "campaigns":[{"id":"m1","name":"beta","status":"ACTIVE","metrics":{"impressions":900,"clicks":20,"spend":12,"ctr":2.5}},
                         {"id":"m2","name":"Alpha","status":"PAUSED","metrics":{"impressions":300,"clicks":3,"spend":4,"ctr":1},
                          "rejection":{"platformReason":"P1","plainEnglish":"Blocked."}}]}]})");
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        ads.answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        AdsPageController* page = ads.rig.open<AdsPageController>(QStringLiteral("/ads"));
        QVERIFY(page);
        AdsCampaignRowsModel* table = page->table();
        QSignalSpy resets(table, &QAbstractItemModel::modelReset);
        page->start();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(table->count(), 2);
        QCOMPARE(resets.size(), 1);

        // Every role by its name is the page's row field, read through data().
        const QHash<int, QByteArray> roles = table->roleNames();
        const QVariantList rows = page->rows();
        for (int row = 0; row < table->count(); ++row)
            for (auto it = roles.cbegin(); it != roles.cend(); ++it)
                QCOMPARE(table->data(table->index(row), it.key()), rows[row].toMap().value(QString::fromLatin1(it.value())));
        QCOMPARE(table->get(1).value("rejection").toMap().value("code").toString(), QStringLiteral("Platform code: P1"));
        QVERIFY(table->get(2).isEmpty());
        QVERIFY(!table->data(table->index(5), AdsCampaignRowsModel::NameRole).isValid());

        // A sort and a filter: one reset each, the same model.
        page->sortBy(0);
        QCOMPARE(resets.size(), 2);
        QCOMPARE(table->get(0).value("name").toString(), QStringLiteral("beta"));
        QCOMPARE(table->get(0).value("source").toInt(), 0);
        page->togglePlatform(1); // Google alone: no rows
        QCOMPARE(resets.size(), 3);
        QCOMPARE(table->count(), 0);
        QVERIFY(page->rows().isEmpty());
        page->togglePlatform(1);

        // A range change starts a load (a notice without new figures) and then brings them.
        resets.clear();
        page->setRangeIndex(0);
        QVERIFY(ads.vm().isLoading());
        QCOMPARE(resets.size(), 0);
        QTRY_VERIFY(!ads.vm().isLoading());
        QCOMPARE(resets.size(), 1);
        QCOMPARE(table->count(), 2);
    }
};

MORVANE_TEST(AdsTableModelTest)
#include "ads_table_model_tests.moc"
