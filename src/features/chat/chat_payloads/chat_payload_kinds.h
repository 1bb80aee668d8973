#pragma once

// The interrupt contract between the client and the assistant: the versioned payload kinds an
// interrupt can carry, how an interrupt ended, and the resume events that answer one.
//
// The wire texts are what the server reads and writes. A changed shape is a new kind with a new
// "-vN" suffix and a new class ending in VN, never a change to an existing one.

#include "utils/json_enum.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ChatPayloadKind {
public:
    enum Value {
        goalProposalV1,
        mandateProposalV1,
        inputStreamProposalV1,
        widgetProposalV1,
        subjectProposalV1,
        playbookProposalV1,
        subjectCreatePrerequisiteV1,
        sourceAdapterPrerequisiteV1,
        connectionPrerequisiteV1,
        questionCardV1,
        strategyDraftV1,
        routineProposalV1,
        sequenceProposalV1,
        strategyDraftV2,
        projectProposalV1,
        presentationProposalV1,
        presentationEditProposalV1,
        broadcastBatchApprovalV1,
        storyProjectProposalV1,
        manuscriptEditProposalV1,
    };
    // Exact, case-sensitive match; an unknown or absent text gives nothing (no fallback member).
    static std::optional<ChatPayloadKind> fromWire(const std::optional<QString>& text);

    bool isStrategyDraft() const { return m_value == strategyDraftV1 || m_value == strategyDraftV2; }
    bool isPrerequisite() const
    {
        return m_value == subjectCreatePrerequisiteV1 || m_value == sourceAdapterPrerequisiteV1
            || m_value == connectionPrerequisiteV1;
    }

    MORVANE_WIRE_ENUM(ChatPayloadKind)
};

class ChatInterruptResolutionKind {
public:
    enum Value { answered, skipped, approved, declined, refined, finalized, refining, expired, superseded, blocked };
    static std::optional<ChatInterruptResolutionKind> fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(ChatInterruptResolutionKind)
};

class ChatResumeEventKind {
public:
    // The index order is part of the contract: code switches on it.
    enum Value {
        confirmProposalV1 = 0,
        cancelProposalV1 = 1,
        refineProposalV1 = 2,
        confirmPrerequisiteV1 = 3,
        cancelPrerequisiteV1 = 4,
        answerQuestionV1 = 5,
        releaseBroadcastV1 = 6,
        cancelBroadcastV1 = 7,
    };
    static std::optional<ChatResumeEventKind> fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(ChatResumeEventKind)
};

// The answer to an interrupt. The chat service puts toJson() under "resumeEvent" in the body of
// the interrupt answer. Events are made when the person answers and serialised once.
class ChatResumeEvent {
public:
    virtual ~ChatResumeEvent() = default;

    ChatResumeEventKind kind() const { return m_kind; }
    // The id of the interrupt being answered.
    const QString& proposalId() const { return m_proposalId; }

    // "kind" and "proposalId"; the concrete events append their own keys.
    virtual Json toJson() const;

    // The id an answer names: the message's interrupt id, or the message's own id when it has none.
    static QString proposalIdFor(const QString& interruptId, const QString& messageId);

protected:
    ChatResumeEvent(ChatResumeEventKind kind, const QString& proposalId)
        : m_kind(kind)
        , m_proposalId(proposalId)
    {
    }
    ChatResumeEvent(const ChatResumeEvent&) = default;
    ChatResumeEvent& operator=(const ChatResumeEvent&) = default;

private:
    ChatResumeEventKind m_kind;
    QString m_proposalId;
};

class ConfirmProposalEventV1 final : public ChatResumeEvent {
public:
    // editedPayload: one object per proposed item, in the payload's order; unset when the card has
    // no edit state, so the assistant uses the proposal as it sent it. droppedIndices: zero-based
    // positions of the items the person dropped from a batch.
    explicit ConfirmProposalEventV1(const QString& proposalId, std::optional<std::vector<Json>> editedPayload = {},
                                    QList<int> droppedIndices = {})
        : ChatResumeEvent(ChatResumeEventKind::confirmProposalV1, proposalId)
        , m_editedPayload(std::move(editedPayload))
        , m_droppedIndices(std::move(droppedIndices))
    {
    }
    const std::optional<std::vector<Json>>& editedPayload() const { return m_editedPayload; }
    const QList<int>& droppedIndices() const { return m_droppedIndices; }
    Json toJson() const override;

private:
    std::optional<std::vector<Json>> m_editedPayload;
    QList<int> m_droppedIndices;
};

class CancelProposalEventV1 final : public ChatResumeEvent {
public:
    explicit CancelProposalEventV1(const QString& proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelProposalV1, proposalId)
    {
    }
};

class RefineProposalEventV1 final : public ChatResumeEvent {
public:
    RefineProposalEventV1(const QString& proposalId, const QString& instructions)
        : ChatResumeEvent(ChatResumeEventKind::refineProposalV1, proposalId)
        , m_instructions(instructions)
    {
    }
    const QString& instructions() const { return m_instructions; }
    Json toJson() const override;

private:
    QString m_instructions;
};

class ConfirmPrerequisiteEventV1 final : public ChatResumeEvent {
public:
    // editedPayload: the object of values the person entered; unset when the card is gone.
    explicit ConfirmPrerequisiteEventV1(const QString& proposalId, std::optional<Json> editedPayload = {})
        : ChatResumeEvent(ChatResumeEventKind::confirmPrerequisiteV1, proposalId)
        , m_editedPayload(std::move(editedPayload))
    {
    }
    const std::optional<Json>& editedPayload() const { return m_editedPayload; }
    Json toJson() const override;

private:
    std::optional<Json> m_editedPayload;
};

class CancelPrerequisiteEventV1 final : public ChatResumeEvent {
public:
    explicit CancelPrerequisiteEventV1(const QString& proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelPrerequisiteV1, proposalId)
    {
    }
};

class AnswerQuestionEventV1 final : public ChatResumeEvent {
public:
    AnswerQuestionEventV1(const QString& proposalId, QStringList selectedValues, std::optional<QString> freeText = {},
                          std::optional<bool> confirmed = {})
        : ChatResumeEvent(ChatResumeEventKind::answerQuestionV1, proposalId)
        , m_selectedValues(std::move(selectedValues))
        , m_freeText(std::move(freeText))
        , m_confirmed(confirmed)
    {
    }
    const QStringList& selectedValues() const { return m_selectedValues; }
    const std::optional<QString>& freeText() const { return m_freeText; }
    std::optional<bool> confirmed() const { return m_confirmed; }
    // The "response" object: "selectedValues" when not empty, "freeText" and "confirmed" when set.
    Json response() const;
    Json toJson() const override;

private:
    QStringList m_selectedValues;
    std::optional<QString> m_freeText;
    std::optional<bool> m_confirmed;
};

class ReleaseBroadcastEventV1 final : public ChatResumeEvent {
public:
    // sagaId: the broadcast batch, the empty text when none is known.
    ReleaseBroadcastEventV1(const QString& proposalId, const QString& sagaId)
        : ChatResumeEvent(ChatResumeEventKind::releaseBroadcastV1, proposalId)
        , m_sagaId(sagaId)
    {
    }
    const QString& sagaId() const { return m_sagaId; }
    // A release always lets the rest of the batch go.
    static QString scope() { return QStringLiteral("remainder"); }
    Json toJson() const override;

private:
    QString m_sagaId;
};

class CancelBroadcastEventV1 final : public ChatResumeEvent {
public:
    CancelBroadcastEventV1(const QString& proposalId, const QString& sagaId)
        : ChatResumeEvent(ChatResumeEventKind::cancelBroadcastV1, proposalId)
        , m_sagaId(sagaId)
    {
    }
    const QString& sagaId() const { return m_sagaId; }
    Json toJson() const override;

private:
    QString m_sagaId;
};

// How each payload kind is answered: which event a confirm and a cancel send, and what the
// confirm's "editedPayload" holds. The chat cards' composers follow this table.
struct ChatPayloadAnswer {
    enum class Edits {
        perProposal,        // one edited spec object per proposal
        perProposalOrBatch, // as perProposal; a batch table sends every item with the dropped rows
        singleRecord,       // a one-element list with the edited record
        enteredValues,      // a prerequisite's object of entered values
        none,               // the confirm carries no edits
    };

    ChatResumeEventKind confirm;
    std::optional<ChatResumeEventKind> cancel; // nothing: the kind has no cancel (question cards)
    Edits edits;
    // The confirm goes out with the approve command and the cancel with the reject command, except
    // for strategy drafts, whose cancel is a refine request that also goes out with reject.

    static ChatPayloadAnswer forKind(ChatPayloadKind kind);

    // The answer of a batch table: every item's spec with the dropped rows, or a cancel when every
    // row was dropped. Dropped indices are sorted, de-duplicated and limited to the batch.
    static std::unique_ptr<ChatResumeEvent> confirmBatch(const QString& proposalId, std::vector<Json> specs,
                                                         QList<int> droppedIndices);
};

// How an interrupt stands after the client answered it, until the server's own record arrives.
struct ChatInterruptResolution {
    ChatInterruptResolutionKind kind;
    std::optional<Json> payload; // "resolutionPayload", when the kind has one

    // event is null when the answer went out without an event; approveCommand says whether it was
    // sent with the approve command.
    static ChatInterruptResolution afterAnswer(const ChatResumeEvent* event, std::optional<ChatPayloadKind> payloadKind,
                                               bool approveCommand);
};

// The objects of an interrupt's "payload": the payload itself when it is an object, the object
// elements of a list (a batch) otherwise, nothing for any other value.
std::vector<Json> interruptPayloadObjects(const Json& payload);
