/*
 * Fetches the user's brand kit: the default one first, and the first of the list when there is no
 * usable default. Both requests go out without the client's error toast. A 404 on the default is
 * an ordinary answer, while other HTTP failures are logged and re-raised.
 */
#include "services/image_editor/image_editor_brand_kits.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "utils/async.h"
#include "utils/log_categories.h"

namespace {

// An empty string counts as missing, so "bodyFont" "" reads as none.
std::optional<QString> brandKitText(const Json& kit, std::string_view key)
{
    std::optional<QString> text = json::optString(kit, key);
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

RequestOptions brandKitRequest(const QString& path)
{
    RequestOptions request = RequestOptions::get(path);
    request.flags.suppressErrorToast = true;
    return request;
}

} // namespace

ImageEditorBrandKit ImageEditorUserBrandKits::fromJson(const Json& kit)
{
    ImageEditorBrandKit read;
    read.logoFileId = brandKitText(kit, "logoFileId");
    read.monogramFileId = brandKitText(kit, "monogramFileId");
    read.watermarkFileId = brandKitText(kit, "watermarkFileId");
    read.fontFileIds = json::stringList(kit, "fontFileIds");
    const Json* colors = json::find(kit, "brandColors");
    // Anything but a map becomes JSON null, so readers meet either a map or null.
    read.brandColors = colors && colors->is_object() ? *colors : Json(nullptr);
    read.bodyFont = brandKitText(kit, "bodyFont");
    read.headingFont = brandKitText(kit, "headingFont");
    return read;
}

QCoro::Task<std::optional<ImageEditorBrandKit>> ImageEditorUserBrandKits::brandKit()
{
    try {
        QCoro::Task<HttpResponse> reading = DioClient::fetch(brandKitRequest(QStringLiteral("/brand-kits/default")));
        const HttpResponse response = co_await std::move(reading);
        const Json* data = json::findExact(response.data, "data");
        // A reply without a usable map falls through to the list, just as a 404 does.
        if (isSuccessEnvelope(response.data) && data && data->is_object()) co_return fromJson(*data);
    } catch (const HttpFailure& failure) {
        // A failure without a status, such as a timeout, also differs from 404 and is re-raised.
        if (failure.statusCode() != 404) {
            qCWarning(lcNet).noquote() << "[BrandKitRepository] getDefault error: " + httpFailureForLog(std::current_exception());
            throw;
        }
    }
    try {
        QCoro::Task<HttpResponse> listing = DioClient::fetch(brandKitRequest(QStringLiteral("/brand-kits")));
        const HttpResponse response = co_await std::move(listing);
        if (!isSuccessEnvelope(response.data)) co_return std::nullopt;
        const Json* data = json::findExact(response.data, "data");
        // Accepts both shapes: "data" as the list itself, or as a map holding it in "items".
        const Json* items = data && data->is_object() ? json::findExact(*data, "items") : data;
        if (!items || !items->is_array() || items->empty() || !items->front().is_object()) co_return std::nullopt;
        co_return fromJson(items->front());
    } catch (...) {
        qCWarning(lcNet).noquote() << "[BrandKitRepository] list error: " + describeException(std::current_exception());
        throw;
    }
}
