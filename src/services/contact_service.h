#pragma once

#include "models/contact.h"
#include "utils/json.h"

#include <QCoroTask>

#include <optional>
#include <stdexcept>

class ContactIdError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ContactFieldError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The contact resource of the main API, as far as a link to a contact in chat reads it.
class ContactService {
public:
    // A blank id throws ContactIdError ("Contact ID cannot be empty"); otherwise GET
    // "/contacts/<trimmed id>" and the contact of the reply (its "data" map when it has one).
    // Every failure is logged and rethrown.
    QCoro::Task<Contact> getContact(QString id);

    // What a recipient prompt completes on a contact. Fields left none are not sent.
    struct ContactUpdate {
        std::optional<QString> email;
        std::optional<QString> phone;
        std::optional<Json> metadata; // a map, sent whole
    };
    // PUT "/contacts/<trimmed id>" with "email" and "phone" (trimmed) and "metadata", each only
    // when given; the updated contact of the reply. A blank id throws ContactIdError; a given,
    // non-empty e-mail address without the "x@y.z" shape throws ContactFieldError ("Invalid email
    // format"). Every failure is logged and rethrown.
    QCoro::Task<Contact> updateContact(QString id, ContactUpdate update);
};
