/*
 * Sends the acknowledgement of the brand kit step and turns the reply into a result or a typed
 * failure. The client's ack only builds the body; a free coroutine that takes the engine and the
 * body by value does the request, so a running request needs no member of the client. A 400
 * becomes the validation exception, with a text a page can show.
 */
#include "features/onboarding/plans/onboarding_brand_kit_ack_api.h"

#include "net/http_engine.h"
#include "state/state_error.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

QString brandKitAckRefusal(const HttpFailure& failure)
{
    const Json body = failure.body();
    if (body.is_object())
        if (const Json* message = json::findExact(body, "message"); message && message->is_string())
            return json::toQt(message->get<std::string>());
    return QString::fromLatin1(BrandKitAckValidationException::kDefaultMessage);
}

QCoro::Task<BrandKitAckResult> postBrandKitAck(std::shared_ptr<HttpEngine> engine, Json body)
{
    // Declared outside the try because data below points into this response and is read after the
    // catch.
    HttpResponse response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/brand-kit/ack"), std::move(body));
    } catch (const HttpFailure& failure) {
        if (failure.statusCode() == 400) throw BrandKitAckValidationException(brandKitAckRefusal(failure));
        throw;
    }
    const Json* data = response.data.is_object() ? json::findExact(response.data, "data") : nullptr;
    if (!data || !data->is_object()) throw StateError(OnboardingBrandKitAckApi::kUnexpectedReply);
    co_return BrandKitAckResult::fromJson(*data);
}

} // namespace

BrandKitAckResult BrandKitAckResult::fromJson(const Json& data)
{
    namespace ex = json::exact;
    BrandKitAckResult result;
    result.submittedAt = ex::optText(data, "submittedAt");
    result.skipped = ex::optBool(data, "skipped");
    result.brandKitId = ex::optText(data, "brandKitId");
    return result;
}

BrandKitAckValidationException::BrandKitAckValidationException(const QString& message)
    : std::runtime_error((QStringLiteral("BrandKitAckValidationException: ") + message).toStdString())
    , m_message(message)
{
}

OnboardingBrandKitAckApi::OnboardingBrandKitAckApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
}

QCoro::Task<BrandKitAckResult> OnboardingBrandKitAckApi::ack(std::optional<QString> brandKitId, std::optional<bool> skipped) const
{
    Json body = Json::object();
    // Tests whether a value was given, not whether it is true: a given false is sent as false. A
    // skip with no kit sends {"skipped": true} alone.
    if (skipped) body["skipped"] = *skipped;
    json::putIf(body, "brandKitId", brandKitId);
    return postBrandKitAck(m_engine, std::move(body));
}
