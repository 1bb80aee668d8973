/*
 * Carries brand kits between the app and the API. Each call takes a share of the client's engine,
 * sends through brandKitSend and waits for the body; most then normalise it with brandKitReplyMap,
 * and the reads judge it with brandKitReplyOk before parsing. Creates and updates share fieldsBody
 * for what goes out and brandKitOfWrite for what comes back. Failures differ by call: list,
 * getDefault and the writes log and rethrow, readDefault turns them into an outcome, remove into
 * false, and uploadFile turns an HTTP failure into a message for the user.
 */
#include "repositories/brand_kit_repository.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QFileInfo>

namespace {

void logBrandKitFailure(const char* operation, const std::exception& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[BrandKitRepository] ") + QString::fromLatin1(operation)
                                    + QStringLiteral(" error: ") + record_fetch::describe(error);
}

// The reply as a map: an empty body counts as an empty map; any other kind fails.
Json brandKitReplyMap(const Json& body)
{
    if (body.is_null()) return Json::object();
    if (!body.is_object()) json::exact::fail("reply", "a map", body);
    return body;
}

// Any one sign is enough, and a false "success" does not veto the others: {"success": false,
// "data": []} still counts as ok because of its "data".
bool brandKitReplyOk(const Json& reply)
{
    // The kind is checked before get<bool>, which throws on anything but a boolean; the text
    // "true" is therefore no sign of success here.
    if (const Json* success = json::findExact(reply, "success"); success && success->is_boolean() && success->get<bool>())
        return true;
    if (isSuccessEnvelope(reply)) return true;
    return json::findExact(reply, "data") != nullptr;
}

// Gives a reference into the reply, not a copy, so the reply must be a named value that outlives
// its use. Passing a temporary would leave the result dangling.
const Json& brandKitPayload(const Json& reply)
{
    const Json* data = json::findExact(reply, "data");
    return data ? *data : reply;
}

// The kit a create or an update answers with: the payload must be a map.
BrandKit brandKitOfWrite(const Json& body)
{
    const Json reply = brandKitReplyMap(body);
    const Json& payload = brandKitPayload(reply);
    if (!payload.is_object()) json::exact::fail("data", "a map", payload);
    return BrandKit::fromJson(payload);
}

// Looks at the first entry alone: [{"name": "a"}, {"id": "7"}] gives none, although the second
// entry has an id.
std::optional<QString> firstIdOf(const Json& list)
{
    if (!list.is_array() || list.empty() || !list.front().is_object()) return std::nullopt;
    const Json* id = json::findExact(list.front(), "id");
    if (!id) return std::nullopt;
    return json::toText(*id);
}

std::optional<QString> uploadedFileId(const Json& reply)
{
    if (reply.is_object()) {
        const Json* data = json::findExact(reply, "data");
        if (data && data->is_object()) {
            const Json* successful = json::findExact(*data, "successful");
            // Once "successful" is a list its answer is final, even when empty: {"data":
            // {"successful": []}} gives no id, and uploadFile then throws the default message.
            if (successful && successful->is_array()) return firstIdOf(*successful);
        }
        if (data && data->is_array()) return firstIdOf(*data);
        return std::nullopt;
    }
    // A bare list is read directly; an empty body or a plain value is no list, so firstIdOf gives
    // none.
    return firstIdOf(reply);
}

QString uploadFailureMessage(const HttpFailure& failure)
{
    // A failure without a response, such as a lost connection, has no body to read. The null Json
    // stands in for it and leads to the default message.
    const Json body = failure.response() ? failure.body() : Json();
    if (body.is_object()) {
        for (const char* key : {"message", "error", "detail"}) {
            if (const Json* value = json::findExact(body, key)) return json::toText(*value);
        }
    }
    return QString::fromLatin1(BrandKitUploadException::kDefaultMessage);
}

// Takes the engine and the request by value, so the coroutine's frame owns both while the request
// runs, whatever becomes of the caller's copies.
QCoro::Task<Json> brandKitSend(std::shared_ptr<HttpEngine> engine, RequestOptions request)
{
    HttpResponse response = co_await engine->fetch(std::move(request));
    co_return std::move(response.data);
}

} // namespace

BrandKitRepository::BrandKitRepository(DioClient& client)
    : m_client(&client)
{
}

// A value wins over a mention in `cleared`. With name "A" and cleared ["logoFileId"] the body is
// {"name": "A", "logoFileId": null}. A set but empty text goes out as "", not as null. The two
// booleans never look at `cleared`, so naming them there sends nothing.
Json BrandKitRepository::fieldsBody(const BrandKitFields& f)
{
    Json body = Json::object();
    // A key without a value: null when the caller clears it, else left out.
    const auto text = [&](const char* key, const std::optional<QString>& value) {
        if (value) body[key] = json::toStd(*value);
        else if (f.cleared.contains(QLatin1String(key))) body[key] = nullptr;
    };
    text("name", f.name);
    if (f.isDefault) body["isDefault"] = *f.isDefault;
    text("logoFileId", f.logoFileId);
    text("monogramFileId", f.monogramFileId);
    text("letterheadTemplateFileId", f.letterheadTemplateFileId);
    text("deckTemplateFileId", f.deckTemplateFileId);
    text("watermarkFileId", f.watermarkFileId);
    // The test is whether a list was given, not whether it has entries, so an empty list is sent
    // as a value and is not the same as clearing the key.
    if (f.fontFileIds) body["fontFileIds"] = json::fromStringList(*f.fontFileIds);
    else if (f.cleared.contains(QLatin1String("fontFileIds"))) body["fontFileIds"] = nullptr;
    if (f.brandColors) {
        Json colors = Json::object();
        // A colour name given twice keeps its last text, since the second assignment overwrites
        // the first.
        for (const auto& [key, value] : *f.brandColors) colors[json::toStd(key)] = json::toStd(value);
        body["brandColors"] = std::move(colors);
    } else if (f.cleared.contains(QLatin1String("brandColors"))) {
        body["brandColors"] = nullptr;
    }
    text("bodyFont", f.bodyFont);
    text("headingFont", f.headingFont);
    text("legalFooter", f.legalFooter);
    text("houseTone", f.houseTone);
    if (f.fontLicenseAttested) body["fontLicenseAttested"] = *f.fontLicenseAttested;
    text("designLanguage", f.designLanguage);
    return body;
}

QCoro::Task<QList<BrandKit>> BrandKitRepository::list() const
{
    auto engine = m_client->sharedEngine();
    try {
        auto sending = brandKitSend(engine, RequestOptions::get(DioClient::url(QStringLiteral("/brand-kits"))));
        const Json reply = brandKitReplyMap(co_await std::move(sending));
        QList<BrandKit> kits;
        // A reply that is not ok ends as an empty list without a log line, so the caller cannot
        // tell it from a user without kits.
        if (!brandKitReplyOk(reply)) co_return kits;
        const Json& payload = brandKitPayload(reply);
        if (!payload.is_array()) co_return kits;
        // One malformed kit throws out of the loop, so the whole read fails instead of giving a
        // shortened list.
        for (const Json& item : payload) kits.append(BrandKit::fromJson(item));
        co_return kits;
    } catch (const std::exception& error) {
        logBrandKitFailure("list", error);
        throw;
    }
}

namespace {
// No default kit yet is every new user's case, and each caller carries on without one or says
// so itself: no general error toast for this read.
RequestOptions defaultKitRequest()
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/brand-kits/default")));
    request.flags.suppressErrorToast = true;
    return request;
}
} // namespace

QCoro::Task<std::optional<BrandKit>> BrandKitRepository::getDefault() const
{
    auto engine = m_client->sharedEngine();
    try {
        auto sending = brandKitSend(engine, defaultKitRequest());
        const Json reply = brandKitReplyMap(co_await std::move(sending));
        if (!brandKitReplyOk(reply)) co_return std::nullopt;
        // Reads "data" itself instead of using brandKitPayload, whose fallback to the whole reply
        // would have {"success": true} parsed as a kit.
        const Json* data = json::findExact(reply, "data");
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return BrandKit::fromJson(*data);
    } catch (const HttpFailure& failure) {
        if (failure.statusCode() == 404) co_return std::nullopt;
        logBrandKitFailure("getDefault", failure);
        throw;
    } catch (const std::exception& error) {
        logBrandKitFailure("getDefault", error);
        throw;
    }
}

QCoro::Task<record_fetch::Read<BrandKit>> BrandKitRepository::readDefault() const
{
    auto engine = m_client->sharedEngine();
    record_fetch::Read<BrandKit> read;
    try {
        auto sending = brandKitSend(engine, defaultKitRequest());
        const Json reply = brandKitReplyMap(co_await std::move(sending));
        const Json* data = json::findExact(reply, "data");
        if (!brandKitReplyOk(reply)) {
            // The server did not say there is none: it may hold a kit this reply does not show.
            logBrandKitFailure("getDefault", std::runtime_error("a reply that is not ok"));
            // Set here rather than thrown, so this case skips the handler below and is logged just
            // once.
            read.outcome = record_fetch::ReadOutcome::failed;
        } else if (!data || data->is_null()) {
            read.outcome = record_fetch::ReadOutcome::notFound;
        } else {
            // The throw stays inside this function: the handler below catches it and sets the
            // outcome from it.
            if (!data->is_object()) json::exact::fail("data", "a map", *data);
            // The record is filled before the outcome is set, so a kit that fails to parse never
            // leaves "found" behind.
            read.record = BrandKit::fromJson(*data);
            read.outcome = record_fetch::ReadOutcome::found;
        }
    } catch (const std::exception& error) {
        read.outcome = record_fetch::outcomeOf(error);
        // Only a real failure is logged; an error that outcomeOf reads as notFound passes quietly.
        if (read.outcome == record_fetch::ReadOutcome::failed) logBrandKitFailure("getDefault", error);
    }
    co_return read;
}

QCoro::Task<BrandKit> BrandKitRepository::create(QString name, BrandKitFields fields) const
{
    auto engine = m_client->sharedEngine();
    try {
        // fieldsBody takes the name from the fields alone, so the argument has to be written into
        // them, over whatever they held.
        fields.name = name;
        RequestOptions request = RequestOptions::post(DioClient::url(QStringLiteral("/brand-kits")));
        request.withJson(fieldsBody(fields));
        auto sending = brandKitSend(engine, std::move(request));
        co_return brandKitOfWrite(co_await std::move(sending));
    } catch (const std::exception& error) {
        logBrandKitFailure("create", error);
        throw;
    }
}

QCoro::Task<BrandKit> BrandKitRepository::update(QString id, BrandKitFields fields) const
{
    auto engine = m_client->sharedEngine();
    try {
        RequestOptions request = RequestOptions::patch(DioClient::url(QStringLiteral("/brand-kits/") + pathSegment(id)));
        request.withJson(fieldsBody(fields));
        auto sending = brandKitSend(engine, std::move(request));
        co_return brandKitOfWrite(co_await std::move(sending));
    } catch (const std::exception& error) {
        logBrandKitFailure("update", error);
        throw;
    }
}

// Does not use brandKitReplyOk: a reply that merely carries "data" passes there, but is no proof
// of a removal. {"data": {"id": "7"}} gives false here.
QCoro::Task<bool> BrandKitRepository::remove(QString id) const
{
    auto engine = m_client->sharedEngine();
    try {
        auto sending = brandKitSend(engine, RequestOptions::del(DioClient::url(QStringLiteral("/brand-kits/") + pathSegment(id))));
        const Json body = co_await std::move(sending);
        // A 2xx without a body (204) is the plainest "it is gone".
        if (body.is_null()) co_return true;
        // The null test has to come first, because brandKitReplyMap turns an empty body into {},
        // which confirms nothing and would end as false. A body of another kind throws here and
        // ends as false in the handler.
        const Json reply = brandKitReplyMap(body);
        if (const Json* success = json::findExact(reply, "success"); success && success->is_boolean() && success->get<bool>())
            co_return true;
        if (const Json* status = json::findExact(reply, "status"); status && status->is_string()) {
            const std::string word = status->get<std::string>();
            if (word == "success" || word == "ok") co_return true;
        }
        logBrandKitFailure("delete", std::runtime_error("the server did not confirm the removal"));
        co_return false;
    } catch (const std::exception& error) {
        logBrandKitFailure("delete", error);
        co_return false;
    }
}

QCoro::Task<QString> BrandKitRepository::uploadFile(QString fileName, QString filePath, QString mimeType) const
{
    const QFileInfo file(filePath);
    // Checked outside the try block and before the form is built, so an unreadable file fails with
    // no request sent and keeps its own exception type.
    if (!file.isFile() || !file.isReadable())
        throw std::runtime_error("[BrandKitRepository] uploadFile: the file cannot be read");
    auto engine = m_client->sharedEngine();
    MultipartForm form;
    form.addFileFromPath(QStringLiteral("files"), filePath, fileName, mimeType);
    form.add(QStringLiteral("fileType"), QStringLiteral("DOCUMENT"));
    form.add(QStringLiteral("metadata"), QStringLiteral(R"({"tags":["brand-kit"]})"));
    // Declared outside the try block so that only the sending is guarded there; the id is looked
    // for afterwards.
    Json reply;
    try {
        auto sending = brandKitSend(engine, RequestOptions::post(DioClient::url(QStringLiteral("/upload/multiple"))).withForm(std::move(form)));
        reply = co_await std::move(sending);
    } catch (const HttpFailure& failure) {
        // Unlike the other calls, the upload logs nothing here; the server's own words travel to
        // the caller in the exception.
        throw BrandKitUploadException(uploadFailureMessage(failure));
    }
    const std::optional<QString> id = uploadedFileId(reply);
    // A request that succeeded but names no file is still a failed upload, since the caller needs
    // the id to refer to the file.
    if (!id) throw BrandKitUploadException(QString::fromLatin1(BrandKitUploadException::kDefaultMessage));
    co_return *id;
}
