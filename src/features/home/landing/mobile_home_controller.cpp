/*
 * Drives the narrow home page by joining the dashboard body's cards, a chat service for one
 * conversation, the composer and the header into properties a view can bind to. Construction loads
 * nothing: start() builds the body, wires the signals and begins both loads, and dispose() undoes
 * that in order. Changes in the body or the arrangement end in cardsChanged, which also refreshes
 * the monogram and feeds the carousel model. Work that outlives a call runs in detached
 * coroutines, which check after waiting that the page still exists and is not disposed before they
 * touch it.
 */
#include "features/home/landing/mobile_home_controller.h"

#include "features/home/tiles/mobile_carousel_model.h"

#include "features/home/tiles/dashboard_sheets.h"

#include "routing/page_navigation.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "models/widget_preview/home_widget_preview.h"
#include "features/chat/conversations/conversation_page_controller.h"
#include "features/home/dashboard/dashboard_body_controller.h"
#include "features/home/landing/mobile_home_rules.h"
#include "features/home/landing/unified_home_controller.h"
#include "services/auth_service.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/chat/view/chat_view_maker.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "services/speech/digest_audio_player.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "storage/file_logger.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "features/chat/conversations/suggestion_chips.h"
#include "features/home/tiles/rich_tile_model.h" // HomeWidget as a QVariant

#include <algorithm>
#include <chrono>

namespace {

// The first load's file-log lines, written to log.
DashboardBodyController::FirstLoadReport mobileHomeLoadLog(const std::shared_ptr<FileLogger>& log)
{
    // Each callback holds its own shared pointer to the log, so the logger lives as long as the
    // report does.
    DashboardBodyController::FirstLoadReport report;
    report.started = [log] { log->log(QStringLiteral("[MobileHomePage] _loadWidgets started")); };
    report.ready = [log] { log->log(QStringLiteral("[MobileHomePage] WidgetOrchestrator ready")); };
    // The first count is what was delivered and the second what the filter left: five delivered
    // and three shown logs 5, then 3 with the three ids.
    report.shown = [log](qsizetype delivered, const QList<HomeWidget>& shown) {
        log->log(QStringLiteral("[MobileHomePage] getAllWidgets returned %1 widgets").arg(delivered));
        QStringList ids;
        for (const HomeWidget& card : shown) ids << card.id;
        log->log(QStringLiteral("[MobileHomePage] After filter: %1 widgets, ids: %2").arg(shown.size()).arg(ids.join(", ")));
    };
    report.failed = [log](const QString& error) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[ChatHomePage] ❌ Error loading widgets: ") + error;
        log->log(QStringLiteral("[MobileHomePage] _loadWidgets ERROR: ") + error);
    };
    return report;
}

// The stream picks the prefix, and the same finished line goes to both the debug output and the
// file log.
void mobileHomeAudioFailed(const FileLogger& log, DigestAudioPlayer::Stream stream, const QString& error)
{
    QString line;
    switch (stream) {
    case DigestAudioPlayer::Stream::state: line = QStringLiteral("[MobileHomePage] Audio playerState error: "); break;
    case DigestAudioPlayer::Stream::position: line = QStringLiteral("[MobileHomePage] Audio position error: "); break;
    case DigestAudioPlayer::Stream::duration: line = QStringLiteral("[MobileHomePage] Audio duration error: "); break;
    }
    line += error;
    qCDebug(lcDashboard).noquote() << line;
    log.log(line);
}

QVariantList mobileHomeRailRows(const QList<mobile_home::RailItem>& items)
{
    QVariantList rows;
    for (const mobile_home::RailItem& item : items)
        rows << QVariantMap{{"label", item.label}, {"icon", item.icon}, {"glyph", item.glyph}, {"trailing", item.trailing}};
    return rows;
}

} // namespace

// Stores its inputs and makes the chat and input bar makers, but starts no load. The card source
// waits in m_source until start() hands it to the body.
MobileHomeController::MobileHomeController(AppServices& services, std::unique_ptr<DashboardCardSource> source,
                                           QString conversationId, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_chatViews(new ChatViewMaker(
          services,
          [this](ChatViewController& view) {
              // The id is read when this callback runs, not when the maker is built, so a view
              // configured after setConversationId() gets the new id.
              QVariantMap arguments;
              arguments.insert(QStringLiteral("conversationId"), m_conversationId);
              view.setRouteArguments(arguments);
              view.setPresets(presets());
          },
          this))
    , m_addWidgetChats(AddWidgetChatRules::makeChats(services, this))
    , m_addWidgetInputBars(new InputBarMaker(services, this))
    , m_source(std::move(source))
    , m_conversationId(std::move(conversationId))
{
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions. dispose() runs first, while the members are still alive.
MobileHomeController::~MobileHomeController() { dispose(); }

void MobileHomeController::start()
{
    // A second call does nothing, which matters because m_source is moved away below and could not
    // be handed over twice. With the root gone the page stays unstarted.
    if (m_started || !m_services) return;
    m_started = true;
    const std::shared_ptr<FileLogger> log = m_services->fileLog();
    // The body loads, listens and watches freshness as the dashboard does; it also owns the
    // one audio player, made here and released in dispose(), which nothing on this page plays.
    m_body = std::make_unique<DashboardBodyController>(*m_services, std::move(m_source), nullptr, mobileHomeLoadLog(log));
    connect(m_body.get(), &DashboardBodyController::stateChanged, this, &MobileHomeController::onBodyChanged);
    // The monogram hides while the carousel shows, so a new stage moves it too.
    connect(this, &MobileHomeController::cardsChanged, this, &MobileHomeController::scrollChanged);
    // The player's reports redraw the tiles through the body; what it could not report goes to
    // the debug output and the file log.
    if (DigestAudioPlayer* player = m_body->player())
        connect(player, &DigestAudioPlayer::streamFailed, this,
                [log](DigestAudioPlayer::Stream stream, const QString& error) { mobileHomeAudioFailed(*log, stream, error); });
    log->log(QStringLiteral("[MobileHomePage] Audio listeners setup complete"));
    // The connection is kept so that dispose() can cut this one listener while the page object
    // itself lives on.
    m_configConnection = connect(&DashboardConfigViewModel::of(*m_services), &DashboardConfigViewModel::changed, this,
                                 &MobileHomeController::onConfigChanged);
    connect(&m_services->composerMetrics(), &FloatingComposerMetrics::heightChanged, this,
            &MobileHomeController::layoutChanged);
    // A home set before start() found no body to receive its bridge, so the bridge is handed over
    // now.
    pushBridge();
    loadConversation();
}

void MobileHomeController::dispose()
{
    // An explicit dispose() followed by the destructor tears down once. The flag also tells
    // coroutines that are still waiting to stop when they resume.
    if (m_disposed) return;
    m_disposed = true;
    // Before start() there is no body, chat or configuration listener to end.
    if (!m_started) return;
    // The orchestrator's listener and freshness watch first, then the chat service, the
    // player and the configuration listener.
    if (m_body && m_body->source() && m_body->source()->orchestrator()) {
        // The body leaves the orchestrator before its own dispose() below, so updates stop
        // reaching it ahead of the rest of the teardown.
        m_body->detachFromOrchestrator();
        qCDebug(lcDashboard).noquote() << QStringLiteral("[ChatHomePage] 📡 Unsubscribed from widget updates");
    } else {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[ChatHomePage] ⚠️ Error unsubscribing: ")
                                              + QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    }
    if (m_chat) m_chat->dispose();
    // The body is disposed but not destroyed here, so getters such as cards() still have an object
    // to read until the page is destroyed.
    if (m_body) m_body->dispose();
    disconnect(m_configConnection);
}

// --- Inputs ---

void MobileHomeController::setHome(UnifiedHomeController* home)
{
    if (home == m_home) return;
    // Cuts every connection from the old home to this page, so a replaced home can no longer push
    // its bridge or refresh the header.
    if (m_home) disconnect(m_home, nullptr, this, nullptr);
    m_home = home;
    if (m_home) {
        // The home reports a new bridge through the same signal as its other changes, so each one
        // hands the bridge on again.
        connect(m_home, &UnifiedHomeController::stateChanged, this, [this] {
            pushBridge();
            Q_EMIT headerChanged();
        });
    }
    pushBridge();
    Q_EMIT homeChanged();
    Q_EMIT headerChanged();
}

void MobileHomeController::pushBridge()
{
    // Both start() and setHome() call this, so the body gets the bridge whichever comes first.
    // When the home or its bridge is missing, the body keeps what it had.
    if (m_body && m_home && m_home->bridge()) m_body->setBridge(m_home->bridge());
}

void MobileHomeController::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    // Filling in an empty id before start() is part of setting the page up, not a switch. For
    // example, "" to "a" before start() leaves the chat key at 1, while "a" to "b" afterwards
    // makes it 2 and returns the title to "Chat".
    const bool first = !m_started && m_conversationId.isEmpty();
    m_conversationId = id;
    if (!first) {
        // A new chat view for the new conversation; the header's record is forgotten until a
        // new one exists, and no load starts for it.
        ++m_chatKey;
        m_conversation.reset();
    }
    Q_EMIT conversationChanged();
}

void MobileHomeController::setOrigin(const QString& origin)
{
    if (origin == m_origin) return;
    m_origin = origin;
    Q_EMIT originChanged();
}

void MobileHomeController::setExpandedLayout(bool expanded)
{
    if (expanded == m_expandedLayout) return;
    m_expandedLayout = expanded;
    // Three signals are needed because the layout feeds properties with different notifiers: the
    // bottom clearance follows layoutChanged, the back target originChanged, and the carousel and
    // prompt choice cardsChanged.
    Q_EMIT layoutChanged();
    Q_EMIT originChanged();
    Q_EMIT cardsChanged();
}

// --- Conversation mode ---

void MobileHomeController::loadConversation()
{
    // A chat is made over the root; one that has gone (the app ending) loads nothing more.
    if (m_conversationId.isEmpty() || !m_services) return;
    // The page is passed as the last argument and m_chat is a guarded pointer, so it reads as null
    // once the service is deleted.
    m_chat = new ChatService(m_services->interruptDecisions(), m_services->clock(), m_services->http(), m_services->frameSource(), nullptr, this);
    m_chat->setHistoryLoader(ChatService::serverHistoryLoader());
    m_chat->setEntityRefresh(&m_services->entityRefresh());
    m_chat->setConversationNotifier(&m_services->made<ChatConversationNotifier>());
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone once this
    // statement ends, while the coroutine may still be waiting.
    detach(
        [](QPointer<MobileHomeController> self, QPointer<ChatService> chat, QString id) -> QCoro::Task<void> {
            auto load = chat->initializeConversation(id);
            co_await std::move(load);
            // The page or the service may have gone during the load, so both are checked before
            // either is used.
            if (!self || self->m_disposed || !chat || self->m_chat != chat) co_return;
            const QList<Message> messages = chat->messages();
            // A conversation without messages has no first line to show, so no record is made and
            // the title stays "Chat".
            if (messages.isEmpty()) co_return;
            Conversation record;
            record.id = id;
            record.title = mobile_home::firstLine(messages.first().content);
            // Source OTHERS and status ACTIVE, the record's defaults.
            record.createdAt = self->m_services->clock().now();
            // Both times are the moment the load finished, not a time taken from the messages, and
            // createdText() formats that moment.
            record.updatedAt = record.createdAt;
            self->m_conversation = std::move(record);
            Q_EMIT self->conversationChanged();
        }(QPointer<MobileHomeController>(this), m_chat, m_conversationId),
        QStringLiteral("[MobileHomePage] conversation"));
}

QString MobileHomeController::title() const
{
    // The fallback holds until the load has made a record, and again after a changed id has
    // cleared it.
    return m_conversation ? m_conversation->title : QStringLiteral("Chat");
}

QString MobileHomeController::shortTitle() const { return ConversationPageController::truncateTitle(title()); }

QString MobileHomeController::sourceText() const
{
    if (!m_conversation) return QStringLiteral("Direct message");
    // Keeps what follows the last dot: "a.b" gives "b", and text without a dot stays whole.
    return m_conversation->sourceAsString().section(QLatin1Char('.'), -1);
}

QString MobileHomeController::createdText() const
{
    // Without a record the date stays empty, and formatDate() is given that empty value rather
    // than a made-up time.
    std::optional<QDateTime> created;
    if (m_conversation) created = m_conversation->createdAt;
    return ConversationPageController::formatDate(created, m_services ? m_services->clock().now() : QDateTime::currentDateTime());
}

QString MobileHomeController::backTarget() const { return mobile_home::backTarget(m_expandedLayout, m_origin); }

void MobileHomeController::toggleExpanded()
{
    m_expanded = !m_expanded;
    Q_EMIT expandedChanged();
}

void MobileHomeController::goBack() { navigate(backTarget(), false); }

// --- Cards ---

QObject* MobileHomeController::bodyObject() const { return m_body.get(); }

WidgetCatalogController* MobileHomeController::catalog()
{
    // Made on the first request and kept, so later calls return the same object, which this page
    // owns.
    if (!m_catalog) m_catalog = std::make_unique<WidgetCatalogController>(*m_services);
    return m_catalog.get();
}

ReorderSheetController* MobileHomeController::reorder()
{
    if (!m_reorder) m_reorder = std::make_unique<ReorderSheetController>(*m_services);
    return m_reorder.get();
}

MobileCarouselModel* MobileHomeController::carousel()
{
    if (!m_carousel) {
        m_carousel = std::make_unique<MobileCarouselModel>(*m_services);
        connect(this, &MobileHomeController::cardsChanged, m_carousel.get(), [this] { feedCarousel(); });
        // Signals sent before the model existed never reached it, so it is filled once by hand;
        // after that cardsChanged keeps it current.
        feedCarousel();
    }
    return m_carousel.get();
}

void MobileHomeController::feedCarousel()
{
    if (!m_carousel) return;
    const QVariantList list = cards();
    // The leaving and refreshing ids and the flags go in before the cards, so they are already in
    // place when setWidgets() runs.
    m_carousel->setDismissingIds(dismissingIds());
    m_carousel->setRefreshingIds(refreshingIds());
    // True only while loading with nothing to show: loading with no cards gives true, loading with
    // two cards still listed gives false.
    m_carousel->setCompiling(loading() && list.isEmpty());
    m_carousel->setRefreshing(streaming());
    m_carousel->setWidgets(list);
}

QVariantList MobileHomeController::cards() const
{
    QVariantList list;
    if (!m_body) return list;
    for (const HomeWidget& card : m_body->cardList()) list << QVariant::fromValue(card);
    return list;
}

QStringList MobileHomeController::dismissingIds() const { return QStringList(m_dismissing.begin(), m_dismissing.end()); }

QStringList MobileHomeController::refreshingIds() const
{
    return m_body ? QStringList(m_body->refreshingIds().begin(), m_body->refreshingIds().end()) : QStringList();
}

// A page that has not started counts as loading, so it is not mistaken for one whose list came
// back empty.
bool MobileHomeController::loading() const { return !m_body || !m_body->loaded(); }

bool MobileHomeController::streaming() const { return m_body && m_body->loaded() && m_body->streaming(); }

// Differs from asking whether cards exist: with two cards of which neither has content to draw,
// this is false although cards() lists both.
bool MobileHomeController::anyRenderable() const
{
    if (!m_body) return false;
    const QList<HomeWidget>& list = m_body->cardList();
    return std::any_of(list.cbegin(), list.cend(), [](const HomeWidget& card) { return HomeWidgetPreview::hasRenderableContent(card); });
}

bool MobileHomeController::showCarousel() const
{
    // The four facts are all bools passed by position, so swapping two would still compile.
    // showPrompts() passes the same four in the same order and must stay in step.
    return mobile_home::display({m_expandedLayout, mode() == Mode::Conversation, loading(), anyRenderable()}).carousel;
}

bool MobileHomeController::showPrompts() const
{
    return mobile_home::display({m_expandedLayout, mode() == Mode::Conversation, loading(), anyRenderable()}).prompts;
}

int MobileHomeController::dismissedCount() const
{
    // While the orchestrator does not exist yet, nothing has been dismissed.
    const WidgetOrchestrator* orchestrator = m_body && m_body->source() ? m_body->source()->orchestrator() : nullptr;
    return orchestrator ? orchestrator->dismissedCount() : 0;
}

// The flag, title and text are each worked out from the same dismissed count, so they describe one
// and the same case.
bool MobileHomeController::caughtUp() const { return mobile_home::emptyTexts(dismissedCount()).caughtUp; }
QString MobileHomeController::emptyTitle() const { return mobile_home::emptyTexts(dismissedCount()).title; }
QString MobileHomeController::emptyText() const { return mobile_home::emptyTexts(dismissedCount()).text; }

QVariantList MobileHomeController::presets() { return suggestion_chips::toRows(suggestion_chips::homePresets()); }

// Until the body has loaded, the fade keeps its last target. After that, an empty list turns it on
// and a list of three cards turns it off, even when none of the three can be drawn.
void MobileHomeController::onBodyChanged()
{
    // The prompt fade follows whether a delivered list is empty, not whether anything of it
    // can be drawn.
    if (m_body && m_body->loaded()) m_promptsFadedIn = m_body->cardList().isEmpty();
    Q_EMIT cardsChanged();
}

void MobileHomeController::onConfigChanged()
{
    if (m_disposed || !m_body) return;
    // A card playing its leave animation stays until it is done (a hide drops it from the
    // arrangement at once); the new order follows then.
    m_reorderPending = !m_dismissing.isEmpty();
    // With a card still leaving, or an arrangement not loaded yet, the order on screen stays as it
    // is; the views are told to read again in either case.
    if (!m_reorderPending && DashboardConfigViewModel::of(*m_services).isLoaded()) m_body->reorderShown();
    Q_EMIT cardsChanged();
}

void MobileHomeController::tap(const QString& cardId)
{
    // The search through the cards only finds the route for the debug line. The body handles the
    // tap from the id alone.
    if (!m_body) return;
    QString route;
    for (const HomeWidget& card : m_body->cardList()) {
        if (card.id == cardId) route = card.actionRoute.value_or(QString());
    }
    qCDebug(lcDashboard).noquote() << QStringLiteral("[ChatHomePage] Widget tapped: ") + cardId + QStringLiteral(", actionRoute=") + route;
    m_body->tapCard(cardId);
}

void MobileHomeController::openRoute(const QString& route)
{
    if (m_body) m_body->openRoute(route);
}

void MobileHomeController::resync(const QString& cardId)
{
    if (m_body) m_body->resync(cardId);
}

void MobileHomeController::refresh()
{
    if (!m_body || m_disposed) return;
    detach(m_body->refreshWidgets(), QStringLiteral("[ChatHomePage] ❌ Refresh failed"));
}

double MobileHomeController::pullDisplacement() { return mobile_home::kPullDisplacement; }

void MobileHomeController::pullReleased(double pulled)
{
    // A pull of exactly the threshold counts and a shorter one does not. A pull made while an
    // earlier one's refresh is running is dropped.
    if (!m_body || m_disposed || m_pullRefreshing || pulled < mobile_home::kPullDisplacement) return;
    m_pullRefreshing = true;
    Q_EMIT pullRefreshingChanged();
    detach(
        [](QPointer<MobileHomeController> self, QPointer<DashboardBodyController> body) -> QCoro::Task<void> {
            // The exception is caught here so that a failed refresh still reaches the reset below.
            // Otherwise the indicator would keep turning and the guard above would refuse later
            // pulls.
            try {
                auto refreshing = body->refreshWidgets();
                co_await std::move(refreshing);
            } catch (const std::exception& e) {
                qCDebug(lcDashboard).noquote() << QStringLiteral("[ChatHomePage] ❌ Refresh failed: ") + QString::fromUtf8(e.what());
            }
            if (!self || self->m_disposed) co_return;
            self->m_pullRefreshing = false;
            Q_EMIT self->pullRefreshingChanged();
        }(QPointer<MobileHomeController>(this), QPointer<DashboardBodyController>(m_body.get())),
        QStringLiteral("[ChatHomePage] ❌ Refresh failed"));
}

QVariantMap MobileHomeController::reorderTitles() const
{
    QVariantMap titles;
    if (!m_body) return titles;
    for (const HomeWidget& card : m_body->cardList()) {
        // A card without a shape id is left out, and when two cards share one, the later card's
        // title replaces the earlier.
        if (auto shape = m_body->shapeIdFor(card)) titles.insert(*shape, card.title);
    }
    return titles;
}

// Two things run side by side: the card leaves the screen after its animation, and the dismissal
// is recorded at once, either by the card source or by hiding the shape in the arrangement. An
// unknown id does neither.
void MobileHomeController::dismiss(const QString& cardId, bool persistent)
{
    if (!m_body || m_disposed) return;
    const HomeWidget* found = nullptr;
    for (const HomeWidget& card : m_body->cardList()) {
        if (card.id == cardId) found = &card;
    }
    if (!found) return;
    // Looked up before the card is removed. An empty result covers both a temporary dismissal and
    // a persistent one whose card has no shape id.
    const std::optional<QString> shape = persistent ? m_body->shapeIdFor(*found) : std::nullopt;
    // The card stays in the body's list for now; its id in this set is what marks it as leaving.
    m_dismissing.insert(cardId);
    Q_EMIT cardsChanged();

    // The leave animation's time, then the card goes.
    detach(
        [](QPointer<MobileHomeController> self, QString id) -> QCoro::Task<void> {
            auto wait = self->m_services->clock().delay(std::chrono::milliseconds(300), self.data());
            co_await std::move(wait);
            if (!self || self->m_disposed) co_return;
            self->m_dismissing.remove(id);
            self->m_body->removeCard(id);
            // Set here directly, so the prompts fade in when the last card leaves without
            // depending on a report from the body.
            if (self->m_body->cardList().isEmpty()) self->m_promptsFadedIn = true;
            Q_EMIT self->cardsChanged();
            // With cards A and B both leaving when the configuration changes, A's end finds B
            // still in the set and does nothing; B's end empties the set and applies the postponed
            // order.
            if (self->m_reorderPending && self->m_dismissing.isEmpty()) self->onConfigChanged();
        }(QPointer<MobileHomeController>(this), cardId),
        QStringLiteral("[MobileHomePage] dismiss"));

    if (!shape) {
        if (m_body->source()) m_body->source()->dismiss(cardId);
        return;
    }
    detach(
        [](QPointer<MobileHomeController> self, QString shapeId) -> QCoro::Task<void> {
            DashboardConfigViewModel& arrangement = DashboardConfigViewModel::of(*self->m_services);
            auto hide = arrangement.hide(shapeId);
            const bool ok = co_await std::move(hide);
            // A successful hide needs nothing more here, because the timed removal above takes the
            // card off the screen.
            if (ok || !self || self->m_disposed) co_return;
            // The arrangement's own message is preferred, and the fixed text stands in when it has
            // none.
            self->m_services->toasts().show(arrangement.errorText().isEmpty() ? QStringLiteral("Couldn't remove widget") : arrangement.errorText(), {}, ToastVariant::error);
            self->refresh();
        }(QPointer<MobileHomeController>(this), *shape),
        QStringLiteral("[MobileHomePage] remove widget"));
}

// --- The stage ---

void MobileHomeController::setScrollOffset(double offset)
{
    // The comparison is relative, so near zero even a tiny difference would count as a change.
    // Adding 1 to both sides lets an offset of 0 and one of 1e-13 pass as equal.
    if (qFuzzyCompare(offset + 1, m_scrollOffset + 1)) return;
    m_scrollOffset = offset;
    Q_EMIT scrollChanged();
}

double MobileHomeController::monogramOpacity() const { return mobile_home::monogramOpacity(m_scrollOffset, showCarousel()); }

double MobileHomeController::monogramScale() const { return mobile_home::monogramScale(m_scrollOffset); }

double MobileHomeController::bottomClearance() const
{
    // Once the root has gone the composer counts as having no height, so a late read by the view
    // still gets a number.
    const double height = m_services ? m_services->composerMetrics().height() : 0;
    return mobile_home::bottomClearance(height, m_expandedLayout, 0);
}

QString MobileHomeController::monogramSource() { return QStringLiteral("qrc:/") + BrandConfig::asset(QStringLiteral("monogram.svg")); }

void MobileHomeController::focusComposer()
{
    if (m_services) m_services->composerSession().focus();
}

void MobileHomeController::choosePreset(const QVariantMap& preset)
{
    // Only a home preset's own prompt is taken.
    const QString id = preset.value(QStringLiteral("id")).toString();
    // The row is used for its id alone and the draft comes from the matching known preset, so a
    // prompt text altered in the row has no effect and an unknown id does nothing.
    for (const InteractionPreset& known : suggestion_chips::homePresets()) {
        if (known.id == id && m_services) m_services->composerSession().setDraft(known.prompt);
    }
}

// --- The header ---

bool MobileHomeController::showGreeting() const
{
    const HomeContextBridge* bridge = m_home && m_home->bridge() ? &*m_home->bridge() : nullptr;
    // No home, no bridge, memberships not known and an empty membership list all show the
    // greeting; a single membership hides it.
    return !bridge || !bridge->teamMemberships || bridge->teamMemberships->isEmpty();
}

bool MobileHomeController::showTeamPill() const { return m_home && m_home->hasTeams(); }

QString MobileHomeController::greetingName() const
{
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the function returns.
    const std::optional<User>& user = m_services ? m_services->auth().currentUser() : std::optional<User>();
    return mobile_home::greetingName(user ? user->name : std::nullopt);
}

QString MobileHomeController::avatarUrl() const
{
    // No root, no signed-in user and a user without an avatar all give an empty string.
    if (!m_services || !m_services->auth().currentUser()) return {};
    return m_services->auth().currentUser()->avatar.value_or(QString());
}

bool MobileHomeController::canSwitchTeam() const
{
    if (!m_services) return false;
    std::optional<SessionContext> session = m_services->auth().sessionContext();
    // The home's session is a fallback for when the auth service has none. An auth session with an
    // empty membership list is not replaced by it, so the answer is then false.
    if (!session && m_home) session = m_home->session();
    return session && session->teamMemberships && !session->teamMemberships->isEmpty();
}

// --- Navigation ---

void MobileHomeController::navigate(const QString& location, bool push)
{
    // Page changes made by this class pass through here, so a function set with setNavigation() is
    // handed on for each of them.
    navigatePage(m_navigate, m_services.get(), location, push);
}

void MobileHomeController::dragEnded(double velocityX, double windowWidth)
{
    // The two swipes differ in more than direction: the setup hub is pushed, while the command
    // centre is opened without a push.
    switch (mobile_home::swipeFor(velocityX, windowWidth)) {
    case mobile_home::Swipe::setupHub: navigate(QStringLiteral("/setup-hub"), true); break;
    case mobile_home::Swipe::commandCentre: navigate(QStringLiteral("/unified-home/ccc"), false); break;
    case mobile_home::Swipe::none: break;
    }
}

void MobileHomeController::openProfile() { navigate(QStringLiteral("/unified-home/profile"), true); }

QVariantList MobileHomeController::setupRail() { return mobileHomeRailRows(mobile_home::setupRail()); }
QVariantList MobileHomeController::inboxRail() { return mobileHomeRailRows(mobile_home::inboxRail()); }

void MobileHomeController::chooseSetupRail(int row) { chooseRail(true, row); }
void MobileHomeController::chooseInboxRail(int row) { chooseRail(false, row); }

void MobileHomeController::chooseRail(bool setup, int row)
{
    // Takes the same list the view's rows were built from, so a row number finds the item that was
    // shown. A number outside the list is ignored.
    const QList<mobile_home::RailItem> items = setup ? mobile_home::setupRail() : mobile_home::inboxRail();
    if (row < 0 || row >= items.size()) return;
    const mobile_home::RailItem& item = items.at(row);
    switch (item.action) {
    // The catalogue and the add-widget dialog are asked for by signal, since the view opens them;
    // the other two actions navigate to the item's route and differ only in whether it is pushed.
    case mobile_home::RailAction::catalogue: Q_EMIT catalogRequested(); break;
    case mobile_home::RailAction::addWidget: Q_EMIT addWidgetRequested(); break;
    case mobile_home::RailAction::push: navigate(item.route, true); break;
    case mobile_home::RailAction::go: navigate(item.route, false); break;
    }
}
