// Interrupt answers of ChatService: the answer that resumes a paused run, question cards and
// strategy drafts, and the optimistic resolution shown until the server's copy agrees.

#include "features/chat/service/chat_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/chat/service/ai_service_client.h"
#include "features/chat/service/chat_transcript_model.h"
#include "core/chat/interrupt_decisions.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {
const QString kInterruptApprove = QStringLiteral("APPROVE");
const QString kInterruptReject = QStringLiteral("REJECT");
const QString kCommitFailedText = QStringLiteral("I couldn't finish setting up this plan. Please try again.");

// The comparison is exact. "APPROVE" becomes "HITL_ACTION::APPROVE", while "approve" or the longer
// text of a multi-item card matches neither constant and goes out unchanged.
QString interruptCommandFor(const QString& action)
{
    if (action == kInterruptApprove) return QStringLiteral("HITL_ACTION::APPROVE");
    if (action == kInterruptReject) return QStringLiteral("HITL_ACTION::REJECT");
    return action;
}

// A multi-item card's answer carries the person's edits: only the two plain actions are logged.
QString interruptActionForLog(const QString& action)
{
    return action == kInterruptApprove || action == kInterruptReject ? action : QStringLiteral("[TEXT_REDACTED]");
}

// The base of every overlay: what the server will report once it has the answer.
Json interruptBaseOverlay(const QString& action, const QString& resolvedAt)
{
    // The keys are those of a message's metadata, so an overlay can be merged straight into a row.
    // The RESOLVED status also makes adoptInterruptDecision leave alone a row that already carries
    // an overlay. Callers add the resolution kind, and the payload if there is one, afterwards.
    return Json{{"type", "interrupt"},
                {"interruptStatus", "RESOLVED"},
                {"resolution", action == kInterruptApprove ? "approved" : "rejected"},
                {"resolvedAt", json::toStd(resolvedAt)}};
}

// Needs a non-null pointer, since rethrowing a null one is undefined. The single caller gets here
// only after its catch block has filled it.
QString interruptFailureText(const std::exception_ptr& error)
{
    // An exception_ptr does not reveal its type, so the error is thrown again and sorted by the
    // handlers. With a response, status 500 and body "busy" read "Failed to stream interrupt
    // response: 500, body: busy"; without one, the failure's own message is used.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (const auto& response = failure.response()) {
            return QStringLiteral("Failed to stream interrupt response: ") + QString::number(response->statusCode)
                   + QStringLiteral(", body: ") + QString::fromUtf8(response->bytes);
        }
        return failure.message();
    } catch (...) {
        return describeException(error);
    }
}

// Absent, empty and blank text all come back as nullopt, so the caller tests one case and leaves
// the key out of its request. "  Plan A " comes back as "Plan A", and "   " as nullopt.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}
} // namespace

QString ChatService::strategyCommitUrl(const QString& conversationId)
{
    return EnvConfig::apiBaseUrl() + QStringLiteral("/setup/sessions/") + pathSegment(conversationId)
           + QStringLiteral("/commit");
}

// An answer still on its way counts as given, not just a settled one. A failed send releases its
// claim, and the interrupt can then be answered again.
bool ChatService::isInterruptAnswered(const QString& interruptId) const
{
    return m_decisions.inFlight(interruptId) || m_decisions.decision(interruptId).has_value();
}

void ChatService::respondToInterrupt(const QString& interruptId, const QString& action)
{
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
    // whereas captures would stay in the temporary closure, which is gone once this statement ends
    // and the coroutine may still be suspended. The result is dropped, because a failed send
    // reports itself through setError.
    detach([](ChatService* service, QString id, QString answer) -> QCoro::Task<void> {
        const bool sent = co_await service->sendInterruptResponse(id, answer);
        Q_UNUSED(sent);
    }(this, interruptId, action), QStringLiteral("[ChatService] interrupt answer"));
}

// Reached from the settled signal and from refuseRepeatedAnswer, so the same decision can arrive
// more than once. The overlay is recorded even when no row carries the interrupt, and a second
// arrival finds the row resolved and changes nothing.
void ChatService::adoptInterruptDecision(const QString& interruptId, const Json& overlay)
{
    if (m_isDisposed) return;
    // The first overlay recorded here stays; inserting again would replace it.
    if (!m_optimisticResolutions.contains(interruptId)) m_optimisticResolutions.insert(interruptId, overlay);
    // The loop works on its own list, so the reference to the message stays valid while replace
    // changes the model.
    const QList<Message> history = m_transcript->messages();
    for (qsizetype row = 0; row < history.size(); ++row) {
        const Message& message = history[row];
        if (message.interruptId != interruptId) continue;
        // Missing metadata, or metadata that is not an object, becomes an empty object, so the
        // overlay's keys can be written into it.
        Json meta = message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
        const std::optional<QString> status = json::exact::textIf(meta, "interruptStatus");
        // A row without a status counts as pending. Any other status means the row is already
        // resolved, and its details must not be overwritten by this overlay.
        if (status && status != QStringLiteral("PENDING")) return;
        // Overlay keys win and the rest of the metadata stays: a row with a PENDING status and a
        // payloadKind ends up RESOLVED with the same payloadKind.
        for (const auto& [key, value] : overlay.items()) meta[key] = value;
        m_transcript->replace(int(row), message.copyWith({.metadata = std::move(meta)}));
        notifyListeners();
        return;
    }
}

// Call this once per service: Qt adds a further connection on each such call, and the slot would
// then run several times for one decision.
void ChatService::connectInterruptDecisions()
{
    // An answer given in another window shows here at once, and this window sends none.
    connect(&m_decisions, &InterruptDecisions::settled, this, &ChatService::adoptInterruptDecision);
}

// The gate that the answering methods pass before they claim an interrupt; true means the caller
// must send nothing. It has a side effect, as a decision already known is also drawn into this
// transcript. Callers test it ahead of the sending and streaming flags, so a stale card is updated
// even while a turn is running.
bool ChatService::refuseRepeatedAnswer(const QString& interruptId)
{
    // An answer in flight has no overlay to show yet, so the repeat is refused without touching
    // the transcript.
    if (m_decisions.inFlight(interruptId)) return true;
    if (const std::optional<Json> overlay = m_decisions.decision(interruptId)) {
        qCDebug(lcChat).noquote() << "[ChatService] Interrupt " + interruptId + " was answered already — sending nothing";
        adoptInterruptDecision(interruptId, *overlay);
        return true;
    }
    return false;
}

QCoro::Task<bool> ChatService::sendInterruptResponse(QString interruptId, QString action,
                                                     std::shared_ptr<const ChatResumeEvent> resumeEvent)
{
    if (m_isDisposed || refuseRepeatedAnswer(interruptId) || m_isSending || m_isStreaming) co_return false;
    // No suspension lies between the check above and this claim, so a second tap on the same
    // thread finds the interrupt in flight. From here on the claim must end in a settle or a
    // release, which sendInterruptResponseToApi takes care of.
    m_decisions.claim(interruptId);
    m_watch.stopPolling();
    qCDebug(lcChat).noquote() << "[ChatService] Sending interrupt response: " + interruptActionForLog(action) + " for " + interruptId;
    const QString command = interruptCommandFor(action);
    notifyListeners();
    // The retry keeps the action rather than the mapped command, because the overlay's resolution
    // is chosen by comparing the action with the plain APPROVE. It copies resumeEvent, so it has
    // to be built before the next statement moves that pointer away.
    AnswerAgain again = [this, interruptId, action, resumeEvent] { return sendInterruptResponse(interruptId, action, resumeEvent); };
    co_return co_await sendInterruptResponseToApi(command, interruptId, action, std::move(resumeEvent), std::move(again));
}

// The command is APPROVE whatever the person chose, and the actual answer travels in the event.
// With confirmed set to false, the server still gets "HITL_ACTION::APPROVE" together with an event
// that holds false.
QCoro::Task<bool> ChatService::sendQuestionResponse(QString interruptId, std::optional<bool> confirmed,
                                                    std::optional<QString> freeText, QStringList selectedValues)
{
    if (m_isDisposed || refuseRepeatedAnswer(interruptId) || m_isSending || m_isStreaming) co_return false;
    m_decisions.claim(interruptId);
    m_watch.stopPolling();
    qCDebug(lcChat).noquote() << "[ChatService] Sending question-card response for " + interruptId;
    notifyListeners();
    // Built before the event, which takes the text and the selected values by move; in the reverse
    // order a retry would hold moved-from values.
    AnswerAgain again = [this, interruptId, confirmed, freeText, selectedValues] {
        return sendQuestionResponse(interruptId, confirmed, freeText, selectedValues);
    };
    auto event = std::make_shared<const AnswerQuestionEventV1>(interruptId, std::move(selectedValues), std::move(freeText), confirmed);
    const QString command = QStringLiteral("HITL_ACTION::APPROVE");
    co_return co_await sendInterruptResponseToApi(command, interruptId, kInterruptApprove, std::move(event), std::move(again));
}

// Asking for changes is sent as a rejection of the present draft, with the instructions carried by
// the event. The overlay is therefore built from REJECT as well.
QCoro::Task<bool> ChatService::refineStrategyDraft(QString interruptId, QString instructions)
{
    if (m_isDisposed || refuseRepeatedAnswer(interruptId) || m_isSending || m_isStreaming) co_return false;
    m_decisions.claim(interruptId);
    m_watch.stopPolling();
    qCDebug(lcChat).noquote() << "[ChatService] Refining strategy draft for " + interruptId;
    AnswerAgain again = [this, interruptId, instructions] { return refineStrategyDraft(interruptId, instructions); };
    auto event = std::make_shared<const RefineProposalEventV1>(interruptId, instructions);
    const QString command = QStringLiteral("HITL_ACTION::REJECT");
    co_return co_await sendInterruptResponseToApi(command, interruptId, kInterruptReject, std::move(event), std::move(again));
}

// Works in two steps under one claim: the commit request saves the plan, then the interrupt answer
// resumes the run. The step that failed decides what a retry repeats: the whole method after a
// failed commit, only answerLockIn after a failed answer.
QCoro::Task<bool> ChatService::finalizeStrategyDraft(QString interruptId, std::optional<QString> name,
                                                     std::optional<QString> narrative)
{
    if (m_isDisposed || refuseRepeatedAnswer(interruptId) || m_isSending || m_isStreaming) co_return false;
    // Checked before the claim is taken, so this exit has nothing to release.
    if (!m_conversationId) {
        setError(QStringLiteral("No active conversation — cannot finalize strategy."), FailedStep::lockIn);
        co_return false;
    }
    dropFailedActions();
    AnswerAgain again = [this, interruptId, name, narrative] { return finalizeStrategyDraft(interruptId, name, narrative); };
    // Claimed before the commit: a second tap while the plan is being saved commits nothing more.
    // The answers outlive this chat, which may be gone once the commit answers.
    const QPointer<InterruptDecisions> decisions(&m_decisions);
    decisions->claim(interruptId);
    clearError();
    m_watch.stopPolling();
    qCDebug(lcChat).noquote() << "[ChatService] Finalizing strategy draft for " + interruptId;

    QPointer<ChatService> self(this);
    // Blank fields are left out: a name of " Plan " with a blank narrative sends just the name
    // "Plan", and with neither field the body is an empty object.
    Json body = Json::object();
    if (const auto text = trimmedOrNone(name)) json::put(body, "name", *text);
    if (const auto text = trimmedOrNone(narrative)) json::put(body, "narrative", *text);
    std::optional<QString> failed;
    try {
        // A main-API call: the shared client adds the credentials, with its usual time-outs. The
        // failure is reported here, as the chat's error, so the client shows no toast of its own.
        RequestOptions options = RequestOptions::post(strategyCommitUrl(*m_conversationId));
        options.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        options.rawBody = QByteArray::fromStdString(json::dump(body));
        options.contentType = QStringLiteral("application/json");
        options.flags.suppressErrorToast = true;
        const HttpResponse response = co_await m_http.send(std::move(options));
        Q_UNUSED(response);
    } catch (const HttpFailure& failure) {
        // A response means the server refused the commit, and its own message is shown if it has
        // one. A body that is not an object, or a message of only spaces, falls back to the fixed
        // text. The log gets the status and the body's size, not its content.
        if (const auto& response = failure.response()) {
            const Json data = failure.body();
            const std::optional<QString> message = data.is_object() ? json::exact::textIf(data, "message") : std::nullopt;
            failed = message && !message->trimmed().isEmpty() ? *message : kCommitFailedText;
            qCDebug(lcChat).noquote() << "[ChatService] commit failed: " + QString::number(response->statusCode) + " body of "
                                             + QString::number(response->bytes.size()) + " bytes";
        } else {
            failed = kCommitFailedText;
            qCDebug(lcChat).noquote() << "[ChatService] commit error: " + failure.message();
        }
    } catch (const std::exception& error) {
        failed = kCommitFailedText;
        qCDebug(lcChat).noquote() << "[ChatService] commit error: " + QString::fromUtf8(error.what());
    }
    // The order of the tests matters, since m_isDisposed may be read only while the service
    // exists. The claim is released through the local pointer for the same reason, and because no
    // answer was sent that could settle it.
    if (!self || m_isDisposed) {
        if (decisions) decisions->release(interruptId);
        co_return false;
    }
    if (failed) {
        if (decisions) decisions->release(interruptId);
        // The commit did not go through as far as this client knows, so the retry repeats the
        // commit with the same name and narrative.
        m_failedAnswer = std::move(again);
        setError(*failed, FailedStep::lockIn);
        co_return false;
    }
    // The plan is saved: a retry gives only the answer again, never a second commit.
    auto event = std::make_shared<const ConfirmProposalEventV1>(interruptId);
    const QString command = QStringLiteral("HITL_ACTION::APPROVE");
    AnswerAgain answerAgain = [this, interruptId] { return answerLockIn(interruptId); };
    co_return co_await sendInterruptResponseToApi(command, interruptId, kInterruptApprove, std::move(event),
                                                  std::move(answerAgain), FailedStep::lockIn);
}

// The second half of finalizeStrategyDraft on its own, for a plan that is already saved. Its retry
// is itself, so however often the answer fails, the commit is not repeated.
QCoro::Task<bool> ChatService::answerLockIn(QString interruptId)
{
    if (m_isDisposed || refuseRepeatedAnswer(interruptId) || m_isSending || m_isStreaming) co_return false;
    m_decisions.claim(interruptId);
    m_watch.stopPolling();
    qCDebug(lcChat).noquote() << "[ChatService] Confirming the saved strategy draft for " + interruptId;
    auto event = std::make_shared<const ConfirmProposalEventV1>(interruptId);
    const QString command = QStringLiteral("HITL_ACTION::APPROVE");
    AnswerAgain again = [this, interruptId] { return answerLockIn(interruptId); };
    co_return co_await sendInterruptResponseToApi(command, interruptId, kInterruptApprove, std::move(event), std::move(again),
                                                  FailedStep::lockIn);
}

// The common end of the answering methods, entered with the interrupt already claimed. The claim
// is settled once the server has taken the answer and released if it has not. The command goes to
// the server, while the action only shapes the local overlay. True means that reading of the reply
// has started, not that it has finished.
QCoro::Task<bool> ChatService::sendInterruptResponseToApi(QString command, QString interruptId, QString action,
                                                          std::shared_ptr<const ChatResumeEvent> resumeEvent, AnswerAgain again,
                                                          FailedStep step)
{
    // The number identifies this turn; comparing it with m_activeTurn after a failure shows
    // whether a newer turn has taken over.
    const quint64 turn = beginTurn(QStringLiteral("Processing..."));

    const QDateTime now = m_clock.now();
    // The id is kept because the failure path finds the placeholder row by it, and readTurnReply
    // receives it too.
    const QString placeholderId = freshId(QStringLiteral("temp-ai-"), now);
    m_transcript->append(chat_turn::pendingMessage(placeholderId, m_conversationId.value_or(QString()), QString(),
                                                   MessageDirection::INBOUND, "assistant", now));
    notifyListeners();

    QPointer<ChatService> self(this);
    // The answers and the clock outlive this chat, which may be gone once the reply opens: the
    // server's taking the answer counts all the same.
    const QPointer<InterruptDecisions> decisions(&m_decisions);
    Clock& clock = m_clock;
    std::exception_ptr failure;
    try {
        OpenedReply reply = co_await openTurnReply(turn, [&] {
            Json body{{"history", Json::array()},
                      {"command", json::toStd(command)},
                      {"conversationId", json::textOrNull(m_conversationId)},
                      {"isInterruptResponse", true},
                      {"interruptId", json::toStd(interruptId)}};
            // The key is left out when there is no event, as with a plain approve or reject.
            if (resumeEvent) body["resumeEvent"] = resumeEvent->toJson();
            qCDebug(lcChat).noquote() << "[ChatService] Sending interrupt response to " + AiServiceClient::respondUrl()
                                             + " with empty history";
            return QByteArray::fromStdString(json::dump(body));
        });
        // Without a stream the answer was not taken, so the interrupt is opened again. Only locals
        // are used here, as the service may no longer exist.
        if (!reply.stream) {
            if (decisions) decisions->release(interruptId);
            co_return false;
        }
        // The server took the answer: from here on it is decided, whatever happens to this view.
        Json overlay = interruptBaseOverlay(action, chatLocalTimestamp(clock));
        // The answer counts but the view is no longer this turn's, so no member is touched. The
        // row's payloadKind cannot be read, hence the nullopt, and the settled overlay carries the
        // kind without a payload.
        if (!reply.ours) {
            const auto resolution = chat_history::optimisticResolution(action, std::nullopt, resumeEvent.get());
            json::put(overlay, "resolutionKind", resolution.kind);
            if (decisions) decisions->settle(interruptId, overlay);
            co_return false;
        }
        const QList<Message> history = m_transcript->messages();
        qsizetype row = 0;
        while (row < history.size() && history[row].interruptId != interruptId) ++row;
        // If no row carries the interrupt, row equals the list's size and the merge is skipped;
        // the base overlay is still recorded and settled below.
        if (row < history.size()) {
            const Message& message = history[row];
            const Json meta = message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
            const auto resolution = chat_history::optimisticResolution(action, json::exact::textIf(meta, "payloadKind"),
                                                                       resumeEvent.get());
            json::put(overlay, "resolutionKind", resolution.kind);
            if (resolution.payload) overlay["resolutionPayload"] = *resolution.payload;
            Json merged = meta;
            for (const auto& [key, value] : overlay.items()) merged[key] = value;
            m_transcript->replace(int(row), message.copyWith({.metadata = std::move(merged)}));
        }
        // Recorded, with the row already replaced, before settle announces the decision:
        // adoptInterruptDecision then finds both in place in this window and leaves them as they
        // are.
        m_optimisticResolutions.insert(interruptId, overlay);
        if (decisions) decisions->settle(interruptId, overlay);
        notifyListeners();
        readTurnReply(std::move(reply.stream), placeholderId, turn, true);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only through the catch, since each path inside the try returns. The release comes
    // before the check on the service, because the claim must end even if this chat is gone, and a
    // retry would otherwise be refused as a repeated answer.
    if (decisions) decisions->release(interruptId);
    if (!self || m_isDisposed) co_return false;
    // An overtaken turn leaves the stored retry and the error alone, as they now belong to the
    // newer turn.
    if (m_activeTurn == turn) {
        m_transcript->removeIf([&](const Message& m) { return m.id == placeholderId; });
        m_failedAnswer = std::move(again);
        // A lock-in whose plan was saved but whose answer did not go reads as the lock-in failing.
        setError(step == FailedStep::lockIn ? kCommitFailedText
                                            : QStringLiteral("Failed to send interrupt response: ") + interruptFailureText(failure),
                 step);
        qCDebug(lcChat).noquote() << "[ChatService] Error sending interrupt response: " + httpFailureForLog(failure);
        finishStreaming();
    }
    setSending(false);
    co_return false;
}
