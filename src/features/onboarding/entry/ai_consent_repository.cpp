/*
 * Sends the consent and turns the reply into a status, or into one of two user-facing errors.
 */
#include "features/onboarding/entry/ai_consent_repository.h"

#include "net/dio_client.h"
#include "utils/json.h"

#include <QDebug>

namespace {
bool consentStatusOk(const Json& reply)
{
    // The comparison is exact: "OK" or a missing status counts as failure.
    const Json* status = reply.is_object() ? json::findExact(reply, "status") : nullptr;
    return status && status->is_string() && (*status == "ok" || *status == "success");
}
} // namespace

QCoro::Task<AiConsentStatus> AiConsentRepository::grant(DioClient& http)
{
    try {
        Json body = Json::object();
        body["granted"] = true;
        auto put = http.engine().put(QStringLiteral("/user/ai-consent"), std::move(body));
        const HttpResponse response = co_await std::move(put);
        // Refers into response, which lives in the coroutine frame until the function ends.
        const Json& reply = response.data;
        const Json* data = reply.is_object() ? json::findExact(reply, "data") : nullptr;
        if (!consentStatusOk(reply) || !data || !data->is_object()) throw AiConsentException(QString::fromLatin1(kShapeMessage));
        co_return AiConsentStatus::fromJson(*data);
    } catch (const AiConsentException& e) {
        // Must stand before the std::exception handler, which would also match this type and
        // replace the shape message with the grant message.
        qDebug().noquote() << "[AiConsentRepository] grant failed: " + e.message();
        throw;
    } catch (const std::exception& e) {
        qDebug().noquote() << "[AiConsentRepository] grant failed: " + QString::fromUtf8(e.what());
        throw AiConsentException(QString::fromLatin1(kGrantMessage));
    }
}
