/*
 * Turns the account and conversation replies into one list that the QML model and the snapshot
 * share. Control runs in one direction: loadAccounts() ends in loadConversations(), which starts a
 * coroutine per source; each of these hands its answer to merge(), and merge() ends in publish().
 * State changes become visible through publish(), which refills the model and the snapshot before
 * it emits changed(). Three counters guard the awaits: m_accountLoad for account loads,
 * m_generation for conversation loads and m_cacheEpoch for writes to the cache. A platform toggle
 * starts a new load, while an account toggle just filters what is already merged.
 */
#include "features/messaging/messaging_inbox_controller.h"

#include "app/console_log_service.h"
#include "features/messaging/inbox_rules.h"
#include "features/messaging/messaging_inbox_clients.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "features/chat/context/contextual_list_view.h"

#include <QFile>
#include <QVariantMap>

namespace {
const QString kMessagingTag = QStringLiteral("Messaging");
// The age must be below this: an entry 59,999 ms old is used, one of 60,000 ms is fetched again.
constexpr qint64 kInboxCacheMs = 60'000;
} // namespace

// Held by shared_ptr in each fetch coroutine, because loadConversations() returns while they are
// still waiting. pending counts the unfinished fetches plus one hold by loadConversations()
// itself.
struct MessagingInboxController::LoadRun {
    quint64 generation = 0;
    bool merged = false; // the shown list is this load's, from its first answer on
    int pending = 0;
};

MessagingInboxController::MessagingInboxController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_model(new InboxConversationModel(this))
{
    ContextualListView<SocialConversation>::Options options;
    options.config.source = QStringLiteral("messaging.list");
    options.config.moduleId = QStringLiteral("messaging.list");
    options.config.title = QStringLiteral("Messages");
    options.config.envelopeKey = QStringLiteral("conversations");
    options.config.emptySummary = QStringLiteral("No conversations to show.");
    options.itemToJson = &inbox::snapshotItem;
    options.summaryBuilder = [](const QList<SocialConversation>& items) { return std::optional(inbox::snapshotSummary(items)); };
    m_snapshot = std::make_unique<ContextualListView<SocialConversation>>(std::move(options), m_deps.screen, m_deps.frames);
    // The snapshot must exist before loadAccounts() is called: that coroutine runs at once up to
    // its first wait and calls publish() on the way, which uses m_snapshot.
    m_snapshot->start();
    detach(loadAccounts(false), QStringLiteral("[MessagingPage] accounts"));
}

// Defined here because the header only forward-declares ContextualListView, and the unique_ptr
// needs the complete type to delete it.
MessagingInboxController::~MessagingInboxController() = default;

PageView::State MessagingInboxController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return PageView::State::Ready;
}

MessagingInboxController::ListState MessagingInboxController::listState() const
{
    // Tests the whole merged list, not the filtered one, so an account filter that hides every row
    // does not bring the skeleton back.
    if (m_loadingConversations && m_shown.size() == 0) return ListState::Skeleton;
    if (inbox::onlyUnsupported(m_platforms)) return ListState::ComingSoon;
    if (!filtered().isEmpty() || m_loadingConversations) return ListState::Rows;
    return ListState::Empty;
}

QString MessagingInboxController::comingSoonText() const
{
    return inbox::onlyUnsupported(m_platforms) ? inbox::comingSoonText(m_platforms) : QString();
}

QString MessagingInboxController::platformLabel() const { return inbox::platformButtonLabel(m_platforms); }

QString MessagingInboxController::accountLabel() const { return inbox::accountButtonLabel(m_accounts, m_accountKeys); }

QVariantList MessagingInboxController::platformOptions() const
{
    QVariantList rows;
    for (const QString& word : inbox::platformWords()) {
        QVariantMap row{{QStringLiteral("value"), word},
                        {QStringLiteral("label"), inbox::platformLabel(word)},
                        {QStringLiteral("selected"), m_platforms.contains(word)}};
        const QString icon = inbox::platformIcon(word);
        // The same resource has two spellings: QFile looks it up under ":/", QML loads it from
        // "qrc:/". A platform without an icon file falls back to a named icon.
        if (!icon.isEmpty() && QFile::exists(QStringLiteral(":/") + icon)) row.insert(QStringLiteral("svgIcon"), QStringLiteral("qrc:/") + icon);
        else row.insert(QStringLiteral("icon"), QStringLiteral("messageCircle"));
        rows << row;
    }
    return rows;
}

QVariantList MessagingInboxController::accountOptions() const
{
    QVariantList rows;
    for (const inbox::AccountOption& option : inbox::accountOptions(m_accounts, m_platforms)) {
        QVariantMap row{{QStringLiteral("value"), option.key},
                        {QStringLiteral("label"), option.label},
                        {QStringLiteral("selected"), m_accountKeys.contains(option.key)}};
        const QString icon = inbox::platformIcon(option.platform.toUpper());
        if (!icon.isEmpty() && QFile::exists(QStringLiteral(":/") + icon)) row.insert(QStringLiteral("svgIcon"), QStringLiteral("qrc:/") + icon);
        rows << row;
    }
    return rows;
}

QList<SocialConversation> MessagingInboxController::filtered() const
{
    // No selected key means no account filter. Platforms need no test here, since
    // loadConversations() fetches the selected ones only.
    if (m_accountKeys.isEmpty()) return m_shown.conversations();
    QList<SocialConversation> shown;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (m_accountKeys.contains(m_shown.keyAt(i))) shown << m_shown.conversations().at(i);
    }
    return shown;
}

void MessagingInboxController::refresh() { detach(loadAccounts(true), QStringLiteral("[MessagingPage] accounts")); }

void MessagingInboxController::togglePlatform(const QString& word)
{
    if (m_platforms.contains(word)) m_platforms.removeAll(word);
    else m_platforms << word;
    // Drops selected accounts that the new platform choice rules out. With no platform selected
    // there is nothing to rule out, so the keys stay.
    if (!m_platforms.isEmpty()) m_accountKeys = inbox::keysFitting(m_accountKeys, m_platforms);
    publish();
    loadConversations();
}

void MessagingInboxController::toggleAccount(const QString& key)
{
    if (m_accountKeys.contains(key)) m_accountKeys.removeAll(key);
    else m_accountKeys << key;
    // No load is needed: m_shown holds the conversations of every account, and publish() filters
    // them anew.
    publish();
}

void MessagingInboxController::open(int row)
{
    const QList<InboxRow>& rows = m_model->rows();
    if (row < 0 || row >= rows.size() || !m_deps.push) return;
    // The row counts within the filtered model, so it is no index into m_shown. If the filter lets
    // through the second and fifth conversation, row 1 is index 4 there; the id finds it in both
    // cases.
    const QString id = rows.at(row).id;
    for (const SocialConversation& c : m_shown.conversations()) {
        if (c.id == id) {
            m_deps.push(inbox::threadRoute(c));
            return;
        }
    }
}

QCoro::Task<void> MessagingInboxController::loadAccounts(bool refresh)
{
    // The controller may be destroyed during a wait. After each co_await self has to be tested
    // before any member is touched.
    QPointer<MessagingInboxController> self(this);
    const quint64 mine = ++m_accountLoad;
    if (refresh) {
        m_cache.clear();
        m_times.clear();
        ++m_cacheEpoch; // a fetch started before the refresh must not fill the emptied cache
    }
    m_loading = true;
    m_error.clear();
    publish();
    // Both at once: the tasks start as they are made.
    QCoro::Task<ClientReply<QList<InboxAccount>>> socialCall = m_deps.accounts.getAccounts(QStringLiteral("SOCIAL"));
    QCoro::Task<ClientReply<QList<InboxAccount>>> whatsappCall = m_deps.accounts.getAccounts(QStringLiteral("WHATSAPP"));
    const ClientReply<QList<InboxAccount>> social = co_await std::move(socialCall);
    const ClientReply<QList<InboxAccount>> whatsapp = co_await std::move(whatsappCall);
    // An overtaken load leaves without clearing m_loading, because the newer load still needs it
    // and will clear it itself.
    if (!self || mine != m_accountLoad) co_return;
    // One failed reply fails the whole load, even if the other brought accounts. m_accounts keeps
    // its former value and no conversation load starts.
    if (!social.ok() || !whatsapp.ok()) {
        m_error = QStringLiteral("Failed to load accounts");
        m_loading = false;
        publish();
        co_return;
    }
    QList<InboxAccount> all = *social.value;
    all.append(*whatsapp.value);
    m_deps.console.log(QStringLiteral("All accounts: ") + inbox::accountsText(all), LogLevel::info, kMessagingTag);
    m_accounts = inbox::messagingAccounts(all);
    // Raised with each new m_accounts, as publish() hands both to m_shown together.
    ++m_accountsVersion;
    m_deps.console.log(QStringLiteral("Filtered messaging accounts: ") + inbox::accountsText(m_accounts), LogLevel::info, kMessagingTag);
    m_loading = false;
    publish();
    loadConversations();
}

bool MessagingInboxController::fresh(const QString& key) const
{
    const auto it = m_cache.constFind(key);
    return it != m_cache.cend() && it->fetchedAt.msecsTo(m_deps.clock.now()) < kInboxCacheMs;
}

void MessagingInboxController::loadConversations()
{
    // Taken before the early returns below, so that they too overtake a running load. Otherwise a
    // late answer for the former platforms would refill the list just cleared.
    const quint64 generation = ++m_generation;
    m_deps.console.log(QStringLiteral("Loading conversations for platforms: {%1}, isUnsupported: %2 (gen=%3)")
                           .arg(m_platforms.join(QStringLiteral(", ")),
                                inbox::onlyUnsupported(m_platforms) ? QStringLiteral("true") : QStringLiteral("false"))
                           .arg(generation),
                       LogLevel::info, kMessagingTag);
    if (inbox::onlyUnsupported(m_platforms)) {
        m_deps.console.log(QStringLiteral("All selected platforms are unsupported, showing coming soon"), LogLevel::warning, kMessagingTag);
        m_shown.clear();
        m_loadingConversations = false;
        publish();
        return;
    }
    QList<InboxAccount> toFetch;
    for (const InboxAccount& a : m_accounts) {
        if (m_platforms.isEmpty() || m_platforms.contains(a.platform.toUpper())) toFetch << a;
    }
    // WhatsApp is asked once for all its accounts, under one cache key, so it is fetched even when
    // m_accounts holds none.
    const bool withWhatsapp = m_platforms.isEmpty() || m_platforms.contains(QStringLiteral("WHATSAPP"));
    if (toFetch.isEmpty() && !withWhatsapp) {
        m_shown.clear();
        m_loadingConversations = false;
        publish();
        return;
    }
    bool allFresh = !withWhatsapp || fresh(inbox::whatsappKey());
    for (const InboxAccount& a : toFetch) allFresh = allFresh && fresh(inbox::cacheKey(a));
    // With everything fresh the old list stays until the first merge replaces it, and the change
    // of filter shows no skeleton in between.
    if (!allFresh) {
        m_loadingConversations = true;
        m_shown.clear();
        publish();
    }
    auto run = std::make_shared<LoadRun>();
    run->generation = generation;
    run->pending = 1; // held until every fetch is started
    for (const InboxAccount& a : toFetch) {
        // fetchAccount() dereferences platformUserId, so an account without one must not reach it.
        // WhatsApp accounts are covered by fetchWhatsapp().
        if (!a.platformUserId || a.platform.toUpper() == QLatin1String("WHATSAPP")) continue;
        ++run->pending;
        detach(fetchAccount(run, a), QStringLiteral("[MessagingPage] account"));
    }
    if (withWhatsapp) {
        ++run->pending;
        detach(fetchWhatsapp(run), QStringLiteral("[MessagingPage] whatsapp"));
    }
    finishFetch(run);
}

void MessagingInboxController::finishFetch(const std::shared_ptr<LoadRun>& run)
{
    // A cached fetch finishes inside the call that starts it, so without the hold the count could
    // reach 0 after the first of several. Two cached accounts run 1, 2, 1, 2, 1, and the last call
    // here gives 0. The empty merge then matters when no fetch was started: it removes the old
    // list and ends the loading state.
    if (--run->pending == 0) merge(*run, {});
}

// Both parameters are taken by value: the coroutine outlives the caller's loop, and a reference to
// its account would dangle after the first wait.
QCoro::Task<void> MessagingInboxController::fetchAccount(std::shared_ptr<LoadRun> run, InboxAccount account)
{
    QPointer<MessagingInboxController> self(this);
    const QString key = inbox::cacheKey(account);
    const quint64 epoch = m_cacheEpoch;
    QList<SocialConversation> found;
    if (fresh(key)) {
        found = m_cache.value(key).conversations;
    } else {
        const QString word = account.platform.toUpper();
        // Stays empty when an Instagram account has no linked page. Nothing is then asked, logged
        // as an error or cached, and an empty list is merged.
        std::optional<ClientReply<QList<SocialConversation>>> reply;
        if (word == QLatin1String("INSTAGRAM")) {
            const Json* linked = account.metadataEntry("linkedFacebookPageId");
            const QString pageId = linked && linked->is_string() ? QString::fromStdString(linked->get<std::string>()) : QString();
            if (pageId.isEmpty()) {
                qCDebug(lcChat).noquote() << QStringLiteral("[MessagingPage] IG account %1 has no linkedFacebookPageId — skipping")
                                                 .arg(account.platformUserId.value_or(QString()));
            } else {
                reply = co_await m_deps.threads.social(QStringLiteral("instagram"), pageId, account.platformUserId);
            }
        } else {
            reply = co_await m_deps.threads.social(account.platform.toLower(), *account.platformUserId, std::nullopt);
        }
        if (!self) co_return;
        // A failure is logged and counts as an empty answer, so the other accounts still show. It
        // is not cached, and the next load asks again.
        if (reply && !reply->ok()) {
            m_deps.console.log(QStringLiteral("Error loading conversations for %1: %2").arg(account.platform, reply->error),
                               LogLevel::error, kMessagingTag);
        } else if (reply) {
            found = *reply->value;
            // The epoch was read before the wait. If refresh() emptied the cache meanwhile, this
            // answer may still be shown but is not stored as fresh.
            if (epoch == m_cacheEpoch) m_cache.insert(key, {found, m_deps.clock.now()});
        }
    }
    merge(*run, std::move(found));
    finishFetch(run);
}

QCoro::Task<void> MessagingInboxController::fetchWhatsapp(std::shared_ptr<LoadRun> run)
{
    QPointer<MessagingInboxController> self(this);
    const QString key = inbox::whatsappKey();
    const quint64 epoch = m_cacheEpoch;
    QList<SocialConversation> found;
    if (fresh(key)) {
        found = m_cache.value(key).conversations;
    } else {
        // The same steps as in fetchAccount(), but one call brings the conversations of all
        // WhatsApp accounts.
        const ClientReply<QList<SocialConversation>> reply = co_await m_deps.threads.whatsapp();
        if (!self) co_return;
        if (!reply.ok()) {
            m_deps.console.log(QStringLiteral("Error loading WhatsApp conversations: ") + reply.error, LogLevel::error, kMessagingTag);
        } else {
            found = *reply.value;
            if (epoch == m_cacheEpoch) m_cache.insert(key, {found, m_deps.clock.now()});
        }
    }
    merge(*run, std::move(found));
    finishFetch(run);
}

void MessagingInboxController::merge(LoadRun& run, QList<SocialConversation> found)
{
    // The caller has already cached its answer, so an overtaken fetch is not wasted: if load 5
    // starts while load 4 waits, the answer of 4 leaves the list alone but can serve a later load.
    if (run.generation != m_generation) return;
    // The first answer of a load replaces what an earlier load left shown.
    if (!run.merged) {
        m_shown.clear();
        run.merged = true;
    }
    m_shown.add(std::move(found), m_times);
    // The first answer ends the skeleton, though other fetches may still be open; theirs are added
    // as they arrive.
    m_loadingConversations = false;
    publish();
}

void MessagingInboxController::publish()
{
    // Must come before the rows are read below. The last value of the group is false with exactly
    // one platform selected, and true with none or several.
    m_shown.update({m_accounts, m_accountsVersion, m_platforms.size() != 1}, m_deps.clock.now());
    if (m_accountKeys.isEmpty()) {
        m_model->apply(m_shown.rows());
        m_snapshot->setItems(m_shown.conversations());
    } else {
        QList<InboxRow> rows;
        QList<SocialConversation> shown;
        // Rows and conversations share their index in m_shown. Both are picked in the same pass,
        // so the model and the snapshot hold the same items in the same order.
        for (qsizetype i = 0; i < m_shown.size(); ++i) {
            if (!m_accountKeys.contains(m_shown.keyAt(i))) continue;
            rows << m_shown.rows().at(i);
            shown << m_shown.conversations().at(i);
        }
        m_model->apply(std::move(rows));
        m_snapshot->setItems(std::move(shown));
    }
    // Emitted last, so that QML, reading its properties again, finds the model already filled.
    Q_EMIT changed();
}
