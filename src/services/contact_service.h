#pragma once

#include "models/contact.h"

#include <QCoroTask>

#include <stdexcept>

class ContactIdError : public std::invalid_argument {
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
};
