#include "features/chat_cards/chat_cards_feature.h"

#include "features/chat/rows/chat_card_rows.h"

#include <QUrl>

namespace {

QUrl chatCardComponent(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/ChatCards/") + QLatin1String(file));
}

} // namespace

ChatCardsFeature::ChatCardsFeature(Core& core)
{
    ChatCardRowRegistry& rows = core.made<ChatCardRowRegistry>();
    rows.add(ChatRowKind::ResolvedBar, chatCardComponent("interrupts/ResolvedInterruptBar.qml"));
    rows.add(ChatRowKind::QuestionCard, chatCardComponent("cards/QuestionCardMessage.qml"));
    rows.add(ChatRowKind::StrategyDraftCard, chatCardComponent("cards/StrategyDraftCardMessage.qml"));
    rows.add(ChatRowKind::MultiItemCard, chatCardComponent("cards/MultiItemInterruptCard.qml"));
    // An interrupt with a payload kind and one without are the same card: it picks its body.
    rows.add(ChatRowKind::InterruptCard, chatCardComponent("cards/ChatInterruptCard.qml"));
    rows.add(ChatRowKind::HitlCard, chatCardComponent("cards/ChatInterruptCard.qml"));
}
