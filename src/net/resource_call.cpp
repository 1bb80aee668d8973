/*
 * Runs one HTTP exchange and ends it in a ClientReply, so that callers test a value instead of
 * catching. send() awaits the engine and turns a reply into success and a thrown failure into a
 * failed one, with the server's own wording taken out of the error body. envelopeData() is a
 * separate step that unwraps a decoded body.
 */
#include "net/resource_call.h"

#include "net/dio_client.h"
#include "utils/async.h"

namespace resource {

namespace {
QString serverMessageOf(const Json& body)
{
    if (!body.is_object()) return {};
    const auto it = body.find("message");
    if (it == body.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>()).trimmed();
}
} // namespace

QCoro::Task<ClientReply<Json>> send(DioClient& http, RequestOptions options)
{
    // The engine is held for the whole request, so a call still on its way when its client goes
    // ends normally.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    try {
        const HttpResponse response = co_await engine->fetch(std::move(options));
        co_return ClientReply<Json>::success(response.data, response.statusCode);
    } catch (const HttpFailure& failure) {
        const Json body = failure.body();
        // The text is copied here because what() points into the failure, which lives only as long
        // as this handler. A null body gives an empty server message.
        co_return ClientReply<Json>::failure(QString::fromUtf8(failure.what()), failure.statusCode(), serverMessageOf(body));
    } catch (...) {
        co_return ClientReply<Json>::failure(describeException(std::current_exception()));
    }
}

std::optional<Json> envelopeData(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const auto status = body.find("status");
    // {"id": 7} comes back whole, {"status": "ok"} gives a JSON null, and {"status": "error"}
    // gives none. The words are compared with case, so "OK" gives none too.
    if (status == body.end()) return body;
    if (!status->is_string()) return std::nullopt;
    const std::string word = status->get<std::string>();
    if (word != "success" && word != "ok") return std::nullopt;
    const auto data = body.find("data");
    return data == body.end() ? Json() : *data;
}

} // namespace resource
