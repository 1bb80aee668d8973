#pragma once
// Which component draws a transcript row that is a card. The chat draws its own rows (the
// user's bubble, the assistant's reply); the cards (interrupts, questions, strategy drafts, the
// resolved bar) come from the feature that brings them, which gives each row kind its component
// when it is installed. A row of a kind no component was given for stays empty.
#include "features/chat/rows/chat_row_info.h"

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppServices;
class QJSEngine;
class QQmlEngine;

// One per composition root (AppServices::made<ChatCardRowRegistry>()). Each component takes the
// row's `chat`, `messageId`, `row`, `content`, `metadataJson`, `interruptId` and `pending`.
class ChatCardRowRegistry {
public:
    // The last component given for a kind wins.
    void add(ChatRowKind::Value kind, QUrl component);
    // Empty for a kind without one.
    QUrl component(int kind) const { return m_components.value(kind); }

private:
    QHash<int, QUrl> m_components;
};

// The registry of the root the QML engine runs over, for the row delegate.
class ChatCardRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ChatCardRows(AppServices* root, QObject* parent = nullptr);
    static ChatCardRows* create(QQmlEngine* engine, QJSEngine*);

    // The component of a ChatRowKind; empty for a kind without one or without a root.
    Q_INVOKABLE QUrl component(int kind) const;

private:
    ChatCardRowRegistry* m_registry = nullptr;
};
