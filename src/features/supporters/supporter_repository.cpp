/*
 * Sends the supporter requests through one HTTP client and turns the replies into records. Calls
 * with an id or slug in their path pass it through segment() first and end in refused(), with
 * nothing sent, when it is unusable. Replies go through readWith(), which opens the envelope with
 * successData() and hands the payload, or nothing, to the call's own reader. An ok outcome
 * therefore means that the request succeeded and the reader did not throw; whether a record came
 * is told by the value. After a wait only locals are used, never members.
 */
#include "features/supporters/supporter_repository.h"

#include "net/dio_client.h"
#include "net/resource_call.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSupporters, "morvane.supporters")

namespace {

// The payload of a reply whose envelope reports success.
std::optional<Json> successData(const ClientReply<Json>& reply)
{
    // The envelope must be an object whose "status" is the text "success" or "ok", in lower case.
    // Anything else gives no payload, even when the HTTP request itself succeeded.
    if (!reply.ok() || !reply.value || !reply.value->is_object()) return std::nullopt;
    const Json& body = *reply.value;
    const auto status = body.find("status");
    if (status == body.end() || !status->is_string()) return std::nullopt;
    const std::string word = status->get<std::string>();
    if (word != "success" && word != "ok") return std::nullopt;
    // A success without "data" gives a JSON null, not an empty optional. Readers can so tell
    // {"status":"ok"}, a present null, from {"status":"error"}, which is nothing at all.
    const auto data = body.find("data");
    return data == body.end() ? Json() : *data;
}

template <class T>
ClientReply<T> failed(const char* what, const ClientReply<Json>& reply)
{
    // Both texts go into a single arg() call, so a "%1" inside the error text is not taken for a
    // place marker.
    qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterRepository] Failed to %1: %2").arg(QLatin1String(what), reply.error);
    return reply.template as<T>();
}

// Runs a reader over the success payload; a reader that throws fails the call with its line.
template <class T>
ClientReply<T> readWith(const char* what, const ClientReply<Json>& reply, const std::function<std::optional<T>(const std::optional<Json>&)>& reader)
{
    // A failed request never reaches the reader; its reply is passed on under the caller's type.
    if (!reply.ok()) return failed<T>(what, reply);
    try {
        ClientReply<T> out;
        out.outcome = ClientReply<T>::Outcome::ok;
        out.status = reply.status;
        // The outcome is already ok here, so an envelope that reports no success still comes back
        // as ok, with whatever the reader makes of nothing: no value, an empty list or page, or
        // false.
        out.value = reader(successData(reply));
        return out;
    } catch (const std::exception& e) {
        // The exception's text becomes the error, while the status stays the one the server sent.
        ClientReply<Json> bad = ClientReply<Json>::failure(QString::fromUtf8(e.what()), reply.status);
        bad.outcome = ClientReply<Json>::Outcome::failed; // a 2xx whose record does not read is no 404
        return failed<T>(what, bad);
    }
}

// Answers in place of the server for an id that segment() turned down, logged in the same form as
// failed(). The log names the call but not the id.
template <class T>
ClientReply<T> refused(const char* what)
{
    ClientReply<T> r = ClientReply<T>::failure(QStringLiteral("refused: the id is not one path segment"));
    qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterRepository] Failed to %1: %2").arg(QLatin1String(what), r.error);
    return r;
}

// The shared body of both tag calls: ids "a" and "b" with tag "x" give
// {"supporterIds":["a","b"],"tags":["x"]}.
Json idsAndTags(const QStringList& ids, const QStringList& tags)
{
    Json body = Json::object();
    body["supporterIds"] = json::fromStringList(ids);
    body["tags"] = json::fromStringList(tags);
    return body;
}

} // namespace

SupporterRepository::SupporterRepository(DioClient& http, std::function<QDateTime()> now)
    : m_http(http)
    , m_now(std::move(now))
{
}

std::optional<QString> SupporterRepository::segment(const QString& id)
{
    // Dots need no escaping in a URL, so these two would survive it and act as path steps:
    // "/supporters/../status" resolves to "/status", another endpoint. An empty id would leave the
    // segment out altogether.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return std::nullopt;
    return pathSegment(id);
}

QCoro::Task<ClientReply<MorvaneCard>> SupporterRepository::getMorvaneCard()
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/supporters/card")));
    // Read after the wait, so a missing timestamp takes the time the reply arrived and not the
    // time the request was sent.
    const QDateTime now = nowFn();
    co_return readWith<MorvaneCard>("get Morvane Card", reply, [now](const std::optional<Json>& data) -> std::optional<MorvaneCard> {
        // Only an envelope without success gives no card here. A null payload goes on to
        // MorvaneCard::fromJson(), which decides what to make of it.
        if (!data) return std::nullopt;
        return MorvaneCard::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<MorvaneCard>> SupporterRepository::getMorvaneCardById(QString cardId)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const std::optional<QString> seg = segment(cardId);
    if (!seg) co_return refused<MorvaneCard>("get Morvane Card by ID");
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/supporters/card/") + *seg));
    const QDateTime now = nowFn();
    co_return readWith<MorvaneCard>("get Morvane Card by ID", reply, [now](const std::optional<Json>& data) -> std::optional<MorvaneCard> {
        if (!data) return std::nullopt;
        return MorvaneCard::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<MorvaneCard>> SupporterRepository::getMorvaneCardBySlug(QString slug)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    // A slug from a pasted link has been percent-decoded and may hold a "/", so it goes through
    // segment() just as an id does.
    const std::optional<QString> seg = segment(slug);
    if (!seg) co_return refused<MorvaneCard>("get Morvane Card by slug");
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/supporters/by-slug/") + *seg));
    const QDateTime now = nowFn();
    co_return readWith<MorvaneCard>("get Morvane Card by slug", reply, [now](const std::optional<Json>& data) -> std::optional<MorvaneCard> {
        if (!data) return std::nullopt;
        return MorvaneCard::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<MorvaneCard>> SupporterRepository::generateMorvaneCard()
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::post(QStringLiteral("/supporters/generate-card")));
    const QDateTime now = nowFn();
    co_return readWith<MorvaneCard>("generate Morvane Card", reply, [now](const std::optional<Json>& data) -> std::optional<MorvaneCard> {
        // Unlike the card look-ups above, a null payload counts as no card here and is not read.
        if (!data || data->is_null()) return std::nullopt;
        return MorvaneCard::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<PaginatedResponse<EnrichedSupporter>>> SupporterRepository::getSupporters(
    std::optional<PaginationParams> page, std::optional<SupportLevel> level, QStringList tags)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    // Page 1 with 20 entries unless the caller asks otherwise. The choice is kept for the reader
    // below, which needs it for an empty page.
    const PaginationParams asked = page.value_or(PaginationParams{1, 20});
    RequestOptions options = RequestOptions::get(QStringLiteral("/supporters"));
    const QMap<QString, QString> params = asked.toQueryParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it) options.withQuery(it.key(), it.value());
    // The filters are added only when set, so a plain call lists without them. Tags travel as one
    // parameter: "a" and "b" are sent as "a,b".
    if (level) options.withQuery(QStringLiteral("supportLevel"), supporter_wire::levelWord(*level));
    if (!tags.isEmpty()) options.withQuery(QStringLiteral("tags"), tags.join(QLatin1Char(',')));
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(options));
    const QDateTime now = nowFn();
    using Page = PaginatedResponse<EnrichedSupporter>;
    co_return readWith<Page>("get supporters", reply, [now, asked](const std::optional<Json>& data) -> std::optional<Page> {
        // Without success the caller still gets a page: asking for page 3 with limit 50 gives no
        // items under page 3, limit 50.
        if (!data) {
            Page empty;
            empty.pagination.page = asked.page;
            empty.pagination.limit = asked.limit;
            return empty;
        }
        // A success with missing or null data lands here too, since it arrives as a present null.
        // The throw makes readWith() report a failure, not an empty page.
        if (!data->is_object()) throw json::TypeError("type error: \"data\" should be an object");
        Json shaped = *data;
        // Works on a copy because the payload is const. contains() comes first, as operator[] on a
        // mutable object would insert the missing key.
        if (!shaped.contains("pagination") || shaped["pagination"].is_null()) {
            // Without paging details the items are taken as the whole list: 7 items give a total
            // of 7 on page 1 of 1. An "items" that is missing or no array counts as 0.
            const qsizetype count = shaped.contains("items") && shaped["items"].is_array() ? qsizetype(shaped["items"].size()) : 0;
            shaped["pagination"] = Json{{"page", 1}, {"limit", 20}, {"total", count}, {"totalPages", 1}};
        }
        // One time serves the whole page, so entries without timestamps get equal ones.
        return Page::fromJson(shaped, [now](const Json& item) { return EnrichedSupporter::fromJson(item, now); });
    });
}

QCoro::Task<ClientReply<QStringList>> SupporterRepository::getAllTags()
{
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/supporters/tags")));
    co_return readWith<QStringList>("get all tags", reply, [](const std::optional<Json>& data) -> std::optional<QStringList> {
        // A payload that is not an object, a bare array included, gives an empty list. Only the
        // "tags" of an object goes to the strict reader.
        if (!data || !data->is_object()) return QStringList();
        return json::exact::strictTextList(*data, "tags");
    });
}

QCoro::Task<ClientReply<bool>> SupporterRepository::addTags(QStringList supporterIds, QStringList tags)
{
    const ClientReply<Json> reply = co_await resource::send(
        m_http, RequestOptions::postJson(QStringLiteral("/supporters/tags/add"), idsAndTags(supporterIds, tags)));
    // True for a reported success even without data, since that is a present null. An envelope
    // without success gives ok with false, so callers have to look at the value and not just at
    // the outcome.
    co_return readWith<bool>("add tags", reply, [](const std::optional<Json>& data) { return std::optional<bool>(data.has_value()); });
}

QCoro::Task<ClientReply<bool>> SupporterRepository::removeTags(QStringList supporterIds, QStringList tags)
{
    const ClientReply<Json> reply = co_await resource::send(
        m_http, RequestOptions::postJson(QStringLiteral("/supporters/tags/remove"), idsAndTags(supporterIds, tags)));
    // The value is told the same way as in addTags().
    co_return readWith<bool>("remove tags", reply, [](const std::optional<Json>& data) { return std::optional<bool>(data.has_value()); });
}

QCoro::Task<ClientReply<Json>> SupporterRepository::updateSupporterStatus(QString supporterId)
{
    const std::optional<QString> seg = segment(supporterId);
    if (!seg) co_return refused<Json>("update supporter status");
    RequestOptions options = RequestOptions::put(QStringLiteral("/supporters/") + *seg + QStringLiteral("/status"));
    // A default request carries Terminated, and the caller has no way to pass another status, so
    // ending a supporter's relationship is all this call does.
    options.withJson(UpdateSupporterStatusRequest{}.toJson());
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(options));
    co_return readWith<Json>("update supporter status", reply, [](const std::optional<Json>& data) -> std::optional<Json> {
        if (!data || data->is_null()) return std::nullopt;
        return *data;
    });
}

QCoro::Task<ClientReply<QList<Json>>> SupporterRepository::getMyLeaders()
{
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/supporters/my-leaders")));
    co_return readWith<QList<Json>>("get my leaders", reply, [](const std::optional<Json>& data) -> std::optional<QList<Json>> {
        QList<Json> out;
        // Points into the payload, which outlives the loop, so the array is not copied before its
        // entries are.
        const Json* list = nullptr;
        // Two shapes are accepted: the array itself, or an object holding it under "leaders". Any
        // other payload, or none, leaves the pointer null and gives an empty list.
        if (data && data->is_array()) list = &*data;
        else if (data && data->is_object() && data->contains("leaders") && (*data)["leaders"].is_array()) list = &(*data)["leaders"];
        if (list) {
            // Entries are handed on as raw JSON, so a malformed one does not fail the call here.
            for (const Json& entry : *list) out << entry;
        }
        return out;
    });
}

QCoro::Task<ClientReply<SupporterRelationship>> SupporterRepository::confirmSupport(ConfirmSupportRequest request)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const ClientReply<Json> reply = co_await resource::send(
        m_http, RequestOptions::postJson(QStringLiteral("/supporters/confirm"), request.toJson()));
    const QDateTime now = nowFn();
    co_return readWith<SupporterRelationship>("confirm support", reply, [now](const std::optional<Json>& data) -> std::optional<SupporterRelationship> {
        // Gives ok without a value, which SupportJoinController::runPledge() treats as a pledge
        // that was not made.
        if (!data || data->is_null()) return std::nullopt;
        return SupporterRelationship::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<SupporterRelationship>> SupporterRepository::updateSupporterRelationship(QString leaderId, Json changes)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const std::optional<QString> seg = segment(leaderId);
    if (!seg) co_return refused<SupporterRelationship>("update supporter relationship");
    RequestOptions options = RequestOptions::put(QStringLiteral("/supporters/") + *seg + QStringLiteral("/relationship"));
    // The caller's object is sent as it is; which keys it may hold is not checked here.
    options.withJson(std::move(changes));
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(options));
    const QDateTime now = nowFn();
    co_return readWith<SupporterRelationship>("update supporter relationship", reply, [now](const std::optional<Json>& data) -> std::optional<SupporterRelationship> {
        if (!data || data->is_null()) return std::nullopt;
        return SupporterRelationship::fromJson(*data, now);
    });
}

QCoro::Task<ClientReply<SupporterRelationship>> SupporterRepository::withdrawSupport(QString leaderId)
{
    // Copied first: the repository may be gone by the time the reply comes.
    const std::function<QDateTime()> nowFn = m_now;
    const std::optional<QString> seg = segment(leaderId);
    if (!seg) co_return refused<SupporterRelationship>("withdraw support");
    const ClientReply<Json> reply = co_await resource::send(
        m_http, RequestOptions::del(QStringLiteral("/supporters/") + *seg + QStringLiteral("/relationship")));
    const QDateTime now = nowFn();
    co_return readWith<SupporterRelationship>("withdraw support", reply, [now](const std::optional<Json>& data) -> std::optional<SupporterRelationship> {
        // An ok reply without a value covers both a success with null data and an envelope that
        // reported no success, so the missing record alone does not tell the two apart.
        if (!data || data->is_null()) return std::nullopt;
        return SupporterRelationship::fromJson(*data, now);
    });
}
