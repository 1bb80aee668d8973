#pragma once

// Rules that every history the chat controller stores goes through: the order of broadcast
// progress against the assistant's acknowledgements, and the state of interrupt messages.

#include "core/chat/interrupt_decisions.h"
#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "models/message.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace chat_history {

// Metadata "broadcastProgress" true, or metadata "source" "broadcast_service".
bool isBroadcastProgress(const Message& message);
// An assistant message that is neither broadcast progress nor an interrupt.
bool isSynthesisAck(const Message& message);
// Moves each broadcast progress message below the run of acknowledgements that directly
// follows it; every other message keeps its order.
QList<Message> applyBroadcastOrdering(QList<Message> messages);
// "Completed|Failed|Partial", anywhere in a text, case-sensitive.
const QRegularExpression& completionPattern();

// Overlays laid over interrupts the user answered, by interrupt id, until the server agrees.
using InterruptOverlays = QHash<QString, Json>;
using chat_interrupts::interruptLifetimeMs;
inline constexpr const char* expiredInterruptText = "⏰ This action has expired (no response within 1 hour)";

// Prepares every interrupt message (metadata "type" "interrupt") for display: an answered one
// shows its overlay, a pending one older than an hour reads as expired, a pending one within
// the hour shows its card. Overlays the server has caught up with are dropped from the map.
// decided: overlays of answers taken elsewhere (by interrupt id), used where the map has none;
// settledIds receives the ids whose server copy reports an outcome.
QList<Message> processInterrupts(QList<Message> messages, InterruptOverlays& overlays, qint64 nowMs,
                                 const Json* decided = nullptr, QStringList* settledIds = nullptr);

// How an answered interrupt shows until the server's copy arrives: "resolutionKind" and, when
// the answer carries one, "resolutionPayload". An answer that is neither approve nor reject
// and has no event (a multi-item card's own answer) reads as answered.
struct OptimisticResolution {
    QString kind;
    std::optional<Json> payload;
};
OptimisticResolution optimisticResolution(const QString& action, const std::optional<QString>& payloadKind,
                                          const ChatResumeEvent* resumeEvent);

// At a new send: every interrupt message still waiting for an answer (no status, or
// "PENDING") is marked expired, superseded by the new message. Answered ones keep their
// resolution. Returns the rows that changed.
QList<int> expireOpenInterrupts(QList<Message>& messages, const QString& resolvedAtIso);

// The newest page fetched again while older pages are held: the held messages older than the
// page stay in front of it, and the page takes the place of everything from the first of its
// messages that is held (the temporary messages of a turn included). None when the page and the
// held history share no message (more new messages than a page since): the page alone is then
// the history.
std::optional<QList<Message>> mergeNewestPage(const QList<Message>& held, const QList<Message>& page);

} // namespace chat_history
