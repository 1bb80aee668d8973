/*
 * Sends the onboarding calls over the shared DioClient engine, where a failed request is logged
 * and rethrown to the awaiting caller, while the session refresh after a completion may fail
 * without turning that completion into an error.
 */
#include "services/onboarding_repository.h"

#include "net/dio_client.h"
#include "services/auth_service.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<void> OnboardingRepository::completeOnboarding(QString reason)
{
    RequestOptions request = RequestOptions::put(DioClient::url(QString::fromLatin1(kCompletePath), MicroserviceHost::api));
    Json body = Json::object();
    body["reason"] = reason.toStdString();
    request.jsonBody = std::move(body);
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    try {
        co_await DioClient::instance().engine().fetch(std::move(request));
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[OnboardingRepository] Error completing onboarding: ")
                                       + QString::fromUtf8(e.what());
        // Rethrowing also skips the refresh below, so the session context is reloaded only after
        // an accepted PUT.
        throw;
    }
    // The completion already stands at this point; letting a refresh error out would report it to
    // the caller as failed.
    try {
        co_await AuthService::instance().fetchSessionContext();
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[OnboardingRepository] Session refresh after completion failed: ")
                                       + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> OnboardingRepository::reset()
{
    try {
        auto request = DioClient::instance().engine().post(QStringLiteral("/onboarding/reset"));
        co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[OnboardingRepository] Error resetting onboarding: ") + QString::fromUtf8(e.what());
        throw;
    }
}
