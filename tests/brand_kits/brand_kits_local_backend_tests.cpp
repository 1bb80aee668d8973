// The brand kits of the local backend, as a user trying them by hand: the two demo kits, a kit
// made the default taking the flag from the other, a cleared value gone, a removal, and an
// oversized upload refused with the server's words.

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/brand_kits/brand_kits_feature.h"
#include "repositories/brand_kit_repository.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class BrandKitsLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kitsByHand()
    {
        FeatureRig<BrandKitsFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        backend.storeToken(rig.env());
        BrandKitRepository& kits = rig.feature().repository();

        QList<BrandKit> listed = await(kits.list());
        QVERIFY(listed.size() >= 2);
        const BrandKit second = listed.at(1);
        QVERIFY(listed.first().isDefault && !second.isDefault);

        BrandKitFields fields;
        fields.isDefault = true;
        fields.cleared = {QStringLiteral("legalFooter")};
        const BrandKit changed = await(kits.update(second.id, fields));
        QVERIFY(changed.isDefault);
        QVERIFY(!changed.legalFooter);
        listed = await(kits.list());
        int defaults = 0;
        for (const BrandKit& kit : listed) defaults += kit.isDefault ? 1 : 0;
        QCOMPARE(defaults, 1);

        const BrandKit made = await(kits.create(QStringLiteral("Spare")));
        QVERIFY(await(kits.remove(made.id)));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[BrandKitRepository\\] delete error: ")));
        QVERIFY(!await(kits.remove(made.id)));

        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("huge.png")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(6 * 1024 * 1024, 'x'));
        big.close();
        QString refused;
        try {
            await(kits.uploadFile(QStringLiteral("huge.png"), big.fileName(), QStringLiteral("image/png")));
        } catch (const BrandKitUploadException& e) {
            refused = e.message();
        }
        QCOMPARE(refused, QStringLiteral("File too large"));
    }
};
MORVANE_TEST(BrandKitsLocalBackendTest)

#include "brand_kits_local_backend_tests.moc"
