/*
 * Posts one request and reads the signed address from the JSON reply, keeping an absent address,
 * which gives empty text, apart from a malformed reply, which throws.
 */
#include "features/help/supporter_pdf_client.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json_read.h"

QCoro::Task<QString> SupporterPdfClient::signedUrl(DioClient& http)
{
    // Shared ownership in the coroutine's frame keeps the engine alive until the reply is in.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    auto sending = engine->fetch(RequestOptions::post(DioClient::url(QStringLiteral("/supporters/onboarding-pdf"))));
    const HttpResponse response = co_await sending;
    if (!response.data.is_object()) throw json::TypeError("type error: the invite PDF reply should be a map");
    const Json* data = json::exact::at(response.data, "data");
    if (!data || !data->is_object()) throw json::TypeError("type error: the invite PDF reply's data should be a map");
    const Json* url = json::exact::at(*data, "signedUrl");
    // An explicit null counts as missing.
    if (!url || url->is_null()) co_return QString();
    if (!url->is_string()) throw json::TypeError("type error: signedUrl should be text");
    co_return QString::fromStdString(url->get<std::string>());
}
