/*
 * Unpacks a router extra by its exact stored type.
 */
#include "utils/conversation_handoff.h"

ConversationHandoff ConversationHandoff::fromExtra(const QVariant& extra)
{
    if (extra.canConvert<ConversationHandoff>() && extra.metaType() == QMetaType::fromType<ConversationHandoff>()) {
        return extra.value<ConversationHandoff>();
    }
    // Compares the type instead of asking canConvert, so a QStringList, which Qt could convert, is
    // not taken for attachments. An empty list still sets attachments, so isEmpty() is false.
    if (extra.metaType() == QMetaType::fromType<QVariantList>()) {
        ConversationHandoff handoff;
        handoff.attachments = extra.toList();
        return handoff;
    }
    return {};
}
