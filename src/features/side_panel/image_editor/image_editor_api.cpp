/*
 * Sends three requests through the client given and picks one part out of each JSON answer. The
 * catalogue and the canvas assist give an empty array when that part is missing, while the font
 * call throws, since a face without its data cannot be used. All three share the helper that
 * silences the error toast and the one that finds the "data" object.
 */
#include "features/side_panel/image_editor/image_editor_api.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/artifact_panel/artifact_io.h"
#include "utils/json.h"

namespace {

// Takes the request by value and hands it back, so it can wrap a request where it is built.
RequestOptions imageEditorQuietly(RequestOptions request)
{
    request.flags.suppressErrorToast = true;
    return request;
}

// The pointer returned points into the body given: the response must stay alive while it is used.
// It is null both when "data" is missing and when it is another type, such as a list.
const Json* imageEditorDataObject(const Json& body)
{
    const Json* data = json::findExact(body, "data");
    return data && data->is_object() ? data : nullptr;
}

} // namespace

QCoro::Task<Json> ImageEditorApi::fontCatalog(DioClient& http)
{
    QCoro::Task<HttpResponse> sending = http.send(imageEditorQuietly(RequestOptions::get(QStringLiteral("/fonts/catalog"))));
    const HttpResponse response = co_await std::move(sending);
    if (const Json* data = imageEditorDataObject(response.data)) {
        if (const Json* families = json::findExact(*data, "families")) co_return *families;
    }
    // Reached when "data" has no "families". The value goes out whatever its JSON type, so the
    // caller must check that it is a list.
    if (response.data.is_object()) {
        if (const Json* families = json::findExact(response.data, "families")) co_return *families;
    }
    co_return Json::array();
}

QCoro::Task<ImageEditorFontFace> ImageEditorApi::font(DioClient& http, QString family, QString weight)
{
    RequestOptions request = imageEditorQuietly(RequestOptions::get(QStringLiteral("/fonts/font")));
    request.withQuery(QStringLiteral("family"), family);
    request.withQuery(QStringLiteral("weight"), weight);
    QCoro::Task<HttpResponse> sending = http.send(std::move(request));
    const HttpResponse response = co_await std::move(sending);
    const Json* data = imageEditorDataObject(response.data);
    const Json* base64 = data ? json::findExact(*data, "base64") : nullptr;
    const Json* format = data ? json::findExact(*data, "format") : nullptr;
    // The tests run left to right: the text is read only once the value is known to be a string.
    // An empty "format" still passes.
    if (!base64 || !base64->is_string() || base64->get<std::string>().empty() || !format || !format->is_string())
        throw ArtifactStateError(QStringLiteral("The font server response was missing font data."));
    co_return ImageEditorFontFace{json::toQt(base64->get<std::string>()), json::toQt(format->get<std::string>())};
}

QCoro::Task<Json> ImageEditorApi::canvasAssist(DioClient& http, QString ask, QString mode, std::optional<QString> imageBase64,
                                               std::optional<QString> recipeSummary)
{
    Json body = Json::object();
    json::put(body, "ask", ask);
    json::put(body, "mode", mode);
    // An empty text and none are treated alike: the key is left out of the body, not sent as "".
    if (imageBase64 && !imageBase64->isEmpty()) json::put(body, "imageBase64", *imageBase64);
    if (recipeSummary && !recipeSummary->isEmpty()) json::put(body, "recipeSummary", *recipeSummary);
    RequestOptions request = imageEditorQuietly(RequestOptions::postJson(QStringLiteral("/media/canvas-assist"), std::move(body)));
    // The long wait is set on this request only; the two font calls leave their timeouts alone.
    request.receiveTimeout = kCanvasAssistWait;
    QCoro::Task<HttpResponse> sending = http.send(std::move(request));
    const HttpResponse response = co_await std::move(sending);
    if (const Json* data = imageEditorDataObject(response.data)) {
        const Json* options = json::findExact(*data, "options");
        if (options && options->is_array()) co_return *options;
    }
    co_return Json::array();
}
