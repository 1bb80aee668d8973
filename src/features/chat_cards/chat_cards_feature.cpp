#include "features/chat_cards/chat_cards_feature.h"

#include "app/toast_queue.h"
#include "features/chat/rows/chat_card_rows.h"
#include "features/chat_cards/cards/question_card_message.h"
#include "features/chat_cards/cards/strategy_draft_card.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"
#include "features/chat_cards/interrupts/resolved_interrupt.h"
#include "features/chat_cards/multi_item_hitl_card/multi_item_hitl_card.h"
#include "routing/router.h"

#include <QPointer>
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
    // The router is held by the root once the shell has one; a bar asks for it when it opens.
    const QPointer<Core> root(&core);
    rows.add(ChatRowKind::ResolvedBar, chatCardComponent("interrupts/ResolvedInterruptBar.qml"), [root, &core](QObject* parent) -> QObject* {
        return new ResolvedInterruptModel(core.http(), [root]() -> Router* { return root ? root->held<Router>() : nullptr; }, parent);
    });
    rows.add(ChatRowKind::QuestionCard, chatCardComponent("cards/QuestionCardMessage.qml"),
             [](QObject* parent) -> QObject* { return new QuestionCardMessageState(parent); });
    rows.add(ChatRowKind::StrategyDraftCard, chatCardComponent("cards/StrategyDraftCardMessage.qml"), [&core](QObject* parent) -> QObject* {
        return new StrategyDraftCardState(InputStreamRepository(core.http()), core.toasts(), parent);
    });
    // The interrupt cards find their chat's card (kept by the chat) through their root.
    rows.add(ChatRowKind::MultiItemCard, chatCardComponent("cards/MultiItemInterruptCard.qml"),
             [&core](QObject* parent) -> QObject* { return new MultiItemHitlCards(core, parent); });
    // An interrupt with a payload kind and one without are the same card: it picks its body.
    const auto interruptCards = [&core](QObject* parent) -> QObject* { return new InterruptCards(core, parent); };
    rows.add(ChatRowKind::InterruptCard, chatCardComponent("cards/ChatInterruptCard.qml"), interruptCards);
    rows.add(ChatRowKind::HitlCard, chatCardComponent("cards/ChatInterruptCard.qml"), interruptCards);
}
