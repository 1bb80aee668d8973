/*
 * Builds the objects a transcript row's views ask for, each parented to the asking view and passed
 * through keptByOwner before it is returned. The root's services come from a guarded pointer that
 * of() sets. While it is null, attachmentActions gives null and the other methods make their
 * object without services.
 */
#include "features/chat/rows/chat_row_parts.h"

#include "app/app_services.h"
#include "features/chat/artifacts/artifact_cards.h"
#include "features/chat/attachments/attachment_tiles.h"
#include "features/chat/content/content_card.h"
#include "features/chat/content/reply_text.h"
#include "features/chat/reasoning/reasoning_timeline.h"
#include "features/chat/rows/chat_card_rows.h"
#include "features/chat/rows/chat_row_info.h"
#include "features/chat/rows/message_actions.h"
#include "theme/view_services.h"

#include <QQmlEngine>

ChatRowParts& ChatRowParts::of(AppServices& services)
{
    ChatRowParts& parts = services.made<RootMade<ChatRowParts>>().object;
    // The only constructor takes no services, so the pointer is filled in here before a caller can
    // use the object.
    parts.m_services = &services;
    return parts;
}

ChatRowParts* ChatRowParts::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<ChatRowParts>(engine); }

ChatRowDescription* ChatRowParts::rowDescription(QObject* owner) const
{
    // Over the root's card registry, which the cards installed on the root filled.
    auto* description = new ChatRowDescription(m_services ? &m_services->made<ChatCardRowRegistry>() : nullptr, owner);
    // The owner is both the parent and the row followed, so it must be the item that carries the
    // input properties. Following before the return means the view receives a description already
    // filled from them.
    description->follow(owner);
    return keptByOwner(description);
}

ContentCardModel* ChatRowParts::contentCard(QObject* owner) const
{
    return keptByOwner(new ContentCardModel(m_services ? &m_services->urls() : nullptr, owner));
}

CopyFeedback* ChatRowParts::copyFeedback(QObject* owner) const
{
    return keptByOwner(m_services ? new CopyFeedback(m_services->clock(), owner) : new CopyFeedback(owner));
}

AttachmentTileActions* ChatRowParts::attachmentActions(QObject* owner) const
{
    return m_services ? keptByOwner(new AttachmentTileActions(*m_services, owner)) : nullptr;
}

MessageEditState* ChatRowParts::editState(QObject* owner) const { return keptByOwner(new MessageEditState(owner)); }

ReasoningBoxModel* ChatRowParts::reasoningBox(QObject* owner) const { return keptByOwner(new ReasoningBoxModel(owner)); }

ReplyText* ChatRowParts::replyText(QObject* owner) const
{
    return keptByOwner(m_services ? new ReplyText(m_services->frameSource(), owner) : new ReplyText(owner));
}

ArtifactCardActions* ChatRowParts::artifactCardActions(QObject* owner) const
{
    // Over the root, so a link that timed out is told in the root's own toasts.
    return keptByOwner(m_services ? new ArtifactCardActions(*m_services, owner) : new ArtifactCardActions(owner));
}
