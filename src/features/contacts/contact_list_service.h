#pragma once

// The contact-list operations of the pages, in front of the list repository: blank ids and names
// refused before any request (ContactIdError, ContactFieldError), ids and texts trimmed, tags
// cleaned, and the bulk membership changes falling back to one request per contact when the
// server has no bulk route (404 or 405). Each failure is logged with the operation's line and
// thrown on.

#include "features/contacts/contact_list_repository.h"

#include <QCoroTask>

#include <optional>

class ContactListService {
public:
    explicit ContactListService(DioClient& http)
        : m_repository(http)
    {
    }

    // The search is trimmed.
    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(PaginationParams params,
                                                                        std::optional<QString> search = std::nullopt);
    // A blank id: "Contact list ID cannot be empty".
    QCoro::Task<ContactList> getContactList(QString id);
    // A blank name: "Contact list name cannot be empty".
    QCoro::Task<ContactList> createContactList(QString name, ContactListType type, std::optional<QString> description = std::nullopt,
                                               std::optional<QStringList> tags = std::nullopt);
    QCoro::Task<void> deleteContactList(QString id);
    QCoro::Task<PaginatedResponse<ContactListMember>> getContactListMembers(QString listId, PaginationParams params,
                                                                           std::optional<QString> search = std::nullopt);
    // The list id is tested first, then the contact id ("Contact ID cannot be empty").
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    // One bulk request with the cleaned ids ("At least one contact ID is required" when none is
    // left); on a 404 or 405 one request per id in order, each awaited, ending at the first
    // failure with nothing rolled back.
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

    // Each id trimmed, the empty ones dropped, order and repeats kept.
    static QStringList cleanIds(const QStringList& ids);

private:
    QCoro::Task<void> bulkChange(QString listId, QStringList contactIds, bool adding);

    ContactListRepository m_repository;
};
