#pragma once

// Direct messages: the inbox over every connected account. Makes the inbox's clients once and
// gives the page registry the inbox page.

#include "app/core.h"

#include <memory>

class InboxConversationsClient;
class SmAccountsClient;

class MessagingFeature {
public:
    explicit MessagingFeature(Core& core);
    ~MessagingFeature();
    MessagingFeature(const MessagingFeature&) = delete;
    MessagingFeature& operator=(const MessagingFeature&) = delete;

    SmAccountsClient& accounts() { return *m_accounts; }
    InboxConversationsClient& threads() { return *m_threads; }

private:
    std::unique_ptr<SmAccountsClient> m_accounts;
    std::unique_ptr<InboxConversationsClient> m_threads;
};
