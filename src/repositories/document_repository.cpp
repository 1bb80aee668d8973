/*
 * Fetches library documents, one by id or a page at a time, and checks the reply's envelope before
 * reading any record. An answer without success becomes no document or an empty page, while
 * exceptions are logged and rethrown, so a caller can tell a refusal from a failure. The two calls
 * judge success differently: the single read goes through acceptedEnvelope, the page read tests
 * "status" itself.
 */
#include "repositories/document_repository.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

bool acceptedEnvelope(const Json& body)
{
    // Either form is enough. In the second, the value must be a real boolean: "success": "true" as
    // a text does not count.
    if (isSuccessEnvelope(body)) return true;
    const Json* success = json::findExact(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}

} // namespace

QCoro::Task<std::optional<Document>> DocumentRepository::getDocumentById(QString documentId)
{
    try {
        const Json body = co_await record_fetch::get(*m_http, record_fetch::path("/documents/", documentId));
        if (!body.is_object() || !acceptedEnvelope(body)) co_return std::nullopt;
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return Document::fromJson(*data);
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DocumentRepository] Failed to fetch document ") + documentId + QStringLiteral(": ")
                                       + record_fetch::describe(error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Document>> DocumentRepository::getAvailableDocuments(std::optional<QStringList> formats,
                                                                                  std::optional<PaginationParams> pagination)
{
    // Settled before the request so that the query and the empty page below use the same numbers.
    const PaginationParams page = pagination.value_or(PaginationParams{});
    try {
        QList<QPair<QString, QString>> query{{QStringLiteral("page"), QString::number(page.page)},
                                             {QStringLiteral("limit"), QString::number(page.limit)}};
        // The formats "pdf" and "docx" go out as the single value "pdf,docx"; an empty list is
        // treated like none given.
        if (formats && !formats->isEmpty()) query.append({QStringLiteral("formats"), formats->join(QLatin1Char(','))});
        const Json body = co_await record_fetch::get(*m_http, QStringLiteral("/documents/available"), std::move(query));
        const Json* status = json::findExact(body, "status");
        // Narrower than acceptedEnvelope: a "status" of "ok" or a boolean "success" ends in the
        // empty page here.
        if (status && status->is_string() && status->get_ref<const std::string&>() == "success") {
            const Json* data = json::findExact(body, "data");
            // Once success is reported, a "data" that is missing or no map is an error rather than
            // an empty page.
            if (!data || !data->is_object()) json::exact::fail("data", "a map", data ? *data : Json());
            co_return PaginatedResponse<Document>::fromJson(pagination::extractData(body), &Document::fromJson);
        }
        PaginatedResponse<Document> empty;
        empty.pagination.page = page.page;
        empty.pagination.limit = page.limit;
        co_return empty;
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DocumentRepository] Failed to fetch documents: ") + record_fetch::describe(error);
        throw;
    }
}
