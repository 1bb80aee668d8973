/*
 * Reads the skill catalogue and switches single skills through the shared HTTP engine. Replies are
 * judged inside the try blocks, so a malformed body is logged and rethrown like a failed request.
 * list() is lenient about the envelope but strict about its elements, whereas setEnabled() insists
 * on a data map.
 */
#include "features/work_items/skills_client.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "services/record_fetch.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <stdexcept>

namespace {

void logSkillFailure(const char* what, const std::exception& error)
{
    qCDebug(lcNet).noquote() << QLatin1String(what) + QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<QList<SkillCatalogItem>> SkillsClient::list()
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        auto fetching = engine->fetch(RequestOptions::get(DioClient::url(QStringLiteral("/skills"))));
        Json body = (co_await fetching).data;
        // A null body becomes an empty map and so ends as an empty list, not as a type error.
        if (body.is_null()) body = Json::object();
        if (!body.is_object()) throw json::TypeError("type error: the /skills reply should be a map");
        const Json* data = json::exact::at(body, "data");
        const Json* success = json::exact::at(body, "success");
        // The type is tested before get<bool>(), which would throw on another kind. A data value
        // is enough by itself: {"success":false,"data":[]} still counts.
        const bool ok = (success && success->is_boolean() && success->get<bool>()) || isSuccessEnvelope(body) || data;
        QList<SkillCatalogItem> out;
        if (!ok) co_return out;
        // Without data the payload is the body, known to be a map here, so the next check returns
        // an empty list.
        const Json& payload = data ? *data : body;
        if (!payload.is_array()) co_return out;
        for (const Json& item : payload) {
            // One element that is not a map fails the whole call; nothing is skipped.
            if (!item.is_object()) json::exact::fail("data", "a list of maps", payload);
            out.append(SkillCatalogItem::fromJson(item));
        }
        co_return out;
    } catch (const std::exception& error) {
        logSkillFailure("[SkillsClient] list error: ", error);
        throw;
    }
}

QCoro::Task<SkillCatalogItem> SkillsClient::setEnabled(QString key, bool enabled)
{
    // Kept in a local because the error text below names the path too.
    const QString path = record_fetch::path("/skills/", key);
    try {
        RequestOptions options = RequestOptions::patch(DioClient::url(path));
        options.withJson(Json{{"isEnabled", enabled}});
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        auto sending = engine->fetch(std::move(options));
        const HttpResponse response = co_await sending;
        if (!response.data.is_object()) throw json::TypeError("type error: the skill reply should be a map");
        const Json* data = json::exact::objectIf(response.data, "data");
        if (!data) throw std::runtime_error(("Empty response from PATCH " + path).toStdString());
        co_return SkillCatalogItem::fromJson(*data);
    } catch (const std::exception& error) {
        logSkillFailure("[SkillsClient] setEnabled error: ", error);
        throw;
    }
}
