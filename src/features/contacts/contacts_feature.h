#pragma once

// The address book: the contacts page with its people and lists, the contact and list pages and
// their forms. Its clients are made once, over the core's HTTP client.

#include "app/core.h"

#include <memory>

class ContactService;
class ContactListService;

class ContactsFeature {
public:
    explicit ContactsFeature(Core& core);
    ~ContactsFeature();
    ContactsFeature(const ContactsFeature&) = delete;
    ContactsFeature& operator=(const ContactsFeature&) = delete;

    ContactService& contacts() { return *m_contacts; }
    ContactListService& lists() { return *m_lists; }

private:
    std::unique_ptr<ContactService> m_contacts;
    std::unique_ptr<ContactListService> m_lists;
};
