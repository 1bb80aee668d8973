/*
 * Checks and trims the arguments of each contact-list operation, passes them to the repository,
 * and logs and rethrows what fails. The two bulk operations share bulkChange(), which tries the
 * bulk route first and falls back to one request per contact when the server answers 404 or 405.
 * As the repository logs its own failures too, a failed request leaves a line from each layer,
 * while a rejected argument leaves only the one from here.
 */
#include "features/contacts/contact_list_service.h"

#include "net/http_types.h"
#include "services/contact_service.h"
#include "services/record_fetch.h"
#include "utils/log_categories.h"

namespace {

void logContactListServiceFailure(const char* text, const std::exception& e)
{
    qCDebug(lcNet).noquote() << QString::fromUtf8(text) + record_fetch::describe(e);
}

// An absent search stays absent, but a blank one becomes an empty string, not an absent one: "  "
// turns into "".
std::optional<QString> trimmedListSearch(const std::optional<QString>& search)
{
    return search ? std::optional<QString>(search->trimmed()) : std::nullopt;
}

// Only tests the id and does not change it, so callers still trim it themselves before using it.
void requireListId(const QString& id)
{
    if (id.trimmed().isEmpty()) throw ContactIdError("Contact list ID cannot be empty");
}

// The status of an HTTP failure that tells the server has no bulk route; none for any other.
std::optional<int> bulkUnavailableStatus(const std::exception_ptr& error)
{
    try {
        // Throwing the stored exception again is how its type can be examined. The pointer must
        // not be null.
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        const std::optional<int> status = failure.statusCode();
        // The status alone decides, so a 404 sent for some other reason also leads to the single
        // requests, whose own failure then reaches the caller.
        if (status && (*status == 404 || *status == 405)) return status;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

// Trims each id and drops the blank ones, keeping order and repeats: " a ", "" and "a" give "a",
// "a".
QStringList ContactListService::cleanIds(const QStringList& ids)
{
    QStringList out;
    for (const QString& id : ids) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getMyContactLists(PaginationParams params, std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getMyContactLists(params, trimmedListSearch(search));
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error getting my contact lists: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getPublicContactLists(PaginationParams params,
                                                                                      std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getPublicContactLists(params, trimmedListSearch(search));
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error getting public contact lists: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getCombinedContactLists(PaginationParams params,
                                                                                        std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getCombinedContactLists(params, trimmedListSearch(search));
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error getting combined contact lists: ", e);
        throw;
    }
}

QCoro::Task<ContactList> ContactListService::getContactList(QString id)
{
    try {
        // Thrown inside a coroutine, so a bad id is logged below and reaches the caller when it
        // awaits the task, not at the call itself.
        requireListId(id);
        co_return co_await m_repository.getContactList(id.trimmed());
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error getting contact list: ", e);
        throw;
    }
}

// The parameter order differs from the repository's, which takes the type last.
QCoro::Task<ContactList> ContactListService::createContactList(QString name, ContactListType type, std::optional<QString> description,
                                                               std::optional<QStringList> tags)
{
    try {
        if (name.trimmed().isEmpty()) throw ContactFieldError("Contact list name cannot be empty");
        QStringList cleaned;
        // Absent tags and tags that are all cleaned away both end as an empty list, for which the
        // repository sends no key.
        if (tags) cleaned = ContactService::cleanTags(*tags);
        std::optional<QString> text;
        // A description of blanks becomes "" here, and the repository then leaves it out of the
        // request.
        if (description) text = description->trimmed();
        const QString trimmedName = name.trimmed();
        co_return co_await m_repository.createContactList(trimmedName, text, cleaned, type);
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error creating contact list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListService::deleteContactList(QString id)
{
    try {
        requireListId(id);
        co_await m_repository.deleteContactList(id.trimmed());
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error deleting contact list: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactListMember>> ContactListService::getContactListMembers(QString listId, PaginationParams params,
                                                                                           std::optional<QString> search)
{
    try {
        requireListId(listId);
        co_return co_await m_repository.getContactListMembers(listId.trimmed(), params, trimmedListSearch(search));
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error getting contact list members: ", e);
        throw;
    }
}

QCoro::Task<ContactListMember> ContactListService::addContactToList(QString listId, QString contactId)
{
    try {
        requireListId(listId);
        // Both ids are checked before the request, so a blank one never becomes part of a route or
        // body.
        if (contactId.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        co_return co_await m_repository.addContactToList(listId.trimmed(), contactId.trimmed());
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error adding contact to list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListService::removeContactFromList(QString listId, QString contactId)
{
    try {
        requireListId(listId);
        if (contactId.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        co_await m_repository.removeContactFromList(listId.trimmed(), contactId.trimmed());
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error removing contact from list: ", e);
        throw;
    }
}

// Does the work for both bulk operations; adding chooses the direction. It does not log its
// exceptions, since the two public wrappers do that.
QCoro::Task<void> ContactListService::bulkChange(QString listId, QStringList contactIds, bool adding)
{
    requireListId(listId);
    const QString list = listId.trimmed();
    const QStringList ids = cleanIds(contactIds);
    // Tested after cleaning, so a list holding only blank ids is refused without a request.
    if (ids.isEmpty()) throw ContactIdError("At least one contact ID is required");
    std::exception_ptr bulkError;
    try {
        if (adding) co_await m_repository.addContactsToListBulk(list, ids);
        else co_await m_repository.removeContactsFromListBulk(list, ids);
        // Success ends here; everything after the try deals with a failed bulk request.
        co_return;
    } catch (...) {
        // Stored instead of handled on the spot, because C++ forbids co_await inside a catch
        // handler and the fallback has to wait for requests.
        bulkError = std::current_exception();
    }
    const std::optional<int> status = bulkUnavailableStatus(bulkError);
    if (!status) std::rethrow_exception(bulkError);
    qCDebug(lcNet).noquote() << (adding ? QStringLiteral("[ContactListService] Bulk add not available (status %1). Falling back to sequential adds.")
                                        : QStringLiteral("[ContactListService] Bulk remove not available (status %1). Falling back to sequential removes."))
                                    .arg(*status);
    // One request at a time, in order. The first failure ends the loop: if the second of three ids
    // fails, the first change stands and the third is not sent. The caller sees that failure, not
    // the earlier bulk one.
    for (const QString& id : ids) {
        if (adding) co_await m_repository.addContactToList(list, id);
        else co_await m_repository.removeContactFromList(list, id);
    }
}

QCoro::Task<void> ContactListService::addContactsToListBulk(QString listId, QStringList contactIds)
{
    try {
        // Awaited here instead of returned directly, so that a failure passes through this try and
        // is logged with the operation's name.
        co_await bulkChange(std::move(listId), std::move(contactIds), true);
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error bulk adding contacts to list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListService::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    try {
        co_await bulkChange(std::move(listId), std::move(contactIds), false);
    } catch (const std::exception& e) {
        logContactListServiceFailure("[ContactListService] Error bulk removing contacts from list: ", e);
        throw;
    }
}
