/*
 * Reads and writes contacts over the shared client. The three lists differ only in path and log
 * text and run through paged, which fetches with contact_paging::get and parses with
 * contact_paging::read. Single contacts are unwrapped by singlePayload before Contact::fromJson,
 * and bodies come from createBody or updateBody, which treat empty fields differently. Each
 * request holds its own share of the engine while it waits. Every failure is logged once and
 * rethrown, so the caller has to handle it.
 */
#include "repositories/contact_repository.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

QString contactPath(const QString& id) { return QStringLiteral("/contacts/") + pathSegment(id); }

Json contactTextArray(const QStringList& list)
{
    // Starts as an array because a default Json is null: an empty list then gives [] even though
    // the loop never runs.
    Json out = Json::array();
    for (const QString& item : list) out.push_back(json::toStd(item));
    return out;
}

Json contactDayArray(const QList<SpecialDay>& days)
{
    Json out = Json::array();
    for (const SpecialDay& day : days) out.push_back(day.toJson());
    return out;
}

// The text is joined to the error as it stands, so it must bring its own prefix and closing ": ".
void logContactFailure(const QString& text, const std::exception& e)
{
    qCDebug(lcNet).noquote() << text + record_fetch::describe(e);
}

} // namespace

namespace contact_paging {

QCoro::Task<Json> get(DioClient& http, QString path, PaginationParams params, std::optional<QString> search)
{
    RequestOptions request = RequestOptions::get(path);
    request.withQuery(QStringLiteral("page"), QString::number(params.page));
    request.withQuery(QStringLiteral("limit"), QString::number(params.limit));
    // An empty search is left out like a missing one, so clearing the search box asks for the
    // plain list.
    if (search && !search->isEmpty()) request.withQuery(QStringLiteral("search"), *search);
    // The client is touched only before the wait; from here on the request relies on this share of
    // the engine.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    const HttpResponse response = co_await engine->fetch(std::move(request));
    co_return response.data;
}

// Compares exactly and in lower case: {"status": "ok"} passes, while "OK", a number or a missing
// "status" does not.
bool reportsSuccess(const Json& body)
{
    if (!body.is_object()) return false;
    const auto it = body.find("status");
    if (it == body.end() || !it->is_string()) return false;
    const std::string word = it->get<std::string>();
    return word == "success" || word == "ok";
}

// {"data": {"id": "5"}} and a bare {"id": "5"} both give {"id": "5"}. A "data" that is no object
// is not unwrapped, so the whole body is returned. A body that is a list or null gives {}, and it
// is left to Contact::fromJson to accept or reject that.
Json singlePayload(const Json& body)
{
    if (const Json* data = json::findExact(body, "data"); data && data->is_object()) return *data;
    return body.is_object() ? body : Json::object();
}

} // namespace contact_paging

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::paged(QString path, PaginationParams params, std::optional<QString> search,
                                                                QString logText)
{
    try {
        const Json body = co_await contact_paging::get(m_http, path, params, search);
        // The reader gets the same page and limit that were requested, together with the function
        // that parses each contact.
        co_return contact_paging::read<Contact>(body, params, &Contact::fromJson);
    } catch (const std::exception& e) {
        logContactFailure(logText, e);
        // A bare throw passes on the original exception with its own type, so callers can still
        // tell an HTTP failure from a parse error.
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getMyContacts(PaginationParams params, std::optional<QString> search)
{
    // Not a coroutine itself: it hands back the task of paged, which takes its arguments by value
    // and so does not depend on this call's locals.
    return paged(QStringLiteral("/contacts/mine"), params, std::move(search), QStringLiteral("[ContactRepository] Error getting my contacts: "));
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getPublicContacts(PaginationParams params, std::optional<QString> search)
{
    return paged(QStringLiteral("/contacts/public"), params, std::move(search),
                 QStringLiteral("[ContactRepository] Error getting public contacts: "));
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getCombinedContacts(PaginationParams params, std::optional<QString> search)
{
    return paged(QStringLiteral("/contacts/combined"), params, std::move(search),
                 QStringLiteral("[ContactRepository] Error getting combined contacts: "));
}

QCoro::Task<Contact> ContactRepository::getContact(QString id)
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response = co_await engine->fetch(RequestOptions::get(contactPath(id)));
        co_return Contact::fromJson(contact_paging::singlePayload(response.data));
    } catch (const std::exception& e) {
        logContactFailure(QStringLiteral("[ContactRepository] Error getting contact: "), e);
        throw;
    }
}

// Type, name and description are always present, even when empty, while the optional texts, tags
// and special days are left out when unset or empty. A name " Ann " with email "" gives "name":
// "Ann" and no "email" key.
Json ContactRepository::createBody(const ContactCreate& fields)
{
    Json body = Json::object();
    body["type"] = json::toStd(contact_enum::contactTypeName(fields.type));
    body["name"] = json::toStd(fields.name.trimmed());
    body["description"] = json::toStd(fields.description.trimmed());
    // The table holds pointers into the fields, which avoids copying each text; it is valid only
    // while the fields live, which is the length of this call.
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"email", &fields.email}, {"phone", &fields.phone}, {"organization", &fields.organization}, {"title", &fields.title}};
    for (const auto& [key, value] : texts) {
        if (*value && !(*value)->isEmpty()) body[key] = json::toStd((*value)->trimmed());
    }
    if (!fields.tags.isEmpty()) body["tags"] = contactTextArray(fields.tags);
    if (!fields.specialDays.isEmpty()) body["specialDays"] = contactDayArray(fields.specialDays);
    return body;
}

// Here a set field goes out even when empty, because that is how an update blanks a value: phone
// "" with all else unset gives {"phone": ""}. An unset field is left out, so the body says nothing
// about it.
Json ContactRepository::updateBody(const ContactUpdate& fields)
{
    Json body = Json::object();
    if (fields.type) body["type"] = json::toStd(contact_enum::contactTypeName(*fields.type));
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"name", &fields.name},   {"description", &fields.description},   {"email", &fields.email},
        {"phone", &fields.phone}, {"organization", &fields.organization}, {"title", &fields.title}};
    for (const auto& [key, value] : texts) {
        if (*value) body[key] = json::toStd((*value)->trimmed());
    }
    // A set but empty list goes out as [], whereas createBody would drop it.
    if (fields.tags) body["tags"] = contactTextArray(*fields.tags);
    // Metadata is sent exactly as given, without the trimming that the texts get.
    if (fields.metadata) body["metadata"] = *fields.metadata;
    if (fields.specialDays) body["specialDays"] = contactDayArray(*fields.specialDays);
    return body;
}

QCoro::Task<Contact> ContactRepository::createContact(ContactCreate fields)
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response = co_await engine->fetch(RequestOptions::postJson(QStringLiteral("/contacts"), createBody(fields)));
        co_return Contact::fromJson(contact_paging::singlePayload(response.data));
    } catch (const std::exception& e) {
        logContactFailure(QStringLiteral("[ContactRepository] Error creating contact: "), e);
        throw;
    }
}

QCoro::Task<Contact> ContactRepository::updateContact(QString id, ContactUpdate fields)
{
    try {
        RequestOptions request = RequestOptions::put(contactPath(id));
        // The method is PUT, yet the body holds only the fields that were set, not a whole
        // contact.
        request.withJson(updateBody(fields));
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response = co_await engine->fetch(std::move(request));
        co_return Contact::fromJson(contact_paging::singlePayload(response.data));
    } catch (const std::exception& e) {
        logContactFailure(QStringLiteral("[ContactRepository] Error updating contact: "), e);
        throw;
    }
}

QCoro::Task<void> ContactRepository::deleteContact(QString id)
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        // The reply is not looked at: the deletion counts as done when fetch returns without
        // throwing.
        co_await engine->fetch(RequestOptions::del(contactPath(id)));
    } catch (const std::exception& e) {
        logContactFailure(QStringLiteral("[ContactRepository] Error deleting contact: "), e);
        throw;
    }
}
