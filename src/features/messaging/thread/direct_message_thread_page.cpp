/*
 * Runs one direct-message thread, from the route's arguments to a composer that can answer it.
 * setRouteArguments builds the draft service and the transcript source on top of it; start then
 * loads the thread and decides when bindComposer may point the composer session at it. After that,
 * changes of the drafts and of the session come back through bindActiveDraft and composerChanged.
 * Other screens use the same session, so those two act only while it still holds this page's
 * capabilities object. The arguments have to come before start, which does nothing without a
 * source.
 */
#include "features/messaging/thread/direct_message_thread_page.h"

#include "routing/router.h"
#include "services/pending_actions_for_thread_service.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "features/chat/conversation/data_sources/messaging_thread_conversation_data_source.h"
#include "features/composer/floating_composer_host.h"

#include <algorithm>

DirectMessageThreadPage::DirectMessageThreadPage(AppServices& services, const QVariantMap& arguments, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // The setter acts on the first arguments it gets, so empty ones are held back here: they would
    // build a source without a conversation id and shut out the real ones.
    if (!arguments.isEmpty()) setRouteArguments(arguments);
}

DirectMessageThreadPage::~DirectMessageThreadPage()
{
    // Only bindComposer sets m_capabilities, so a page that never bound the composer leaves the
    // session alone.
    if (m_capabilities && m_services) {
        FloatingComposerSession& session = m_services->composerSession();
        // No more takeover or draft binding from a page on its way out.
        disconnect(&session, nullptr, this, nullptr);
        if (m_pending) disconnect(m_pending.get(), nullptr, this, nullptr);
        // Only while they are still this page's: the next page may have bound its own.
        if (session.pendingActionsService() == m_pending.get()) session.bindPendingActionsService(nullptr);
        session.detach(m_capabilities.get());
    }
    // The source first: it stops listening to the drafts before they go.
    if (m_source) m_source->dispose();
    // Member destruction keeps the same order: m_source is declared after m_pending and so goes
    // first, while the raw draft pointer it was given is still valid.
    if (m_pending) m_pending->dispose();
}

QString DirectMessageThreadPage::draftsPlatform(const QString& platform)
{
    // Case is folded first, so "Facebook" and "messenger" both give "FACEBOOK-MESSENGER", while an
    // unlisted word such as "sms" comes out as "SMS".
    const QString p = platform.toLower();
    if (p == QLatin1String("whatsapp")) return QStringLiteral("WHATSAPP");
    if (p == QLatin1String("instagram")) return QStringLiteral("INSTAGRAM-DM");
    if (p == QLatin1String("facebook") || p == QLatin1String("messenger")) return QStringLiteral("FACEBOOK-MESSENGER");
    return platform.toUpper();
}

QString DirectMessageThreadPage::channelLabel() const
{
    const QString platform = m_arguments.value(QStringLiteral("platform")).toString().toLower();
    if (platform == QLatin1String("whatsapp")) return QStringLiteral("WhatsApp");
    if (platform == QLatin1String("instagram")) return QStringLiteral("Instagram DM");
    return QStringLiteral("Messenger");
}

void DirectMessageThreadPage::back()
{
    Router* router = m_services ? m_services->held<Router>() : nullptr;
    if (!router) return;
    if (router->canPop()) router->pop();
    else router->go(QStringLiteral("/messaging"));
}

ConversationDataSource* DirectMessageThreadPage::source() const { return m_source.get(); }

void DirectMessageThreadPage::setRouteArguments(const QVariantMap& arguments)
{
    // Once a source exists the call returns before it touches m_arguments, so the page never pairs
    // one thread's arguments with another thread's drafts.
    if (m_source || !m_services) return;
    m_arguments = arguments;
    const QString conversationId = arguments.value(QStringLiteral("conversationId")).toString();
    const QString platform = arguments.value(QStringLiteral("platform")).toString();
    const QString igAccountId = arguments.value(QStringLiteral("igAccountId")).toString();
    // The page's title is the route's name as given ("Conversation" without one); the composer
    // names the thread by the name, else its id.
    m_title = arguments.contains(QStringLiteral("name")) ? arguments.value(QStringLiteral("name")).toString()
                                                         : QStringLiteral("Conversation");
    m_displayName = arguments.value(QStringLiteral("name")).toString();
    // A name that is present but empty leaves the title empty, while the composer still gets the
    // conversation id to show.
    if (m_displayName.isEmpty()) m_displayName = conversationId;
    // The drafts are made before the source, which receives a raw pointer to them below.
    m_pending = std::make_unique<PendingActionsForThreadService>(m_services->pendingActions(), m_services->clock(), draftsPlatform(platform), conversationId);
    MessagingThreadConversationDataSource::Args args;
    args.conversationId = conversationId;
    if (!igAccountId.isEmpty()) args.igAccountId = igAccountId;
    args.pageId = arguments.value(QStringLiteral("pageId")).toString();
    args.pendingActions = m_pending.get();
    args.platform = platform;
    m_source = std::make_unique<MessagingThreadConversationDataSource>(m_services->http(), std::move(args), m_services->clock(), m_services->lifecycle());
    Q_EMIT changed();
}

// Picks the reply target by platform and hands it to the session. WhatsApp needs only the
// conversation id, Instagram needs a recipient and an account id, and any other platform is
// treated as Messenger and needs a recipient.
void DirectMessageThreadPage::bindComposer()
{
    const QString conversationId = m_arguments.value(QStringLiteral("conversationId")).toString();
    const QString platform = m_arguments.value(QStringLiteral("platform")).toString();
    const QString pageId = m_arguments.value(QStringLiteral("pageId")).toString();
    const QString recipientId = m_arguments.value(QStringLiteral("recipientId")).toString();
    const QString igAccountId = m_arguments.value(QStringLiteral("igAccountId")).toString();
    // A send can finish after the page has closed; the guarded pointer then reads null and the
    // callback does nothing.
    QPointer<DirectMessageThreadPage> self(this);
    // A reply the channel took shows at once, before the next fetch lists it.
    LiteralSendBinding::AfterSend append = [self](const QString& text) {
        if (!self || !self->m_source) return;
        self->m_source->appendOptimisticOutgoing(text);
        Q_EMIT self->scrollToEndRequested(false);
    };
    std::optional<LiteralSendBinding> binding;
    if (platform == QLatin1String("whatsapp")) {
        binding = LiteralSendBinding::whatsappDm({conversationId, append, m_displayName});
    } else if (platform == QLatin1String("instagram")) {
        if (!recipientId.isEmpty() && !igAccountId.isEmpty())
            binding = LiteralSendBinding::igDm({conversationId, igAccountId, append, pageId, m_displayName, recipientId});
    } else if (!recipientId.isEmpty()) {
        binding = LiteralSendBinding::fbDm({conversationId, append, pageId, m_displayName, recipientId});
    }
    if (!binding) return; // no reply target: the composer stays as on any other page
    m_capabilities = ComposerCapabilities::make({std::move(binding), std::nullopt, false, std::nullopt, std::nullopt});
    FloatingComposerSession& session = m_services->composerSession();
    // The capabilities are declared before the first bindActiveDraft call, which returns early
    // unless the session already holds them.
    session.declareCapabilities(m_capabilities);
    session.bindPendingActionsService(m_pending.get());
    // The first pending draft is the one the composer redrafts and a typed reply replaces.
    connect(m_pending.get(), &PendingActionsForThreadService::changed, this, &DirectMessageThreadPage::bindActiveDraft);
    // Drafts may have been listed before the connection was made, so the first pass is run by
    // hand; the same goes for composerChanged below.
    bindActiveDraft();
    connect(&session, &FloatingComposerSession::changed, this, &DirectMessageThreadPage::composerChanged);
    composerChanged();
    Q_EMIT changed();
}

std::optional<QString> DirectMessageThreadPage::firstPendingDraft(const QList<PendingActionSnapshot>& drafts)
{
    // List order decides, not age: if the first entry has another status and the next two are
    // PENDING, the second entry's id is returned.
    for (const PendingActionSnapshot& d : drafts) {
        if (d.status == QLatin1String("PENDING")) return d.id;
    }
    return std::nullopt;
}

void DirectMessageThreadPage::bindActiveDraft()
{
    if (!m_services || !m_capabilities || !m_pending) return;
    FloatingComposerSession& session = m_services->composerSession();
    if (session.capabilities() != m_capabilities) return; // another screen holds the composer
    const std::optional<QString> active = firstPendingDraft(m_pending->items());
    // The comparison keeps a change that leaves the same draft in front from binding it again.
    // When nothing is pending, the empty value is passed on in place of the old id.
    if (session.activePendingActionId() != active) session.bindActivePa(active);
}

void DirectMessageThreadPage::composerChanged()
{
    if (!m_services || !m_capabilities || !m_source) return;
    const FloatingComposerSession& session = m_services->composerSession();
    if (session.capabilities() != m_capabilities) return;
    // Typing a reply of one's own over a pending draft dims the draft, once the typing rests.
    const bool takeover = session.mode() == ComposerMode::you && session.activePendingActionId().has_value()
        && !session.draft().trimmed().isEmpty();
    // Each change takes a new tick, which makes the waits already running stale. With changes at 0
    // and 400 ms, the first wait wakes at 600 ms, finds a newer tick and stops; the second wakes
    // at 1000 ms and applies its value.
    detach(applyTakeoverLater(++m_takeoverTick, takeover), QStringLiteral("[DirectMessageThreadPage] takeover"));
}

QCoro::Task<void> DirectMessageThreadPage::applyTakeoverLater(quint64 tick, bool takeover)
{
    QPointer<DirectMessageThreadPage> self(this);
    co_await m_services->clock().delay(std::chrono::milliseconds(600), self.data());
    // The page may have been destroyed during the wait, so self is tested before any member is
    // read.
    if (!self || tick != m_takeoverTick || !m_source) co_return;
    if (m_source->takeoverActive() != takeover) m_source->setTakeoverActive(takeover);
}

void DirectMessageThreadPage::start()
{
    // Without a source m_started stays false, so a call that comes before the arguments does not
    // use up the single start.
    if (m_started || !m_source) return;
    m_started = true;
    // A WhatsApp reply goes to the conversation itself. A Messenger or Instagram reply goes to
    // the route's recipient, so the page binds only once the thread shows that person wrote in
    // it: a link naming anyone else must not turn the user's typed reply toward them.
    if (m_arguments.value(QStringLiteral("platform")).toString() == QLatin1String("whatsapp")) {
        bindComposer();
    } else {
        connect(m_source.get(), &ConversationDataSource::changed, this, &DirectMessageThreadPage::bindWhenRecipientShown);
    }
    connect(m_source.get(), &ConversationDataSource::changed, this, &DirectMessageThreadPage::scrollToEndOnFirstLoad);
    // The load begins after the connections are made, so the handlers hear the changes it
    // announces.
    detach(m_source->initialLoad(), QStringLiteral("[DirectMessageThreadPage] load"));
}

void DirectMessageThreadPage::scrollToEndOnFirstLoad()
{
    // An empty thread does not set the flag, so the first message to arrive later still causes the
    // first scroll.
    if (m_didInitialScroll || !m_source || m_source->isLoading() || m_source->messageCount() < 1) return;
    // Set before the signal, so a change raised while it is being handled cannot scroll a second
    // time.
    m_didInitialScroll = true;
    Q_EMIT scrollToEndRequested(true);
}

bool DirectMessageThreadPage::recipientInThread(const QList<SocialDMMessage>& messages, const QString& recipientId,
                                                const QString& pageId, const QString& igAccountId)
{
    // Messages from the page or account itself would otherwise match. With senders "3" and "7",
    // recipient "7" passes, but not when "7" is also the page id.
    if (recipientId.isEmpty() || recipientId == pageId || recipientId == igAccountId) return false;
    return std::any_of(messages.begin(), messages.end(),
                       [&](const SocialDMMessage& m) { return m.from && m.from->id == recipientId; });
}

void DirectMessageThreadPage::bindWhenRecipientShown()
{
    // The connection stays after a successful bind; the capabilities test is what stops a second
    // one.
    if (m_capabilities || !m_source || !m_source->isLoaded()) return;
    const QString recipientId = m_arguments.value(QStringLiteral("recipientId")).toString();
    const QString pageId = m_arguments.value(QStringLiteral("pageId")).toString();
    const QString igAccountId = m_arguments.value(QStringLiteral("igAccountId")).toString();
    if (recipientInThread(m_source->rawMessages(), recipientId, pageId, igAccountId)) {
        bindComposer();
        return;
    }
    // The flag silences only the repeated log line. The thread is checked again on each later
    // change, so a recipient's message that shows up later still binds the composer.
    if (m_refusalLogged) return;
    m_refusalLogged = true;
    qCDebug(lcChat).noquote() << QStringLiteral("[DirectMessageThreadPage] no reply binding: recipient %1 sent nothing in "
                                                "conversation %2 (page %3, account %4)")
                                     .arg(recipientId, m_arguments.value(QStringLiteral("conversationId")).toString(), pageId,
                                          igAccountId);
}

void DirectMessageThreadPage::retry()
{
    // The handlers connected in start stay in place, so a thread whose first load failed can still
    // bind and make its first scroll after this.
    if (m_source) m_source->refresh();
}
