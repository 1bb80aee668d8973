// Renderers and confirm composers of the editable proposal cards: rules, dashboard widgets and
// playbook rules (one card per item, stacked), and subjects, check-ins, follow-up plans and
// projects (one card for one item, the batch table for several). Each card's state is made
// once, when the interrupt card first renders, and the composer reads the edits back from it.

#include "features/chat_cards/interrupt_card/mandate_spec.h"
#include "features/chat_cards/interrupt_card/playbook_spec.h"
#include "features/chat_cards/interrupt_card/widget_spec.h"
#include "utils/json_read.h"
#include "features/chat_cards/interrupt_card/batch_rows.h"
#include "features/chat_cards/interrupt_card/mandate_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/payload_kind_registry.h"
#include "features/chat_cards/interrupt_card/playbook_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/project_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/routine_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/sequence_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/subject_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/widget_proposal_card_state.h"

#include <functional>

namespace {

using EditKind = ChatPayloadKind;

// --- Envelopes of the stacked kinds ---

struct MandateEnvelope {
    MandateSpec spec;
    MandateProposalDisposition disposition = MandateProposalDisposition::create;
    std::optional<QString> existingMandateName;
    std::optional<QString> extendsMandateName;
    QStringList boundToAddenda;

    // An object without a spec object is not an item: the empty result makes readEditableItems()
    // leave it out. The remaining fields may be absent.
    static std::optional<MandateEnvelope> fromJson(const Json& obj)
    {
        namespace ex = json::exact;
        const Json* spec = ex::objectIf(obj, "spec");
        if (!spec) return std::nullopt;
        MandateEnvelope out;
        out.spec = MandateSpec::fromJson(*spec);
        out.disposition = MandateProposalDisposition::fromWire(ex::textIf(obj, "disposition"));
        out.existingMandateName = ex::textIf(obj, "existingMandateName");
        out.extendsMandateName = ex::textIf(obj, "extendsMandateName");
        if (const Json* addenda = ex::listIf(obj, "boundToAddenda")) {
            // Each entry is converted to text and none is skipped, so the list keeps the length
            // and order of the payload's.
            for (const Json& item : *addenda) out.boundToAddenda.append(json::toText(item));
        }
        return out;
    }
    MandateProposalCardState* makeState(QObject* owner) const
    {
        // The holder keeps only a QPointer to the state made here, so it does not own it or keep
        // it alive.
        return new MandateProposalCardState(spec, disposition, existingMandateName, extendsMandateName,
                                            boundToAddenda, owner);
    }
    // The spec as first proposed; confirm falls back on it when the card's state no longer exists.
    Json drafted() const { return spec.toJson(); }
};

struct WidgetEnvelope {
    WidgetSpec spec;
    WidgetProposalDisposition disposition = WidgetProposalDisposition::create;
    std::optional<QString> existingWidgetName;
    std::optional<QString> headline;

    static std::optional<WidgetEnvelope> fromJson(const Json& obj)
    {
        namespace ex = json::exact;
        const Json* spec = ex::objectIf(obj, "spec");
        if (!spec) return std::nullopt;
        // The values must follow the declaration order of the members. existingWidgetName and
        // headline have the same type, so swapping them would still compile.
        return WidgetEnvelope{WidgetSpec::fromJson(*spec),
                              WidgetProposalDisposition::fromWire(ex::textIf(obj, "disposition")),
                              ex::textIf(obj, "existingWidgetName"), ex::textIf(obj, "headline")};
    }
    WidgetProposalCardState* makeState(QObject* owner) const
    {
        // headline goes before existingWidgetName here, the reverse of the member order, and the
        // compiler would not notice a mix-up.
        return new WidgetProposalCardState(spec, disposition, headline, existingWidgetName, owner);
    }
    Json drafted() const { return spec.toJson(); }
};

struct PlaybookEnvelope {
    PlaybookSpec spec;
    PlaybookProposalDisposition disposition = PlaybookProposalDisposition::create;
    std::optional<QString> existingNoteContent;
    QList<PlaybookConflict> conflictsWith;

    static std::optional<PlaybookEnvelope> fromJson(const Json& obj)
    {
        namespace ex = json::exact;
        const Json* spec = ex::objectIf(obj, "spec");
        if (!spec) return std::nullopt;
        PlaybookEnvelope out;
        out.spec = PlaybookSpec::fromJson(*spec);
        out.disposition = PlaybookProposalDisposition::fromWire(ex::textIf(obj, "disposition"));
        out.existingNoteContent = ex::textIf(obj, "existingNoteContent");
        if (const Json* conflicts = ex::listIf(obj, "conflictsWith")) {
            for (const Json& item : *conflicts) {
                // An entry that is not an object is dropped before it is parsed, and the rest of
                // the proposal is still used.
                if (item.is_object()) out.conflictsWith.append(PlaybookConflict::fromJson(item));
            }
        }
        return out;
    }
    PlaybookProposalCardState* makeState(QObject* owner) const
    {
        return new PlaybookProposalCardState(spec, disposition, existingNoteContent, conflictsWith, owner);
    }
    // A card that cannot be reached sends the rule as proposed, without a resolution.
    Json drafted() const { return Json{{"spec", spec.toJson()}}; }
};

// These overloads let both registration templates ask a card state for its edited JSON; the
// state's type picks the overload at compile time. A new kind of card needs one here.
Json editedOf(const MandateProposalCardState& state) { return state.editedSpec().toJson(); }
Json editedOf(const WidgetProposalCardState& state) { return state.editedSpec().toJson(); }
// The playbook card goes through editedPayload() instead of a bare spec, and its envelope's
// drafted() likewise wraps the spec in an outer object.
Json editedOf(const PlaybookProposalCardState& state) { return state.editedPayload(); }
Json editedOf(const SubjectProposalCardState& state) { return state.editedSpec().toJson(); }
Json editedOf(const RoutineProposalCardState& state) { return state.editedSpec().toJson(); }
Json editedOf(const SequenceProposalCardState& state) { return state.editedSpec().toJson(); }
Json editedOf(const ProjectProposalCardState& state) { return state.editedSpec().toJson(); }

// Every object of the payload that reads as an item, in payload order.
template<typename Item, typename Reader>
QList<Item> readEditableItems(const Json& payload, Reader reader)
{
    QList<Item> out;
    for (const Json& obj : interruptPayloadObjects(payload)) {
        // The try block sits inside the loop so that a throw costs a single item: of three objects
        // whose second has a value of the wrong kind, two items remain. Callers therefore count
        // readable items, not objects in the payload.
        try {
            if (std::optional<Item> item = reader(obj)) out.append(std::move(*item));
        } catch (const json::TypeError&) {
            // an item with a value of the wrong kind is skipped like any other unusable one
        }
    }
    return out;
}

RenderedBody editableCardsBody(const QList<QObject*>& cards)
{
    RenderedBody body;
    body.kind = RenderedBody::Kind::cards;
    body.cards = cards;
    return body;
}

// --- Stacked kinds: one card per item ---

template<typename State, typename Envelope>
struct StackedHolder final : HitlPayloadHolder {
    // keys and items run in parallel: keys[i] is the card state made from items[i], and confirm
    // joins them by index, so an entry must not be removed from one list alone. A QPointer turns
    // null when its state is destroyed; the item stays to supply the draft.
    QList<QPointer<State>> keys;
    QList<Envelope> items;
};

// Envelope has to offer fromJson(), makeState() and drafted(), and State an editedOf() overload,
// since the two closures below call them by name. The renderer stores a Holder in the controller
// and the composer later reads it from there.
template<typename State, typename Envelope>
void registerStackedKind(PayloadKindRegistry& registry, EditKind kind, const char* component)
{
    using Holder = StackedHolder<State, Envelope>;
    PayloadRenderer render = [kind](const PayloadKindContext& context, const Message& message,
                                    HitlPayloadController& controller) {
        Holder* holder = controller.stateAs<Holder>();
        // Only the first successful render builds states. Later renders reuse the stored ones,
        // because building them again would throw away the person's edits.
        if (!holder) {
            const QList<Envelope> items
                = readEditableItems<Envelope>(payload_kinds::payloadOf(message), &Envelope::fromJson);
            // No holder is stored in this case, so a later render reads the payload afresh, and a
            // confirm would carry the id alone.
            if (items.isEmpty()) return payload_kinds::apologyBody(kind);
            auto made = std::make_unique<Holder>();
            for (const Envelope& item : items) made->keys.append(item.makeState(context.owner));
            made->items = items;
            // The plain pointer is taken before ownership passes to the controller. The object
            // itself does not move, so holder can still be used below.
            holder = made.get();
            controller.setState(std::move(made));
        }
        QList<QObject*> cards;
        for (const auto& key : holder->keys) {
            // A destroyed state is left out of the shown cards, but its null entry stays in keys
            // so that the indexes still match items.
            if (key) cards.append(key.data());
        }
        return editableCardsBody(cards);
    };
    PayloadComposer confirm = [](const PayloadKindContext&, const Message& message,
                                 const HitlPayloadController& controller) -> std::unique_ptr<ChatResumeEvent> {
        const QString id = payload_kinds::proposalId(message);
        const Holder* holder = controller.stateAs<Holder>();
        // Without a holder there are no items or edits to report, so the event carries only the
        // proposal id.
        if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
        std::vector<Json> edited;
        for (qsizetype i = 0; i < holder->items.size(); ++i) {
            // value() gives a null pointer for an index out of range, and that is handled like a
            // destroyed card. With three items whose second card is gone, the list holds the first
            // edit, the second draft and the third edit, so count and order match the items.
            const State* key = holder->keys.value(i);
            edited.push_back(key ? editedOf(*key) : holder->items.at(i).drafted());
        }
        return std::make_unique<ConfirmProposalEventV1>(id, std::move(edited));
    };
    registry.registerKind(kind, payload_kinds::cardUrl(component), std::move(render), std::move(confirm));
}

// --- Batch kinds: one card for one item, the batch table for several ---

template<typename State, typename Item>
struct SingleCardHolder final : HitlPayloadHolder {
    // Can become null while the holder lives on; item is kept so that confirm can then send the
    // draft.
    QPointer<State> key;
    Item item;
};

template<typename State, typename Item>
struct SingleCardKind {
    EditKind kind;
    const char* component;
    QString batchHeading;
    // May return nothing or throw json::TypeError for an unusable object; readEditableItems()
    // skips the object in both cases.
    std::function<std::optional<Item>(const Json&)> read;
    std::function<State*(const Item&, QObject*)> make;
    std::function<Json(const Item&)> drafted;
};

template<typename State, typename Item>
void registerSingleCardKind(PayloadKindRegistry& registry, SingleCardKind<State, Item> described)
{
    using Holder = SingleCardHolder<State, Item>;
    // Both closures use this description after the function has returned, so they share ownership
    // of it instead of referring to the local parameter.
    auto kind = std::make_shared<const SingleCardKind<State, Item>>(std::move(described));
    PayloadRenderer render = [kind](const PayloadKindContext& context, const Message& message,
                                    HitlPayloadController& controller) {
        // A live card is shown again as it is, which keeps its edits. When the holder exists but
        // its state has been destroyed, the code below reads the message again and starts from the
        // proposed values.
        if (Holder* held = controller.stateAs<Holder>(); held && held->key) {
            return editableCardsBody({held->key.data()});
        }
        const Json payload = payload_kinds::payloadOf(message);
        const QList<Item> items = readEditableItems<Item>(payload, kind->read);
        // No readable item at all leads here just as two or more do, so batchBody() also answers
        // for an empty result. It is given the whole payload, not the items read above.
        if (items.size() != 1) return payload_kinds::batchBody(context, controller, kind->kind, payload, kind->batchHeading);
        auto holder = std::make_unique<Holder>();
        holder->key = kind->make(items.first(), context.owner);
        holder->item = items.first();
        // Has to be read before the next line, since holder is null once it has been moved into
        // the controller.
        State* state = holder->key.data();
        controller.setState(std::move(holder));
        return editableCardsBody({state});
    };
    PayloadComposer confirm = [kind](const PayloadKindContext&, const Message& message,
                                     const HitlPayloadController& controller) -> std::unique_ptr<ChatResumeEvent> {
        const QString id = payload_kinds::proposalId(message);
        // The single card's holder is looked for first. Only without one is batchAnswer() asked
        // for the table's answer, and if that gives nothing either, the event carries the id
        // alone.
        if (const Holder* holder = controller.stateAs<Holder>()) {
            Json edited = holder->key ? editedOf(*holder->key) : kind->drafted(holder->item);
            // One item is still sent as a list, the same form that the stacked kinds use.
            return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{std::move(edited)});
        }
        if (auto event = payload_kinds::batchAnswer(kind->kind, id, controller)) return event;
        return std::make_unique<ConfirmProposalEventV1>(id);
    };
    registry.registerKind(kind->kind, payload_kinds::cardUrl(kind->component), std::move(render), std::move(confirm));
}

} // namespace

// The first three kinds show a card for each readable item, however many there are. The other four
// show a card only for exactly one item and otherwise hand over to the batch table.
void registerEditableProposalKinds(PayloadKindRegistry& registry)
{
    registerStackedKind<MandateProposalCardState, MandateEnvelope>(registry, EditKind::mandateProposalV1,
                                                                   "MandateProposalCard");
    registerStackedKind<WidgetProposalCardState, WidgetEnvelope>(registry, EditKind::widgetProposalV1,
                                                                 "WidgetProposalCard");
    registerStackedKind<PlaybookProposalCardState, PlaybookEnvelope>(registry, EditKind::playbookProposalV1,
                                                                     "PlaybookProposalCard");
    // The two lambdas do the work of makeState() and drafted() in the stacked envelopes. This one
    // unpacks the envelope into separate constructor arguments, while the three kinds after it
    // pass their whole payload to the state.
    registerSingleCardKind<SubjectProposalCardState, SubjectEnvelope>(
        registry, {EditKind::subjectProposalV1, "SubjectProposalCard",
                   QStringLiteral("Who and what I'll watch for you"), &SubjectEnvelope::fromJson,
                   [](const SubjectEnvelope& item, QObject* owner) {
                       return new SubjectProposalCardState(item.spec, item.disposition, item.matchesExistingSubjectName,
                                                           owner);
                   },
                   [](const SubjectEnvelope& item) { return item.spec.toJson(); }});
    // Routines are the one kind here that gives no heading text for the batch table.
    registerSingleCardKind<RoutineProposalCardState, RoutineProposalPayloadV1>(
        registry,
        {EditKind::routineProposalV1, "RoutineProposalCard", QString(), &RoutineProposalPayloadV1::fromJson,
         [](const RoutineProposalPayloadV1& item, QObject* owner) { return new RoutineProposalCardState(item, owner); },
         [](const RoutineProposalPayloadV1& item) { return item.spec.toJson(); }});
    registerSingleCardKind<SequenceProposalCardState, SequenceProposalPayloadV1>(
        registry, {EditKind::sequenceProposalV1, "SequenceProposalCard", QStringLiteral("Plans I'd set up for you"),
                   &SequenceProposalPayloadV1::fromJson,
                   [](const SequenceProposalPayloadV1& item, QObject* owner) {
                       return new SequenceProposalCardState(item, owner);
                   },
                   [](const SequenceProposalPayloadV1& item) { return item.spec.toJson(); }});
    registerSingleCardKind<ProjectProposalCardState, ProjectProposalPayloadV1>(
        registry,
        {EditKind::projectProposalV1, "ProjectProposalCard", QStringLiteral("Projects I'd start for you"),
         &ProjectProposalPayloadV1::fromJson,
         [](const ProjectProposalPayloadV1& item, QObject* owner) { return new ProjectProposalCardState(item, owner); },
         [](const ProjectProposalPayloadV1& item) { return item.spec.toJson(); }});
}
