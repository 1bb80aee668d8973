#include "core/onboarding/onboarding_reset_client.h"

#include "net/dio_client.h"
#include "utils/json.h"

QCoro::Task<Json> OnboardingResetClient::reset() const
{
    auto call = DioClient::fetch(RequestOptions::post(DioClient::url(QStringLiteral("/onboarding/reset"), MicroserviceHost::api)));
    const HttpResponse response = co_await std::move(call);
    co_return response.data;
}
