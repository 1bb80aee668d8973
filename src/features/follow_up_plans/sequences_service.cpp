/*
 * Turns each plan operation into one HTTP request and the JSON reply into records. Every request
 * goes through sequencesFetch; lists are then read by parseList, single plans and enrolments by
 * sequencesReplyData, and library replies by libraryData, which also checks the envelope's status.
 * The coroutines take their strings by value because the catch blocks still need them for the log
 * after the await. A reply without usable data is mostly an empty result and not an error; the
 * import is the exception.
 */
#include "features/follow_up_plans/sequences_service.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <stdexcept>

namespace {

QString sequencePath(const QString& id) { return QStringLiteral("/sequences/") + pathSegment(id); }
QString libraryPath(const QString& tag) { return QStringLiteral("/sequences/library/") + pathSegment(tag); }

void logSequencesFailure(const QString& text, const std::exception& e)
{
    // noquote() keeps QDebug from wrapping the line in quotes and escaping what is inside it.
    qCDebug(lcNet).noquote() << QStringLiteral("[SequencesService] ") + text + QStringLiteral(" failed: ") + record_fetch::describe(e);
}

// The reply's "data" when the reply and "data" are both maps.
const Json* sequencesReplyData(const Json& body) { return json::exact::objectIf(body, "data"); }

RequestOptions libraryRequest(RequestOptions options)
{
    options.flags.suppressErrorToast = true;
    return options;
}

QCoro::Task<Json> sequencesFetch(DioClient& http, RequestOptions options)
{
    // The shared pointer lives in the coroutine's frame and keeps the engine alive until the reply
    // is in, even if the client lets go of it meanwhile.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    const HttpResponse response = co_await engine->fetch(std::move(options));
    co_return response.data;
}

} // namespace

Json SequencesService::parseList(const Json& body)
{
    Json out = Json::array();
    if (!body.is_object()) return out;
    const Json* data = json::exact::at(body, "data");
    const Json* list = nullptr;
    // A "data" that is neither a list nor a map leaves list null and gives no records. For example
    // {"data": {"items": [{"id": "a"}, 5]}} gives one record, as the 5 is no map.
    if (data && data->is_array()) list = data;
    else if (data && data->is_object()) list = json::exact::optList(*data, "items");
    if (!list) return out;
    for (const Json& item : *list)
        if (item.is_object()) out.push_back(item);
    return out;
}

const Json* SequencesService::libraryData(const Json& body)
{
    // An empty reply has to be caught before the map test below, which would otherwise throw for
    // it.
    if (body.is_null() || (body.is_string() && body.get<std::string>().empty())) return nullptr;
    if (!body.is_object()) throw json::TypeError("type error: the library reply should be a map");
    const std::optional<QString> status = json::exact::textIf(body, "status");
    // The status decides before "data" is looked at, so a reply with the status "error" gives
    // nullptr even when it carries a "data" map.
    if (!status || (*status != QLatin1String("success") && *status != QLatin1String("ok"))) return nullptr;
    return json::exact::objectIf(body, "data");
}

QCoro::Task<QList<Sequence>> SequencesService::listSequences()
{
    try {
        const Json body = co_await sequencesFetch(m_http, RequestOptions::get(QStringLiteral("/sequences")));
        QList<Sequence> out;
        // parseList returns copies, and the loop keeps that temporary array alive. If fromJson
        // throws for one item, the whole call fails and the plans read so far are dropped.
        for (const Json& item : parseList(body)) out << Sequence::fromJson(item);
        co_return out;
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("listSequences"), e);
        throw;
    }
}

QCoro::Task<std::optional<Sequence>> SequencesService::getSequence(QString id)
{
    // trimmed() serves only this test; an id with outer spaces goes into the path as it was given.
    if (id.trimmed().isEmpty()) co_return std::nullopt;
    try {
        const Json body = co_await sequencesFetch(m_http, RequestOptions::get(sequencePath(id)));
        // data points into body, so body must stay a named local until fromJson has read it. The
        // same holds for the other operations that read a single record.
        const Json* data = sequencesReplyData(body);
        if (!data) co_return std::nullopt;
        co_return Sequence::fromJson(*data);
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("getSequence(%1)").arg(id), e);
        throw;
    }
}

QCoro::Task<QList<SequenceEnrollment>> SequencesService::listEnrollments(QString sequenceId)
{
    try {
        const Json body = co_await sequencesFetch(m_http, RequestOptions::get(sequencePath(sequenceId) + QStringLiteral("/enrollments")));
        QList<SequenceEnrollment> out;
        for (const Json& item : parseList(body)) out << SequenceEnrollment::fromJson(item);
        co_return out;
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("listEnrollments(%1)").arg(sequenceId), e);
        throw;
    }
}

QCoro::Task<std::optional<SequenceEnrollment>> SequencesService::patchEnrollment(QString sequenceId, QString enrollmentId,
                                                                                EnrollmentStatus status)
{
    try {
        RequestOptions options =
            RequestOptions::patch(sequencePath(sequenceId) + QStringLiteral("/enrollments/") + pathSegment(enrollmentId));
        // The nested braces make a JSON object with one key, so the request carries the new status
        // and nothing else of the enrolment.
        options.withJson(Json{{"status", json::toStd(enrollment_status::wire(status))}});
        const Json body = co_await sequencesFetch(m_http, std::move(options));
        const Json* data = sequencesReplyData(body);
        // The request itself has succeeded by now: none means only that the reply held no record,
        // so callers shouldn't read it as a failure.
        if (!data) co_return std::nullopt;
        co_return SequenceEnrollment::fromJson(*data);
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("patchEnrollment(%1/%2)").arg(sequenceId, enrollmentId), e);
        throw;
    }
}

// Shared by pause, resume and archive, which differ only in the status they send. A failure of any
// of them is therefore logged as patchStatus with the id.
QCoro::Task<std::optional<Sequence>> SequencesService::patchStatus(QString id, SequenceStatus status)
{
    try {
        RequestOptions options = RequestOptions::patch(sequencePath(id));
        options.withJson(Json{{"status", json::toStd(sequence_status::wire(status))}});
        const Json body = co_await sequencesFetch(m_http, std::move(options));
        const Json* data = sequencesReplyData(body);
        if (!data) co_return std::nullopt;
        co_return Sequence::fromJson(*data);
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("patchStatus(%1)").arg(id), e);
        throw;
    }
}

QCoro::Task<std::optional<Sequence>> SequencesService::pause(QString id) { return patchStatus(std::move(id), SequenceStatus::paused); }
QCoro::Task<std::optional<Sequence>> SequencesService::resume(QString id) { return patchStatus(std::move(id), SequenceStatus::active); }
QCoro::Task<std::optional<Sequence>> SequencesService::archive(QString id) { return patchStatus(std::move(id), SequenceStatus::archived); }

QCoro::Task<QList<FollowUpPlanLibraryEntry>> SequencesService::listLibrary()
{
    try {
        const Json body = co_await sequencesFetch(m_http, libraryRequest(RequestOptions::get(QStringLiteral("/sequences/library"))));
        QList<FollowUpPlanLibraryEntry> out;
        const Json* data = libraryData(body);
        // A reply whose status is not a success, or one without "items", gives an empty list; only
        // an exception tells the caller that the load failed.
        if (!data) co_return out;
        const Json* items = json::exact::optList(*data, "items");
        if (!items) co_return out;
        for (const Json& item : *items)
            if (item.is_object()) out << FollowUpPlanLibraryEntry::fromJson(item);
        co_return out;
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("listLibrary"), e);
        throw;
    }
}

QCoro::Task<std::optional<FollowUpPlanLibraryDetail>> SequencesService::getLibraryEntry(QString tag)
{
    try {
        const Json body = co_await sequencesFetch(m_http, libraryRequest(RequestOptions::get(libraryPath(tag))));
        const Json* data = libraryData(body);
        if (!data) co_return std::nullopt;
        co_return FollowUpPlanLibraryDetail::fromJson(*data);
    } catch (const std::exception& e) {
        // Not thrown on: control falls to the empty result below, so the caller can't tell a
        // failed request from a reply without data, and this log line is the only trace.
        logSequencesFailure(QStringLiteral("getLibraryEntry(%1)").arg(tag), e);
    }
    co_return std::nullopt;
}

QCoro::Task<FollowUpPlanImportResult> SequencesService::importFromLibrary(QString tag)
{
    try {
        const Json body =
            co_await sequencesFetch(m_http, libraryRequest(RequestOptions::post(libraryPath(tag) + QStringLiteral("/import"))));
        const Json* data = libraryData(body);
        // Thrown inside the try so that it is logged and passed on like a network failure. An
        // import without a result must not look like a success to the caller.
        if (!data) throw std::runtime_error("Failed to import follow-up plan");
        co_return FollowUpPlanImportResult::fromJson(*data);
    } catch (const std::exception& e) {
        logSequencesFailure(QStringLiteral("importFromLibrary(%1)").arg(tag), e);
        throw;
    }
}
