/*
 * Translates interrupt kinds to and from their wire texts, builds the JSON that answers an
 * interrupt, and works out how the interrupt stands after the answer. A payload kind read by
 * fromWire goes to ChatPayloadAnswer::forKind, which names the events a card may send. The chosen
 * event is serialised by toJson, each override starting from the base object and adding its own
 * keys. The same event then goes to ChatInterruptResolution::afterAnswer, which derives the local
 * result from the event's kind. The tables at the top are constant, and events are not changed by
 * serialising them.
 */
#include "features/chat/chat_payloads/chat_payload_kinds.h"

#include "utils/json_read.h"

#include <algorithm>

namespace {

using PK = ChatPayloadKind;
// Each row ties an enum member to its wire text. A new payload kind needs a row here, and a case
// in forKind if its answers or edits differ from the fallback there.
const json::enums::Entry<PK::Value> kPayloadKinds[] = {
    {PK::goalProposalV1, "goal-proposal-v1", "goalProposalV1"},
    {PK::mandateProposalV1, "mandate-proposal-v1", "mandateProposalV1"},
    {PK::inputStreamProposalV1, "input-stream-proposal-v1", "inputStreamProposalV1"},
    {PK::widgetProposalV1, "widget-proposal-v1", "widgetProposalV1"},
    {PK::subjectProposalV1, "subject-proposal-v1", "subjectProposalV1"},
    {PK::playbookProposalV1, "playbook-proposal-v1", "playbookProposalV1"},
    {PK::subjectCreatePrerequisiteV1, "subject-create-prerequisite-v1", "subjectCreatePrerequisiteV1"},
    {PK::sourceAdapterPrerequisiteV1, "source-adapter-prerequisite-v1", "sourceAdapterPrerequisiteV1"},
    {PK::connectionPrerequisiteV1, "connection-prerequisite-v1", "connectionPrerequisiteV1"},
    {PK::questionCardV1, "question-card-v1", "questionCardV1"},
    {PK::strategyDraftV1, "strategy-draft-v1", "strategyDraftV1"},
    {PK::routineProposalV1, "routine-proposal-v1", "routineProposalV1"},
    {PK::sequenceProposalV1, "sequence-proposal-v1", "sequenceProposalV1"},
    {PK::strategyDraftV2, "strategy-draft-v2", "strategyDraftV2"},
    {PK::projectProposalV1, "project-proposal-v1", "projectProposalV1"},
    {PK::presentationProposalV1, "presentation-proposal-v1", "presentationProposalV1"},
    {PK::presentationEditProposalV1, "presentation-edit-proposal-v1", "presentationEditProposalV1"},
    {PK::broadcastBatchApprovalV1, "broadcast-batch-approval-v1", "broadcastBatchApprovalV1"},
    {PK::storyProjectProposalV1, "story-project-proposal-v1", "storyProjectProposalV1"},
    {PK::manuscriptEditProposalV1, "manuscript-edit-proposal-v1", "manuscriptEditProposalV1"},
};

using RK = ChatInterruptResolutionKind;
const json::enums::Entry<RK::Value> kResolutionKinds[] = {
    {RK::answered, "answered"},       {RK::skipped, "skipped"},
    {RK::approved, "approved"},       {RK::declined, "declined"},
    {RK::refined, "refined"},          {RK::finalized, "finalized"},
    {RK::refining, "refining"},       {RK::expired, "expired"},
    {RK::superseded, "superseded"}, {RK::blocked, "blocked"},
};

using EK = ChatResumeEventKind;
const json::enums::Entry<EK::Value> kEventKinds[] = {
    {EK::confirmProposalV1, "confirm-proposal-v1", "confirmProposalV1"},
    {EK::cancelProposalV1, "cancel-proposal-v1", "cancelProposalV1"},
    {EK::refineProposalV1, "refine-proposal-v1", "refineProposalV1"},
    {EK::confirmPrerequisiteV1, "confirm-prerequisite-v1", "confirmPrerequisiteV1"},
    {EK::cancelPrerequisiteV1, "cancel-prerequisite-v1", "cancelPrerequisiteV1"},
    {EK::answerQuestionV1, "answer-question-v1", "answerQuestionV1"},
    {EK::releaseBroadcastV1, "release-broadcast-v1", "releaseBroadcastV1"},
    {EK::cancelBroadcastV1, "cancel-broadcast-v1", "cancelBroadcastV1"},
};

} // namespace

MORVANE_WIRE_ENUM_IMPL(ChatPayloadKind, kPayloadKinds)
MORVANE_WIRE_ENUM_IMPL(ChatInterruptResolutionKind, kResolutionKinds)
MORVANE_WIRE_ENUM_IMPL(ChatResumeEventKind, kEventKinds)

std::optional<ChatPayloadKind> ChatPayloadKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kPayloadKinds);
}

std::optional<ChatInterruptResolutionKind> ChatInterruptResolutionKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kResolutionKinds);
}

std::optional<ChatResumeEventKind> ChatResumeEventKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kEventKinds);
}

// --- Events ---

Json ChatResumeEvent::toJson() const
{
    Json out = Json::object();
    // The kind was fixed by the concrete class's constructor, so this base code writes the right
    // text for every event class.
    out["kind"] = kind().wire().toStdString();
    out["proposalId"] = m_proposalId.toStdString();
    return out;
}

// Keeps the answer addressed to something when the message carries no interrupt id: an empty
// interruptId with message id "m7" gives "m7".
QString ChatResumeEvent::proposalIdFor(const QString& interruptId, const QString& messageId)
{
    return interruptId.isEmpty() ? messageId : interruptId;
}

Json ConfirmProposalEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    // Tests whether the payload is set, not whether it has items. A set but empty list is written
    // as [], while an unset one leaves the key out, and the two mean different things to the
    // reader.
    if (m_editedPayload) {
        Json items = Json::array();
        for (const Json& item : *m_editedPayload) items.push_back(item);
        out["editedPayload"] = std::move(items);
    }
    // The key is left out when nothing was dropped, so there is never an empty droppedIndices list
    // in the output.
    if (!m_droppedIndices.isEmpty()) {
        Json dropped = Json::array();
        for (int index : m_droppedIndices) dropped.push_back(index);
        out["droppedIndices"] = std::move(dropped);
    }
    return out;
}

Json RefineProposalEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    json::put(out, "instructions", m_instructions);
    return out;
}

Json ConfirmPrerequisiteEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    // The entered values go out as the single object they are, unlike the list that
    // ConfirmProposalEventV1 writes under the same key.
    if (m_editedPayload) out["editedPayload"] = *m_editedPayload;
    return out;
}

// Kept apart from toJson because afterAnswer stores this same object as the resolution payload, so
// the local record matches what was sent.
Json AnswerQuestionEventV1::response() const
{
    Json out = Json::object();
    if (!m_selectedValues.isEmpty()) out["selectedValues"] = json::fromStringList(m_selectedValues);
    json::putIf(out, "freeText", m_freeText);
    // Tests presence, so an explicit false is written as well; only an unanswered confirmation is
    // left out.
    if (m_confirmed) out["confirmed"] = *m_confirmed;
    return out;
}

Json AnswerQuestionEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    out["response"] = response();
    return out;
}

Json ReleaseBroadcastEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    json::put(out, "sagaId", m_sagaId);
    json::put(out, "scope", scope());
    return out;
}

Json CancelBroadcastEventV1::toJson() const
{
    Json out = ChatResumeEvent::toJson();
    json::put(out, "sagaId", m_sagaId);
    return out;
}

// --- Answer table ---

ChatPayloadAnswer ChatPayloadAnswer::forKind(ChatPayloadKind kind)
{
    using E = ChatResumeEventKind;
    // The switch has no default, which lets a compiler warn when a new payload kind is not
    // handled. The return after it covers a value that matches no case.
    switch (kind) {
    case PK::goalProposalV1:
    case PK::mandateProposalV1:
    case PK::widgetProposalV1:
    case PK::playbookProposalV1:
        return {E::confirmProposalV1, E::cancelProposalV1, Edits::perProposal};
    case PK::subjectProposalV1:
    case PK::inputStreamProposalV1:
    case PK::projectProposalV1:
    case PK::sequenceProposalV1:
    case PK::routineProposalV1:
        return {E::confirmProposalV1, E::cancelProposalV1, Edits::perProposalOrBatch};
    case PK::presentationProposalV1:
    case PK::presentationEditProposalV1:
    case PK::storyProjectProposalV1:
        return {E::confirmProposalV1, E::cancelProposalV1, Edits::singleRecord};
    case PK::manuscriptEditProposalV1:
        return {E::confirmProposalV1, E::cancelProposalV1, Edits::none};
    case PK::connectionPrerequisiteV1:
    case PK::sourceAdapterPrerequisiteV1:
    case PK::subjectCreatePrerequisiteV1:
        return {E::confirmPrerequisiteV1, E::cancelPrerequisiteV1, Edits::enteredValues};
    case PK::broadcastBatchApprovalV1:
        return {E::releaseBroadcastV1, E::cancelBroadcastV1, Edits::none};
    case PK::questionCardV1:
        return {E::answerQuestionV1, std::nullopt, Edits::none};
    case PK::strategyDraftV1:
    case PK::strategyDraftV2:
        // The cancel slot holds a refine event here, so code that sends the cancel of a draft must
        // supply instructions rather than build a CancelProposalEventV1.
        return {E::confirmProposalV1, E::refineProposalV1, Edits::none};
    }
    return {E::confirmProposalV1, E::cancelProposalV1, Edits::none};
}

// All specs are kept, including those of dropped rows, because the indices refer to positions in
// the full list. With three specs and dropped indices 2, 0, 2, 5 and -1, the range check removes 5
// and -1, sorting and de-duplicating leave 0 and 2, and the result is a confirm with three specs
// and droppedIndices [0, 2]. Dropping 0, 1 and 2 gives a cancel instead.
std::unique_ptr<ChatResumeEvent> ChatPayloadAnswer::confirmBatch(const QString& proposalId, std::vector<Json> specs,
                                                                 QList<int> droppedIndices)
{
    const int count = static_cast<int>(specs.size());
    droppedIndices.removeIf([count](int index) { return index < 0 || index >= count; });
    // std::unique removes only neighbouring duplicates, so the list must be sorted first.
    std::sort(droppedIndices.begin(), droppedIndices.end());
    droppedIndices.erase(std::unique(droppedIndices.begin(), droppedIndices.end()), droppedIndices.end());
    // The size comparison is valid only after the clean-up above: 0, 0, 1 in a batch of three
    // would otherwise look like three dropped rows. The count check keeps an empty batch from
    // becoming a cancel; it gives a confirm with an empty list.
    if (count > 0 && droppedIndices.size() == count) return std::make_unique<CancelProposalEventV1>(proposalId);
    return std::make_unique<ConfirmProposalEventV1>(proposalId, std::move(specs), std::move(droppedIndices));
}

// --- Resolution ---

ChatInterruptResolution ChatInterruptResolution::afterAnswer(const ChatResumeEvent* event,
                                                             std::optional<ChatPayloadKind> payloadKind,
                                                             bool approveCommand)
{
    // Without an event only the command tells the outcome. With one, the event's kind decides and
    // approveCommand is not consulted in the cases below.
    if (!event) return {approveCommand ? RK::approved : RK::declined, std::nullopt};
    switch (event->kind()) {
    case EK::confirmProposalV1:
        // Confirming a strategy draft finalizes it. Any other kind, or an unknown one passed as
        // nothing, counts as approved.
        return {payloadKind && payloadKind->isStrategyDraft() ? RK::finalized : RK::approved, std::nullopt};
    case EK::cancelProposalV1:
    case EK::cancelPrerequisiteV1:
    case EK::cancelBroadcastV1:
        return {RK::declined, std::nullopt};
    case EK::refineProposalV1: {
        Json payload = Json::object();
        // The cast is checked, so an event with this kind but another class gives an empty
        // instructions text instead of a null dereference.
        const auto* refine = dynamic_cast<const RefineProposalEventV1*>(event);
        json::put(payload, "instructions", refine ? refine->instructions() : QString());
        return {RK::refined, std::move(payload)};
    }
    case EK::confirmPrerequisiteV1:
        return {RK::approved, std::nullopt};
    case EK::answerQuestionV1: {
        const auto* answer = dynamic_cast<const AnswerQuestionEventV1*>(event);
        return {RK::answered, answer ? answer->response() : Json::object()};
    }
    case EK::releaseBroadcastV1: {
        Json payload = Json::object();
        // The scope is static and the same for every release, so no cast to the concrete event is
        // needed.
        json::put(payload, "scope", ReleaseBroadcastEventV1::scope());
        return {RK::approved, std::move(payload)};
    }
    }
    return {approveCommand ? RK::approved : RK::declined, std::nullopt};
}

// Order is kept but non-objects are skipped: a list of an object, the number 5 and another object
// gives two entries. A position in the result can therefore differ from the position in the raw
// list.
std::vector<Json> interruptPayloadObjects(const Json& payload)
{
    std::vector<Json> out;
    if (payload.is_object()) {
        out.push_back(payload);
    } else if (payload.is_array()) {
        for (const Json& item : payload) {
            if (item.is_object()) out.push_back(item);
        }
    }
    return out;
}
