/*
 * Serves one direct-message thread as messages and pending-action cells. The messages are held
 * here and replaced whole by fetch, while the drafts stay in their service and are read from it
 * whenever the cells are asked for. Changes to either reach the view through notifyChanged, which
 * falls silent after dispose. The fetch holds a guarded pointer to this source, because the source
 * can be deleted while a request is waiting.
 */
#include "features/chat/conversation/data_sources/messaging_thread_conversation_data_source.h"

#include "app/app_lifecycle.h"
#include "services/messaging_services.h"
#include "services/pending_actions_for_thread_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QVariant>

#include <algorithm>

MessagingThreadConversationDataSource::MessagingThreadConversationDataSource(DioClient& http, Args args, Clock& clock,
                                                                             AppLifecycle& lifecycle, QObject* parent)
    : ConversationDataSource(parent)
    , m_http(http)
    , m_args(std::move(args))
    , m_clock(clock)
    , m_pending(m_args.pendingActions)
{
    if (m_pending) {
        m_pendingConnection = connect(m_pending, &PendingActionsForThreadService::changed, this,
                                      &MessagingThreadConversationDataSource::notifyChanged);
    }
    // This connection is not stored for dispose to cut, so the flag is what stops a resume from
    // refetching after it. Having this object as context ends the connection at its destruction.
    connect(&lifecycle, &AppLifecycle::resumed, this, [this] {
        if (!m_disposed) handleResumed();
    });
}

// The owner may have called dispose already; the flag makes the second call return at once.
MessagingThreadConversationDataSource::~MessagingThreadConversationDataSource() { dispose(); }

void MessagingThreadConversationDataSource::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    disconnect(m_pendingConnection);
    // From here on hitlCells is empty and handleHitlAction finishes without answering; the
    // messages already loaded can still be read.
    m_pending.clear();
}

void MessagingThreadConversationDataSource::notifyChanged()
{
    if (!m_disposed) Q_EMIT changed();
}

bool MessagingThreadConversationDataSource::isOutgoing(const SocialDMMessage& message) const
{
    // An empty sender id is turned away first, since it would otherwise equal an empty page id and
    // pass as the user's own message.
    if (!message.from || message.from->id.isEmpty()) return false;
    const QString& sender = message.from->id;
    return sender == m_args.pageId || (m_args.igAccountId && sender == *m_args.igAccountId);
}

ConversationMessage MessagingThreadConversationDataSource::messageAt(int index) const
{
    if (index < 0 || index >= m_messages.size()) return {};
    const SocialDMMessage& m = m_messages.at(index);
    ConversationMessage out;
    out.timestamp = m.createdAt(m_clock.now());
    // An unsupported message gets no text and is marked in the metadata instead. The placeholder
    // stands in only where the text is absent; a text that is present but empty stays empty.
    out.text = m.unsupported ? QString() : m.message.value_or(QStringLiteral("[Attachment]"));
    if (m.from) {
        out.metadata.insert(QStringLiteral("fromId"), m.from->id);
        out.metadata.insert(QStringLiteral("fromName"), m.from->name);
    }
    out.metadata.insert(QStringLiteral("outgoing"), isOutgoing(m));
    // The bubble's time: hour and minute in the user's zone, written as in English ("5:08 PM").
    out.metadata.insert(QStringLiteral("timeText"),
                        QLocale(QLocale::English).toString(out.timestamp.toLocalTime().time(), QStringLiteral("h:mm AP")));
    if (m.unsupported) out.metadata.insert(QStringLiteral("unsupported"), true);
    return out;
}

QList<HitlInterruptCell> MessagingThreadConversationDataSource::hitlCells() const
{
    QList<HitlInterruptCell> cells;
    if (!m_pending) return cells;
    for (const PendingActionSnapshot& s : m_pending->items()) {
        HitlInterruptCell cell;
        cell.id = s.id;
        cell.createdAt = s.createdAt;
        // What a row shows of the draft, in the map form QML reads.
        QVariantMap snapshot{{QStringLiteral("id"), s.id},
                             {QStringLiteral("status"), s.status},
                             {QStringLiteral("draftText"), s.draftText().value_or(QString())},
                             {QStringLiteral("recipient"), s.recipientDisplay()},
                             {QStringLiteral("channel"), s.channelDisplay()},
                             {QStringLiteral("isOptimistic"), s.isOptimistic}};
        // The key is left out when there is no reason, so a reader tests for its presence.
        if (s.rejectionReason) snapshot.insert(QStringLiteral("rejectionReason"), *s.rejectionReason);
        // The card reads the draft from the snapshot's payload, as the server sends it.
        snapshot.insert(QStringLiteral("payload"),
                        QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(s.payload))).object().toVariantMap());
        cell.data.insert(QStringLiteral("snapshot"), snapshot);
        // A takeover dims only drafts still waiting for a decision; those already decided look as
        // before.
        if (m_takeoverActive && s.status == QLatin1String("PENDING")) cell.data.insert(QStringLiteral("dimmed"), true);
        cells.append(std::move(cell));
    }
    return cells;
}

QString MessagingThreadConversationDataSource::errorMessage() const
{
    // A failed refetch is kept quiet while there are messages to show, so it does not take the
    // place of a readable transcript. hasError follows, as it tests this text.
    if (!m_messages.isEmpty()) return {};
    return m_error.value_or(QString());
}

QCoro::Task<void> MessagingThreadConversationDataSource::initialLoad()
{
    // The drafts are refreshed on every call, ahead of the guard that may end it. After a failed
    // first fetch m_loaded is still false, so calling again retries the messages.
    if (m_pending) detach(m_pending->refresh(), QStringLiteral("[MessagingThreadConversationDataSource] drafts"));
    if (m_loaded || m_loading) co_return;
    co_await fetch();
}

// For a caller that wants to wait. As fetch catches its own failures, the end of the wait does not
// mean success; errorMessage or isLoaded tells.
QCoro::Task<void> MessagingThreadConversationDataSource::refreshMessages() { return fetch(); }

void MessagingThreadConversationDataSource::refresh()
{
    detach(fetch(), QStringLiteral("[MessagingThreadConversationDataSource] refresh"));
}

void MessagingThreadConversationDataSource::handleResumed()
{
    refresh();
    if (m_pending) detach(m_pending->refresh(), QStringLiteral("[MessagingThreadConversationDataSource] drafts"));
}

// Loads the thread and replaces the list, announcing the change once at the start and once at the
// end. The view counts as loading only until the first success, so later fetches run behind the
// rows already shown.
QCoro::Task<void> MessagingThreadConversationDataSource::fetch()
{
    QPointer<MessagingThreadConversationDataSource> self(this);
    m_loading = true;
    m_error.reset();
    notifyChanged();
    try {
        SocialMessagesResponse page;
        if (m_args.platform == QLatin1String("whatsapp")) {
            page = co_await WhatsAppMessagingService::getMessages(m_http, m_args.conversationId);
        } else {
            page = co_await SocialMessagingService::getMessages(m_http, m_args.conversationId, m_args.platform, m_args.pageId,
                                                                m_args.igAccountId);
        }
        // This object may have gone during the wait, so the pointer is tested before any member is
        // touched, here and in the handler.
        if (!self) co_return;
        // The list is kept oldest first, so the page is turned round: messages 3, 2, 1 are stored
        // as 1, 2, 3.
        std::reverse(page.data.begin(), page.data.end());
        // The rows added by appendOptimisticOutgoing are replaced too, so a reply the page now
        // holds does not stand twice.
        m_messages = std::move(page.data);
        m_loaded = true;
    } catch (...) {
        if (!self) co_return;
        // Messages and m_loaded stay as they were, so an earlier transcript survives the failure.
        m_error = QStringLiteral("Failed to load messages");
        qCDebug(lcChat).noquote() << QStringLiteral("[MessagingThreadConversationDataSource] fetch failed: ")
                                         + describeException(std::current_exception());
    }
    // Both outcomes come through here, and the flag is lowered before the signal so that listeners
    // read the final state.
    m_loading = false;
    notifyChanged();
}

void MessagingThreadConversationDataSource::appendOptimisticOutgoing(const QString& text)
{
    const QDateTime now = m_clock.now().toLocalTime();
    SocialDMMessage m;
    // The prefix marks an id made on this side, from the clock's milliseconds: at 5000 it is
    // "local_5000".
    m.id = QStringLiteral("local_") + QString::number(now.toMSecsSinceEpoch());
    m.message = text;
    m.createdTime = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // With the page id as its sender, isOutgoing recognises this row as the user's own.
    m.from = SocialParticipant{m_args.pageId, QStringLiteral("You")};
    m_messages.append(std::move(m));
    notifyChanged();
}

void MessagingThreadConversationDataSource::setTakeoverActive(bool active)
{
    if (active == m_takeoverActive) return;
    m_takeoverActive = active;
    notifyChanged();
}

QCoro::Task<void> MessagingThreadConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    // The service is not owned here and may be gone, or let go by dispose; the action then ends
    // without an answer or an error.
    QPointer<PendingActionsForThreadService> pending = m_pending;
    if (!pending) co_return;
    const std::optional<QString> noReason;
    QCoro::Task<void> decision = action == HitlAction::approve ? pending->approve(id) : pending->decline(id, noReason);
    // A refusal is thrown out of this await to the caller. The cells are not touched here: they
    // change when the service emits its own signal.
    co_await std::move(decision);
}
