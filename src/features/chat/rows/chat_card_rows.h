#pragma once
// Which component draws a transcript row that is a card. The chat draws its own rows (the
// user's bubble, the assistant's reply); the cards (interrupts, questions, strategy drafts, the
// resolved bar) come from the feature that brings them, which gives each row kind its component
// when it is installed. A row of a kind no component was given for stays empty.
#include "features/chat/rows/chat_row_kind.h"

#include <QHash>
#include <QUrl>

#include <functional>

class QObject;

// One per composition root (AppServices::made<ChatCardRowRegistry>()); a row reads it through
// the description its root's row parts made for it (ChatRowDescription::cardSource). Each
// component takes the row's `chat`, `messageId`, `row`, `content`, `metadataJson`,
// `interruptId` and `pending`, and, for a kind whose entry has a maker, its view model as
// `cardState`: made in C++ by the feature that brought the card, with what it needs from that
// feature's root, so the card makes none.
class ChatCardRowRegistry {
public:
    // Makes a card's view model, a child of the given parent.
    using StateMaker = std::function<QObject*(QObject* parent)>;

    // The last entry given for a kind wins.
    void add(ChatRowKind::Value kind, QUrl component, StateMaker makeState = {});
    // Empty for a kind without one.
    QUrl component(int kind) const { return m_entries.value(kind).component; }
    // A new view model for a row of the kind, owned by parent (C++ ownership); null for a kind
    // without a maker.
    QObject* makeState(int kind, QObject* parent) const;
    // Deletes a view model makeState gave once its card is gone (later, from the event loop, so
    // the card's last bindings never see it vanish); any other object is left alone.
    static void release(QObject* state);

private:
    struct Entry {
        QUrl component;
        StateMaker makeState;
    };
    QHash<int, Entry> m_entries;
};
