#pragma once

// The address book: the contacts page with its people and lists, the contact and list pages and
// their forms; the read-only sales pipeline. Its clients are made once, over the core's HTTP client.

#include "app/core.h"

#include <memory>

class ContactService;
class ContactListService;
class PipelineService;
class ScopeService;

class ContactsFeature {
public:
    explicit ContactsFeature(Core& core);
    ~ContactsFeature();
    ContactsFeature(const ContactsFeature&) = delete;
    ContactsFeature& operator=(const ContactsFeature&) = delete;

    ContactService& contacts() { return *m_contacts; }
    ContactListService& lists() { return *m_lists; }
    PipelineService& pipeline() { return *m_pipeline; }

private:
    std::unique_ptr<ContactService> m_contacts;
    std::unique_ptr<ContactListService> m_lists;
    std::unique_ptr<ScopeService> m_scope;
    std::unique_ptr<PipelineService> m_pipeline;
};
