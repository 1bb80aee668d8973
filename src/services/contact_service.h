#pragma once

// The contact operations every page and card uses, in front of the contact repository: blank ids
// and names are refused before any request goes out (ContactIdError, ContactFieldError, both
// invalid-argument errors), every text is trimmed, tags cleaned and e-mail addresses checked.
// Each failure, a guard's included, is logged with the operation's line ("[ContactService] Error
// getting contact: ...") and thrown on.

#include "models/contact.h"
#include "repositories/contact_repository.h"
#include "storage/preference_store.h"
#include "utils/json.h"

#include <QCoroTask>

#include <optional>
#include <stdexcept>

class DioClient;

class ContactIdError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ContactFieldError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ContactService {
public:
    // Over the root's HTTP client (the cards and prompts that make one where they need it).
    explicit ContactService(DioClient& http);

    using ContactUpdate = ::ContactUpdate;

    // The search is passed on as given.
    QCoro::Task<PaginatedResponse<Contact>> getMyContacts(PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(PaginationParams params, std::optional<QString> search = std::nullopt);
    // The search is trimmed.
    QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(PaginationParams params, std::optional<QString> search = std::nullopt);

    // A blank id: "Contact ID cannot be empty".
    QCoro::Task<Contact> getContact(QString id);
    // A blank name: "Contact name cannot be empty"; a blank description: "Contact description
    // cannot be empty"; an e-mail given and not empty whose trimmed form is no "x@y.z": "Invalid
    // email format" (so a text of blanks fails). Tags trimmed, empty ones dropped.
    QCoro::Task<Contact> createContact(ContactCreate fields);
    // The same tests on the id first, then on the fields that are given.
    QCoro::Task<Contact> updateContact(QString id, ContactUpdate update);
    // After the DELETE succeeded, the cached contact lists and this contact are cleared.
    QCoro::Task<void> deleteContact(QString id);

    // Each tag trimmed and the empty ones dropped, order and repeats kept.
    static QStringList cleanTags(const QStringList& tags);

private:
    ContactRepository m_repository;
    // The store of the HTTP client it runs over, whose data cache holds the contact lists.
    PreferenceStoreSource m_cache;
};
