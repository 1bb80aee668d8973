/*
 * Keeps the header of a conversation page in step with the route's conversation and with the chat
 * shown below it. The constructor makes the chat view and the files state, applies the route's
 * arguments and then follows the chat. A changed id, or a chat turn that creates a conversation,
 * ends in reload(), which fetches the conversation asynchronously and emits conversationChanged
 * when it has something to show. The text getters work from that loaded conversation and fall back
 * to fixed words without it. A generation counter shared by the reloads keeps a late answer from
 * replacing a newer one.
 */
#include "features/chat/conversations/conversation_page_controller.h"

#include "features/chat/conversation/conversation_files.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/view/chat_view_controller.h"
#include "services/conversation_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "features/chat/conversations/suggestion_chips.h"

#include <QPointer>

ConversationPageController::ConversationPageController(AppServices& services, const QVariantMap& routeArguments,
                                                       QObject* parent)
    : QObject(parent)
    , m_chatView(new ChatViewController(services, nullptr, nullptr, this))
    , m_files(new ConversationFilesState(services.http(), this))
    , m_services(services)
{
    // Connected before the route's id is set below, so that the files state receives this first id
    // by the same signal as later ones.
    connect(this, &ConversationPageController::conversationChanged, m_files,
            [this] { m_files->setConversationId(shownConversationId()); });
    m_chatView->setRouteArguments(routeArguments);
    m_chatView->setPresets(presets());
    setFrom(routeArguments.value(QStringLiteral("from")).toString());
    setConversationId(routeArguments.value(QStringLiteral("conversationId")).toString());
    // The chat comes last because onChatChanged() compares its id with the route's. With
    // m_conversationId still empty, the id of an existing conversation would be taken for one that
    // a first turn had just made.
    setChat(m_chatView->chat());
}

ConversationPageController::~ConversationPageController() = default;

void ConversationPageController::setConversationId(const QString& id)
{
    // The route word "new" and an empty id mean the same thing, so going from one to the other is
    // no change and emits nothing.
    const QString normalized = id == QLatin1String("new") ? QString() : id;
    if (normalized == m_conversationId) return;
    m_conversationId = normalized;
    // Both belong to the conversation being left. A made id kept here would still be returned by
    // shownConversationId() once the new id is empty.
    m_madeConversationId.clear();
    m_conversation.reset();
    if (m_expanded) {
        m_expanded = false;
        Q_EMIT expandedChanged();
    }
    Q_EMIT conversationChanged();
    reload();
}

void ConversationPageController::setChat(QObject* chat)
{
    if (chat == m_chat) return;
    // The old chat may live on, and its signals must no longer reach this header.
    QObject::disconnect(m_chatConnection);
    m_chat = chat;
    // Busy is forgotten with the old chat; otherwise an idle new chat would look like a turn that
    // had just ended.
    m_chatBusy = false;
    if (auto* service = qobject_cast<ChatService*>(chat))
        m_chatConnection = connect(service, &ChatService::changed, this, &ConversationPageController::onChatChanged);
    Q_EMIT chatChanged();
    // Run once by hand, since the new chat may already have an id and need not signal again.
    onChatChanged();
}

void ConversationPageController::onChatChanged()
{
    auto* chat = qobject_cast<ChatService*>(m_chat.data());
    if (!chat) return;
    const bool busy = chat->isSending() || chat->isStreaming() || chat->isLoading();
    // A turn ends on the step from busy to idle, so the last state is remembered: true then false
    // counts, false then false does not.
    const bool turnEnded = m_chatBusy && !busy;
    m_chatBusy = busy;
    const QString id = chat->conversationIdText();
    if (id.isEmpty()) return;
    // For a new chat whose id becomes "42", the made id is empty and differs, so "42" is stored
    // and loaded. The next signal finds them equal and goes on to the title check below.
    if (m_conversationId.isEmpty() && id != m_madeConversationId) {
        // The first turn made the conversation; the chat view below stays as it is.
        m_madeConversationId = id;
        m_conversation.reset();
        Q_EMIT conversationChanged();
        reload();
        return;
    }
    // A chat that is on another conversation says nothing about this header.
    if (id != shownConversationId()) return;
    const bool untitled = !m_conversation || m_conversation->title.trimmed().isEmpty();
    // The server may name a conversation only after some turns. Asking at the end of a turn, and
    // only while there is no title, avoids a request for each change signalled during streaming.
    if (turnEnded && untitled) reload();
}

void ConversationPageController::setFrom(const QString& from)
{
    if (from == m_from) return;
    m_from = from;
    Q_EMIT fromChanged();
}

void ConversationPageController::reload()
{
    // Counted up even when nothing is fetched below, so that changing to a new chat also makes a
    // request still under way stale.
    const quint64 generation = ++m_generation;
    const QString id = shownConversationId();
    // A root that has gone loads no header.
    if (id.isEmpty() || !m_services) return;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would go with the temporary lambda at the first
    // suspension. http stays a reference, so the client must outlive the request.
    detach([](QPointer<ConversationPageController> self, DioClient& http, QString id, quint64 gen) -> QCoro::Task<void> {
        ConversationFetchOptions options;
        options.page = 1;
        // One message is enough, because the header only needs to know whether there are any.
        options.limit = 1;
        options.suppressErrorToast = true;
        std::optional<Conversation> loaded;
        try {
            // While this waits, the page may be destroyed or another reload may start. The result
            // therefore stays in a local until the guarded pointer and the generation have been
            // checked.
            loaded = co_await ConversationService::getConversationById(http, id, options);
        } catch (...) {
            // A stale id or a failed request: the chat view shows the error; the header stays as it is.
        }
        // A conversation that has no messages keeps the plain header.
        if (!self || self->m_generation != gen || !loaded || !loaded->messages || loaded->messages->isEmpty()) co_return;
        self->m_conversation = std::move(loaded);
        Q_EMIT self->conversationChanged();
    }(QPointer<ConversationPageController>(this), m_services->http(), id, generation), QStringLiteral("[ConversationDetailPage] header"));
}

QString ConversationPageController::title() const
{
    if (m_conversation && !m_conversation->title.trimmed().isEmpty()) return m_conversation->title;
    // A conversation the first turn made stays "New Chat" until the server names it.
    if (m_conversationId.isEmpty()) return QStringLiteral("New Chat");
    return m_conversation ? m_conversationId : QStringLiteral("Chat");
}

QString ConversationPageController::sourceText() const
{
    return m_conversation ? m_conversation->sourceAsString() : QStringLiteral("Direct message");
}

QString ConversationPageController::createdText() const
{
    std::optional<QDateTime> created;
    // An invalid date is treated like a missing one, and formatDate() turns both into "Unknown".
    if (m_conversation && m_conversation->createdAt.isValid()) created = m_conversation->createdAt;
    return formatDate(created, m_services->clock().now());
}

QString ConversationPageController::fallbackBackTarget() const
{
    return m_from == QLatin1String("notifications") ? QStringLiteral("/notifications") : QStringLiteral("/content");
}

QVariantList ConversationPageController::presets()
{
    return suggestion_chips::toRows(suggestion_chips::conversationPresets());
}

void ConversationPageController::toggleExpanded()
{
    // Without a conversation there are no details to open, so the panel's state stays as it is.
    if (!hasConversationId()) return;
    m_expanded = !m_expanded;
    Q_EMIT expandedChanged();
}

QString ConversationPageController::truncateTitle(const QString& title)
{
    // The dots come on top of the limit: 25 characters stay unchanged, while 26 become 25 plus
    // "...", 28 in all.
    return title.size() > titleLimit ? title.left(titleLimit) + QStringLiteral("...") : title;
}

QString ConversationPageController::formatDate(const std::optional<QDateTime>& time, const QDateTime& now)
{
    if (!time || !time->isValid()) return QStringLiteral("Unknown");
    const QDateTime local = time->toLocalTime();
    // Calendar dates are compared, not elapsed hours: 23:50 seen at 00:10 is one day back and
    // reads "Yesterday", though only 20 minutes have passed.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    const QString clock = QString::number(local.time().hour()) + QLatin1Char(':')
        + QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    // A time later than now gives zero or a negative count and also reads as today.
    if (days <= 0) return QStringLiteral("Today at ") + clock;
    if (days == 1) return QStringLiteral("Yesterday at ") + clock;
    // Reached with 2 to 6 days; from 7 on the full date is shown.
    if (days < 7) return QString::number(days) + QStringLiteral(" days ago");
    return QStringLiteral("%1/%2/%3").arg(local.date().day()).arg(local.date().month()).arg(local.date().year());
}
