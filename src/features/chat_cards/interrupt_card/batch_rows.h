#pragma once

// The rows and headings of the batch tables, one function per batch kind.

#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "models/proposals/input_stream_spec.h"
#include "models/proposals/subject_spec.h"
#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"

#include <optional>

// One proposed stream as the interrupt carries it.
struct InputStreamEnvelope {
    InputStreamSpec spec;
    InputStreamProposalDisposition disposition = InputStreamProposalDisposition::create;
    std::optional<QString> existingStreamName;

    // Nothing when "spec" is not an object or does not read.
    static std::optional<InputStreamEnvelope> fromJson(const Json& obj);
};

struct SubjectEnvelope {
    SubjectSpec spec;
    SubjectProposalDisposition disposition = SubjectProposalDisposition::create;
    std::optional<QString> matchesExistingSubjectName;
    QStringList watchOn; // platform words, trimmed and lower-cased

    static std::optional<SubjectEnvelope> fromJson(const Json& obj);
};

namespace batch_rows {

BatchProposalRow forStream(const InputStreamEnvelope& item);
BatchProposalRow forSubject(const SubjectEnvelope& item);
BatchProposalRow forRoutine(const RoutineProposalPayloadV1& item);
BatchProposalRow forSequence(const SequenceProposalPayloadV1& item);
BatchProposalRow forProject(const ProjectProposalPayloadV1& item);

// "Dates I'll keep an eye on" when every routine runs once a year on 1 January, else
// "Check-ins I'd schedule".
QString routineHeading(const QList<RoutineProposalPayloadV1>& items);

} // namespace batch_rows
