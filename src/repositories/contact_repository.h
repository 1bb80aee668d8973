#pragma once

// The contact resource of the main API over the HTTP client it is given: paths with every id as
// one percent-encoded segment, "page", "limit" and "search" in the query, the bodies in their
// key order, and the replies read into contact records. Each operation logs one line
// ("[ContactRepository] Error getting my contacts: ...") and throws the failure on (HttpFailure
// from the engine, json::TypeError for a reply that does not read).

#include "models/contact.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class DioClient;

// What a new contact is written with; the optional texts are sent only when given and not empty.
struct ContactCreate {
    QString name;
    QString description;
    ContactType type = ContactType::PUBLIC;
    QStringList tags;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> organization;
    std::optional<QString> title;
    QList<SpecialDay> specialDays;
};

// What an edit changes: only the fields given are sent, an empty text as the empty text.
struct ContactUpdate {
    std::optional<ContactType> type;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> organization;
    std::optional<QString> title;
    std::optional<QStringList> tags;
    std::optional<Json> metadata; // a map, sent whole
    std::optional<QList<SpecialDay>> specialDays;
};

namespace contact_paging {
// The GET of one page: "page" and "limit", and "search" when given and not empty (as given).
QCoro::Task<Json> get(DioClient& http, QString path, PaginationParams params, std::optional<QString> search);
// A reply that reports success ("status" "success" or "ok") read into a page; any other body an
// empty page with the requested page and limit, total 0 and totalPages 0. A failing item fails
// the page.
template <class T>
PaginatedResponse<T> read(const Json& body, PaginationParams params, const std::function<T(const Json&)>& reader);
bool reportsSuccess(const Json& body);
// The payload of a single-record reply: its "data" map, else the body when it is a map, else {}.
Json singlePayload(const Json& body);
} // namespace contact_paging

class ContactRepository {
public:
    explicit ContactRepository(DioClient& http)
        : m_http(http)
    {
    }

    QCoro::Task<PaginatedResponse<Contact>> getMyContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<Contact> getContact(QString id);
    // {"type", "name", "description", then "email", "phone", "organization", "title" when given
    // and not empty, "tags" when not empty, "specialDays" when not empty}.
    QCoro::Task<Contact> createContact(ContactCreate fields);
    // Only the fields given, in the order type, name, description, email, phone, organization,
    // title, tags, metadata, specialDays; texts trimmed.
    QCoro::Task<Contact> updateContact(QString id, ContactUpdate fields);
    QCoro::Task<void> deleteContact(QString id);

    static Json createBody(const ContactCreate& fields);
    static Json updateBody(const ContactUpdate& fields);

private:
    QCoro::Task<PaginatedResponse<Contact>> paged(QString path, PaginationParams params, std::optional<QString> search, QString logText);

    DioClient& m_http;
};

template <class T>
PaginatedResponse<T> contact_paging::read(const Json& body, PaginationParams params, const std::function<T(const Json&)>& reader)
{
    if (reportsSuccess(body)) return PaginatedResponse<T>::fromJson(pagination::extractData(body), reader);
    PaginatedResponse<T> empty;
    empty.pagination.page = params.page;
    empty.pagination.limit = params.limit;
    empty.pagination.total = 0;
    empty.pagination.totalPages = 0;
    empty.pagination.hasNext = false;
    empty.pagination.hasPrevious = false;
    return empty;
}
