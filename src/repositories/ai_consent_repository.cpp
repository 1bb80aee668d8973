/*
 * Sends the consent and judges it by the reply's body, so a request that went through can still
 * end in AiConsentRefused.
 */
#include "repositories/ai_consent_repository.h"

#include "net/dio_client.h"
#include "utils/json.h"

QCoro::Task<void> AiConsentRepository::grant()
{
    Json body = Json::object();
    body["granted"] = true;
    auto put = DioClient::instance().engine().put(QStringLiteral("/user/ai-consent"), std::move(body));
    const HttpResponse response = co_await std::move(put);
    const Json& reply = response.data;
    // The kind and the key are tested before the index, because indexing a const Json by a missing
    // key is undefined.
    if (!isSuccessEnvelope(reply) || !reply.is_object() || !reply.contains("data") || !reply["data"].is_object())
        throw AiConsentRefused();
}
