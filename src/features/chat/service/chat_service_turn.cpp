// One chat turn of ChatService: the request, the reading of the streamed reply, the end of
// the turn, a stop from the composer and the retry of a failed turn.

#include "features/chat/service/chat_service.h"

#include "net/http_engine.h"
#include "features/chat/service/ai_service_client.h"
#include "features/chat/service/chat_transcript_model.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <algorithm>

namespace {
// The text of a broken stream as the user reads it: a failed request's own message ("Connection
// closed"), never the debug form with its kind, method and address, which is for the log.
QString chatStreamFailureText(const std::exception_ptr& error)
{
    // An exception_ptr cannot be inspected in place, so it is thrown again and sorted by the catch
    // clauses, the specific HttpFailure before the catch-all.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        return failure.message();
    } catch (...) {
        return describeException(error);
    }
}

// The text form of a failed request: a reply with another status reads as the status and the
// body it came with.
QString chatTurnFailureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        // A failure without a response, such as a dropped connection, falls through to its own
        // message. A 500 with the body "busy" reads "Exception: Failed to stream response: 500,
        // body: busy".
        if (const auto& response = failure.response(); response && !isSuccessStatus(response->statusCode)) {
            return QStringLiteral("Exception: Failed to stream response: ") + QString::number(response->statusCode)
                   + QStringLiteral(", body: ") + QString::fromUtf8(response->bytes);
        }
        return failure.message();
    } catch (...) {
        return describeException(error);
    }
}

// Gives text for the log only. The missing snapshot is tested first, so "none given" wins even
// when the conversation already has an id.
QString chatSnapshotCase(const std::optional<QString>& conversationId, const std::optional<ScreenSnapshot>& snapshot)
{
    if (!snapshot) return QStringLiteral("none given");
    return conversationId ? QStringLiteral("dropped, the conversation already has an id") : QStringLiteral("sent with the first turn");
}
} // namespace

// Gives every prefix the same millisecond stamp and moves it on until none of the resulting ids is
// in the transcript. With temp-ai-1000 present and the clock at 1000, both the user and the
// assistant id end in 1001, even if temp-user-1000 was free.
QStringList ChatService::freshIds(const QStringList& prefixes, const QDateTime& now) const
{
    qint64 stampMs = now.toMSecsSinceEpoch();
    const auto taken = [&] {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const QString& prefix) { return m_transcript->indexOf(prefix + QString::number(stampMs)) >= 0; });
    };
    while (taken()) ++stampMs;
    QStringList ids;
    for (const QString& prefix : prefixes) ids << prefix + QString::number(stampMs);
    return ids;
}

// Puts the shared state in place for a new turn and returns its number. Coroutines keep that
// number and compare it with m_activeTurn after each suspension, which is how work of an earlier
// turn notices that it is late.
quint64 ChatService::beginTurn(const QString& status)
{
    dropFailedActions();
    setSending(true);
    setStreaming(true);
    clearError();
    // A stop asked for in an earlier turn must not silence a real stream error of this one.
    m_stopRequested = false;
    setWorkflowStatus(status);
    m_applier.beginTurn();
    cancelReasoningThrottle();
    const quint64 turn = ++m_turnCounter;
    m_activeTurn = turn;
    // Each turn has its own token, so cancelling one request cannot reach the next.
    m_requestCancel = std::make_shared<CancelToken>();
    return turn;
}

// Fetches the auth headers, then builds the body and opens the stream. The result's ours flag
// tells the caller whether the turn was still active afterwards; when it is not, the caller must
// leave the transcript alone.
QCoro::Task<ChatService::OpenedReply> ChatService::openTurnReply(quint64 turn, std::function<QByteArray()> body)
{
    // The service may be destroyed while this coroutine is suspended, so self is tested before any
    // member is read. The client is held by its own shared pointer for the same reason.
    QPointer<ChatService> self(this);
    const auto ours = [&] { return self && !self->m_isDisposed && self->m_activeTurn == turn; };
    const std::shared_ptr<AiServiceClient> client = m_client;
    HttpHeaders headers = co_await client->authHeaders();
    if (!ours()) co_return OpenedReply{};
    // The body is built only now, after the wait for the headers, so it sees the conversation id
    // as it stands at sending time and is not built for a turn that has already ended.
    QByteArray encoded = body();
    std::shared_ptr<HttpStream> stream =
        co_await client->openReply(std::move(headers), std::move(encoded), m_conversationId, m_requestCancel);
    const bool stillOurs = ours();
    co_return OpenedReply{std::move(stream), stillOurs};
}

// Hands an opened stream to a detached reader. From here on the turn counts as streaming but no
// longer as sending, and readStream or a stop brings it to its end.
void ChatService::readTurnReply(std::shared_ptr<HttpStream> stream, const QString& assistantId, quint64 turn, bool resumed)
{
    // The member keeps a second reference so that a stop can cancel the stream. It must be set
    // before the pointer is moved into the reader, and the line buffer emptied before the first
    // piece arrives.
    m_stream = stream;
    m_reader.reset();
    detach(readStream(std::move(stream), assistantId, turn, resumed),
           resumed ? QStringLiteral("[ChatService] interrupt continuation") : QStringLiteral("[ChatService] reply stream"));
    setSending(false);
}

// Returns true once the reply stream is open, not when the reply is complete; later errors are
// reported by readStream. False means that the turn was refused, failed to open or was no longer
// active.
QCoro::Task<bool> ChatService::sendMessage(QString text, QList<Attachment> attachments, std::optional<ScreenSnapshot> screenSnapshot,
                                           std::optional<QString> activeArtifactId, std::optional<QString> activeArtifactFingerprint)
{
    // Keeps the arguments as they were given, with the text untrimmed, so that retry can repeat
    // the same call.
    ChatTurnInput input{text, attachments, screenSnapshot, activeArtifactId, activeArtifactFingerprint};
    const QString command = text.trimmed();
    const QList<Attachment> uploaded = chat_turn::uploadedOf(attachments);
    // Attachments count only when uploaded: blank text with nothing but attachments that
    // uploadedOf leaves out is refused. The refusal comes before any state is changed, so a
    // running turn is not disturbed.
    if ((command.isEmpty() && uploaded.isEmpty()) || m_isSending || m_isStreaming || m_isDisposed) co_return false;

    m_watch.stopPolling();
    const quint64 turn = beginTurn(QStringLiteral("Thinking..."));

    const QDateTime now = m_clock.now();
    // The interrupts this turn supersedes, as they were and as it marked them: a turn the
    // server never took puts them back.
    QList<QPair<Message, Message>> expired;
    {
        QList<Message> history = m_transcript->messages();
        // The copy holds the messages as they were before expireOpenInterrupts edits history in
        // place; the returned rows index both lists and the transcript alike.
        const QList<Message> before = history;
        const QString resolvedAt = now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        for (const int row : chat_history::expireOpenInterrupts(history, resolvedAt)) {
            expired.append({before[row], history[row]});
            m_transcript->replace(row, history[row]);
        }
    }
    const QStringList ids = freshIds({QStringLiteral("temp-user-"), QStringLiteral("temp-ai-")}, now);
    const QString userId = ids[0];
    const QString assistantId = ids[1];
    const QString conversation = m_conversationId.value_or(QString());
    Message userMessage = chat_turn::pendingMessage(userId, conversation, command, MessageDirection::OUTBOUND, "user", now);
    userMessage.attachments = attachments;
    const Message assistantMessage =
        chat_turn::pendingMessage(assistantId, conversation, QString(), MessageDirection::INBOUND, "assistant", now);

    QPointer<ChatService> self(this);
    std::exception_ptr failure;
    try {
        // The history is taken after the interrupts are marked but before the new user message is
        // appended, so the pending message is not in it.
        const Json history = chat_turn::historyOf(m_transcript->messages(), command);
        m_transcript->append(std::move(userMessage));
        notifyListeners();

        OpenedReply reply = co_await openTurnReply(turn, [&] {
            const Json body = chat_turn::bodyOf(history, command, m_conversationId, input);
            QByteArray encoded = QByteArray::fromStdString(json::dump(body));
            qCDebug(lcChat).noquote() << "[ChatService] Screen snapshot: " + chatSnapshotCase(m_conversationId, screenSnapshot);
            qCDebug(lcChat).noquote() << "[ChatService] Attachments: " + QString::number(attachments.size()) + " given, "
                                             + QString::number(uploaded.size()) + " uploaded and sent";
            qCDebug(lcChat).noquote() << "[ChatService] Sending request to " + AiServiceClient::respondUrl() + ": "
                                             + chat_turn::describeBody(body, encoded.size());
            return encoded;
        });
        if (!reply.ours) co_return false;
        // The assistant's placeholder appears only once the stream is open, so a request that
        // fails before that never shows an empty reply.
        m_transcript->append(assistantMessage);
        notifyListeners();
        readTurnReply(std::move(reply.stream), assistantId, turn, false);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The service may be gone after the wait, so self is checked before m_isDisposed is read.
    if (!self || m_isDisposed) co_return false;
    // Only a turn that is still active is rolled back. The pending messages are removed before
    // finishStreaming, which would otherwise settle the user's message as ACTIVE.
    if (m_activeTurn == turn) {
        m_transcript->removeIf([&](const Message& m) { return m.id == userId || m.id == assistantId; });
        restoreExpiredInterrupts(expired);
        m_pendingRetry = input;
        const QString reason = chatTurnFailureText(failure);
        setError(QStringLiteral("Failed to send message: ") + reason, FailedStep::send);
        qCDebug(lcChat).noquote() << "[ChatService] Error sending streamed message: " + httpFailureForLog(failure);
        finishStreaming();
    }
    setSending(false);
    co_return false;
}

// Pulls pieces from the stream until it ends, fails or the turn is no longer active. Ownership is
// checked after each wait and again after applying lines, since both can end the turn; a reader
// that has lost its turn leaves without touching anything.
QCoro::Task<void> ChatService::readStream(std::shared_ptr<HttpStream> stream, QString assistantId, quint64 turn, bool resumed)
{
    QPointer<ChatService> self(this);
    const auto stillOurs = [&] { return self && !self->m_isDisposed && self->m_activeTurn == turn; };
    std::exception_ptr failure;
    try {
        for (;;) {
            std::optional<QByteArray> piece = co_await stream->next();
            if (!stillOurs()) co_return;
            if (!piece) {
                // A last line without its line end is dropped with the buffer.
                finishStreaming();
                co_return;
            }
            QList<ChatLineReader::Item> items;
            const bool decoded = m_reader.feed(*piece, items);
            // Lines are applied before the decoding result is checked, so what the reader did
            // deliver from a bad piece still reaches the transcript. If one of them ended the
            // turn, the bad bytes are not reported.
            applyLines(items, assistantId, turn);
            if (!stillOurs()) co_return;
            if (!decoded) throw std::runtime_error("the reply is not valid UTF-8");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!stillOurs()) co_return;
    if (m_stopRequested) {
        // The stop closed the stream; its error is no failure.
        m_stopRequested = false;
        co_return;
    }
    qCDebug(lcChat).noquote() << (resumed ? "[ChatService] Interrupt response stream error: " : "[ChatService] Stream error: ")
                                         + describeException(failure);
    const QString reason = chatStreamFailureText(failure);
    setError((resumed ? QStringLiteral("Error receiving interrupt response: ") : QStringLiteral("Error receiving response: ")) + reason,
             FailedStep::reply);
    finishStreaming();
}

// Applies the items in order and stops at the first done item, so anything behind it in the same
// piece is ignored. An exception from one item is logged and the next is still applied.
void ChatService::applyLines(const QList<ChatLineReader::Item>& items, const QString& assistantId, quint64 turn)
{
    QPointer<ChatService> self(this);
    for (const ChatLineReader::Item& item : items) {
        if (!self || m_isDisposed || m_activeTurn != turn) return;
        if (item.done) {
            finishStreaming();
            return;
        }
        try {
            if (item.token) m_applier.applyToken(*item.token, assistantId);
            else m_applier.apply(item.event, assistantId);
        } catch (const std::exception& error) {
            qCDebug(lcChat).noquote() << "[ChatService] Error parsing JSON: " + QString::fromUtf8(error.what())
                                             + ", line: [TEXT_REDACTED]";
        }
    }
}

// The common end of a turn, whether it completed, failed or was stopped. It releases the stream
// and its buffers, drops empty placeholders and settles what is still PENDING.
void ChatService::finishStreaming()
{
    // Cleared first, so a reader woken by the cancel below finds that its turn is over and reports
    // no error.
    m_activeTurn = 0;
    m_requestCancel.reset();
    if (auto stream = std::exchange(m_stream, nullptr)) stream->cancel();
    setStreaming(false);
    setSending(false);
    m_reader.reset();
    setWorkflowStatus(std::nullopt);
    m_applier.dropSegments();
    cancelReasoningThrottle();
    // Must run before the loop, because it recognises placeholders by the PENDING status that the
    // loop turns into ACTIVE.
    removeEmptyPendingAiPlaceholders();
    QList<Message> settled = m_transcript->messages();
    for (Message& message : settled) {
        if (message.status != Status::PENDING) continue;
        if (message.direction == MessageDirection::INBOUND && message.content.isEmpty() && message.reasoning
            && !message.reasoning->isEmpty()) {
            qCDebug(lcChat).noquote() << "[ChatService] ⚠️ AI message has reasoning but no content after streaming. id: "
                                             + message.id + ", reasoning.length: " + QString::number(message.reasoning->size());
        }
        message = message.copyWith({.status = Status::ACTIVE});
    }
    setNormalizedMessages(std::move(settled));
    notifyListeners();
}

void ChatService::restoreExpiredInterrupts(const QList<QPair<Message, Message>>& expired)
{
    for (const auto& [before, marked] : expired) {
        // Looked up by id, as rows may have shifted while the request was under way.
        const int row = m_transcript->indexOf(before.id);
        // Only where the mark still stands: a copy the server sent meanwhile is the server's word.
        if (row < 0 || m_transcript->at(row).metadata != marked.metadata) continue;
        m_transcript->replace(row, before);
    }
}

void ChatService::removeEmptyPendingAiPlaceholders()
{
    // Only the assistant's placeholders: a user's message sent with attachments and no text
    // stays in the transcript.
    m_transcript->removeIf([](const Message& m) {
        if (m.status != Status::PENDING || !m.content.isEmpty()) return false;
        if (m.reasoning && !m.reasoning->isEmpty()) return false;
        if (m.role() != QLatin1String("assistant")) return false;
        // Metadata that is missing, not an object or without a type does not protect a
        // placeholder. One of type "interrupt" stays although its content is empty.
        const Json* type = m.metadata && m.metadata->is_object() && m.metadata->contains("type") ? &(*m.metadata)["type"] : nullptr;
        return !(type && type->is_string() && type->get<std::string>() == "interrupt");
    });
}

void ChatService::stopGeneration()
{
    if (m_isDisposed || (!m_isSending && !m_isStreaming)) return;
    qCDebug(lcChat).noquote() << QStringLiteral("[ChatService] stop requested");
    // The error that closing the stream may cause is no failure.
    m_stopRequested = true;
    if (m_conversationId && !m_conversationId->isEmpty()) {
        // Best effort: the local turn ends now whether or not the server hears of it.
        detach(m_client->stopRun(*m_conversationId), QStringLiteral("[ChatService] stop run"));
        m_watch.stopRunStatusPolling();
    }
    // The turn is no longer the active one, so the reader and the request drop what is late.
    // A request whose stream has not opened yet ends without an error and without a retry:
    // the user's message stays.
    if (m_requestCancel) m_requestCancel->cancel();
    if (auto stream = std::exchange(m_stream, nullptr)) stream->cancel();
    // Has to come before finishStreaming, which settles pending messages and would leave no
    // PENDING reply to find and mark.
    settleStoppedReply();
    m_workflowStatus.reset();
    finishStreaming();
}

// Handles only the newest pending inbound message. With the text "Hel" it is kept as ACTIVE and
// marked stoppedByUser; without content it is removed, even if it has reasoning.
void ChatService::settleStoppedReply()
{
    for (int row = m_transcript->count() - 1; row >= 0; --row) {
        const Message& message = m_transcript->at(row);
        if (message.direction != MessageDirection::INBOUND || message.status != Status::PENDING) continue;
        if (message.content.isEmpty()) {
            m_transcript->removeAt(row);
        } else {
            Json meta = message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
            meta["stoppedByUser"] = true;
            m_transcript->replace(row, message.copyWith({.metadata = std::move(meta), .status = Status::ACTIVE}));
        }
        // Leaving at once also matters because the reference and the row are stale after the
        // removal or replacement.
        return;
    }
}

// Picks one thing to repeat: a failed send first, then a failed answer, and otherwise a reload of
// the conversation if it has an id.
QCoro::Task<void> ChatService::retry()
{
    if (m_isDisposed) co_return;
    if (m_pendingRetry) {
        // Taken out of the member before sending, so a second retry cannot send it twice;
        // sendMessage stores it again if the request fails.
        const ChatTurnInput turn = *std::exchange(m_pendingRetry, std::nullopt);
        notifyListeners();
        co_await sendMessage(turn.text, turn.attachments, turn.screenSnapshot, turn.activeArtifactId, turn.activeArtifactFingerprint);
        co_return;
    }
    if (m_failedAnswer) {
        // The callable stays in this coroutine's frame until its task is done, so whatever it
        // captured outlives the wait.
        const AnswerAgain again = std::exchange(m_failedAnswer, nullptr);
        notifyListeners();
        QCoro::Task<bool> answering = again();
        co_await std::move(answering);
        co_return;
    }
    if (m_conversationId) co_await loadMessages();
}
