#include "services/account_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/token_store.h"
#include "utils/log_categories.h"

namespace {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString authUrl(const QString& path) { return EnvConfig::authBaseUrl() + path; }

RequestOptions jsonPost(const QString& url, Json body)
{
    RequestOptions r = RequestOptions::post(url);
    r.jsonBody = std::move(body);
    r.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return r;
}

QCoro::Task<HttpResponse> send(RequestOptions request)
{
    // The engine is held for the whole request: it outlives a client replaced meanwhile.
    const std::shared_ptr<HttpEngine> engine = DioClient::instance().sharedEngine();
    co_return co_await engine->fetch(std::move(request));
}

// Any successful reply counts, whatever its 2xx status: the outcome reports 200 and the
// reply's map (an empty one for a 204).
QCoro::Task<AuthOutcome> passwordRequest(QString path, Json body, QString errorPrefix)
{
    try {
        HttpResponse response = co_await send(jsonPost(authUrl(path), std::move(body)));
        AuthOutcome outcome;
        outcome.success = true;
        outcome.statusCode = 200;
        outcome.data = response.data.is_object() ? response.data : Json::object();
        co_return outcome;
    } catch (const HttpFailure& failure) {
        qCDebug(lcAuth).noquote() << errorPrefix + errorText(failure);
        co_return AuthOutcome::fromDioException(failure);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << errorPrefix + errorText(e);
        co_return AuthOutcome::unreachable();
    }
}

} // namespace

QCoro::Task<AuthOutcome> AccountService::requestPasswordReset(QString email)
{
    return passwordRequest(QStringLiteral("/auth/reset-password/request"), Json{{"email", email.toStdString()}},
                           QStringLiteral("Password reset request error: "));
}

QCoro::Task<AuthOutcome> AccountService::resetPassword(QString email, QString newPassword, QString token)
{
    return passwordRequest(QStringLiteral("/auth/reset-password/verify"),
                           Json{{"email", email.toStdString()}, {"token", token.toStdString()}, {"newPassword", newPassword.toStdString()}},
                           QStringLiteral("Password reset verification error: "));
}

QCoro::Task<bool> AccountService::changePassword(QString currentPassword, QString newPassword)
{
    try {
        const std::optional<QString> token = co_await TokenStore::readAccessToken();
        RequestOptions request = jsonPost(authUrl(QStringLiteral("/auth/update-password")),
                                          Json{{"currentPassword", currentPassword.toStdString()}, {"newPassword", newPassword.toStdString()}});
        if (token && !token->isEmpty()) request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
        co_await send(std::move(request));
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Failed to change password: " + errorText(e);
        co_return false;
    }
}

QCoro::Task<void> AccountService::requestAccountDeletion()
{
    try {
        co_await send(RequestOptions::post(DioClient::url(QStringLiteral("/auth/delete-account/request"), MicroserviceHost::auth)));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Request account deletion error: " + errorText(e);
        throw;
    }
}

QCoro::Task<void> AccountService::confirmAccountDeletion(QString token)
{
    try {
        Json body = Json::object();
        body["token"] = token.toStdString();
        co_await send(jsonPost(DioClient::url(QStringLiteral("/auth/delete-account/confirm"), MicroserviceHost::auth), std::move(body)));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Confirm account deletion error: " + errorText(e);
        throw;
    }
}

QCoro::Task<void> AccountService::revokeAppleToken()
{
    try {
        co_await send(RequestOptions::post(DioClient::url(QStringLiteral("/oauth/apple/revoke"), MicroserviceHost::auth)));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Apple token revocation (non-fatal): " + errorText(e);
    }
}
