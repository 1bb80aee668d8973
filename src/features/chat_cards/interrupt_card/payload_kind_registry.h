#pragma once

// Which body an interrupt card shows for a payload kind and which resume event its Approve and
// Decline send. The registry is process-wide and filled once; each card has its own
// HitlPayloadController, in which the kind's renderer leaves the card states its composers read.

#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "models/message.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BatchProposalTableState;

// Something a renderer keeps for its composer. Composers check the concrete class (and, for the
// shared batch holder, the kind) before reading one, so another kind's holder is never misread.
class HitlPayloadHolder {
public:
    virtual ~HitlPayloadHolder() = default;
};

class HitlPayloadController {
public:
    HitlPayloadHolder* state() const { return m_state.get(); }
    template<typename T>
    T* stateAs() const
    {
        return dynamic_cast<T*>(m_state.get());
    }
    void setState(std::unique_ptr<HitlPayloadHolder> state) { m_state = std::move(state); }

private:
    std::unique_ptr<HitlPayloadHolder> m_state;
};

// What a renderer gives the card to draw.
struct RenderedBody {
    enum class Kind { fallback, cards, table };
    Kind kind = Kind::fallback;
    QString fallbackText;        // for fallback: the one apology line
    QList<QObject*> cards;       // for cards: their states, in payload order, each shown by the kind's card component
    BatchProposalTableState* table = nullptr;
};

class AppServices;

// The card's context: the object that owns the card states a renderer makes, and the composition
// root whose objects (clock, review opener) those states take.
struct PayloadKindContext {
    QObject* owner = nullptr;
    AppServices* services = nullptr;
};

using PayloadRenderer = std::function<RenderedBody(const PayloadKindContext&, const Message&, HitlPayloadController&)>;
using PayloadComposer = std::function<std::unique_ptr<ChatResumeEvent>(const PayloadKindContext&, const Message&,
                                                                       const HitlPayloadController&)>;

struct PayloadKindEntry {
    // The QML component that shows each of the kind's cards (its `cardState` is the card's
    // state); empty for a kind that only ever shows its apology line or the batch table.
    QUrl cardUrl;
    PayloadRenderer render;
    PayloadComposer confirmEvent;
    PayloadComposer cancelEvent;
};

// The app's registry is one per composition root (AppServices::made<PayloadKindRegistry>()), so
// that each root starts from the kinds this client registers and nothing a test added.
class PayloadKindRegistry {
public:
    PayloadKindRegistry() = default;

    // The last registration of a kind wins; without a cancel composer the default cancel is used.
    void registerKind(ChatPayloadKind kind, QUrl cardUrl, PayloadRenderer render, PayloadComposer confirmEvent,
                      PayloadComposer cancelEvent = {});
    // Nothing for a kind that was never registered.
    const PayloadKindEntry* lookup(ChatPayloadKind kind) const;
    // The same, shared: what a card keeps for its life.
    std::shared_ptr<const PayloadKindEntry> entry(ChatPayloadKind kind) const { return m_entries.value(kind); }
    // In registration order.
    QList<ChatPayloadKind> kinds() const { return m_order; }

private:
    friend void registerDefaultPayloadKinds(PayloadKindRegistry& registry);
    QHash<int, std::shared_ptr<const PayloadKindEntry>> m_entries;
    QList<ChatPayloadKind> m_order;
    bool m_defaultsRegistered = false;
};

// Registers the kinds the interrupt card answers in the registry. Only the first call for a
// registry does anything.
void registerDefaultPayloadKinds(PayloadKindRegistry& registry);
// The editable cards of rules, widgets, subjects, playbook rules, check-ins, follow-up plans and
// projects (editable_proposal_kinds.cpp); registerDefaultPayloadKinds calls it.
void registerEditableProposalKinds(PayloadKindRegistry& registry);
// The creative project, deck, manuscript, prerequisite and broadcast batch kinds (in
// story_deck_kinds.cpp); called by registerDefaultPayloadKinds.
void registerStoryDeckKinds(PayloadKindRegistry& registry);

namespace payload_kinds {

// The URL of a card component of this folder in the app's QML module, such as "GoalProposalCard".
QUrl cardUrl(const char* component);

// The id every answer names: the message's interrupt id, or its own id.
QString proposalId(const Message& message);
// "cancel-proposal-v1" with the proposal id; reads nothing but the message.
std::unique_ptr<ChatResumeEvent> defaultCancelEvent(const PayloadKindContext&, const Message& message,
                                                    const HitlPayloadController&);
// The "payload" of the message's metadata; null when there is none.
Json payloadOf(const Message& message);
// The apology line a kind shows when its payload cannot be read.
QString fallbackLine(ChatPayloadKind kind);
// The body that shows the kind's apology line.
RenderedBody apologyBody(ChatPayloadKind kind);
// The batch table of a batch kind (subject, routine, sequence, project) for a payload of two or
// more readable items; the slot's table of the same kind stays from one render to the next.
RenderedBody batchBody(const PayloadKindContext& context, HitlPayloadController& controller, ChatPayloadKind kind,
                       const Json& payload, const QString& heading);
// The answer of a batch kind's table; null when the slot holds no table of that kind.
std::unique_ptr<ChatResumeEvent> batchAnswer(ChatPayloadKind kind, const QString& proposalId,
                                             const HitlPayloadController& controller);

} // namespace payload_kinds
