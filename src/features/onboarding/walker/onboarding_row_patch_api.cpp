/*
 * Turns one row edit into a single POST, and its reply into either a result or one of three typed
 * exceptions. The public method hands its own share of the engine to a free coroutine, which
 * builds the body, sorts failures by status and then checks the reply in two steps, the body first
 * and "data" second. Only the fields inside "data" are read leniently: a missing row map or
 * summary becomes an empty value, while a missing "data" map is a failure.
 */
#include "features/onboarding/walker/onboarding_row_patch_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json_read.h"

namespace {

using namespace json::exact;

// The map under key, or an empty map when it is missing or of another kind.
Json patchRowMap(const Json& json, std::string_view key)
{
    const Json* value = objectIf(json, key);
    return value ? *value : Json::object();
}

// The body's own "message" text, when the body is a map that has one.
std::optional<QString> patchBodyMessage(const Json& body) { return body.is_object() ? textIf(body, "message") : std::nullopt; }

// The engine and the request are taken by value, so they live in the coroutine's frame and the
// sending does not depend on the api object while the reply is awaited.
QCoro::Task<RowPatchResult> sendRowPatch(std::shared_ptr<HttpEngine> engine, RowPatchRequest request)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/patch-row"), request.toJson());
    } catch (const HttpFailure& failure) {
        const std::optional<int> status = failure.statusCode();
        if (status == 409) throw RowPatchConflictException();
        if (status == 422) {
            const Json body = failure.body();
            std::optional<QString> message;
            // Once there is a "data" map it is the only place searched: {"data": {}, "message":
            // "x"} gives the fixed note, not "x".
            if (const Json* data = body.is_object() ? objectIf(body, "data") : nullptr) message = textIf(*data, "message");
            else message = patchBodyMessage(body);
            throw RowPatchUnprocessableException(message.value_or(QString::fromLatin1(OnboardingRowPatchApi::kUnprocessableNote)));
        }
        if (status == 400 || status == 404)
            throw RowPatchFailure(patchBodyMessage(failure.body()).value_or(QString::fromLatin1(OnboardingRowPatchApi::kRefusedNote)));
        // Rethrows the same exception, so the caller can still read the status of a 500, or see
        // that a failure has none.
        throw;
    }
    if (!response->data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[RowPatchApi] unexpected response shape: ")
                                               + plan_reply::describeShape(*response);
        throw RowPatchFailure(QStringLiteral("Unexpected response from patch-row."));
    }
    const Json* data = objectIf(response->data, "data");
    if (!data) throw RowPatchFailure(QStringLiteral("Unexpected data shape from patch-row."));
    co_return RowPatchResult::fromJson(*data);
}

} // namespace

Json RowPatchRequest::toJson() const
{
    Json body = Json::object();
    json::put(body, "surface", surface);
    json::put(body, "instruction", instruction);
    json::putIf(body, "sheetId", sheetId);
    json::putIf(body, "rowKey", rowKey);
    if (row) body["row"] = *row;
    json::putIf(body, "rulesRowType", rulesRowType);
    json::putIf(body, "beat", beat);
    return body;
}

RowPatchResult RowPatchResult::fromJson(const Json& json)
{
    RowPatchResult result;
    result.patched = patchRowMap(json, "patched");
    result.previous = patchRowMap(json, "previous");
    result.summary = textIf(json, "summary").value_or(QString());
    return result;
}

RowPatchUnprocessableException::RowPatchUnprocessableException(QString message)
    : m_message(std::move(message))
    , m_what("RowPatchUnprocessableException: " + m_message.toStdString())
{
}

RowPatchFailure::RowPatchFailure(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

OnboardingRowPatchApi::OnboardingRowPatchApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    Q_ASSERT(m_engine);
}

QCoro::Task<RowPatchResult> OnboardingRowPatchApi::patchRow(RowPatchRequest request) const
{
    return sendRowPatch(m_engine, std::move(request));
}
