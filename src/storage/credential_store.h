#pragma once

#include <QHash>
#include <QStringList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class Completion;

// Thrown by a credential store whose backend refused an operation.
class CredentialStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The operating system's credential store: texts only, every operation asynchronous and
// allowed to fail (with CredentialStoreError).
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Deleting a missing key is no failure.
    virtual QCoro::Task<void> remove(QString key) = 0;
    // Deletes every entry the application keeps.
    virtual QCoro::Task<void> removeAll() = 0;
    // Gets the store ready for its first operations (a keyring is probed and, with readAhead,
    // the application's entries are read), so that the start-up's reads need not wait for
    // round trips; calling it is optional and it never fails.
    virtual QCoro::Task<void> prepare(bool /*readAhead*/) { co_return; }
    // From now on every read asks the store itself again: another process may change the
    // entries, so what was read ahead only answers the start-up's reads.
    virtual void endReadAhead() {}
};

// Keeps credentials in memory only. Tests use it with its failure switch.
class MemoryCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> removeAll() override;

    // Every later operation throws CredentialStoreError while set.
    void setFailing(bool failing) { m_failing = failing; }
    QHash<QString, QString> entries() const { return m_entries; }
    int operationCount() const { return m_operations; }

private:
    void check();
    QHash<QString, QString> m_entries;
    bool m_failing = false;
    int m_operations = 0;
};

// What one keyring call came back with.
struct KeyringReply {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Failed;
    QString value; // the text read
    QString error; // why it failed
};

// The system keyring's three calls, under the application's service name. Each call reports
// through its callback at most once; a keyring that hangs never does.
class KeyringBackend {
public:
    enum class Call { Read, Write, Remove };
    virtual ~KeyringBackend() = default;
    virtual void start(Call call, const QString& key, const QString& value, std::function<void(KeyringReply)> done) = 0;
    // Reads the keys one after the other, each as soon as the one before has answered, and
    // stops after the first that fails; each reply is reported with its index in keys, on the
    // thread that made the backend. This one starts each read from the answer to the one
    // before, wherever start() answers.
    virtual void readInOrder(const QStringList& keys, std::function<void(int, KeyringReply)> each);

    // QtKeychain's jobs: the Secret Service (GNOME Keyring, KWallet) on Linux. Never a plain file.
    static std::shared_ptr<KeyringBackend> system(QString service);
};

// The system keyring, judged by what it does: the first operation runs one probe (write, read
// back and delete a probe entry) and every operation that arrives meanwhile waits for it. When
// it comes from prepare(true), the known entries are read first, one at a time, and the probe
// follows: until endReadAhead() a read of one of them is answered from that as soon as it is
// done (without waiting for the probe), and writing the value it already has calls nothing;
// any other operation waits for the probe. When a step fails or gets no answer in time, and
// likewise when any later call fails or hangs, the store says so once in the log and keeps the
// credentials in memory for the rest of the process, starting from the values it already held:
// no operation fails on a storage error.
class KeychainCredentialStore final : public CredentialStore {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{4000};

    explicit KeychainCredentialStore(QString service, std::chrono::milliseconds timeout = kDefaultTimeout);
    // timeout bounds the whole probe and each later call.
    KeychainCredentialStore(std::shared_ptr<KeyringBackend> backend, std::chrono::milliseconds timeout);
    ~KeychainCredentialStore() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> removeAll() override;
    QCoro::Task<void> prepare(bool readAhead) override;
    void endReadAhead() override
    {
        m_readsAhead = false;
        m_readAhead.clear();
    }

    // False once the store keeps its credentials in memory only.
    bool usesKeyring() const { return m_mode != Mode::Memory; }

    static const QStringList& knownKeys();
    static QString probeKey();

private:
    enum class Mode { Unprobed, Probing, Keyring, Memory };
    QCoro::Task<void> ready();
    QCoro::Task<QString> probe(); // why the keyring cannot be used, empty when it can
    QCoro::Task<QString> readAhead(); // why a read failed, empty when all answered
    // For a key the read-ahead reads: waits until it is done; true while what it read answers.
    QCoro::Task<bool> awaitReadAhead(const QString& key);
    QCoro::Task<KeyringReply> call(KeyringBackend::Call call, QString key, QString value,
                                   std::chrono::milliseconds timeout);
    void fallBack(const QString& why);
    std::optional<QString> held(const QString& key) const;

    std::shared_ptr<KeyringBackend> m_backend;
    std::chrono::milliseconds m_timeout;
    Mode m_mode = Mode::Unprobed;
    bool m_readsAhead = false; // the probe is followed by the read-ahead
    std::shared_ptr<Completion> m_probeDone;
    std::shared_ptr<Completion> m_readAheadDone;
    // What the keyring holds as far as this process knows: every value read or written.
    QHash<QString, QString> m_held;
    // Per key, how many writes and deletions were started (a read that raced one of them
    // does not overwrite the newer value).
    QHash<QString, quint64> m_changes;
    // Per known key, what the read-ahead found (nullopt: no entry), dropped on a change.
    QHash<QString, std::optional<QString>> m_readAhead;
};
