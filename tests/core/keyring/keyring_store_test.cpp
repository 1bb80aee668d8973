// The keychain-backed store over a scripted keyring: what the probe decides, that the
// operations of the first moments wait for that one probe, what getting ready ahead reads and
// answers, and that a keyring failing or hanging later leaves the process with the values it
// already had.

#include "keyring_fakes.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

#include <vector>

using Call = KeyringBackend::Call;
using Answer = FakeKeyring::Answer;
Q_DECLARE_METATYPE(KeyringBackend::Call)
Q_DECLARE_METATYPE(FakeKeyring::Answer)

namespace {
constexpr std::chrono::milliseconds kTimeout{60};
const QString kUser = QStringLiteral("user_id");

struct Fixture {
    explicit Fixture(std::chrono::milliseconds timeout = kTimeout)
    {
        store = std::make_unique<KeychainCredentialStore>(keyring, timeout);
    }
    std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
    std::unique_ptr<KeychainCredentialStore> store;
    StorageLog log;

    std::optional<QString> read(const QString& key) { return await(store->read(key)); }
    void write(const QString& key, const QString& value) { await(store->write(key, value)); }
    void remove(const QString& key) { await(store->remove(key)); }
    // From now on every call to the keyring answers this way.
    void breakKeyring(Answer how)
    {
        keyring->behaviour = [how](Call, const QString&) { return how; };
    }
};

QCoro::Task<void> all(std::vector<QCoro::Task<void>> tasks)
{
    for (auto& task : tasks) co_await std::move(task);
}
QCoro::Task<void> readInto(CredentialStore* store, QString key, std::optional<QString>* out) { *out = co_await store->read(key); }
} // namespace

class KeyringStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void probeDecides_data()
    {
        QTest::addColumn<Call>("call");     // the probe's call that misbehaves
        QTest::addColumn<Answer>("answer"); // how
        QTest::addColumn<QString>("reason"); // empty: the keyring is used
        QTest::newRow("keyring answers") << Call::Write << Answer::Normally << QString();
        QTest::newRow("write fails") << Call::Write << Answer::Fail << "writing a probe entry failed: Unknown error";
        QTest::newRow("write hangs") << Call::Write << Answer::Hang << "writing a probe entry failed: no answer within 60 ms";
        QTest::newRow("read fails") << Call::Read << Answer::Fail << "reading the probe entry back failed: Unknown error";
        QTest::newRow("read hangs") << Call::Read << Answer::Hang << "reading the probe entry back failed: no answer within";
        QTest::newRow("read gives another value") << Call::Read << Answer::Garble << "the probe entry read back is not the one written";
        QTest::newRow("delete fails") << Call::Remove << Answer::Fail << "deleting the probe entry failed: Unknown error";
        QTest::newRow("delete hangs") << Call::Remove << Answer::Hang << "deleting the probe entry failed: no answer within";
    }
    void probeDecides()
    {
        QFETCH(Call, call);
        QFETCH(Answer, answer);
        QFETCH(QString, reason);
        Fixture f;
        f.keyring->behaviour = [call, answer](Call c, const QString&) { return c == call ? answer : Answer::Normally; };
        f.keyring->entries.insert(kUser, QStringLiteral("u-7"));

        const auto first = f.read(kUser);
        f.write(kAccess, QStringLiteral("acc-1"));
        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("acc-1")));
        f.remove(kAccess);
        QCOMPARE(f.read(kAccess), std::nullopt);

        const QString probe = KeychainCredentialStore::probeKey();
        if (reason.isEmpty()) {
            QVERIFY(f.store->usesKeyring());
            QCOMPARE(first, std::optional<QString>(QStringLiteral("u-7")));
            QCOMPARE(f.keyring->calls.mid(0, 3),
                     (QStringList{"write " + probe, "read " + probe, "remove " + probe}));
            QCOMPARE(f.keyring->calls.mid(3), (QStringList{"read user_id", "write access_token", "read access_token",
                                                           "remove access_token", "read access_token"}));
            QVERIFY(!f.keyring->entries.contains(probe));
            QVERIFY(f.log.warnings().isEmpty());
        } else {
            QVERIFY(!f.store->usesKeyring());
            QCOMPARE(first, std::nullopt); // nothing was held yet
            QVERIFY(f.keyring->calls.filter(probe).size() == f.keyring->calls.size()); // only the probe reached it
            QCOMPARE(f.log.warnings().size(), 1);
            QVERIFY2(f.log.warnings().constFirst().contains(reason), qPrintable(f.log.warnings().constFirst()));
            QVERIFY(f.log.warnings().constFirst().endsWith(
                QLatin1String("credentials are kept in memory for this session only")));
        }
        // Nothing the client stored is ever part of the line.
        QVERIFY(f.log.warnings().filter(QStringLiteral("acc-1")).isEmpty());
    }

    // Operations started before the probe has finished all wait for the one probe.
    void earlyOperationsShareTheProbe_data()
    {
        QTest::addColumn<Answer>("probeWrite");
        QTest::addColumn<bool>("keyring");
        QTest::newRow("keyring answers") << Answer::Normally << true;
        QTest::newRow("keyring hangs") << Answer::Hang << false;
    }
    void earlyOperationsShareTheProbe()
    {
        QFETCH(Answer, probeWrite);
        QFETCH(bool, keyring);
        Fixture f;
        f.keyring->behaviour = [probeWrite](Call c, const QString& key) {
            return c == Call::Write && key == KeychainCredentialStore::probeKey() ? probeWrite : Answer::Normally;
        };
        std::optional<QString> access, refresh;
        std::vector<QCoro::Task<void>> tasks;
        // Getting the store ready ahead (as start-up does) is the same probe, not a second one.
        tasks.push_back(f.store->prepare(true));
        tasks.push_back(f.store->write(kAccess, QStringLiteral("acc-1")));
        tasks.push_back(readInto(f.store.get(), kAccess, &access));
        tasks.push_back(f.store->write(kRefresh, QStringLiteral("ref-1")));
        tasks.push_back(readInto(f.store.get(), kRefresh, &refresh));
        await(all(std::move(tasks)));

        QCOMPARE(access, std::optional<QString>(QStringLiteral("acc-1")));
        QCOMPARE(refresh, std::optional<QString>(QStringLiteral("ref-1")));
        QCOMPARE(f.keyring->calls.filter("write " + KeychainCredentialStore::probeKey()).size(), 1);
        QCOMPARE(f.store->usesKeyring(), keyring);
        QCOMPARE(f.log.warnings().size(), keyring ? 0 : 1);
        if (keyring) QCOMPARE(f.keyring->entries.value(kRefresh), QStringLiteral("ref-1"));
    }

    // Getting ready ahead reads the known entries once, before the probe; until the read-ahead
    // ends they answer reads without a call, and writing back a value read calls nothing,
    // while every change still reaches the keyring and is what later reads see.
    void readAheadAnswersStartupReads()
    {
        Fixture f;
        f.keyring->entries.insert(kAccess, QStringLiteral("acc-1"));
        f.keyring->entries.insert(kUser, QStringLiteral("u-7"));
        await(f.store->prepare(true));
        const QStringList ahead{"read access_token", "read refresh_token", "read token_expires_at", "read user_id"};
        const QString probe = KeychainCredentialStore::probeKey();
        QCOMPARE(f.keyring->calls, ahead + (QStringList{"write " + probe, "read " + probe, "remove " + probe}));

        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("acc-1")));
        QCOMPARE(f.read(kRefresh), std::nullopt);
        f.write(kUser, QStringLiteral("u-7"));
        QCOMPARE(f.keyring->calls.size(), 3 + ahead.size()); // nothing called

        f.write(kAccess, QStringLiteral("acc-2"));
        f.remove(kUser);
        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("acc-2")));
        QCOMPARE(f.read(kUser), std::nullopt);
        QCOMPARE(f.keyring->calls.mid(3 + ahead.size()),
                 (QStringList{"write access_token", "remove user_id", "read access_token", "read user_id"}));
        QCOMPARE(f.keyring->entries.value(kAccess), QStringLiteral("acc-2"));
        QVERIFY(!f.keyring->entries.contains(kUser));

        // Once it ends, another process's change is seen.
        f.keyring->entries.insert(kRefresh, QStringLiteral("ref-9"));
        QCOMPARE(f.read(kRefresh), std::nullopt);
        f.store->endReadAhead();
        QCOMPARE(f.read(kRefresh), std::optional<QString>(QStringLiteral("ref-9")));
        QVERIFY(f.store->usesKeyring());
        QVERIFY(f.log.warnings().isEmpty());
    }

    // The start-up's reads (and its write-back of a value read) are answered once the
    // read-ahead is done, while the probe still waits for the keyring; a change waits for the
    // probe, and a read of its key that comes after it sees the change, not what was read ahead.
    void readAheadAnswersBeforeTheProbe()
    {
        Fixture f(std::chrono::milliseconds(60000));
        f.keyring->entries.insert(kAccess, QStringLiteral("acc-1"));
        f.keyring->entries.insert(kUser, QStringLiteral("u-7"));
        const QString probe = KeychainCredentialStore::probeKey();
        f.keyring->behaviour = [probe](Call c, const QString& key) {
            return c == Call::Write && key == probe ? Answer::Hang : Answer::Normally;
        };
        QCoro::Task<void> prepared = f.store->prepare(true);
        std::optional<QString> access, refresh;
        std::vector<QCoro::Task<void>> startup;
        startup.push_back(readInto(f.store.get(), kAccess, &access));
        startup.push_back(readInto(f.store.get(), kRefresh, &refresh));
        startup.push_back(f.store->write(kUser, QStringLiteral("u-7")));
        await(all(std::move(startup)));
        QCOMPARE(access, std::optional<QString>(QStringLiteral("acc-1")));
        QCOMPARE(refresh, std::nullopt);
        const QStringList ahead{"read access_token", "read refresh_token", "read token_expires_at", "read user_id"};
        QCOMPARE(f.keyring->calls, ahead + (QStringList{"write " + probe})); // the probe hangs still

        std::optional<QString> accessAfter = QStringLiteral("unread"), userAfter = QStringLiteral("unread");
        std::vector<QCoro::Task<void>> changes;
        changes.push_back(f.store->write(kAccess, QStringLiteral("acc-2")));
        changes.push_back(readInto(f.store.get(), kAccess, &accessAfter));
        changes.push_back(f.store->remove(kUser));
        changes.push_back(readInto(f.store.get(), kUser, &userAfter));
        QCOMPARE(f.keyring->calls.size(), ahead.size() + 1); // all wait for the probe
        f.keyring->wakeUp();
        await(all(std::move(changes)));
        await(std::move(prepared));
        QCOMPARE(accessAfter, std::optional<QString>(QStringLiteral("acc-2")));
        QCOMPARE(userAfter, std::nullopt);
        QVERIFY(f.store->usesKeyring());
        QCOMPARE(f.keyring->entries.value(kAccess), QStringLiteral("acc-2"));
        QVERIFY(!f.keyring->entries.contains(kUser));
        QVERIFY(f.log.warnings().isEmpty());
    }

    // Getting ready without the read-ahead probes only; every read asks the keyring.
    void preparesWithoutReadAhead()
    {
        Fixture f;
        await(f.store->prepare(false));
        QCOMPARE(f.keyring->calls.size(), 3);
        QCOMPARE(f.read(kAccess), std::nullopt);
        QCOMPARE(f.keyring->calls.size(), 4);
    }

    // A read of the read-ahead that fails or hangs is a keyring that cannot be used: the store
    // keeps what it read before in memory, and what waited for it goes on.
    void readAheadFailureFallsBack_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fails") << Answer::Fail << "reading \"token_expires_at\" failed: Unknown error";
        QTest::newRow("hangs") << Answer::Hang << "reading \"token_expires_at\" failed: no answer within 60 ms";
    }
    void readAheadFailureFallsBack()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, reason);
        Fixture f;
        f.keyring->entries.insert(kAccess, QStringLiteral("acc-1"));
        f.keyring->behaviour = [answer](Call c, const QString& key) {
            return c == Call::Read && key == QLatin1String("token_expires_at") ? answer : Answer::Normally;
        };
        std::optional<QString> access;
        std::vector<QCoro::Task<void>> tasks;
        tasks.push_back(f.store->prepare(true));
        tasks.push_back(readInto(f.store.get(), kAccess, &access));
        await(all(std::move(tasks)));

        QCOMPARE(access, std::optional<QString>(QStringLiteral("acc-1")));
        QVERIFY(!f.store->usesKeyring());
        QCOMPARE(f.log.warnings().size(), 1);
        QVERIFY2(f.log.warnings().constFirst().contains(reason), qPrintable(f.log.warnings().constFirst()));
        QCOMPARE(f.keyring->calls.filter(QStringLiteral("user_id")).size(), 0); // the read-ahead stopped there
    }

    // A keyring that worked at start and then fails or stops answering: the process goes on
    // with what it held, and a late answer changes nothing.
    void laterFailureKeepsHeldValues_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fails") << Answer::Fail << "reading \"access_token\" failed: Unknown error";
        QTest::newRow("hangs") << Answer::Hang << "reading \"access_token\" failed: no answer within 60 ms";
    }
    void laterFailureKeepsHeldValues()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, reason);
        Fixture f;
        f.keyring->entries.insert(kUser, QStringLiteral("u-7"));
        f.write(kAccess, QStringLiteral("acc-1"));
        f.write(kRefresh, QStringLiteral("ref-1"));
        QCOMPARE(f.read(kUser), std::optional<QString>(QStringLiteral("u-7")));
        QVERIFY(f.store->usesKeyring());

        f.breakKeyring(answer);
        const int callsBefore = f.keyring->calls.size();
        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("acc-1")));
        QVERIFY(!f.store->usesKeyring());
        QCOMPARE(f.read(kUser), std::optional<QString>(QStringLiteral("u-7")));
        f.write(kAccess, QStringLiteral("acc-2"));
        f.remove(kRefresh);
        f.keyring->wakeUp();
        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("acc-2")));
        QCOMPARE(f.read(kRefresh), std::nullopt);
        QCOMPARE(f.keyring->calls.size(), callsBefore + 1); // the failed read only
        QCOMPARE(f.log.warnings().size(), 1);
        QVERIFY2(f.log.warnings().constFirst().contains(reason), qPrintable(f.log.warnings().constFirst()));

        // Clearing the session works on the held values too.
        await(f.store->removeAll());
        QCOMPARE(f.read(kUser), std::nullopt);
    }

    // A read that the keyring answers after a newer write was started does not bring the older
    // value back once the store has fallen back to memory.
    void readRacingWriteKeepsNewerValue()
    {
        Fixture f;
        f.write(kAccess, QStringLiteral("old"));
        std::optional<QString> seen;
        std::vector<QCoro::Task<void>> tasks;
        tasks.push_back(readInto(f.store.get(), kAccess, &seen));
        tasks.push_back(f.store->write(kAccess, QStringLiteral("new")));
        await(all(std::move(tasks)));
        QCOMPARE(seen, std::optional<QString>(QStringLiteral("old")));

        f.breakKeyring(Answer::Fail);
        QCOMPARE(f.read(kAccess), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(f.log.warnings().size(), 1);
    }
};
MORVANE_TEST(KeyringStoreTest)

#include "keyring_store_test.moc"
