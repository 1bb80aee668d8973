#include "storage/credential_store.h"

#include <QCoroSignal>
#include <QDebug>

#include <qt6keychain/keychain.h>

namespace {
std::shared_ptr<CredentialStore>& current()
{
    static std::shared_ptr<CredentialStore> store = std::make_shared<MemoryCredentialStore>();
    return store;
}
} // namespace

CredentialStore& CredentialStore::instance() { return *current(); }
void CredentialStore::setInstance(std::shared_ptr<CredentialStore> store)
{
    current() = store ? std::move(store) : std::make_shared<MemoryCredentialStore>();
}

void MemoryCredentialStore::check()
{
    ++m_operations;
    if (m_failing) throw CredentialStoreError("credential store unavailable");
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    check();
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd()) co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemoryCredentialStore::write(QString key, QString value)
{
    check();
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::remove(QString key)
{
    check();
    m_entries.remove(key);
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::removeAll()
{
    check();
    m_entries.clear();
    co_return;
}

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service))
{
}

const QStringList& KeychainCredentialStore::knownKeys()
{
    static const QStringList keys{QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                  QStringLiteral("token_expires_at"), QStringLiteral("user_id")};
    return keys;
}

bool KeychainCredentialStore::fallBackIfUnavailable(int error, const QString& message)
{
    const bool unavailable = error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || (error == QKeychain::OtherError
            && (message.contains(QLatin1String("DBus"), Qt::CaseInsensitive)
                || message.contains(QLatin1String("D-Bus"), Qt::CaseInsensitive)
                || message.contains(QLatin1String("secret"), Qt::CaseInsensitive)));
    if (unavailable && !m_fallback) {
        qWarning().noquote() << "[CredentialStore] No system keyring answered (" + message
                + "); credentials are kept in memory for this session only";
        m_fallback = std::make_unique<MemoryCredentialStore>();
    }
    return unavailable;
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    if (m_fallback) co_return co_await m_fallback->read(key);
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    const int error = job->error();
    if (error == QKeychain::NoError) co_return job->textData();
    if (error == QKeychain::EntryNotFound) co_return std::nullopt;
    if (fallBackIfUnavailable(error, job->errorString())) co_return co_await m_fallback->read(key);
    throw CredentialStoreError(job->errorString().toStdString());
}

QCoro::Task<void> KeychainCredentialStore::write(QString key, QString value)
{
    if (m_fallback) co_return co_await m_fallback->write(key, value);
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    const int error = job->error();
    if (error == QKeychain::NoError) co_return;
    if (fallBackIfUnavailable(error, job->errorString())) co_return co_await m_fallback->write(key, value);
    throw CredentialStoreError(job->errorString().toStdString());
}

QCoro::Task<void> KeychainCredentialStore::remove(QString key)
{
    if (m_fallback) co_return co_await m_fallback->remove(key);
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    const int error = job->error();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) co_return;
    if (fallBackIfUnavailable(error, job->errorString())) co_return co_await m_fallback->remove(key);
    throw CredentialStoreError(job->errorString().toStdString());
}

QCoro::Task<void> KeychainCredentialStore::removeAll()
{
    for (const QString& key : knownKeys()) co_await remove(key);
}
