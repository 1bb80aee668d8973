/*
 * Turns each call into one HTTP request and the JSON reply into records or a plain success flag.
 * The reads build their options, await send(), and hand the reply to a reader that makes one
 * record per element of "data". The four ads reads first pass the reply through adsData(), so a
 * refused reply ends as an empty list, while a failed request leaves as an exception. The campaign
 * changes go through change() instead, which catches what send() throws and answers a
 * MutationResult. No state is kept between calls beyond the client references, so calls need no
 * particular order.
 */
#include "features/ads/analytics/analytics_service.h"

#include "features/ads/ads_log.h"
#include "features/ads/ads_mutation_error_translator.h"
#include "net/dio_client.h"
#include "net/http_types.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

namespace {

// Both POST reads share this body. The time of day is dropped, so two moments of one local day
// give the same date twice.
Json adsDateBody(const QDateTime& start, const QDateTime& end)
{
    Json body = Json::object();
    json::put(body, "startDate", AnalyticsService::wireDate(start));
    json::put(body, "endDate", AnalyticsService::wireDate(end));
    return body;
}

// Every element cast to an object: a non-object fails the read.
template <class T, class Reader>
QList<T> adsCastElements(const Json* data, Reader reader)
{
    QList<T> out;
    // A null list is the normal sign of a refused reply from adsData(), so it gives an empty
    // result and not an error.
    if (!data) return out;
    for (const Json& item : *data) {
        // One bad element discards the whole result: for an object, a string and an object, the
        // first record is already built but the exception drops it too.
        if (!item.is_object()) throw json::TypeError("type error: \"data\" should be a list of maps");
        out.append(reader(item));
    }
    return out;
}

// Only the object elements; the rest skipped.
template <class T, class Reader>
QList<T> adsObjectElements(const Json* data, Reader reader)
{
    // The tolerant counterpart of adsCastElements: an object, a string and an object give two
    // records, in their order, and no exception.
    QList<T> out;
    if (!data) return out;
    for (const Json& item : *data)
        if (item.is_object()) out.append(reader(item));
    return out;
}

} // namespace

AnalyticsService::AnalyticsService(DioClient& http)
    : m_http(http)
    , m_accounts(http)
{
}

QString AnalyticsService::wireDate(const QDateTime& moment)
{
    // The conversion must come before date(): 23:30 UTC on 1 March is already 2 March in a zone
    // two hours ahead, and that is the day sent.
    return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QCoro::Task<SocialAccountsResult> AnalyticsService::getConnectedAccounts()
{
    co_return co_await m_accounts.getConnectedAccounts();
}

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms()
{
    co_return co_await m_accounts.getConnectedPlatforms();
}

QCoro::Task<Json> AnalyticsService::send(RequestOptions options)
{
    // The engine is held for the whole request: one still on its way when the client is
    // replaced ends normally.
    const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
    // Nothing is caught here, so a failed fetch reaches the awaiting read, and from there its
    // caller, or the handler in change().
    HttpResponse response = co_await engine->fetch(std::move(options));
    // Moved out: a full campaign list is a large tree, and a copy costs as much as its reading.
    co_return std::move(response.data);
}

// The result points into body and owns nothing, so body must outlive its use. The callers keep the
// reply in a local that lives until their records are built.
const Json* AnalyticsService::adsData(const Json& body)
{
    if (!body.is_object()) return nullptr;
    const Json* success = json::exact::at(body, "success");
    // The type is checked before the value is read, so a "success" of 1 or "true" counts as a
    // refusal instead of raising a type error.
    if (!success || !success->is_boolean() || !success->get<bool>()) return nullptr;
    const Json* data = json::exact::optList(body, "data");
    return data;
}

QCoro::Task<QList<AccountAnalyticsRecord>> AnalyticsService::getAccountAnalytics(QDateTime start, QDateTime end)
{
    RequestOptions options = RequestOptions::get(QStringLiteral("/analytics"));
    options.withQuery(QStringLiteral("analyticsType"), QStringLiteral("ACCOUNT"))
        .withQuery(QStringLiteral("startDate"), wireDate(start))
        .withQuery(QStringLiteral("endDate"), wireDate(end));
    const Json body = co_await send(std::move(options));
    QList<AccountAnalyticsRecord> out;
    // Unlike the ads reads, this one doesn't look at "success". A null reply is answered as empty
    // before "data" is looked up.
    if (body.is_null()) co_return out;
    const Json* data = json::exact::optList(body, "data");
    co_return adsCastElements<AccountAnalyticsRecord>(data, [](const Json& item) { return AccountAnalyticsRecord::fromJson(item); });
}

QCoro::Task<QList<AdsAccountDailyResult>> AnalyticsService::getAdsDailyBreakdown(QString platform, QDateTime start, QDateTime end)
{
    RequestOptions options = RequestOptions::postJson(QStringLiteral("/ads-analytics/daily"), adsDateBody(start, end));
    options.withQuery(QStringLiteral("platform"), platform);
    const Json body = co_await send(std::move(options));
    // The records take the platform from the request, not from the reply. Capturing by reference
    // holds because the parameter lives in the coroutine frame and the reader runs before the
    // coroutine ends.
    co_return adsCastElements<AdsAccountDailyResult>(adsData(body),
                                                     [&](const Json& item) { return AdsAccountDailyResult::fromJson(item, platform); });
}

QCoro::Task<QList<AdsAccountStatsResult>> AnalyticsService::getAdsStats(QString platform, QDateTime start, QDateTime end)
{
    RequestOptions options = RequestOptions::postJson(QStringLiteral("/ads-analytics/stats"), adsDateBody(start, end));
    options.withQuery(QStringLiteral("platform"), platform);
    const Json body = co_await send(std::move(options));
    co_return adsCastElements<AdsAccountStatsResult>(adsData(body),
                                                     [&](const Json& item) { return AdsAccountStatsResult::fromJson(item, platform); });
}

QCoro::Task<QList<AdSetsForAccount>> AnalyticsService::listAdSetsForCampaign(QString platform, QString campaignId, QDateTime start,
                                                                             QDateTime end)
{
    RequestOptions options = RequestOptions::get(QStringLiteral("/ads-management/adsets"));
    options.withQuery(QStringLiteral("platform"), platform)
        .withQuery(QStringLiteral("campaignId"), campaignId)
        .withQuery(QStringLiteral("startDate"), wireDate(start))
        .withQuery(QStringLiteral("endDate"), wireDate(end));
    const Json body = co_await send(std::move(options));
    co_return adsObjectElements<AdSetsForAccount>(adsData(body),
                                                  [&](const Json& item) { return AdSetsForAccount::fromJson(item, platform); });
}

QCoro::Task<QList<AdsForAccount>> AnalyticsService::listAdsForAudience(QString platform, QString adSetId, QString campaignId,
                                                                       QDateTime start, QDateTime end)
{
    RequestOptions options = RequestOptions::get(QStringLiteral("/ads-management/ads"));
    options.withQuery(QStringLiteral("platform"), platform).withQuery(QStringLiteral("adSetId"), adSetId);
    // An empty campaign id leaves the parameter out altogether instead of sending it blank.
    if (!campaignId.isEmpty()) options.withQuery(QStringLiteral("campaignId"), campaignId);
    options.withQuery(QStringLiteral("startDate"), wireDate(start)).withQuery(QStringLiteral("endDate"), wireDate(end));
    const Json body = co_await send(std::move(options));
    co_return adsObjectElements<AdsForAccount>(adsData(body), [&](const Json& item) { return AdsForAccount::fromJson(item, platform); });
}

QCoro::Task<MutationResult> AnalyticsService::change(QString operation, QString platform, RequestOptions options)
{
    // Holds the exception beyond the handler, so that the log line and the translation below can
    // both use it.
    std::exception_ptr failure;
    try {
        const Json body = co_await send(std::move(options));
        // A reply that arrives without a true "success" gives (false, none). Only a thrown failure
        // reaches the translation, so only that path can carry a reason.
        const Json* success = body.is_object() ? json::exact::at(body, "success") : nullptr;
        co_return MutationResult{success && success->is_boolean() && success->get<bool>(), std::nullopt};
    } catch (...) {
        failure = std::current_exception();
    }
    qCDebug(lcAds).noquote() << QStringLiteral("[AnalyticsService] ") + operation + QStringLiteral(" error: ") + httpFailureForLog(failure);
    co_return MutationResult{false, translateAdsMutationError(failure, platform)};
}

QCoro::Task<MutationResult> AnalyticsService::deleteCampaign(QString adAccountId, QString campaignId, QString platform)
{
    RequestOptions options = RequestOptions::del(QStringLiteral("/ads-management/campaigns/") + pathSegment(campaignId));
    options.withQuery(QStringLiteral("platform"), platform).withQuery(QStringLiteral("adAccountId"), adAccountId);
    co_return co_await change(QStringLiteral("deleteCampaign"), platform, std::move(options));
}

QCoro::Task<MutationResult> AnalyticsService::setCampaignStatus(bool active, QString adAccountId, QString campaignId, QString platform)
{
    Json body = Json::object();
    json::put(body, "platform", platform);
    json::put(body, "adAccountId", adAccountId);
    body["status"] = active ? "ACTIVE" : "PAUSED";
    RequestOptions options = RequestOptions::put(QStringLiteral("/ads-management/campaigns/") + pathSegment(campaignId));
    options.withJson(std::move(body));
    co_return co_await change(QStringLiteral("setCampaignStatus"), platform, std::move(options));
}

// The parameter order differs from AdsViewModel::setCampaignBudget. Platform and type are both
// strings, so swapping them compiles without complaint.
QCoro::Task<MutationResult> AnalyticsService::setCampaignBudget(QString adAccountId, QString campaignId, std::optional<QString> currency,
                                                                QString platform, QString type, double amount)
{
    Json budget = Json::object();
    budget["amount"] = static_cast<double>(amount);
    json::put(budget, "type", type.toUpper());
    // A currency of another length is left out and the change still goes: "eur" is sent as "EUR",
    // "euro" not at all.
    if (currency && currency->size() == 3) json::put(budget, "currency", currency->toUpper());
    Json body = Json::object();
    json::put(body, "platform", platform);
    json::put(body, "adAccountId", adAccountId);
    body["budget"] = std::move(budget);
    RequestOptions options = RequestOptions::put(QStringLiteral("/ads-management/campaigns/") + pathSegment(campaignId));
    options.withJson(std::move(body));
    co_return co_await change(QStringLiteral("setCampaignBudget"), platform, std::move(options));
}

// The end date comes before the start date here, the reverse of AdsViewModel::setCampaignSchedule.
// Both have the same type, so the compiler won't notice a swap.
QCoro::Task<MutationResult> AnalyticsService::setCampaignSchedule(QString adAccountId, QString campaignId, std::optional<QDate> endDate,
                                                                  QString platform, std::optional<QDate> startDate)
{
    if (!startDate && !endDate) co_return MutationResult{};
    Json schedule = Json::object();
    // A date that is absent adds no key, so a change of the end alone sends just "endDate". These
    // are calendar days already and need no zone conversion, unlike wireDate().
    if (startDate) json::put(schedule, "startDate", startDate->toString(QStringLiteral("yyyy-MM-dd")));
    if (endDate) json::put(schedule, "endDate", endDate->toString(QStringLiteral("yyyy-MM-dd")));
    Json body = Json::object();
    json::put(body, "platform", platform);
    json::put(body, "adAccountId", adAccountId);
    body["schedule"] = std::move(schedule);
    RequestOptions options = RequestOptions::put(QStringLiteral("/ads-management/campaigns/") + pathSegment(campaignId));
    options.withJson(std::move(body));
    co_return co_await change(QStringLiteral("setCampaignSchedule"), platform, std::move(options));
}

QCoro::Task<MutationResult> AnalyticsService::setDayparting(QString adAccountId, QString audienceId, QString platform, Json windows)
{
    // The array check comes first so that an object or a null is turned away too. What the windows
    // contain is not examined.
    if (!windows.is_array() || windows.empty()) co_return MutationResult{};
    Json dayparting = Json::object();
    dayparting["timezone"] = "USER";
    dayparting["windows"] = std::move(windows);
    Json body = Json::object();
    json::put(body, "platform", platform);
    json::put(body, "adAccountId", adAccountId);
    body["dayparting"] = std::move(dayparting);
    // The id names an audience here, and the path differs from the campaign path the other changes
    // use.
    RequestOptions options =
        RequestOptions::put(QStringLiteral("/ads-management/audiences/") + pathSegment(audienceId) + QStringLiteral("/dayparting"));
    options.withJson(std::move(body));
    co_return co_await change(QStringLiteral("setDayparting"), platform, std::move(options));
}
