#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <QCoroTask>

#include <optional>

class CredentialStore;

// The session's token pair in the credential store: the keys, the one expiry rule, the pair
// written and cleared together. Reads and writes throw what the credential store throws; the
// callers decide how a broken store is logged and what it means for them.
class TokenStore {
public:
    static const QString& accessTokenKey();  // "access_token"
    static const QString& refreshTokenKey(); // "refresh_token"
    static const QString& expiresAtKey();    // "token_expires_at": ms since the epoch, decimal

    // A token counts as expired this long before its stored expiry.
    static constexpr qint64 expiryMarginMs = 10000;
    // The expiry a stored value names, or nullopt when it is absent or not a whole decimal
    // number of milliseconds.
    static std::optional<qint64> parseExpiry(const std::optional<QString>& stored);
    // The one expiry rule: a missing or unreadable expiry counts as expired (a refresh then
    // decides); otherwise expired once now is past the expiry less the margin.
    static bool isExpired(const std::optional<QString>& stored, qint64 nowMs);

    // Each of the calls below works on the given store.
    static QCoro::Task<std::optional<QString>> readAccessToken(CredentialStore& store);
    static QCoro::Task<std::optional<QString>> readRefreshToken(CredentialStore& store);
    static QCoro::Task<std::optional<QString>> readExpiresAt(CredentialStore& store);
    // Reads the expiry and applies the rule at nowMs.
    static QCoro::Task<bool> isAccessTokenExpired(CredentialStore& store, qint64 nowMs);

    // Writes the three entries together (expiry = nowMs + expiresIn seconds) and waits for all
    // of them, also when one fails; then throws the first failure.
    static QCoro::Task<void> writePair(CredentialStore& store, QString accessToken, qint64 expiresInSeconds, QString refreshToken,
                                       qint64 nowMs);
    // A token without a refresh token: no expiry entry is written.
    static QCoro::Task<void> writeAccessToken(CredentialStore& store, QString accessToken);
    // After a refresh: the refresh token only when a new one came, then the access token,
    // then the expiry. Throws on the first failure.
    static QCoro::Task<void> writeRefreshed(CredentialStore& store, QString accessToken, QString refreshToken, qint64 expiresAtMs);

    // Deletes the three entries together and waits for all of them. Never throws: gives the
    // key and error text of every deletion that failed.
    static QCoro::Task<QList<QPair<QString, QString>>> clear(CredentialStore& store);
};
