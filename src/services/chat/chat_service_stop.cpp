// Stopping a turn from the composer, and sending a failed turn again.

#include "services/chat/chat_service.h"

#include "net/http_engine.h"
#include "services/chat/chat_transcript_model.h"
#include "utils/async.h"
#include "utils/log_categories.h"

void ChatService::stopGeneration()
{
    // With neither sending nor streaming there is no turn to end, so a second stop after the first
    // has finished does nothing.
    if (m_isDisposed || (!m_isSending && !m_isStreaming)) return;
    qCDebug(lcChat).noquote() << QStringLiteral("[ChatService] stop requested");
    // The error that closing the stream may cause is no failure.
    m_stopRequested = true;
    // Before the conversation has an id there is no run to name to the server, and the stop is
    // purely local.
    if (m_conversationId && !m_conversationId->isEmpty()) {
        // Best effort: the local turn ends now whether or not the server hears of it.
        detach(postStopRun(*m_conversationId), QStringLiteral("[ChatService] stop run"));
        stopRunStatusPolling();
    }
    // The turn is no longer the active one, so the reader and the request drop what is late.
    // A request whose stream has not opened yet ends without an error and without a retry:
    // the user's message stays.
    if (m_requestCancel) m_requestCancel->cancel();
    if (auto stream = std::exchange(m_stream, nullptr)) stream->cancel();
    // Runs before finishStreaming, so the turn is closed with its reply already removed or marked.
    settleStoppedReply();
    m_workflowStatus.reset();
    finishStreaming();
}

void ChatService::settleStoppedReply()
{
    // Searches from the newest row and settles just the first pending inbound message it meets;
    // earlier rows stay as they are.
    for (int row = m_transcript->count() - 1; row >= 0; --row) {
        const Message& message = m_transcript->at(row);
        if (message.direction != MessageDirection::INBOUND || message.status != Status::PENDING) continue;
        // A reply without text leaves no row behind. One that had begun keeps its text, becomes
        // ACTIVE and carries the stoppedByUser mark. The reference points into the model, so it is
        // not used once the row has changed.
        if (message.content.isEmpty()) {
            m_transcript->removeAt(row);
        } else {
            // Missing metadata, or metadata that is not an object, is replaced by an empty object,
            // because setting a key on an array or a string would throw.
            Json meta = message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
            meta["stoppedByUser"] = true;
            m_transcript->replace(row, message.copyWith({.metadata = std::move(meta), .status = Status::ACTIVE}));
        }
        return;
    }
}

// The id is taken by value, since the caller goes on without waiting. The outcome is only logged:
// by the time it arrives, stopGeneration has ended the local turn.
QCoro::Task<void> ChatService::postStopRun(QString conversationId)
{
    QPointer<ChatService> self(this);
    try {
        HttpHeaders headers = co_await authHeaders();
        if (!self) co_return;
        headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        RequestOptions options = RequestOptions::post(stopUrl());
        options.headers = headers;
        options.rawBody = QByteArray::fromStdString(json::dump(Json{{"conversationId", conversationId.toStdString()}}));
        options.contentType = QStringLiteral("application/json");
        // The request has its own short limits, as the shared engine would otherwise wait for up
        // to 24 hours.
        const auto timeout = std::chrono::milliseconds(kStopTimeoutMs);
        options.connectTimeout = timeout;
        options.sendTimeout = timeout;
        options.receiveTimeout = timeout;
        // Held locally so that the engine outlasts the service if need be; after the fetch no
        // member is used.
        std::shared_ptr<HttpEngine> engine = streamEngine();
        const HttpResponse response = co_await engine->fetch(std::move(options));
        if (!isSuccessStatus(response.statusCode)) {
            // The log gets the size of the body, not its text.
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop returned " + QString::number(response.statusCode)
                                             + ": " + QString::number(response.bytes.size()) + " bytes";
        }
    } catch (const HttpFailure& failure) {
        if (failure.response()) {
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop returned " + QString::number(failure.response()->statusCode)
                                             + ": " + QString::number(failure.response()->bytes.size()) + " bytes";
        } else {
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop failed (non-fatal — the server run may keep going "
                                         "until it completes on its own): " + failure.message();
        }
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop failed (non-fatal — the server run may keep going "
                                     "until it completes on its own): " + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> ChatService::retry()
{
    if (m_isDisposed) co_return;
    if (m_pendingRetry) {
        // The saved turn is taken out before it is sent, so a second retry during the send cannot
        // send it again. The copy in the coroutine frame keeps the input alive for the whole turn.
        const ChatTurnInput turn = *std::exchange(m_pendingRetry, std::nullopt);
        notifyListeners();
        co_await sendMessageStreamed(turn.text, turn.attachments, turn.screenSnapshot, turn.activeArtifactId,
                                     turn.activeArtifactFingerprint);
        co_return;
    }
    // With no saved turn there is nothing to send again, so retry reloads the history; without a
    // conversation it does nothing.
    if (m_conversationId) co_await loadMessages();
}
