/*
 * Fetches the operated subjects, picks the sales one and asks the server for its recorded
 * prospects, which it parses and sorts by follow-up. loadPipeline() runs these steps in order and
 * stops at the first that fails or finds no sales subject. The parsing helpers tolerate varying
 * key names and value kinds, so an odd field costs only that field and not the row.
 */
#include "features/contacts/pipeline_service.h"

#include "net/resource_call.h"
#include "utils/log_categories.h"

#include <algorithm>

namespace {

// Missing, null and blank values all fall through to the next key, so the order of the keys is
// their priority. With "contact_name" as "  " and "prospect_key" as "acme-7" the result is
// "acme-7". A value that is not a string is used in its JSON text, so 42 becomes "42".
std::optional<QString> prospectField(const Json& row, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto it = row.find(key);
        if (it == row.end() || it->is_null()) continue;
        const QString text = (it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(json::dump(*it))).trimmed();
        if (!text.isEmpty()) return text;
    }
    return std::nullopt;
}

std::optional<QDateTime> prospectDate(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(*text, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        // A bare day becomes midnight in local time, which isOverdue() then reads back as the same
        // calendar day.
        parsed = QDateTime(day, QTime(0, 0));
    }
    return parsed;
}

} // namespace

PipelineProspect PipelineProspect::fromRow(const Json& row)
{
    PipelineProspect p;
    // The key lookups below expect an object; any other value gives the default prospect.
    if (!row.is_object()) return p;
    p.name = prospectField(row, {"contact_name", "prospect_key", "name", "prospect"}).value_or(QStringLiteral("Unnamed prospect"));
    p.company = prospectField(row, {"company", "organization", "account"});
    p.stage = prospectField(row, {"stage", "status"});
    p.nextFollowUp = prospectDate(prospectField(row, {"next_follow_up_date", "next_follow_up", "follow_up_date"}));
    p.lastTouch = prospectDate(prospectField(row, {"last_touch", "last_touch_date", "last_contacted"}));
    p.nextAction = prospectField(row, {"next_action", "action", "next_step"});
    return p;
}

bool PipelineProspect::isOverdue(const QDate& today) const
{
    if (!nextFollowUp) return false;
    // For example, 23:30 at offset -05:00 on the 10th is 04:30 UTC on the 11th, so the follow-up
    // counts as the 11th and is overdue from the 12th on. A follow-up due today is not overdue.
    const QDate day = nextFollowUp->timeSpec() == Qt::LocalTime ? nextFollowUp->date() : nextFollowUp->toUTC().date();
    return day < today;
}

namespace pipeline {

std::optional<Subject> salesSubject(const QList<Subject>& subjects)
{
    for (const Subject& s : subjects) {
        if (!s.metadata || !s.metadata->is_object()) continue;
        const auto it = s.metadata->find("sector");
        if (it == s.metadata->end() || !it->is_string()) continue;
        // The case is ignored but spaces are not: "Sales" matches, " sales" does not.
        if (QString::fromStdString(it->get<std::string>()).compare(QLatin1String("sales"), Qt::CaseInsensitive) == 0) return s;
    }
    return std::nullopt;
}

QList<PipelineProspect> ordered(QList<PipelineProspect> prospects)
{
    std::stable_sort(prospects.begin(), prospects.end(), [](const PipelineProspect& a, const PipelineProspect& b) {
        // A dated prospect goes before an undated one. Two undated ones compare as equal, as the
        // sort requires, and the stable sort then keeps their received order.
        if (!a.nextFollowUp || !b.nextFollowUp) return a.nextFollowUp.has_value() && !b.nextFollowUp.has_value();
        // Compares instants, so follow-ups written in different zones still sort correctly.
        return a.nextFollowUp->toMSecsSinceEpoch() < b.nextFollowUp->toMSecsSinceEpoch();
    });
    return prospects;
}

} // namespace pipeline

PipelineService::PipelineService(DioClient& http, FetchSubjects subjects)
    : m_http(http)
    , m_subjects(std::move(subjects))
{
}

QCoro::Task<ClientReply<PipelineData>> PipelineService::loadPipeline()
{
    QList<Subject> subjects;
    QString failure;
    try {
        subjects = co_await m_subjects();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    if (!failure.isEmpty()) {
        qCWarning(lcNet).noquote() << QStringLiteral("[PipelineService] resolveSalesSubject failed: ") + failure;
        co_return ClientReply<PipelineData>::failure(QStringLiteral("operated subjects: ") + failure);
    }
    const std::optional<Subject> sales = pipeline::salesSubject(subjects);
    // A success with hasSalesSubject false, which lets the caller tell this case from a sales
    // subject that has no prospects.
    if (!sales) co_return ClientReply<PipelineData>::success(PipelineData{});
    RequestOptions options = RequestOptions::get(QStringLiteral("/dashboard/widget-observations"));
    // The result of the chain is dropped and options itself is sent, so withQuery() has to alter
    // it in place.
    options.withQuery(QStringLiteral("subjectId"), sales->id)
        .withQuery(QStringLiteral("sector"), QStringLiteral("sales"))
        .withQuery(QStringLiteral("templateName"), QStringLiteral("prospects"));
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(options));
    if (!reply.ok()) {
        qCWarning(lcNet).noquote() << QStringLiteral("[PipelineService] fetchProspects(%1) failed: %2").arg(sales->id, reply.error);
        co_return reply.template as<PipelineData>();
    }
    PipelineData data;
    data.hasSalesSubject = true;
    // An ok reply without a value becomes a null Json, which fails the object test and leaves the
    // list empty.
    const Json body = reply.value ? *reply.value : Json();
    if (body.is_object()) {
        const auto rows = body.find("rows");
        // Entries that are not objects are dropped here; fromRow() would turn each into an
        // "Unnamed prospect" card.
        if (rows != body.end() && rows->is_array())
            for (const Json& row : *rows)
                if (row.is_object()) data.prospects << PipelineProspect::fromRow(row);
    }
    data.prospects = pipeline::ordered(std::move(data.prospects));
    co_return ClientReply<PipelineData>::success(std::move(data));
}
