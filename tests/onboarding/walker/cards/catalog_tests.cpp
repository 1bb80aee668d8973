// Reading the module picker's catalogue: the defaults of a bare entry, the words of status and
// cadence, and a key of the wrong kind failing the whole catalogue.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/onboarding/walker/module_picker_catalog.h"
#include "utils/json.h"

#include <QTest>

// Checks the two steps that turn catalogue JSON into picker rows: ModulePickerCatalog::fromJson
// reads the entries, and CapabilityEntry::fromWire then gives each its typed status and cadences.
// Unknown words fall back to a default, while a field of the wrong kind makes the first step
// throw.
class CatalogTest : public QObject {
    Q_OBJECT
private slots:
    void bareEntry()
    {
        // Only the two maps among the four elements become entries; 3 and "x" are dropped, hence
        // the size of 2.
        const ModulePickerCatalog catalog = ModulePickerCatalog::fromJson(
            J(R"({"entries":[{}, 3, "x", {"id":"a","professionFit":["p",2],"cadenceOptions":["real-time","hourly"]}]})"));
        QCOMPARE(catalog.entries.size(), 2);
        QVERIFY(!catalog.professionType);
        const CapabilityEntry bare = CapabilityEntry::fromWire(catalog.entries.at(0));
        QCOMPARE(bare.id, QString());
        QCOMPARE(bare.status, CapabilityStatus::shipped);
        QVERIFY(bare.isUserPickable);
        QVERIFY(!bare.defaultChecked);
        QVERIFY(!bare.requiresAssistedSetup);
        QVERIFY(!bare.outcomeGroup);
        // Without the key the option list stays unset, which differs from an empty list.
        QVERIFY(!bare.cadenceOptions);
        const ModulePickerCatalogEntry& second = catalog.entries.at(1);
        QCOMPARE(second.professionFit, QStringList{QStringLiteral("p")});
        const CapabilityEntry row = CapabilityEntry::fromWire(second);
        // An unknown cadence isn't dropped but read as once daily, so "hourly" still takes the
        // second place.
        QCOMPARE(*row.cadenceOptions, (QList<CapabilityCadenceOption>{CapabilityCadenceOption::realTime,
                                                                      CapabilityCadenceOption::onceDaily}));
    }

    void words_data()
    {
        QTest::addColumn<QString>("status");
        // The enum travels as an int, so the column needs no metatype of its own.
        QTest::addColumn<int>("expected");
        QTest::newRow("partial counts apart") << "partial" << int(CapabilityStatus::partial);
        QTest::newRow("coming soon") << "coming-soon" << int(CapabilityStatus::comingSoon);
        // Status words match by exact case, and whatever doesn't match counts as shipped.
        QTest::newRow("other case") << "Coming-Soon" << int(CapabilityStatus::shipped);
        QTest::newRow("unknown") << "beta" << int(CapabilityStatus::shipped);
    }
    void words()
    {
        QFETCH(QString, status);
        QFETCH(int, expected);
        QCOMPARE(int(capabilityStatusFromWire(status)), expected);
        QCOMPARE(capabilityCadenceFromWire(QStringLiteral("twice-daily")), CapabilityCadenceOption::twiceDaily);
    }

    void wrongKindFails_data()
    {
        QTest::addColumn<QByteArray>("catalog");
        QTest::newRow("id a number") << QByteArray(R"({"entries":[{"id":7}]})");
        QTest::newRow("flag a text") << QByteArray(R"({"entries":[{"id":"a","defaultChecked":"yes"}]})");
        QTest::newRow("list a text") << QByteArray(R"({"entries":[{"id":"a","requiredConnections":"gmail"}]})");
        QTest::newRow("cadences a map") << QByteArray(R"({"entries":[{"id":"a","cadenceOptions":{}}]})");
        QTest::newRow("entries a map") << QByteArray(R"({"entries":{}})");
        // With no entries in the list, only professionType can cause the failure.
        QTest::newRow("profession a number") << QByteArray(R"({"entries":[],"professionType":1})");
    }
    void wrongKindFails()
    {
        QFETCH(QByteArray, catalog);
        // A bad field in one entry must fail the whole catalogue, whereas a bare 3 in the list is
        // merely dropped.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ModulePickerCatalog::fromJson(J(catalog.constData())));
    }
};

MORVANE_TEST(CatalogTest)

#include "catalog_tests.moc"
