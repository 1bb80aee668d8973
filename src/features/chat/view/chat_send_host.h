#pragma once

// The chat controller as the input bars' send host: a turn is taken when its reply stream
// opened.

#include "state/composer_send_host.h"

#include <QPointer>

class ChatService;

class ChatSendHost final : public ComposerSendHost {
public:
    explicit ChatSendHost(ChatService* chat);
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override;
    bool composerIsStreaming() const override;
    void stopFromComposer() override;

private:
    QPointer<ChatService> m_chat;
};
