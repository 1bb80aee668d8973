// The widget cache over the SQLite box store: lifetimes on the injected clock, broken
// entries, dismissals and the partitions per user, team and subject.

#include "features/dashboard/data/widget_cache_service.h"
#include "storage/box_store.h"
#include "support/fake_clock.h"
#include "support/files_holding.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QFileInfo>
#include <QTest>

namespace {

QDateTime at(const char* time) { return QDateTime::fromString(QString::fromLatin1(time), Qt::ISODateWithMs); }

std::shared_ptr<const Json> data(const char* text) { return std::make_shared<const Json>(J(text)); }

// Team and subject are empty here, so the tests on this scope use the partition of a user alone.
// The partition test below builds its own scopes with all three ids set.
const DashboardScope kScope{QStringLiteral("user-a"), QString(), QString()};

// Keeps the order of the list, so a comparison with the result checks the order of the modules as
// well as which ones are there.
QStringList moduleIds(const QList<QPair<QString, std::shared_ptr<const Json>>>& modules)
{
    QStringList out;
    for (const auto& [id, value] : modules) out.append(id);
    return out;
}

} // namespace

// Each test builds its own environment, store and service, so no entry or clock setting carries
// over to the next. Several tests also open the boxes "widget_cache" and "dismissed_widgets"
// directly with the partitions of the scope, which ties them to the box names and to the stored
// text as well as to the service's answers.
class WidgetCacheTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The limit itself still counts as valid. An entry of "tasks" saved at 10:00:00.000 with 5
    // minutes is read at 10:05:00.000 and is gone at 10:05:00.001, one millisecond later.
    void lifetimes_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("readAt");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("ttlMinutes");
        QTest::newRow("tasks at 5 min") << "tasks" << "2026-03-04T10:05:00.000" << true << 5;
        QTest::newRow("tasks just after") << "tasks" << "2026-03-04T10:05:00.001" << false << 5;
        QTest::newRow("inbox_queue: 10 min") << "inbox_queue" << "2026-03-04T10:10:00.000" << true << 10;
        QTest::newRow("digest: 30 min") << "digest" << "2026-03-04T10:30:00.001" << false << 30;
        QTest::newRow("analytics: 15 min") << "analytics" << "2026-03-04T10:14:59.000" << true << 15;
    }
    void lifetimes()
    {
        QFETCH(QString, module);
        QFETCH(QString, readAt);
        QFETCH(bool, valid);
        QFETCH(int, ttlMinutes);
        TestEnv env;
        auto store = std::make_shared<BoxStore>(env.dir() + QStringLiteral("/boxes.sqlite"));
        WidgetCacheService cache(env.clock(), store);
        env.clock().set(at("2026-03-04T10:00:00.000"));
        // The computed time lies a minute before the clock on purpose. If the age were counted
        // from it, the row "tasks at 5 min" would be 6 minutes old and fail, so the rows hold only
        // when the age runs from the time of saving.
        await(cache.saveModuleData(kScope, module, data(R"({"n":1})"), at("2026-03-04T09:59:00.000"), QStringLiteral("h")));
        const QString stored = store->box(QStringLiteral("widget_cache"), kScope.modulePartition()).get(module).value_or(QString());
        QCOMPARE(json::parse(stored.toUtf8())->at("ttlMinutes").get<int>(), ttlMinutes);
        env.clock().set(QDateTime::fromString(readAt, Qt::ISODateWithMs));
        // This has to come before the scan. The scan deletes an expired entry, and after that a
        // missing hash would no longer show that this read checks the age itself.
        QCOMPARE(await(cache.getModuleHash(kScope, module)).has_value(), valid);
        QCOMPARE(moduleIds(await(cache.getAllValidModules(kScope))), valid ? QStringList{module} : QStringList{});
        // An expired entry is deleted by the scan.
        QCOMPARE(store->box(QStringLiteral("widget_cache"), kScope.modulePartition()).count(), valid ? 1 : 0);
    }

    void entryText()
    {
        CacheEntry entry;
        // "b" stands before "a" so that the comparison of the texts fails if the JSON type sorts
        // its keys.
        entry.data = data(R"({"b":1,"a":2})");
        entry.cachedAt = at("2026-03-04T10:00:00.000");
        // This time is UTC while the cached one carries no zone. The expected text shows both
        // forms: a "Z" with the milliseconds filled in for the first, no suffix for the second.
        entry.computedAt = QDateTime::fromString(QStringLiteral("2026-03-04T09:00:00Z"), Qt::ISODate);
        entry.ttlMinutes = 5;
        const QString text = QStringLiteral(R"({"data":{"b":1,"a":2},"cachedAt":"2026-03-04T10:00:00.000","hash":"","computedAt":"2026-03-04T09:00:00.000Z","ttlMinutes":5})");
        QCOMPARE(dumped(entry.toJson()), text);
        QCOMPARE(entry.toText(), text);
        // No "computedAt": it takes "cachedAt"; a null hash is empty.
        const auto read = CacheEntry::fromText(QStringLiteral(R"({"data":{},"cachedAt":"2026-03-04T10:00:00.000","hash":null,"ttlMinutes":5})"));
        // The lines below dereference the result, and a failed QVERIFY leaves the test before they
        // run.
        QVERIFY(read);
        QCOMPARE(read->computedAt, read->cachedAt);
        QCOMPARE(read->hash, QString());
        // Neither this text nor the next may give an entry: here the data is a list instead of an
        // object, and below the lifetime is 5.5, which is not a whole number of minutes.
        QVERIFY(!CacheEntry::fromText(QStringLiteral(R"({"data":[],"cachedAt":"2026-03-04T10:00:00.000","ttlMinutes":5})")));
        QVERIFY(!CacheEntry::fromText(QStringLiteral(R"({"data":{},"cachedAt":"2026-03-04T10:00:00.000","ttlMinutes":5.5})")));
    }

    // One broken, one expired and one valid entry: only the valid one is read and kept.
    void scanDropsBrokenAndExpired()
    {
        TestEnv env;
        auto store = std::make_shared<BoxStore>(QStringLiteral(":memory:"));
        WidgetCacheService cache(env.clock(), store);
        env.clock().set(at("2026-03-04T10:00:00.000"));
        await(cache.saveModuleData(kScope, QStringLiteral("tasks"), data("{}"), at("2026-03-04T10:00:00.000"), QString()));
        env.clock().set(at("2026-03-04T10:04:00.000"));
        // Saved four minutes after "tasks". At the scan at 10:06 "tasks" is 6 minutes old with a
        // lifetime of 5, while this entry is 2 minutes old.
        await(cache.saveModuleData(kScope, QStringLiteral("goals"), data(R"({"g":1})"), at("2026-03-04T10:00:00.000"), QString()));
        Box box = store->box(QStringLiteral("widget_cache"), kScope.modulePartition());
        // Written straight into the box, past the service, to get text that is not JSON into the
        // partition the scan reads.
        box.put(QStringLiteral("broken"), QStringLiteral("{not json"));
        env.clock().set(at("2026-03-04T10:06:00.000"));
        const auto modules = await(cache.getAllValidModules(kScope));
        QCOMPARE(moduleIds(modules), QStringList{"goals"});
        QCOMPARE(dumped(*modules.constFirst().second), QStringLiteral(R"({"g":1})"));
        // The handle was made before the scan, so this also needs it to read the store's current
        // content and not a copy from when it was opened.
        QCOMPARE(box.keys(), QStringList{"goals"});
    }

    void dismissalsSurviveClearAll()
    {
        TestEnv env;
        auto store = std::make_shared<BoxStore>(QStringLiteral(":memory:"));
        WidgetCacheService cache(env.clock(), store);
        await(cache.saveModuleData(kScope, QStringLiteral("tasks"), data("{}"), env.clock().now(), QStringLiteral("A")));
        await(cache.addDismissedWidget(kScope, QStringLiteral("tasks_overdue"), QStringLiteral("A")));
        await(cache.addDismissedWidget(kScope, QStringLiteral("goals_x"), std::nullopt));
        // A dismissal whose stored value is a list still has to count as a dismissal, with an
        // empty hash.
        store->box(QStringLiteral("dismissed_widgets"), kScope.dismissalPartition()).put(QStringLiteral("odd"), QStringLiteral("[]"));
        await(cache.clearAll());
        QVERIFY(await(cache.getAllValidModules(kScope)).isEmpty());
        const QHash<QString, QString> dismissed = await(cache.getDismissedWidgetsWithHashes(kScope));
        QCOMPARE(dismissed.value(QStringLiteral("tasks_overdue")), QStringLiteral("A"));
        // The default "absent" tells a dismissal with an empty hash from one that is missing.
        // Without it, value() would give an empty string in both cases.
        QCOMPARE(dismissed.value(QStringLiteral("goals_x"), QStringLiteral("absent")), QString());
        QCOMPARE(dismissed.value(QStringLiteral("odd"), QStringLiteral("absent")), QString());
        await(cache.removeDismissedWidget(kScope, QStringLiteral("tasks_overdue")));
        QVERIFY(!await(cache.getDismissedWidgetsWithHashes(kScope)).contains(QStringLiteral("tasks_overdue")));
    }

    // Each user, team and subject reads only its own module entries; dismissals are per user
    // and team, whatever the subject.
    void partitionsKeepScopesApart()
    {
        TestEnv env;
        auto store = std::make_shared<BoxStore>(QStringLiteral(":memory:"));
        WidgetCacheService cache(env.clock(), store);
        const DashboardScope subjectA{QStringLiteral("u"), QStringLiteral("t"), QStringLiteral("A")};
        // Differs from subjectA in the subject alone, as otherUser does in the user alone, so a
        // failing check points to one field.
        const DashboardScope subjectB{QStringLiteral("u"), QStringLiteral("t"), QStringLiteral("B")};
        const DashboardScope otherUser{QStringLiteral("v"), QStringLiteral("t"), QStringLiteral("A")};
        await(cache.saveModuleData(subjectA, QStringLiteral("tasks"), data("{}"), env.clock().now(), QStringLiteral("h")));
        await(cache.addDismissedWidget(subjectA, QStringLiteral("tasks_x"), QStringLiteral("h")));
        QCOMPARE(moduleIds(await(cache.getAllValidModules(subjectA))), QStringList{"tasks"});
        QVERIFY(await(cache.getAllValidModules(subjectB)).isEmpty());
        QVERIFY(await(cache.getAllValidModules(otherUser)).isEmpty());
        QVERIFY(!await(cache.getModuleHash(otherUser, QStringLiteral("tasks"))));
        QVERIFY(await(cache.getDismissedWidgetsWithHashes(subjectB)).contains(QStringLiteral("tasks_x")));
        QVERIFY(await(cache.getDismissedWidgetsWithHashes(otherUser)).isEmpty());
        // Ids that look like another scope's text stay apart.
        const DashboardScope tricky{QStringLiteral("u\",\"t"), QString(), QStringLiteral("A")};
        // With the ids merely put in quotes and the empty team left out, tricky would read
        // "u","t","A", the same as subjectA. The partition text has to keep the two apart.
        QVERIFY(tricky.modulePartition() != subjectA.modulePartition());
    }

    // A user's cards are gone from the disk once the cache is cleared (sign-out, team switch),
    // from the file and its write-ahead log alike, while the store is still open; a store
    // opened again after it starts empty and keeps working.
    void clearLeavesNothingOnDisk()
    {
        TestEnv env;
        const QString unique = QStringLiteral("Quarterly invoice Zephyrine-4417");
        auto store = std::make_shared<BoxStore>(env.dir() + QStringLiteral("/boxes.sqlite"));
        {
            // The service lives only in this block, so it is gone before the store is released and
            // the file opened again.
            WidgetCacheService cache(env.clock(), store);
            for (int i = 0; i < 20; ++i) {
                Json card = Json::object();
                card["title"] = (unique + QStringLiteral(" %1").arg(i)).toStdString();
                // Each card gets its own module id, which makes twenty entries instead of one
                // overwritten twenty times.
                await(cache.saveModuleData(kScope, QStringLiteral("module_%1").arg(i), std::make_shared<const Json>(card),
                                           QDateTime(), QStringLiteral("h")));
            }
            // The texts are on the disk (in the log) before the clear: the check below can see them.
            QVERIFY(!filesHolding(env.dir(), unique.toUtf8()).isEmpty());
            await(cache.clearAll());
            // Checked before the store is closed, because SQLite normally folds the log into the
            // database and removes it when the last connection closes, which would hide text left
            // in the log.
            QCOMPARE(filesHolding(env.dir(), unique.toUtf8()), QStringList());
            // QFileInfo gives size 0 for a missing file too, so an emptied log and a removed one
            // both pass.
            QCOMPARE(QFileInfo(env.dir() + QStringLiteral("/boxes.sqlite-wal")).size(), 0);
        }
        store.reset();
        BoxStore reopened(env.dir() + QStringLiteral("/boxes.sqlite"));
        QCOMPARE(reopened.countEverywhere(QStringLiteral("widget_cache")), 0);
        reopened.box(QStringLiteral("widget_cache")).put(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(reopened.countEverywhere(QStringLiteral("widget_cache")), 1);
    }

    // Keys and values with quotes and SQL text are stored as they are.
    void storeKeepsAnyText()
    {
        TestEnv env;
        const QString path = env.dir() + QStringLiteral("/boxes.sqlite");
        // Pasted into an SQL statement, this key would end the quoted value and drop the table. It
        // stays plain text only if it is bound as a parameter or escaped.
        const QString key = QStringLiteral("x'); DROP TABLE box_entries; --");
        {
            BoxStore store(path);
            Box box = store.box(QStringLiteral("b"));
            box.put(key, QStringLiteral("v'\"1"));
            // The second put under the same key replaces the value, so the count below is 2: this
            // key and "empty".
            box.put(key, QStringLiteral("v2"));
            box.put(QStringLiteral("empty"), QString());
            QCOMPARE(box.count(), 2);
            // A stored empty string is a value of its own; a missing key would give an optional
            // without a value.
            QCOMPARE(box.get(QStringLiteral("empty")), std::optional<QString>(QString()));
        }
        BoxStore reopened(path);
        QCOMPARE(reopened.box(QStringLiteral("b")).get(key), std::optional<QString>(QStringLiteral("v2")));
        QCOMPARE(reopened.countEverywhere(QStringLiteral("b")), 2);
    }
};

MORVANE_TEST(WidgetCacheTests)
#include "cache_tests.moc"
