#pragma once

// Makes the objects a transcript row's views act through, each over its composition root's
// objects and owned by the view it is made for: the content card's model and the attachment
// tiles' actions (the root's URL opener), the row's description (with the card the root's
// installed cards give its kind), the copy button's tick (the root's clock), a sent message's
// editor, a turn's reasoning box, a reply's text (rendered at the root's frames) and its
// artifact cards. QML's is its engine's root's (a singleton), kept by the root.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppServices;
class ArtifactCardActions;
class AttachmentTileActions;
class ChatRowDescription;
class ContentCardModel;
class CopyFeedback;
class MessageEditState;
class ReasoningBoxModel;
class ReplyText;
class QJSEngine;
class QQmlEngine;
template <class T>
struct RootMade;

class ChatRowParts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("features/chat/artifacts/artifact_cards.h")
    Q_MOC_INCLUDE("features/chat/attachments/attachment_tiles.h")
    Q_MOC_INCLUDE("features/chat/content/content_card.h")
    Q_MOC_INCLUDE("features/chat/content/reply_text.h")
    Q_MOC_INCLUDE("features/chat/rows/chat_row_info.h")
    Q_MOC_INCLUDE("features/chat/rows/message_actions.h")
    Q_MOC_INCLUDE("features/chat/reasoning/reasoning_timeline.h")
public:
    static ChatRowParts& of(AppServices& services);
    static ChatRowParts* create(QQmlEngine* engine, QJSEngine*);

    // Each owned by `owner` (the view asking) and gone with it.
    // The row's description, following the row's values (ChatRowDescription::follow).
    Q_INVOKABLE ChatRowDescription* rowDescription(QObject* owner) const;
    Q_INVOKABLE ContentCardModel* contentCard(QObject* owner) const;
    Q_INVOKABLE CopyFeedback* copyFeedback(QObject* owner) const;
    // What a message's attachment tiles open through (the root's URL opener).
    Q_INVOKABLE AttachmentTileActions* attachmentActions(QObject* owner) const;
    // A sent message's in-place editor and a turn's reasoning box (over the chat its row binds in).
    Q_INVOKABLE MessageEditState* editState(QObject* owner) const;
    Q_INVOKABLE ReasoningBoxModel* reasoningBox(QObject* owner) const;
    // A reply's text, read from the chat its body binds in; its growth is drawn at the root's
    // frames.
    Q_INVOKABLE ReplyText* replyText(QObject* owner) const;
    // What a reply's artifact cards open through (the panel its view binds in).
    Q_INVOKABLE ArtifactCardActions* artifactCardActions(QObject* owner) const;

private:
    friend struct RootMade<ChatRowParts>;
    ChatRowParts() = default;
    QPointer<AppServices> m_services;
};
