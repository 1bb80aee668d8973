// The history of an open conversation: its newest page when it opens or refreshes, older
// pages as the user scrolls back, and the edit of an earlier user message, which cuts the
// conversation at that message and sends the new text as a fresh turn.

#include "features/chat/service/chat_service.h"

#include "net/http_types.h"
#include "services/conversation_service.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QSet>

ChatService::HistoryLoader ChatService::serverHistoryLoader()
{
    return [](ChatService& service, HistoryLoad load) { return service.loadNewestPage(load); };
}

QCoro::Task<void> ChatService::loadNewestPage(HistoryLoad load)
{
    if (!m_conversationId) co_return;
    const QString id = *m_conversationId;
    const bool firstLoad = m_transcript->isEmpty();
    if (firstLoad) setLoading(true);
    clearError();
    QPointer<ChatService> self(this);
    // The answer or the failure of a load that another conversation, a turn started meanwhile
    // or a later load has overtaken changes nothing.
    const auto current = [&] { return m_conversationId == id && !historyAnswerIsStale(load); };
    try {
        ConversationFetchOptions options;
        options.page = 1;
        options.limit = historyPageSize;
        options.includeArtifacts = load.includeArtifacts;
        options.suppressErrorToast = true;
        const std::optional<Conversation> conversation = co_await ConversationService::getConversationById(m_http, id, options);
        if (!self || m_isDisposed) co_return;
        if (!conversation || !conversation->messages) {
            if (current()) setError(QStringLiteral("Conversation not found"), FailedStep::load);
        } else if (m_conversationId == id && takeHistoryAnswer(load)) {
            const QList<Message>& received = *conversation->messages;
            m_conversationTitle = conversation->title;
            m_totalMessages = int(conversation->totalMessages.value_or(received.size()));
            // While older pages are held (the user reads back), the page is merged into them: a
            // refresh neither drops what was read nor moves the rows on screen.
            std::optional<QList<Message>> merged;
            if (m_currentPage > 1) merged = chat_history::mergeNewestPage(m_transcript->messages(), received);
            if (merged) {
                m_hasMoreMessages = m_currentPage * historyPageSize < m_totalMessages;
            } else {
                m_currentPage = 1;
                m_hasMoreMessages = received.size() < m_totalMessages;
            }
            m_screenSnapshot = conversation->screenSnapshot();
            m_setupSessionContext = conversation->setupSessionContext();
            if (load.includeArtifacts) m_openArtifacts = conversation->openArtifacts;
            setNormalizedMessages(merged ? std::move(*merged) : received);
            notifyListeners();
        }
    } catch (const ConversationNotFoundException& notFound) {
        if (!self || m_isDisposed) co_return;
        qCDebug(lcChat).noquote() << "[ChatService] Conversation not found (stale ID): " + notFound.toString();
        if (current()) setError(QStringLiteral("session_not_found"), FailedStep::load);
    } catch (...) {
        if (!self || m_isDisposed) co_return;
        // A network or server failure says nothing about the conversation: loading failed.
        qCDebug(lcChat).noquote() << "[ChatService] Error loading messages: " + httpFailureForLog(std::current_exception());
        if (current()) setError(QStringLiteral("Failed to load messages"), FailedStep::load);
    }
    if (self && firstLoad) setLoading(false);
}

QCoro::Task<bool> ChatService::loadOlderMessages()
{
    if (!m_conversationId || !m_hasMoreMessages || m_isLoadingOlder) co_return false;
    const QString id = *m_conversationId;
    const int page = m_currentPage + 1;
    m_isLoadingOlder = true;
    notifyListeners();
    QPointer<ChatService> self(this);
    std::optional<Conversation> conversation;
    try {
        ConversationFetchOptions options;
        options.page = page;
        options.limit = historyPageSize;
        conversation = co_await ConversationService::getConversationById(m_http, id, options);
    } catch (...) {
        // The end of the history is not assumed, so a later scroll tries again.
        if (!self) co_return false;
        qCDebug(lcChat).noquote() << "[ChatService] Error loading older messages: "
                                         + httpFailureForLog(std::current_exception());
        m_isLoadingOlder = false;
        notifyListeners();
        co_return false;
    }
    if (!self) co_return false;
    m_isLoadingOlder = false;
    // A page of another conversation, or of a history replaced meanwhile, is dropped.
    if (m_conversationId != id || m_currentPage + 1 != page) {
        notifyListeners();
        co_return false;
    }
    if (!conversation || !conversation->messages || conversation->messages->isEmpty()) {
        m_hasMoreMessages = false;
        notifyListeners();
        co_return false;
    }
    // New turns since the first page shift the server's pages towards the past, so an older
    // page can repeat messages already held: those stay where they are.
    QSet<QString> held;
    for (const Message& m : m_transcript->messages()) held.insert(m.id);
    QList<Message> merged;
    for (const Message& m : std::as_const(*conversation->messages)) {
        if (!held.contains(m.id)) {
            held.insert(m.id);
            merged.append(m);
        }
    }
    const bool added = !merged.isEmpty();
    m_currentPage = page;
    if (conversation->totalMessages) m_totalMessages = int(*conversation->totalMessages);
    if (added) {
        merged.append(m_transcript->messages());
        setNormalizedMessages(std::move(merged));
    }
    m_hasMoreMessages = m_currentPage * historyPageSize < m_totalMessages;
    notifyListeners();
    co_return added;
}

void ChatService::requestOlderMessages()
{
    detach([](ChatService* service) -> QCoro::Task<void> { co_await service->loadOlderMessages(); }(this),
           QStringLiteral("[ChatService] older messages"));
}

QCoro::Task<bool> ChatService::editAndResume(QString messageId, QString newText)
{
    const QString text = newText.trimmed();
    if (text.isEmpty() || m_isSending || m_isStreaming || !m_conversationId) co_return false;
    const QString id = *m_conversationId;
    clearError();
    setSending(true);
    QPointer<ChatService> self(this);
    TruncateResult cut;
    try {
        cut = co_await ConversationService::truncateMessages(m_http, id, messageId);
    } catch (const TruncateFailedException& failure) {
        if (!self) co_return false;
        setSending(false);
        setError(failure.message, FailedStep::edit);
        co_return false;
    } catch (...) {
        if (!self) co_return false;
        qCDebug(lcChat).noquote() << "[ChatService] editAndResume truncate failed: "
                                         + httpFailureForLog(std::current_exception());
        setSending(false);
        setError(ConversationService::genericEditFailure, FailedStep::edit);
        co_return false;
    }
    if (!self || m_isDisposed) co_return false;
    const int row = m_transcript->indexOf(messageId);
    if (row >= 0) {
        while (m_transcript->count() > row) m_transcript->removeAt(m_transcript->count() - 1);
    } else {
        // The message is still known by its temporary id: the server's boundary time tells
        // where the cut falls.
        const QDateTime boundary = cut.boundaryCreatedAt;
        m_transcript->removeIf([&boundary](const Message& m) { return !(m.createdAt < boundary); });
    }
    notifyListeners();
    setSending(false);
    // The edited turn goes out alone: no attachments, snapshot or artifact binding.
    QList<Attachment> noAttachments;
    std::optional<ScreenSnapshot> noSnapshot;
    std::optional<QString> noArtifactId;
    std::optional<QString> noFingerprint;
    co_return co_await sendMessage(text, noAttachments, noSnapshot, noArtifactId, noFingerprint);
}
