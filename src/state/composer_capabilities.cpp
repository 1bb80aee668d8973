/*
 * Turns per-channel arguments into one uniform send binding, and a page's fields into an immutable
 * capabilities object. Each messaging factory fixes a kind and a label and packs the channel's ids
 * into a string map, so code that holds a binding needs no channel-specific type. The binding then
 * travels inside Fields to the ComposerCapabilities constructor, which settles the starting mode
 * once. From there the object is shared through a pointer to const, and that pointer is its
 * identity.
 */
#include "state/composer_capabilities.h"

LiteralSendBinding::LiteralSendBinding(QString kind, QString channelLabel, QString recipientName,
                                       QMap<QString, QString> target, AfterSend onAfterSend)
    : m_kind(std::move(kind))
    , m_channelLabel(std::move(channelLabel))
    , m_recipientName(std::move(recipientName))
    , m_target(std::move(target))
    , m_onAfterSend(std::move(onAfterSend))
{
}

LiteralSendBinding LiteralSendBinding::whatsappDm(WhatsappDm a)
{
    return LiteralSendBinding(QStringLiteral("whatsapp_dm"), QStringLiteral("WhatsApp"), a.recipientName,
                              {{QStringLiteral("contactPhone"), a.contactPhone}}, std::move(a.onAfterSend));
}

LiteralSendBinding LiteralSendBinding::fbDm(FbDm a)
{
    return LiteralSendBinding(QStringLiteral("fb_dm"), QStringLiteral("Messenger"), a.recipientName,
                              {{QStringLiteral("conversationId"), a.conversationId},
                               {QStringLiteral("pageId"), a.pageId},
                               {QStringLiteral("recipientId"), a.recipientId}},
                              std::move(a.onAfterSend));
}

LiteralSendBinding LiteralSendBinding::pendingActionDraft(QString channelLabel, QString recipientName)
{
    // The empty hook is a std::function without a target, and calling it would throw
    // std::bad_function_call, so test onAfterSend() before calling it.
    return LiteralSendBinding(QStringLiteral("pending_action_draft"), std::move(channelLabel), std::move(recipientName), {}, {});
}

LiteralSendBinding LiteralSendBinding::igDm(IgDm a)
{
    return LiteralSendBinding(QStringLiteral("ig_dm"), QStringLiteral("Instagram DM"), a.recipientName,
                              {{QStringLiteral("conversationId"), a.conversationId},
                               {QStringLiteral("pageId"), a.pageId},
                               {QStringLiteral("igAccountId"), a.igAccountId},
                               {QStringLiteral("recipientId"), a.recipientId}},
                              std::move(a.onAfterSend));
}

// Members initialise in declaration order, so m_literalBinding is already filled when the default
// mode reads it; keep it declared first. A given defaultMode wins. Otherwise a binding with
// paPending false gives you, while the same binding with paPending true gives youPlusAiRefine.
ComposerCapabilities::ComposerCapabilities(Fields f)
    : m_literalBinding(std::move(f.literalBinding))
    , m_defaultMode(f.defaultMode.value_or(m_literalBinding && !f.paPending ? ComposerMode::you
                                                                             : ComposerMode::youPlusAiRefine))
    , m_paPending(f.paPending)
    , m_youModeHint(std::move(f.youModeHint))
    , m_youDisclaimer(std::move(f.youDisclaimer))
{
}

ComposerCapabilitiesPtr ComposerCapabilities::make(Fields fields)
{
    return std::make_shared<const ComposerCapabilities>(std::move(fields));
}

ComposerCapabilitiesPtr ComposerCapabilities::aiOnly()
{
    // Built once and then handed out again, because callers compare pointers: a fresh make({}) per
    // call would never equal the installed default.
    static const ComposerCapabilitiesPtr shared = make({});
    return shared;
}
