#pragma once

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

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

    static CredentialStore& instance();
    static void setInstance(std::shared_ptr<CredentialStore> store);
};

// Keeps credentials in memory only. The app uses it where no keyring answers (they then last
// for the session, never in a plain file); tests use it with its failure switch.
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

// The OS keyring through QtKeychain. When the keyring does not answer at all (a headless
// machine without a secret service), it says so once in the log and keeps the credentials in
// memory for the rest of the session.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> removeAll() override;

    static const QStringList& knownKeys();

private:
    bool fallBackIfUnavailable(int error, const QString& message);
    QString m_service;
    std::unique_ptr<MemoryCredentialStore> m_fallback;
};
