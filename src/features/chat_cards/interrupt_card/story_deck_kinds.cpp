/*
 * Connects story, deck, chapter, prerequisite and broadcast payloads to their cards and to the
 * events that answer them. For the proposal and prerequisite kinds, a render function builds a
 * card state and stores it in the controller inside a holder; a later render reuses it, and the
 * compose function reads the holder to build the confirm event. Broadcast batches store nothing
 * there and answer from the message alone. A payload that cannot be read becomes a line of
 * fallback text. registerStoryDeckKinds() ties these functions to their kinds.
 */
#include "features/chat_cards/interrupt_card/story_deck_kinds.h"

#include "app/app_services.h"
#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/json_read.h"
#include "widgets/app/app_root_bridge.h"
#include "features/chat_cards/interrupt_card/broadcast_batch_body.h"
#include "features/chat_cards/interrupt_card/deck_card_states.h"
#include "features/chat_cards/interrupt_card/payload_kind_registry.h"
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"
#include "features/chat_cards/interrupt_card/story_project_card_state.h"

namespace {

using PK = ChatPayloadKind;

// --- Holders: the card on screen (its state) and the record it was made from ---

struct StoryProjectHolder final : HitlPayloadHolder {
    // The holder watches the card without owning it: the pointer turns null when the card is
    // destroyed, and item then stands in for it in the answer.
    QPointer<StoryProjectProposalCardState> key;
    StoryProjectProposalPayloadV1 item;
};

struct PresentationHolder final : HitlPayloadHolder {
    QPointer<PresentationProposalCardState> key;
    // Only the spec is kept, not the whole payload record, because the spec is what the confirm
    // event carries.
    PresentationProposalSpecV1 item;
};

struct PresentationEditHolder final : HitlPayloadHolder {
    QPointer<PresentationEditProposalCardState> key;
    // The object as received, sent back unchanged if the card is gone by the time of the answer.
    Json raw;
};

struct ManuscriptEditHolder final : HitlPayloadHolder {
    QPointer<ManuscriptEditProposalCardState> key;
    // The sole source of the answer, even while the card lives; key only tells the renderer
    // whether a card can be reused.
    Json raw;
};

// One holder class per prerequisite kind, so one kind's composer never reads another's card.
template<int Kind>
struct PrerequisiteHolder final : HitlPayloadHolder {
    // Typed as QObject because the template knows the kind but not the state class;
    // composePrerequisite() casts it back. No copy of the payload is kept beside it, so edits are
    // lost with the card.
    QPointer<QObject> key;
};

RenderedBody storyFallback(ChatPayloadKind kind)
{
    RenderedBody body;
    body.fallbackText = payload_kinds::fallbackLine(kind);
    return body;
}

RenderedBody storyCards(QObject* state)
{
    RenderedBody body;
    body.kind = RenderedBody::Kind::cards;
    // A null state gives a cards body with an empty list.
    if (state) body.cards.append(state);
    return body;
}

// The object a single-record kind reads: the first element of a non-empty list (when it is an
// object) or the payload object itself.
const Json* singleRecordObject(const Json& payload)
{
    // A list [a, b] yields a and ignores b; an empty list, or one that starts with a non-object,
    // yields null. The result points into payload, so callers keep the payload in a local variable
    // for as long as they use it.
    if (payload.is_array()) return !payload.empty() && payload.front().is_object() ? &payload.front() : nullptr;
    return payload.is_object() ? &payload : nullptr;
}

template<typename Record>
std::optional<Record> readRecord(const Json* obj)
{
    // Accepting null lets callers pass the result of singleRecordObject() straight in, so a wrong
    // shape and a failed parse end the same way.
    if (!obj) return std::nullopt;
    try {
        return Record::fromJson(*obj);
    } catch (const json::TypeError&) {
        // Only a type error counts as an unreadable record; other exceptions pass through to the
        // caller.
        return std::nullopt;
    }
}

// --- Story project ---

RenderedBody renderStoryProject(const PayloadKindContext& context, const Message& message,
                                HitlPayloadController& controller)
{
    // Reusing the live card keeps what the person has typed; building a new one would start again
    // from the proposal. A holder whose card was destroyed fails the second test, and the card is
    // then rebuilt from the message.
    if (auto* held = controller.stateAs<StoryProjectHolder>(); held && held->key) {
        return storyCards(held->key);
    }
    const Json payload = payload_kinds::payloadOf(message);
    const auto record = readRecord<StoryProjectProposalPayloadV1>(singleRecordObject(payload));
    // No holder is stored on this path, so a record that never parsed leaves the composer nothing
    // to send but the proposal id.
    if (!record) return storyFallback(PK::storyProjectProposalV1);
    auto holder = std::make_unique<StoryProjectHolder>();
    holder->key = new StoryProjectProposalCardState(*record, QStringLiteral("Here's what I'd start for you"),
                                                    context.services->clock(), context.owner);
    holder->item = *record;
    // Taken before the move below, which leaves holder empty.
    QObject* state = holder->key;
    controller.setState(std::move(holder));
    return storyCards(state);
}

// Has three outcomes. With no holder the event carries only the proposal id; with a live card it
// carries the edited spec; with a holder whose card is gone it carries the record as proposed.
std::unique_ptr<ChatResumeEvent> composeStoryProject(const PayloadKindContext&, const Message& message,
                                                     const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const auto* holder = controller.stateAs<StoryProjectHolder>();
    if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
    const StoryProjectProposalPayloadV1 spec = holder->key ? holder->key->composeEditedSpec() : holder->item;
    return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{spec.toJson()});
}

// --- New deck ---

RenderedBody renderPresentation(const PayloadKindContext& context, const Message& message,
                                HitlPayloadController& controller)
{
    // As with story projects, a live card is returned as it is, so edits survive another render.
    if (auto* held = controller.stateAs<PresentationHolder>(); held && held->key) {
        return storyCards(held->key);
    }
    const Json payload = payload_kinds::payloadOf(message);
    const auto record = readRecord<PresentationProposalPayloadV1>(singleRecordObject(payload));
    if (!record) return storyFallback(PK::presentationProposalV1);
    auto holder = std::make_unique<PresentationHolder>();
    // Card and holder both start from record->spec, so an answer has the same form whether it
    // comes from the card or from the stored copy.
    holder->key = new PresentationProposalCardState(record->spec, QStringLiteral("Here's the deck I drafted"), context.owner);
    holder->item = record->spec;
    QObject* state = holder->key;
    controller.setState(std::move(holder));
    return storyCards(state);
}

std::unique_ptr<ChatResumeEvent> composePresentation(const PayloadKindContext&, const Message& message,
                                                     const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const auto* holder = controller.stateAs<PresentationHolder>();
    if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
    // The card's version wins while it exists; item is the unedited draft.
    const PresentationProposalSpecV1 spec = holder->key ? holder->key->composeEditedSpec() : holder->item;
    return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{spec.toJson()});
}

// --- One slide change ---

RenderedBody renderPresentationEdit(const PayloadKindContext& context, const Message& message,
                                    HitlPayloadController& controller)
{
    if (auto* held = controller.stateAs<PresentationEditHolder>(); held && held->key) {
        return storyCards(held->key);
    }
    const Json payload = payload_kinds::payloadOf(message);
    const Json* obj = singleRecordObject(payload);
    const auto record = readRecord<PresentationEditProposalPayloadV1>(obj);
    if (!record) return storyFallback(PK::presentationEditProposalV1);
    auto holder = std::make_unique<PresentationEditHolder>();
    // Copied because obj points into the local payload, which is gone once this function returns.
    // The dereference is valid here, as a null obj gives no record and has already led to the
    // fallback.
    holder->raw = *obj;
    holder->key = new PresentationEditProposalCardState(*record, *obj, QStringLiteral("Here's the change I'm proposing"),
                                                        context.owner);
    QObject* state = holder->key;
    controller.setState(std::move(holder));
    return storyCards(state);
}

std::unique_ptr<ChatResumeEvent> composePresentationEdit(const PayloadKindContext&, const Message& message,
                                                         const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const auto* holder = controller.stateAs<PresentationEditHolder>();
    if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
    // This kind answers with JSON rather than a typed spec: the card's edited object, or the
    // received one when the card is gone.
    Json edited = holder->key ? holder->key->composeEditedJson() : holder->raw;
    return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{std::move(edited)});
}

// --- Chapter changes ---

RenderedBody renderManuscriptEdit(const PayloadKindContext& context, const Message& message,
                                  HitlPayloadController& controller)
{
    if (auto* held = controller.stateAs<ManuscriptEditHolder>(); held && held->key) {
        return storyCards(held->key);
    }
    const Json payload = payload_kinds::payloadOf(message);
    const Json* obj = singleRecordObject(payload);
    const auto record = readRecord<ManuscriptEditProposalPayloadV1>(obj);
    if (!record) return storyFallback(PK::manuscriptEditProposalV1);
    auto holder = std::make_unique<ManuscriptEditHolder>();
    // This copy must be made while payload is alive; composeManuscriptEdit() later sends it back.
    holder->raw = *obj;
    holder->key = new ManuscriptEditProposalCardState(*record, *obj, context.owner);
    QObject* state = holder->key;
    controller.setState(std::move(holder));
    return storyCards(state);
}

// The card edits nothing; the changes go back exactly as proposed, so what is applied is what
// the person read.
std::unique_ptr<ChatResumeEvent> composeManuscriptEdit(const PayloadKindContext&, const Message& message,
                                                       const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const auto* holder = controller.stateAs<ManuscriptEditHolder>();
    if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
    // key is not consulted, so the answer is the same whether or not the card still exists.
    return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{holder->raw});
}

// --- Prerequisites ---

template<int Kind, typename State>
PayloadRenderer prerequisiteRenderer()
{
    // The lambda captures nothing: kind and state class are fixed by the template arguments, so
    // each registration gets its own renderer.
    return [](const PayloadKindContext& context, const Message& message, HitlPayloadController& controller) {
        using Holder = PrerequisiteHolder<Kind>;
        if (auto* held = controller.stateAs<Holder>(); held && held->key) return storyCards(held->key);
        const Json payload = payload_kinds::payloadOf(message);
        // Unlike the proposal kinds, a list is not unwrapped here: [{...}] gets the fallback line
        // just as a plain string does. The cast turns the int template argument back into the
        // kind's enum value.
        if (!payload.is_object()) return storyFallback(static_cast<ChatPayloadKind::Value>(Kind));
        auto holder = std::make_unique<Holder>();
        State* made = nullptr;
        // Chosen at compile time: a state class whose constructor accepts the app services
        // receives them, and another is built from payload and owner alone. Only the matching call
        // is compiled, so both constructor forms can share this template.
        if constexpr (std::is_constructible_v<State, Json, AppServices*, QObject*>)
            made = new State(payload, context.services, context.owner);
        else made = new State(payload, context.owner);
        if constexpr (requires { made->setToasts(nullptr); }) made->setToasts(&context.services->toasts());
        holder->key = made;
        QObject* state = holder->key;
        controller.setState(std::move(holder));
        return storyCards(state);
    };
}

template<int Kind, typename State>
std::unique_ptr<ChatResumeEvent> composePrerequisite(const PayloadKindContext&, const Message& message,
                                                     const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const auto* holder = controller.stateAs<PrerequisiteHolder<Kind>>();
    // qobject_cast returns null for a null pointer, so a missing holder and a destroyed card both
    // lead to the event with only the id. Kind must match the renderer's, as it selects the holder
    // type to look for.
    const auto* state = holder ? qobject_cast<const State*>(holder->key.data()) : nullptr;
    if (!state) return std::make_unique<ConfirmPrerequisiteEventV1>(id);
    return std::make_unique<ConfirmPrerequisiteEventV1>(id, state->composeEditedPayload());
}

// Needs only the proposal id and ignores the card, which is why the three prerequisite kinds can
// share it.
std::unique_ptr<ChatResumeEvent> cancelPrerequisite(const PayloadKindContext&, const Message& message,
                                                    const HitlPayloadController&)
{
    return std::make_unique<CancelPrerequisiteEventV1>(payload_kinds::proposalId(message));
}

// --- Broadcast batch ---

std::optional<BroadcastBatchApprovalPayloadV1> parseBroadcastBatch(const Json& payload)
{
    try {
        return BroadcastBatchApprovalPayloadV1::fromInterruptPayload(payload);
    } catch (const json::TypeError&) {
        // An unreadable batch becomes an empty result, which the renderer and
        // storyDeckActionStyle() each handle in their own way.
        return std::nullopt;
    }
}

QString extractSagaId(const Message& message)
{
    // Reads the raw payload instead of the parsed batch, so the id can be found even when the
    // batch itself does not parse. Without an object or a text value the result is an empty
    // string.
    const Json payload = payload_kinds::payloadOf(message);
    const Json* obj = singleRecordObject(payload);
    return obj ? json::exact::textIf(*obj, "sagaId").value_or(QString()) : QString();
}

// Leaves the controller unused: each successful render makes a new state, and nothing is stored
// for the answer to read.
RenderedBody renderBroadcastBatch(const PayloadKindContext& context, const Message& message, HitlPayloadController&)
{
    const auto payload = parseBroadcastBatch(payload_kinds::payloadOf(message));
    if (!payload) {
        RenderedBody body;
        body.fallbackText = QStringLiteral(
            "I put a batch together for you to review but couldn't load its details here. Please try again.");
        return body;
    }
    // "Review" opens the batch's review grid in the side panel of the card's root, taken when
    // the button is pressed.
    BroadcastBatchApprovalBodyState::ReviewOpener opener;
    // Without app services the opener stays empty and is passed on that way.
    if (context.services) {
        // The guarded pointer lets the callback outlive the app services: once they are destroyed
        // it reads null and the press does nothing.
        opener = [root = QPointer<AppServices>(context.services)](const QString& conversationId, const QString& proposalId,
                                                                  const QString& sagaId, const QString& title) {
            if (!root) return;
            // The cast also gives null when there is no panel or it is of another type, and the
            // press is then ignored.
            if (auto* panel = qobject_cast<AbstractArtifactPanel*>(AppRootBridge::of(*root).artifactPanel()))
                panel->openSagaReview(conversationId, proposalId, sagaId, title);
        };
    }
    auto* state = new BroadcastBatchApprovalBodyState(*payload, message.conversationId, payload_kinds::proposalId(message),
                                                      std::move(opener), context.owner);
    return storyCards(state);
}

// Built from the message alone, so it works whether or not a card was ever rendered.
// holdBroadcast() reads the same two ids and differs only in the event it makes.
std::unique_ptr<ChatResumeEvent> releaseBroadcast(const PayloadKindContext&, const Message& message,
                                                  const HitlPayloadController&)
{
    return std::make_unique<ReleaseBroadcastEventV1>(payload_kinds::proposalId(message), extractSagaId(message));
}

std::unique_ptr<ChatResumeEvent> holdBroadcast(const PayloadKindContext&, const Message& message,
                                               const HitlPayloadController&)
{
    return std::make_unique<CancelBroadcastEventV1>(payload_kinds::proposalId(message), extractSagaId(message));
}

} // namespace

// Each call pairs a kind with its card file, its renderer and the function that builds the
// confirming event. The four proposal kinds pass no cancel function; the prerequisite and
// broadcast kinds add one as the last argument.
void registerStoryDeckKinds(PayloadKindRegistry& registry)
{
    registry.registerKind(PK::storyProjectProposalV1, payload_kinds::cardUrl("StoryProjectProposalCard"),
                          &renderStoryProject, &composeStoryProject);
    registry.registerKind(PK::presentationProposalV1, payload_kinds::cardUrl("PresentationProposalCard"),
                          &renderPresentation, &composePresentation);
    registry.registerKind(PK::presentationEditProposalV1, payload_kinds::cardUrl("PresentationEditProposalCard"),
                          &renderPresentationEdit, &composePresentationEdit);
    registry.registerKind(PK::manuscriptEditProposalV1, payload_kinds::cardUrl("ManuscriptEditProposalCard"),
                          &renderManuscriptEdit, &composeManuscriptEdit);

    // The templates take the kind as an int, so the values are named here once. Renderer and
    // composer of a kind must get the same constant, or the composer would look for a different
    // holder type and miss the card.
    constexpr int connection = PK::connectionPrerequisiteV1;
    constexpr int source = PK::sourceAdapterPrerequisiteV1;
    constexpr int subject = PK::subjectCreatePrerequisiteV1;
    registry.registerKind(PK::connectionPrerequisiteV1, payload_kinds::cardUrl("ConnectionPrerequisiteCard"),
                          prerequisiteRenderer<connection, ConnectionPrerequisiteCardState>(),
                          &composePrerequisite<connection, ConnectionPrerequisiteCardState>, &cancelPrerequisite);
    registry.registerKind(PK::sourceAdapterPrerequisiteV1, payload_kinds::cardUrl("SourceAdapterPrerequisiteCard"),
                          prerequisiteRenderer<source, SourceAdapterPrerequisiteCardState>(),
                          &composePrerequisite<source, SourceAdapterPrerequisiteCardState>, &cancelPrerequisite);
    registry.registerKind(PK::subjectCreatePrerequisiteV1, payload_kinds::cardUrl("SubjectCreatePrerequisiteCard"),
                          prerequisiteRenderer<subject, SubjectCreatePrerequisiteCardState>(),
                          &composePrerequisite<subject, SubjectCreatePrerequisiteCardState>, &cancelPrerequisite);

    // Release takes the confirm place and hold the cancel place.
    registry.registerKind(PK::broadcastBatchApprovalV1, payload_kinds::cardUrl("BroadcastBatchApprovalBody"),
                          &renderBroadcastBatch, &releaseBroadcast, &holdBroadcast);
}

QString storyDeckActionStyle(const Message& message)
{
    // Metadata is checked before it is read; a message without it, or with a kind other than the
    // broadcast batch, gets "standard".
    if (!message.metadata || !message.metadata->is_object()) return QStringLiteral("standard");
    const auto kind = ChatPayloadKind::fromWire(json::exact::textIf(*message.metadata, "payloadKind"));
    if (!kind || *kind != PK::broadcastBatchApprovalV1) return QStringLiteral("standard");
    const auto payload = parseBroadcastBatch(payload_kinds::payloadOf(message));
    // "broadcast" needs a batch that parses and passes isSingleClean(); one that fails either
    // test, including an unreadable one, gets "none".
    return payload && BroadcastBatchApprovalBodyState::isSingleClean(*payload) ? QStringLiteral("broadcast")
                                                                               : QStringLiteral("none");
}
