#include "core/onboarding/onboarding_reset_client.h"

#include "net/dio_client.h"
#include "utils/json.h"

QCoro::Task<Json> OnboardingResetClient::reset() const
{
    // Held by the call itself: the client may be a temporary that is gone before the reply.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    RequestOptions request = RequestOptions::post(DioClient::url(QStringLiteral("/onboarding/reset"), MicroserviceHost::api));
    auto call = engine->fetch(std::move(request));
    const HttpResponse response = co_await std::move(call);
    co_return response.data;
}
