/*
 * Sends the competitor requests and turns their replies into value types. Each request passes
 * through one helper that resolves its path against the API host; the envelope is then checked
 * and, for the reads, its "data" parsed. Fetching the persons is the base of two other calls: one
 * turns a failure into an empty list, and the next flattens that list into rows. A strict reader
 * that meets a wrong kind throws, and the handler in each requesting method turns this, like a
 * transport error, into a log line and an empty answer.
 */
#include "services/competitor_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace jx = json::exact;

namespace {

// A list value, or none for a missing or null one; another kind fails.
template <class T>
QList<T> competitorMaps(const Json& obj, std::string_view key)
{
    QList<T> out;
    const Json* list = jx::optList(obj, key);
    if (!list) return out;
    for (const Json& item : *list) {
        // An element that is no object is skipped quietly, but an object with a field of the wrong
        // kind throws out of fromJson and so costs the whole reply, not just that element.
        if (item.is_object()) out.append(T::fromJson(item));
    }
    return out;
}

// The request is taken by value and lives in the coroutine's frame, while http is held by
// reference across the wait and must stay alive until the reply is in.
QCoro::Task<HttpResponse> competitorRequest(DioClient& http, RequestOptions request)
{
    request.path = DioClient::url(request.path, MicroserviceHost::api);
    HttpResponse response = co_await http.send(std::move(request));
    co_return response;
}

void competitorLog(const char* what, const QString& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[CompetitorService] Failed to ") + QLatin1String(what) + QStringLiteral(": ") + error;
}

} // namespace

CompetitorAccount CompetitorAccount::fromJson(const Json& json)
{
    CompetitorAccount a;
    a.id = jx::text(json, "id");
    a.platform = jx::text(json, "platform");
    a.platformHandle = jx::text(json, "platformHandle");
    a.label = jx::optText(json, "label");
    a.displayName = jx::optText(json, "displayName");
    a.platformUsername = jx::optText(json, "platformUsername");
    (void)jx::optText(json, "notes"); // checked for its kind only
    return a;
}

CompetitorPerson CompetitorPerson::fromJson(const Json& json)
{
    CompetitorPerson p;
    p.competitorUserId = jx::text(json, "competitorUserId");
    p.name = jx::text(json, "name");
    p.accounts = competitorMaps<CompetitorAccount>(json, "accounts");
    return p;
}

QStringList CompetitorPerson::platforms() const
{
    QStringList out;
    for (const CompetitorAccount& a : accounts) {
        // Upper-casing comes before the duplicate test, so accounts on "reddit", "YouTube" and
        // "Reddit" give REDDIT, YOUTUBE.
        const QString platform = a.platform.toUpper();
        if (!out.contains(platform)) out << platform;
    }
    return out;
}

// A person without accounts gives no rows and so does not appear in getCompetitors() at all.
QList<Competitor> CompetitorPerson::toFlatRows() const
{
    QList<Competitor> rows;
    for (const CompetitorAccount& a : accounts) rows.append(Competitor{a.id, competitorUserId, a.platform, a.platformHandle, name});
    return rows;
}

CompetitorActivityItem CompetitorActivityItem::fromJson(const Json& json)
{
    CompetitorActivityItem item;
    item.title = jx::text(json, "title");
    item.source = jx::text(json, "source");
    item.platform = jx::text(json, "platform");
    item.sourceUrl = jx::optText(json, "sourceUrl");
    (void)jx::optText(json, "id"); // checked for its kind only
    // A bad time does not fail the item, unlike a text field of the wrong kind. The fallback
    // carries no time zone, so it is midnight in local time.
    item.createdAt = jx::isoTimeIfValid(json, "createdAt").value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    return item;
}

CompetitorDetail CompetitorDetail::fromJson(const Json& json)
{
    CompetitorDetail d;
    // The person's own fields and "activity" sit side by side in one object, so the person is read
    // from the whole of it.
    d.person = CompetitorPerson::fromJson(json);
    d.activity = competitorMaps<CompetitorActivityItem>(json, "activity");
    // The default of 720 hours is 720 / 24 = 30 days.
    d.activityWindowHours = jx::optTruncatedInt(json, "activityWindowHours").value_or(defaultWindowHours);
    return d;
}

QCoro::Task<std::optional<QList<CompetitorPerson>>> CompetitorService::fetchCompetitorPersons()
{
    QList<CompetitorPerson> out;
    try {
        const HttpResponse response = co_await competitorRequest(m_http, RequestOptions::get(QStringLiteral("/competitors")));
        if (!isSuccessEnvelope(response.data)) co_return std::nullopt;
        const Json* data = jx::at(response.data, "data");
        const Json* items = data ? jx::optList(*data, "items") : nullptr;
        // None here means the list is not known, while a present but empty "items" gives an empty
        // list. Keep the two apart: a caller relies on it to decide whether to clear what it
        // shows.
        if (!items) co_return std::nullopt;
        for (const Json& person : *items) {
            if (person.is_object()) out.append(CompetitorPerson::fromJson(person));
        }
    } catch (const std::exception& e) {
        competitorLog("fetch competitors", record_fetch::describe(e));
        co_return std::nullopt;
    }
    co_return out;
}

// A failure and a user with no competitors look the same to this caller; fetchCompetitorPersons()
// tells them apart.
QCoro::Task<QList<CompetitorPerson>> CompetitorService::getCompetitorPersons()
{
    std::optional<QList<CompetitorPerson>> persons = co_await fetchCompetitorPersons();
    if (persons) co_return *persons;
    co_return QList<CompetitorPerson>{};
}

QCoro::Task<QList<Competitor>> CompetitorService::getCompetitors()
{
    const QList<CompetitorPerson> persons = co_await getCompetitorPersons();
    QList<Competitor> rows;
    for (const CompetitorPerson& p : persons) rows.append(p.toFlatRows());
    co_return rows;
}

QCoro::Task<std::optional<CompetitorDetail>> CompetitorService::getCompetitorDetail(QString competitorUserId)
{
    try {
        const HttpResponse response =
            co_await competitorRequest(m_http, RequestOptions::get(QStringLiteral("/competitors/person/") + pathSegment(competitorUserId)));
        // An unsuccessful envelope and a missing "data" both become null, so the one test below
        // covers them together with a "data" of another kind.
        const Json* data = isSuccessEnvelope(response.data) ? jx::at(response.data, "data") : nullptr;
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return CompetitorDetail::fromJson(*data);
    } catch (const std::exception& e) {
        competitorLog("fetch competitor detail", record_fetch::describe(e));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> CompetitorService::addCompetitor(QString handle, QString label, QString platform)
{
    try {
        Json body = Json::object();
        body["platform"] = json::toStd(platform);
        body["handle"] = json::toStd(handle);
        if (!label.isEmpty()) body["label"] = json::toStd(label);
        const HttpResponse response = co_await competitorRequest(m_http, RequestOptions::postJson(QStringLiteral("/competitors"), std::move(body)));
        // Only the envelope is judged and the new account's data is not handed back, so a caller
        // that needs its id has to fetch the list again.
        co_return isSuccessEnvelope(response.data);
    } catch (const std::exception& e) {
        competitorLog("add competitor", record_fetch::describe(e));
    }
    co_return false;
}

// Takes the id of an account, as in Competitor::id, not a competitorUserId. A person with three
// accounts therefore needs three calls to lose them all.
QCoro::Task<bool> CompetitorService::removeCompetitor(QString accountId)
{
    try {
        const HttpResponse response = co_await competitorRequest(m_http, RequestOptions::del(QStringLiteral("/competitors/") + pathSegment(accountId)));
        co_return isSuccessEnvelope(response.data);
    } catch (const std::exception& e) {
        competitorLog("remove competitor", record_fetch::describe(e));
    }
    co_return false;
}
