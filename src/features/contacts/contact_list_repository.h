#pragma once

// The contact-list resource of the main API over the HTTP client it is given. Each operation logs
// one line ("[ContactListRepository] Error getting my contact lists: ...") and throws the failure
// on: HttpFailure (whose status the bulk fall-back reads) or json::TypeError.

#include "features/contacts/contact_list.h"
#include "models/contact.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>

#include <optional>

class DioClient;

class ContactListRepository {
public:
    explicit ContactListRepository(DioClient& http)
        : m_http(http)
    {
    }

    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<ContactList> getContactList(QString id);
    // {"type", "name", then "description" and "tags" each only when not empty}.
    QCoro::Task<ContactList> createContactList(QString name, std::optional<QString> description, QStringList tags, ContactListType type);
    QCoro::Task<void> deleteContactList(QString id);
    QCoro::Task<PaginatedResponse<ContactListMember>> getContactListMembers(QString listId, PaginationParams params,
                                                                           std::optional<QString> search);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

private:
    QCoro::Task<PaginatedResponse<ContactList>> pagedLists(QString path, PaginationParams params, std::optional<QString> search,
                                                           QString logText);
    QCoro::Task<void> bulk(QString path, QStringList contactIds, QString logText);

    DioClient& m_http;
};
