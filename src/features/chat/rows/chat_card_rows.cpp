#include "features/chat/rows/chat_card_rows.h"

#include "app/app_services.h"

void ChatCardRowRegistry::add(ChatRowKind::Value kind, QUrl component) { m_components.insert(int(kind), std::move(component)); }

ChatCardRows::ChatCardRows(AppServices* root, QObject* parent)
    : QObject(parent)
    , m_registry(root ? &root->made<ChatCardRowRegistry>() : nullptr)
{
}

ChatCardRows* ChatCardRows::create(QQmlEngine* engine, QJSEngine*) { return new ChatCardRows(AppServices::of(engine)); }

QUrl ChatCardRows::component(int kind) const { return m_registry ? m_registry->component(kind) : QUrl(); }
