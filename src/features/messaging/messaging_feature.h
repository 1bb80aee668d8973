#pragma once

// Direct messages and message templates: the inbox over every connected account and the
// template lists and forms of WhatsApp, e-mail, SMS and voice calls; the history of the
// broadcasts the assistant sent. Makes their clients once and gives the page registry
// their pages.

#include "app/core.h"
#include "features/messaging/templates/template_list_rules.h"
#include "features/messaging/templates/text_template_form_controller.h"

#include <memory>

class BroadcastActivityClient;
class InboxConversationsClient;
class MessageTemplateClient;
class SmAccountsClient;

class MessagingFeature {
public:
    explicit MessagingFeature(Core& core);
    ~MessagingFeature();
    MessagingFeature(const MessagingFeature&) = delete;
    MessagingFeature& operator=(const MessagingFeature&) = delete;

    SmAccountsClient& accounts() { return *m_accounts; }
    InboxConversationsClient& threads() { return *m_threads; }
    MessageTemplateClient& templates() { return *m_templates; }
    BroadcastActivityClient& broadcasts() { return *m_broadcasts; }

private:
    void addTemplateList(Core& core, const QString& page, TemplateChannelConfig config);
    void addTextTemplateForm(Core& core, const QString& page, TextTemplateFormController::Kind kind, const QString& listLocation);

    std::unique_ptr<SmAccountsClient> m_accounts;
    std::unique_ptr<InboxConversationsClient> m_threads;
    std::unique_ptr<MessageTemplateClient> m_templates;
    std::unique_ptr<BroadcastActivityClient> m_broadcasts;
};
