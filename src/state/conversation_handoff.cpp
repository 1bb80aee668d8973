/*
 * Picks the conversion by the exact metatype held, so a value of some other, merely convertible
 * type gives the empty handoff.
 */
#include "state/conversation_handoff.h"

ConversationHandoff ConversationHandoff::fromExtra(const QVariant& extra)
{
    if (extra.metaType() == QMetaType::fromType<ConversationHandoff>()) return extra.value<ConversationHandoff>();
    // An empty list still engages the optional, so isEmpty() is false for it.
    if (extra.metaType() == QMetaType::fromType<QList<Attachment>>()) {
        ConversationHandoff handoff;
        handoff.attachments = extra.value<QList<Attachment>>();
        return handoff;
    }
    return {};
}
