/*
 * Ties each payload kind to a card address, a renderer and the composers of its confirm and cancel
 * answers, and supplies these for the goal, input stream and batch kinds. A renderer parses the
 * payload on first use, puts the states of its cards or table into a holder in the controller's
 * slot, and finds them there on later calls, so edits outlast a redraw. The composer of the same
 * kind reads that holder to build the answer, so rendering has to come first for an answer to
 * carry specs. Kinds without a drawn card show an apology and confirm with the id alone.
 */
#include "features/chat_cards/interrupt_card/payload_kind_registry.h"

#include "app/app_services.h"

#include "models/proposals/goal_spec.h"
#include "utils/json_read.h"
#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"
#include "features/chat_cards/interrupt_card/batch_rows.h"
#include "features/chat_cards/interrupt_card/goal_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/input_stream_proposal_card_state.h"

namespace {

using PK = ChatPayloadKind;

// --- Holders ---

struct GoalHolder final : HitlPayloadHolder {
    // keys and items run in step: entry i of both belongs to the same goal. The states are owned
    // by the context's owner, not by this holder, so the pointers turn null when they are deleted.
    QList<QPointer<GoalProposalCardState>> keys;
    // The goals as proposed, used for the answer when a card's state is gone.
    QList<GoalSpec> items;
};

// The state of a single stream card, and the spec as proposed for when that state is gone.
struct InputStreamHolder final : HitlPayloadHolder {
    QPointer<InputStreamProposalCardState> key;
    InputStreamSpec item;
};

// The batch table of any of the five batch kinds: the table's state and every proposed spec,
// written as proposed (the table edits nothing).
struct BatchHolder final : HitlPayloadHolder {
    // Several kinds share this holder type, so the renderer and the composer compare the kind
    // before they use a held table.
    ChatPayloadKind kind;
    // Owned by the context's owner. Once it is null, the next render parses the payload again and
    // makes a new table.
    QPointer<BatchProposalTableState> table;
    // In the same order and number as the table's rows, since the table reports dropped proposals
    // by index.
    std::vector<Json> specs;

    explicit BatchHolder(ChatPayloadKind k)
        : kind(k)
    {
    }
};

RenderedBody fallbackBody(ChatPayloadKind kind)
{
    RenderedBody body;
    body.kind = RenderedBody::Kind::fallback;
    body.fallbackText = payload_kinds::fallbackLine(kind);
    return body;
}

RenderedBody tableBody(BatchProposalTableState* table)
{
    RenderedBody body;
    body.kind = RenderedBody::Kind::table;
    body.table = table;
    return body;
}

// --- Goal ---

struct GoalItem {
    GoalSpec spec;
    std::optional<QString> existingGoalName;
};

QList<GoalItem> parseGoals(const Json& payload)
{
    QList<GoalItem> out;
    for (const Json& obj : interruptPayloadObjects(payload)) {
        // The try stands inside the loop, so with three goals of which the second does not read,
        // the first and third are still drawn.
        try {
            // The wrapped form with a "spec" object is tried first. A bare goal must have both
            // "name" and "anchorSubjectId"; an object that fits neither form is passed over.
            if (const Json* spec = json::exact::objectIf(obj, "spec")) {
                out.append({GoalSpec::fromJson(*spec), json::exact::textIf(obj, "existingGoalName")});
            } else if (json::exact::at(obj, "name") && json::exact::at(obj, "anchorSubjectId")) {
                out.append({GoalSpec::fromJson(obj), std::nullopt});
            }
        } catch (const json::TypeError&) {
            // a spec that does not read is skipped like any other unusable item
        }
    }
    return out;
}

RenderedBody renderGoals(const PayloadKindContext& context, const Message& message, HitlPayloadController& controller)
{
    GoalHolder* holder = controller.stateAs<GoalHolder>();
    // Parsing happens on the first render only. Later calls reuse the held states with the
    // person's edits, and a payload that has changed since is not read again.
    if (!holder) {
        const QList<GoalItem> items = parseGoals(payload_kinds::payloadOf(message));
        // Nothing is stored in this case, so a later render with a readable payload can still draw
        // the cards.
        if (items.isEmpty()) return fallbackBody(PK::goalProposalV1);
        auto made = std::make_unique<GoalHolder>();
        for (const GoalItem& item : items) {
            // The context's owner is the parent and deletes the state; the holder only watches it.
            made->keys.append(new GoalProposalCardState(item.spec, item.existingGoalName, context.services->clock(), context.owner));
            made->items.append(item.spec);
        }
        // Taken before the move below, which leaves made empty while the holder itself stays at
        // the same address.
        holder = made.get();
        controller.setState(std::move(made));
    }
    RenderedBody body;
    body.kind = RenderedBody::Kind::cards;
    // States that have been deleted are left out, so the body can have fewer cards than the holder
    // has items.
    for (const auto& key : holder->keys) {
        if (key) body.cards.append(key.data());
    }
    return body;
}

std::unique_ptr<ChatResumeEvent> composeGoals(const PayloadKindContext&, const Message& message,
                                              const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    const GoalHolder* holder = controller.stateAs<GoalHolder>();
    // No cards were made for this message, so the confirmation names the proposal and carries no
    // specs.
    if (!holder) return std::make_unique<ConfirmProposalEventV1>(id);
    std::vector<Json> specs;
    for (qsizetype i = 0; i < holder->items.size(); ++i) {
        // A goal whose state is gone is sent as proposed instead of being left out, so the specs
        // keep the number and order of the parsed goals. With two goals and the first state gone,
        // the answer holds the first as proposed and the second as edited.
        const GoalProposalCardState* key = holder->keys.value(i);
        specs.push_back((key ? key->editedSpec() : holder->items.at(i)).toJson());
    }
    return std::make_unique<ConfirmProposalEventV1>(id, std::move(specs));
}

// --- The batch kinds ---

template<typename Item, typename Reader, typename RowOf, typename SpecOf>
bool parseBatchItems(const Json& payload, Reader reader, RowOf rowOf, SpecOf specOf, QList<Item>& items,
                     QList<BatchProposalRow>& rows, std::vector<Json>& specs)
{
    for (const Json& obj : interruptPayloadObjects(payload)) {
        std::optional<Item> item;
        try {
            item = reader(obj);
        } catch (const json::TypeError&) {
            continue;
        }
        // A reader may also turn an object down by returning nothing. Past this point the three
        // lists each grow by one, so index i means the same proposal in rows, specs and items.
        if (!item) continue;
        rows.append(rowOf(*item));
        specs.push_back(specOf(*item));
        // Comes last because the row and the spec are read from the item before it is moved away.
        items.append(std::move(*item));
    }
    return !items.isEmpty();
}

RenderedBody renderBatchKind(const PayloadKindContext& context, HitlPayloadController& controller,
                             ChatPayloadKind kind, const Json& payload, const QString& fixedHeading)
{
    // The held table is used again only if it is of this kind and still alive; otherwise the
    // payload is parsed and the slot gets a new holder.
    if (BatchHolder* held = controller.stateAs<BatchHolder>(); held && held->kind == kind && held->table) {
        return tableBody(held->table);
    }
    QList<BatchProposalRow> rows;
    std::vector<Json> specs;
    QString heading = fixedHeading;
    bool any = false;
    // Every kind has its own item type, so the item list lives inside its case and only rows,
    // specs and the heading are carried out of the switch.
    switch (kind) {
    case PK::subjectProposalV1: {
        QList<SubjectEnvelope> items;
        any = parseBatchItems(payload, &SubjectEnvelope::fromJson, &batch_rows::forSubject,
                              [](const SubjectEnvelope& e) { return e.spec.toJson(); }, items, rows, specs);
        break;
    }
    case PK::routineProposalV1: {
        QList<RoutineProposalPayloadV1> items;
        any = parseBatchItems(payload, &RoutineProposalPayloadV1::fromJson, &batch_rows::forRoutine,
                              [](const RoutineProposalPayloadV1& e) { return e.spec.toJson(); }, items, rows, specs);
        // This heading is made from the items and replaces the fixed one, which the default
        // registration leaves empty for routines.
        heading = batch_rows::routineHeading(items);
        break;
    }
    case PK::sequenceProposalV1: {
        QList<SequenceProposalPayloadV1> items;
        any = parseBatchItems(payload, &SequenceProposalPayloadV1::fromJson, &batch_rows::forSequence,
                              [](const SequenceProposalPayloadV1& e) { return e.spec.toJson(); }, items, rows, specs);
        break;
    }
    case PK::projectProposalV1: {
        QList<ProjectProposalPayloadV1> items;
        any = parseBatchItems(payload, &ProjectProposalPayloadV1::fromJson, &batch_rows::forProject,
                              [](const ProjectProposalPayloadV1& e) { return e.spec.toJson(); }, items, rows, specs);
        break;
    }
    // A kind without a case leaves any false and so ends in the apology.
    default: break;
    }
    // A single item of these kinds has a card of its own, which this client does not draw yet:
    // it shows the apology, so nothing unseen can be approved.
    if (!any || rows.size() < 2) return fallbackBody(kind);
    // At least two proposals could be read. The count is of readable ones: three sent with two
    // unreadable leaves one row and has already ended in the apology.
    auto holder = std::make_unique<BatchHolder>(kind);
    holder->table = new BatchProposalTableState(heading, rows, context.owner);
    holder->specs = std::move(specs);
    // Read out before the move, because holder is null after setState.
    BatchProposalTableState* table = holder->table;
    controller.setState(std::move(holder));
    return tableBody(table);
}

PayloadRenderer batchRenderer(ChatPayloadKind kind, QString heading)
{
    // Kind and heading are captured by copy, since the registry keeps the function long after this
    // call has returned.
    return [kind, heading](const PayloadKindContext& context, const Message& message,
                           HitlPayloadController& controller) {
        return renderBatchKind(context, controller, kind, payload_kinds::payloadOf(message), heading);
    };
}

// The batch part of a batch kind's composer; nothing when the slot holds no table of the kind.
std::unique_ptr<ChatResumeEvent> composeBatch(ChatPayloadKind kind, const QString& id,
                                              const HitlPayloadController& controller)
{
    const BatchHolder* holder = controller.stateAs<BatchHolder>();
    // Null means there is no batch to answer with, and leaves the choice of another answer to the
    // caller.
    if (!holder || holder->kind != kind || !holder->table) return nullptr;
    // The full list goes along with the dropped indices instead of a shortened list: with three
    // proposals and one dropped, specs still holds three.
    return ChatPayloadAnswer::confirmBatch(id, holder->specs, holder->table->droppedIndices());
}

PayloadComposer batchComposer(ChatPayloadKind kind)
{
    return [kind](const PayloadKindContext&, const Message& message, const HitlPayloadController& controller)
               -> std::unique_ptr<ChatResumeEvent> {
        const QString id = payload_kinds::proposalId(message);
        // Without a table, as after an apology, the answer falls through to a confirmation with
        // the id alone.
        if (auto event = composeBatch(kind, id, controller)) return event;
        return std::make_unique<ConfirmProposalEventV1>(id);
    };
}

// --- Input streams: one card, or the batch table ---

RenderedBody renderInputStreams(const PayloadKindContext& context, const Message& message,
                                HitlPayloadController& controller)
{
    // The slot may hold a single card or a table, depending on how many streams were read, so both
    // holder types are tried before anything is parsed.
    if (InputStreamHolder* held = controller.stateAs<InputStreamHolder>(); held && held->key) {
        RenderedBody body;
        body.kind = RenderedBody::Kind::cards;
        body.cards.append(held->key.data());
        return body;
    }
    if (BatchHolder* held = controller.stateAs<BatchHolder>();
        held && held->kind == PK::inputStreamProposalV1 && held->table) {
        return tableBody(held->table);
    }
    QList<InputStreamEnvelope> items;
    QList<BatchProposalRow> rows;
    std::vector<Json> specs;
    // The returned flag is not needed here, because the number of items decides: none gives the
    // apology, one a card, two or more the table.
    parseBatchItems(payload_kinds::payloadOf(message), &InputStreamEnvelope::fromJson, &batch_rows::forStream,
                    [](const InputStreamEnvelope& e) { return e.spec.toJson(); }, items, rows, specs);
    if (items.isEmpty()) return fallbackBody(PK::inputStreamProposalV1);
    if (items.size() == 1) {
        auto holder = std::make_unique<InputStreamHolder>();
        const InputStreamEnvelope& item = items.first();
        holder->key = new InputStreamProposalCardState(item.spec, item.disposition, item.existingStreamName, context.owner);
        // Kept beside the state so that the composer has a spec to send if the card's state is
        // deleted.
        holder->item = item.spec;
        controller.setState(std::move(holder));
        // The second pass finds the holder just stored and returns at its first check, so this
        // goes one level deep.
        return renderInputStreams(context, message, controller);
    }
    auto holder = std::make_unique<BatchHolder>(PK::inputStreamProposalV1);
    holder->table = new BatchProposalTableState(QStringLiteral("Where I'll check"), rows, context.owner);
    holder->specs = std::move(specs);
    BatchProposalTableState* table = holder->table;
    controller.setState(std::move(holder));
    return tableBody(table);
}

std::unique_ptr<ChatResumeEvent> composeInputStreams(const PayloadKindContext&, const Message& message,
                                                     const HitlPayloadController& controller)
{
    const QString id = payload_kinds::proposalId(message);
    if (const InputStreamHolder* holder = controller.stateAs<InputStreamHolder>()) {
        // A single stream is answered even after its state is gone, with the spec as proposed. A
        // batch differs: without its table composeBatch gives nothing.
        const InputStreamSpec spec = holder->key ? holder->key->editedSpec() : holder->item;
        return std::make_unique<ConfirmProposalEventV1>(id, std::vector<Json>{spec.toJson()});
    }
    if (auto event = composeBatch(PK::inputStreamProposalV1, id, controller)) return event;
    return std::make_unique<ConfirmProposalEventV1>(id);
}

// --- Kinds whose cards this client does not draw yet: the apology and Decline only ---

PayloadRenderer apologyRenderer(ChatPayloadKind kind)
{
    // Neither the message nor the controller is touched, so no holder is left behind for a
    // composer to find.
    return [kind](const PayloadKindContext&, const Message&, HitlPayloadController&) { return fallbackBody(kind); };
}

// These kinds have no edited state to send, so the id is the whole answer.
std::unique_ptr<ChatResumeEvent> bareConfirm(const PayloadKindContext&, const Message& message,
                                             const HitlPayloadController&)
{
    return std::make_unique<ConfirmProposalEventV1>(payload_kinds::proposalId(message));
}

// Prerequisites are confirmed with an event type of their own, which is why bareConfirm does not
// serve them.
std::unique_ptr<ChatResumeEvent> barePrerequisiteConfirm(const PayloadKindContext&, const Message& message,
                                                         const HitlPayloadController&)
{
    return std::make_unique<ConfirmPrerequisiteEventV1>(payload_kinds::proposalId(message));
}

// Has to be named at registration; without it registerKind would fill in defaultCancelEvent, which
// cancels a proposal and not a prerequisite.
std::unique_ptr<ChatResumeEvent> prerequisiteCancel(const PayloadKindContext&, const Message& message,
                                                    const HitlPayloadController&)
{
    return std::make_unique<CancelPrerequisiteEventV1>(payload_kinds::proposalId(message));
}

} // namespace

// --- Registry ---

void PayloadKindRegistry::registerKind(ChatPayloadKind kind, QUrl cardUrl, PayloadRenderer render,
                                       PayloadComposer confirmEvent, PayloadComposer cancelEvent)
{
    // An empty cancelEvent is replaced by the default, so an entry has a cancel composer in either
    // case. The entry sits behind a shared pointer, so its address does not change when the hash
    // grows.
    auto entry = std::make_shared<PayloadKindEntry>(
        PayloadKindEntry{std::move(cardUrl), std::move(render), std::move(confirmEvent),
                         cancelEvent ? std::move(cancelEvent) : PayloadComposer(&payload_kinds::defaultCancelEvent)});
    // Tested before the insert, so a kind registered again keeps its place and is not listed
    // twice: A, B, then A again leaves the order A, B with the newer entry for A.
    if (!m_entries.contains(kind)) m_order.append(kind);
    m_entries.insert(kind, std::move(entry));
}

const PayloadKindEntry* PayloadKindRegistry::lookup(ChatPayloadKind kind) const
{
    const auto it = m_entries.constFind(kind);
    // Null for an unregistered kind. The registry owns the entry, so the pointer should not be
    // kept across another registration of that kind.
    return it == m_entries.constEnd() ? nullptr : it->get();
}

void registerDefaultPayloadKinds(PayloadKindRegistry& registry)
{
    // A second run would put the defaults back over entries that were registered in their place.
    if (registry.m_defaultsRegistered) return;
    registry.m_defaultsRegistered = true;
    registry.registerKind(PK::goalProposalV1, payload_kinds::cardUrl("GoalProposalCard"), &renderGoals, &composeGoals);
    registry.registerKind(PK::mandateProposalV1, {}, apologyRenderer(PK::mandateProposalV1), &bareConfirm);
    registry.registerKind(PK::subjectCreatePrerequisiteV1, {}, apologyRenderer(PK::subjectCreatePrerequisiteV1),
                          &barePrerequisiteConfirm, &prerequisiteCancel);
    registry.registerKind(PK::sourceAdapterPrerequisiteV1, {}, apologyRenderer(PK::sourceAdapterPrerequisiteV1),
                          &barePrerequisiteConfirm, &prerequisiteCancel);
    registry.registerKind(PK::inputStreamProposalV1, payload_kinds::cardUrl("InputStreamProposalCard"),
                          &renderInputStreams, &composeInputStreams);
    registry.registerKind(PK::widgetProposalV1, {}, apologyRenderer(PK::widgetProposalV1), &bareConfirm);
    // No card address although this kind is drawn: its body is a table, not a list of cards.
    registry.registerKind(PK::subjectProposalV1, {},
                          batchRenderer(PK::subjectProposalV1, QStringLiteral("Who and what I'll watch for you")),
                          batchComposer(PK::subjectProposalV1));
    registry.registerKind(PK::playbookProposalV1, {}, apologyRenderer(PK::playbookProposalV1), &bareConfirm);
    registry.registerKind(PK::connectionPrerequisiteV1, {}, apologyRenderer(PK::connectionPrerequisiteV1),
                          &barePrerequisiteConfirm, &prerequisiteCancel);
    // The heading is left empty because renderBatchKind makes it from the routines themselves.
    registry.registerKind(PK::routineProposalV1, {}, batchRenderer(PK::routineProposalV1, {}),
                          batchComposer(PK::routineProposalV1));
    registry.registerKind(PK::sequenceProposalV1, {},
                          batchRenderer(PK::sequenceProposalV1, QStringLiteral("Plans I'd set up for you")),
                          batchComposer(PK::sequenceProposalV1));
    registry.registerKind(PK::projectProposalV1, {},
                          batchRenderer(PK::projectProposalV1, QStringLiteral("Projects I'd start for you")),
                          batchComposer(PK::projectProposalV1));
    registry.registerKind(PK::storyProjectProposalV1, {}, apologyRenderer(PK::storyProjectProposalV1), &bareConfirm);
    registry.registerKind(PK::manuscriptEditProposalV1, {}, apologyRenderer(PK::manuscriptEditProposalV1),
                          &bareConfirm);
    registry.registerKind(PK::presentationEditProposalV1, {}, apologyRenderer(PK::presentationEditProposalV1),
                          &bareConfirm);
    registry.registerKind(PK::presentationProposalV1, {}, apologyRenderer(PK::presentationProposalV1), &bareConfirm);
    // Replaces the entries above of the kinds whose editable cards it draws; each keeps its place.
    registerEditableProposalKinds(registry);
    // Like the call before it, this has to follow the defaults, since the last registration of a
    // kind wins.
    registerStoryDeckKinds(registry);
}

namespace payload_kinds {

QUrl cardUrl(const char* component)
{
    // The name goes in as given: "GoalProposalCard" gives a path ending in "GoalProposalCard.qml".
    // It must match the resource's file name exactly, capitals included.
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/ChatCards/interrupt_card/%1.qml").arg(QLatin1String(component)));
}

QString proposalId(const Message& message)
{
    // Built by the same function as the key in InterruptCardCache, so a card and its answer agree
    // on the id. A missing interrupt id is passed as an empty string.
    return ChatResumeEvent::proposalIdFor(message.interruptId.value_or(QString()), message.id);
}

std::unique_ptr<ChatResumeEvent> defaultCancelEvent(const PayloadKindContext&, const Message& message,
                                                    const HitlPayloadController&)
{
    return std::make_unique<CancelProposalEventV1>(proposalId(message));
}

Json payloadOf(const Message& message)
{
    // Missing metadata, metadata that is no object and a missing "payload" all come out as JSON
    // null, so parsers have one empty case to handle.
    if (!message.metadata || !message.metadata->is_object()) return nullptr;
    const Json* payload = json::exact::at(*message.metadata, "payload");
    return payload ? *payload : Json(nullptr);
}

QString fallbackLine(ChatPayloadKind kind)
{
    switch (kind) {
    case PK::goalProposalV1: return QStringLiteral("I drafted a goal but couldn't load its details here. Please try again.");
    case PK::mandateProposalV1:
    case PK::playbookProposalV1:
        return QStringLiteral("I drafted a rule but couldn't load its details here. Please try again.");
    case PK::inputStreamProposalV1:
        return QStringLiteral("I drafted a stream but the payload looks empty — sorry, please try again.");
    case PK::widgetProposalV1:
        return QStringLiteral("I drafted a widget but the payload looks empty — sorry, please try again.");
    case PK::subjectProposalV1:
        return QStringLiteral("I wanted to add this but couldn't read the details — please try again.");
    case PK::routineProposalV1:
        return QStringLiteral("I drafted a check-in but couldn't load its details here. Please try again.");
    case PK::sequenceProposalV1:
        return QStringLiteral("I drafted a follow-up plan but couldn't load its details here. Please try again.");
    case PK::projectProposalV1:
        return QStringLiteral("I drafted a project but couldn't load its details here. Please try again.");
    case PK::storyProjectProposalV1:
        return QStringLiteral("I drafted something but couldn't load its details here. Please try again.");
    case PK::manuscriptEditProposalV1:
        return QStringLiteral("I drafted some chapter changes but couldn't load the details here. Please try again.");
    case PK::presentationEditProposalV1:
        return QStringLiteral("I drafted a change to the deck but couldn't load its details here. Please try again.");
    case PK::presentationProposalV1:
        return QStringLiteral("I drafted a deck but couldn't load its details here. Please try again.");
    case PK::connectionPrerequisiteV1:
        return QStringLiteral("A connection setup is needed — but the prerequisite payload was empty.");
    case PK::sourceAdapterPrerequisiteV1:
        return QStringLiteral("I wanted to discover a source but the payload looks empty — please try again.");
    case PK::subjectCreatePrerequisiteV1:
        return QStringLiteral("I wanted to add this but couldn't read the details. Please try again.");
    // A kind without a line of its own gives an empty text, so a newly added kind needs a case
    // here for its apology to say something.
    default: return {};
    }
}

RenderedBody apologyBody(ChatPayloadKind kind) { return fallbackBody(kind); }

// Makes the batch table available outside this unit's unnamed namespace. The rule of two readable
// items holds here too, so a caller that wants a card for a single item must handle that case
// before calling.
RenderedBody batchBody(const PayloadKindContext& context, HitlPayloadController& controller, ChatPayloadKind kind,
                       const Json& payload, const QString& heading)
{
    return renderBatchKind(context, controller, kind, payload, heading);
}

// Gives null when the slot holds no live table of this kind, so the caller must test the result
// and compose another answer itself.
std::unique_ptr<ChatResumeEvent> batchAnswer(ChatPayloadKind kind, const QString& proposalId,
                                             const HitlPayloadController& controller)
{
    return composeBatch(kind, proposalId, controller);
}

} // namespace payload_kinds
