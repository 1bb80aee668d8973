/*
 * Sends the password, account-deletion and Apple revocation requests to the auth host, with a
 * different way of reporting failure for each group. The two reset calls share passwordRequest,
 * which turns an exception into an AuthOutcome. changePassword reduces it to false, the deletion
 * calls log and rethrow it, and the revocation only logs it. changePassword is also the one call
 * that reads the stored token and sets the authentication headers here.
 */
#include "services/account_service.h"

#include "net/dio_client.h"
#include "storage/token_store.h"
#include "utils/log_categories.h"

namespace {

// Any successful reply counts, whatever its 2xx status: the outcome reports 200 and the
// reply's map (an empty one for a 204).
QCoro::Task<AuthOutcome> passwordRequest(DioClient& http, QString path, Json body, QString errorPrefix)
{
    // The strings and the body are parameters by value, so the coroutine keeps them across the
    // co_await. http is a reference: the client must outlive the task.
    try {
        HttpResponse response = co_await http.send(RequestOptions::postJson(DioClient::url(path, MicroserviceHost::auth), std::move(body)));
        AuthOutcome outcome;
        outcome.success = true;
        outcome.statusCode = 200;
        // A reply that is a list or plain text also becomes an empty object, so on success the
        // data can be read as a map.
        outcome.data = response.data.is_object() ? response.data : Json::object();
        co_return outcome;
    } catch (const HttpFailure& failure) {
        qCDebug(lcAuth).noquote() << errorPrefix + QString::fromUtf8(failure.what());
        co_return AuthOutcome::fromDioException(failure);
    } catch (const std::exception& e) {
        // Any other std::exception ends up here and is reported as unreachable, whatever its
        // cause.
        qCDebug(lcAuth).noquote() << errorPrefix + QString::fromUtf8(e.what());
        co_return AuthOutcome::unreachable();
    }
}

} // namespace

QCoro::Task<AuthOutcome> AccountService::requestPasswordReset(DioClient& http, QString email)
{
    // This returns the helper's task and is no coroutine itself, so email only has to live until
    // the body is built.
    return passwordRequest(http, QStringLiteral("/auth/reset-password/request"), Json{{"email", email.toStdString()}},
                           QStringLiteral("Password reset request error: "));
}

QCoro::Task<AuthOutcome> AccountService::resetPassword(DioClient& http, QString email, QString newPassword, QString token)
{
    return passwordRequest(http, QStringLiteral("/auth/reset-password/verify"),
                           Json{{"email", email.toStdString()}, {"token", token.toStdString()}, {"newPassword", newPassword.toStdString()}},
                           QStringLiteral("Password reset verification error: "));
}

QCoro::Task<bool> AccountService::changePassword(DioClient& http, CredentialStore& credentials, QString currentPassword, QString newPassword)
{
    try {
        // Reading the store lies inside the try, so a failure there also gives false and nothing
        // is sent. An absent token does not stop the call: the empty optional goes on to
        // authHeaders.
        const std::optional<QString> token = co_await TokenStore::readAccessToken(credentials);
        RequestOptions request = RequestOptions::postJson(DioClient::url(QStringLiteral("/auth/update-password"), MicroserviceHost::auth),
                                          Json{{"currentPassword", currentPassword.toStdString()}, {"newPassword", newPassword.toStdString()}});
        // The headers are built from the request's own path, so this has to happen before the
        // request is moved into send.
        request.headers.set(http.authHeaders(QUrl(request.path), token));
        co_await http.send(std::move(request));
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Failed to change password: " + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> AccountService::requestAccountDeletion(DioClient& http)
{
    try {
        co_await http.send(RequestOptions::post(DioClient::url(QStringLiteral("/auth/delete-account/request"), MicroserviceHost::auth)));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Request account deletion error: " + QString::fromUtf8(e.what());
        // Rethrows the same exception with its type intact; the caller meets it when it awaits the
        // task.
        throw;
    }
}

QCoro::Task<void> AccountService::confirmAccountDeletion(DioClient& http, QString token)
{
    try {
        Json body = Json::object();
        body["token"] = token.toStdString();
        co_await http.send(RequestOptions::postJson(DioClient::url(QStringLiteral("/auth/delete-account/confirm"), MicroserviceHost::auth), std::move(body)));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Confirm account deletion error: " + QString::fromUtf8(e.what());
        throw;
    }
}

QCoro::Task<void> AccountService::revokeAppleToken(DioClient& http)
{
    try {
        co_await http.send(RequestOptions::post(DioClient::url(QStringLiteral("/oauth/apple/revoke"), MicroserviceHost::auth)));
    } catch (const std::exception& e) {
        // The exception ends here, so a caller that awaits this can go on with its next step but
        // does not learn of the failure.
        qCDebug(lcAuth).noquote() << "[AuthService] Apple token revocation (non-fatal): " + QString::fromUtf8(e.what());
    }
}
