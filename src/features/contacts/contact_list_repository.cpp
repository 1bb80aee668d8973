/*
 * Turns each contact-list operation into one HTTP request and its reply into model objects. Paged
 * reads go through contact_paging, and the other calls fetch from the client's shared engine. The
 * methods are coroutines, or thin wrappers that choose a path and a log text for pagedLists() or
 * bulk(). Ids, names and search texts are sent as they come, so trimming and emptiness checks
 * belong to the caller. An exception derived from std::exception is logged and thrown on
 * unchanged, which lets a caller still tell its type.
 */
#include "features/contacts/contact_list_repository.h"

#include "net/dio_client.h"
#include "repositories/contact_repository.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

// Base of every route that concerns one list, including its member routes. The id goes through
// pathSegment() before it is joined, so callers pass the bare id.
QString contactListPath(const QString& id) { return QStringLiteral("/contact-lists/") + pathSegment(id); }

void logContactListFailure(const QString& text, const std::exception& e)
{
    qCDebug(lcNet).noquote() << text + record_fetch::describe(e);
}

// Guards the replies that hold a single object, so that an array, a string or null ends in a
// json::TypeError before the model's fromJson sees it. Paged replies are read by contact_paging
// instead, and the replies to deletions and bulk calls are not read.
Json contactListObjectBody(const Json& body)
{
    if (!body.is_object()) throw json::TypeError("type error: the reply should be a map");
    return body;
}

} // namespace

// The path and log text are taken by value on purpose. The wrappers return the task straight away,
// and their temporaries are gone while the request is still waiting; the copies live in the
// coroutine's own frame.
QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::pagedLists(QString path, PaginationParams params,
                                                                              std::optional<QString> search, QString logText)
{
    try {
        const Json body = co_await contact_paging::get(m_http, path, params, search);
        // Reading inside the try means that a malformed page is logged in the same way as a failed
        // request.
        co_return contact_paging::read<ContactList>(body, params, &ContactList::fromJson);
    } catch (const std::exception& e) {
        logContactListFailure(logText, e);
        // A bare throw keeps the original exception object, so an HttpFailure arrives at the
        // caller as an HttpFailure with its status.
        throw;
    }
}

// Not a coroutine itself: it returns the task of pagedLists(), which does the waiting, the logging
// and the rethrowing. The other two listings work the same way and differ only in route and log
// text.
QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getMyContactLists(PaginationParams params, std::optional<QString> search)
{
    return pagedLists(QStringLiteral("/contact-lists/mine"), params, std::move(search),
                      QStringLiteral("[ContactListRepository] Error getting my contact lists: "));
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getPublicContactLists(PaginationParams params,
                                                                                         std::optional<QString> search)
{
    return pagedLists(QStringLiteral("/contact-lists/public"), params, std::move(search),
                      QStringLiteral("[ContactListRepository] Error getting public contact lists: "));
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getCombinedContactLists(PaginationParams params,
                                                                                           std::optional<QString> search)
{
    return pagedLists(QStringLiteral("/contact-lists/combined"), params, std::move(search),
                      QStringLiteral("[ContactListRepository] Error getting combined contact lists: "));
}

QCoro::Task<ContactList> ContactListRepository::getContactList(QString id)
{
    try {
        // The local shared_ptr keeps the engine alive until the reply is there, whatever happens
        // to the client's own reference during the wait.
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response = co_await engine->fetch(RequestOptions::get(contactListPath(id)));
        co_return ContactList::fromJson(contactListObjectBody(response.data));
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error getting contact list: "), e);
        throw;
    }
}

QCoro::Task<ContactList> ContactListRepository::createContactList(QString name, std::optional<QString> description, QStringList tags,
                                                                  ContactListType type)
{
    try {
        Json body = Json::object();
        body["type"] = json::toStd(contact_enum::listTypeName(type));
        body["name"] = json::toStd(name);
        // Only a truly empty text is left out. A description of blanks would be sent, so a caller
        // that wants it dropped has to trim it first, as ContactListService does.
        if (description && !description->isEmpty()) body["description"] = json::toStd(*description);
        if (!tags.isEmpty()) body["tags"] = json::fromStringList(tags);
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response = co_await engine->fetch(RequestOptions::postJson(QStringLiteral("/contact-lists"), std::move(body)));
        // The returned list is built from the server's reply, not from the arguments, so it
        // carries the values the server answered with.
        co_return ContactList::fromJson(contactListObjectBody(response.data));
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error creating contact list: "), e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::deleteContactList(QString id)
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        // The reply is ignored; a call that does not throw counts as success.
        co_await engine->fetch(RequestOptions::del(contactListPath(id)));
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error deleting contact list: "), e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactListMember>> ContactListRepository::getContactListMembers(QString listId, PaginationParams params,
                                                                                              std::optional<QString> search)
{
    try {
        // The member search travels with the page parameters, so it covers the list's members as
        // the server sees them and not just the page on screen.
        const Json body = co_await contact_paging::get(m_http, contactListPath(listId) + QStringLiteral("/members"), params, search);
        co_return contact_paging::read<ContactListMember>(body, params, &ContactListMember::fromJson);
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error getting contact list members: "), e);
        throw;
    }
}

// Adds one contact and returns the member entry the server sends back. The contact id goes in the
// body here, whereas removeContactFromList() puts it in the path.
QCoro::Task<ContactListMember> ContactListRepository::addContactToList(QString listId, QString contactId)
{
    try {
        Json body = Json::object();
        body["contactId"] = json::toStd(contactId);
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        const HttpResponse response =
            co_await engine->fetch(RequestOptions::postJson(contactListPath(listId) + QStringLiteral("/members"), std::move(body)));
        co_return ContactListMember::fromJson(contactListObjectBody(response.data));
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error adding contact to list: "), e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::removeContactFromList(QString listId, QString contactId)
{
    try {
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        // Both ids are path segments, each passed through pathSegment() on its own so that neither
        // is joined raw.
        co_await engine->fetch(RequestOptions::del(contactListPath(listId) + QStringLiteral("/members/") + pathSegment(contactId)));
    } catch (const std::exception& e) {
        logContactListFailure(QStringLiteral("[ContactListRepository] Error removing contact from list: "), e);
        throw;
    }
}

// Shared by bulk adding and bulk removing. Both are POST requests with the ids in the body, so the
// path alone tells the server which change is meant.
QCoro::Task<void> ContactListRepository::bulk(QString path, QStringList contactIds, QString logText)
{
    try {
        Json body = Json::object();
        // The ids go out in the order given, with repeats and blanks included; an empty list is
        // sent as well, so it has to be refused earlier.
        body["contactIds"] = json::fromStringList(contactIds);
        const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
        co_await engine->fetch(RequestOptions::postJson(path, std::move(body)));
    } catch (const std::exception& e) {
        logContactListFailure(logText, e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::addContactsToListBulk(QString listId, QStringList contactIds)
{
    return bulk(contactListPath(listId) + QStringLiteral("/members/bulk"), std::move(contactIds),
                QStringLiteral("[ContactListRepository] Error bulk-adding contacts to list: "));
}

QCoro::Task<void> ContactListRepository::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    return bulk(contactListPath(listId) + QStringLiteral("/members/bulk/remove"), std::move(contactIds),
                QStringLiteral("[ContactListRepository] Error bulk-removing contacts from list: "));
}
