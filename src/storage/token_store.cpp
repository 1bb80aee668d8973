/*
 * Keeps an access token, a refresh token and their expiry as three text entries in a credential
 * store handed in with each call; nothing is remembered here between calls. The expiry is written
 * as decimal text and read back through parseExpiry, on which isExpired rests. Writing a pair and
 * clearing start all three operations before the first is awaited, while the write after a refresh
 * goes step by step and stops at the first failure.
 */
#include "storage/token_store.h"

#include "storage/credential_store.h"
#include "utils/async.h"

#include <exception>

namespace {

// Waits for a task that is already running and gives its failure instead of throwing it (a
// task cannot carry an exception_ptr as its value, hence the wrapper).
struct Settled {
    // Null when the task ended without throwing.
    std::exception_ptr error;
};
QCoro::Task<Settled> settle(QCoro::Task<void> task)
{
    Settled settled;
    try {
        co_await std::move(task);
    } catch (...) {
        settled.error = std::current_exception();
    }
    co_return settled;
}
} // namespace

const QString& TokenStore::accessTokenKey()
{
    static const QString key = QStringLiteral("access_token");
    return key;
}

const QString& TokenStore::refreshTokenKey()
{
    static const QString key = QStringLiteral("refresh_token");
    return key;
}

const QString& TokenStore::expiresAtKey()
{
    static const QString key = QStringLiteral("token_expires_at");
    return key;
}

std::optional<qint64> TokenStore::parseExpiry(const std::optional<QString>& stored)
{
    if (!stored) return std::nullopt;
    bool ok = false;
    const qint64 value = stored->trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool TokenStore::isExpired(const std::optional<QString>& stored, qint64 nowMs)
{
    const std::optional<qint64> expiresAt = parseExpiry(stored);
    if (!expiresAt) return true;
    // The comparison is strict: with an expiry of 100000, a now of 90000 is still valid and 90001
    // is expired.
    return nowMs > *expiresAt - expiryMarginMs;
}

QCoro::Task<std::optional<QString>> TokenStore::readAccessToken(CredentialStore& store) { return store.read(accessTokenKey()); }
QCoro::Task<std::optional<QString>> TokenStore::readRefreshToken(CredentialStore& store) { return store.read(refreshTokenKey()); }
QCoro::Task<std::optional<QString>> TokenStore::readExpiresAt(CredentialStore& store) { return store.read(expiresAtKey()); }

QCoro::Task<bool> TokenStore::isAccessTokenExpired(CredentialStore& store, qint64 nowMs)
{
    const std::optional<QString> stored = co_await readExpiresAt(store);
    co_return isExpired(stored, nowMs);
}

QCoro::Task<void> TokenStore::writePair(CredentialStore& store, QString accessToken, qint64 expiresInSeconds, QString refreshToken,
                                        qint64 nowMs)
{
    // Seconds become milliseconds: a now of 5000 and a lifetime of 3600 give 3605000.
    const qint64 expiresAt = nowMs + expiresInSeconds * 1000;
    auto access = store.write(accessTokenKey(), accessToken);
    auto refresh = store.write(refreshTokenKey(), refreshToken);
    auto expiry = store.write(expiresAtKey(), QString::number(expiresAt));
    // All three were started above; each is awaited even when an earlier one failed.
    std::exception_ptr error = (co_await settle(std::move(access))).error;
    // An error already held is not replaced, so what is thrown is the first failure in the order
    // access, refresh, expiry, whichever happened first in time.
    if (std::exception_ptr e = (co_await settle(std::move(refresh))).error; !error) error = e;
    if (std::exception_ptr e = (co_await settle(std::move(expiry))).error; !error) error = e;
    if (error) std::rethrow_exception(error);
}

QCoro::Task<void> TokenStore::writeAccessToken(CredentialStore& store, QString accessToken) { return store.write(accessTokenKey(), accessToken); }

QCoro::Task<void> TokenStore::writeRefreshed(CredentialStore& store, QString accessToken, QString refreshToken, qint64 expiresAtMs)
{
    // An empty refresh token leaves the stored one in place. As a new one goes first, a failure
    // here leaves the other two entries untouched, and a failure further down finds the new
    // refresh token already stored.
    if (!refreshToken.isEmpty()) co_await store.write(refreshTokenKey(), refreshToken);
    co_await store.write(accessTokenKey(), accessToken);
    co_await store.write(expiresAtKey(), QString::number(expiresAtMs));
}

QCoro::Task<QList<QPair<QString, QString>>> TokenStore::clear(CredentialStore& store)
{
    const QString keys[] = {accessTokenKey(), refreshTokenKey(), expiresAtKey()};
    // removals[i] belongs to keys[i]; the loop relies on that to report a failure under its key.
    QCoro::Task<void> removals[] = {store.remove(keys[0]), store.remove(keys[1]), store.remove(keys[2])};
    QList<QPair<QString, QString>> failures;
    for (int i = 0; i < 3; ++i) {
        if (std::exception_ptr error = (co_await settle(std::move(removals[i]))).error) failures.append({keys[i], describeException(error)});
    }
    co_return failures;
}
