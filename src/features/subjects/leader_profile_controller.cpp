/*
 * Loads a leader's profile, prompts and decisions and offers them to the page as properties, with
 * the list of sections the user may see. start reads the session first, because delegatedLeader
 * uses it to choose between the user's own record and that of a leader they work for; fetchData
 * and fetchDecisions then run independently. Results are collected in locals and written to the
 * members only after checking that the controller still exists. Rights and session are read
 * through the replaceable Access functions. The two editors are child objects whose finished
 * signal removes them, starts a save or a reload, and releases the leave guard.
 */
#include "features/subjects/leader_profile_controller.h"

#include "features/subjects/decision_previews.h"
#include "routing/page_navigation.h"
#include "app/app_services.h"
#include "app/toast_queue.h"
#include "repositories/decision_repository.h"
#include "routing/permission_utils.h"
#include "routing/role_based_navigation.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/session_context_cache.h"
#include "services/user_service.h"
#include "utils/async.h"
#include "net/dio_client.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

// A missing key, a null or a value of another type gives an empty text, so callers need no checks
// of their own.
QString profileTextOf(const Json& record, std::string_view key)
{
    const Json* value = json::findExact(record, key);
    return value && value->is_string() ? json::toText(*value) : QString();
}

QVariantMap tile(const char* label, const char* icon, const QString& target)
{
    return {{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("target"), target}};
}

// Builds the default readers around a guarded pointer to the root. With the root gone, the
// permission checks get a null team context, the session reads as absent and the home route is
// "/login".
LeaderProfileController::Access profileAccess(AppServices* services)
{
    LeaderProfileController::Access access;
    QPointer<AppServices> root(services);
    access.teamMember = [root] { return PermissionUtils::isTeamMember(root ? root->teamContext() : nullptr); };
    access.hasPermission = [root](const QString& key) {
        return PermissionUtils::hasPermission(root ? root->teamContext() : nullptr, key);
    };
    access.actingFor = [root] { return actingForLeaderName(root.data()); };
    access.sessionContext = [root]() -> QCoro::Task<std::optional<SessionContext>> {
        if (!root) co_return std::nullopt;
        auto task = SessionContextCache::getSessionContext(root->auth());
        co_return co_await std::move(task);
    };
    access.homeRoute = [root] { return root ? RoleBasedNavigation::getHomeRouteSync(*root) : QStringLiteral("/login"); };
    return access;
}

} // namespace

const QList<std::pair<QString, QString>>& LeaderProfileController::promptKeys()
{
    // fetchData keeps only the prompts listed here and openInstructions takes its titles from
    // here. The keys also stand as targets in contentTiles, so a renamed key has to change in both
    // places.
    static const QList<std::pair<QString, QString>> keys{
        {QStringLiteral("relevancePrompt"), QStringLiteral("Relevance Prompt")},
        {QStringLiteral("tweetCreationPrompt"), QStringLiteral("Tweet Creation")},
        {QStringLiteral("linkedinPostCreationPrompt"), QStringLiteral("LinkedIn Post Creation")},
        {QStringLiteral("posterCreationPrompt"), QStringLiteral("Poster Creation")},
        {QStringLiteral("videoCreationPrompt"), QStringLiteral("Video Creation")},
        {QStringLiteral("memeCreationPrompt"), QStringLiteral("Meme Creation")},
    };
    return keys;
}

QString LeaderProfileController::researchPreview(const QString& text)
{
    // A text of exactly 200 characters stays whole; one of 201 becomes its first 200 and three
    // dots, 203 in all.
    return text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
}

// No profile data is requested here; that begins with start. The store is held as a shared
// pointer, so a coroutine with its own copy keeps it alive after the page has gone.
LeaderProfileController::LeaderProfileController(AppServices& services, Router* router, QString location, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_cache(services.sharedPreferences())
    , m_http(services.http())
    , m_router(router)
    , m_location(location.isEmpty() ? QStringLiteral("/unified-home/profile") : std::move(location))
    , m_access(profileAccess(&services))
    , m_competitors(new CompetitorsSectionModel(services.http(), services.toasts(), this))
{
}

LeaderProfileController::~LeaderProfileController() = default;

void LeaderProfileController::setAccess(Access access)
{
    // actingFor and sections read these functions on each call, so the signal makes the view ask
    // again. sessionContext is read just once, by start; replacing it later has no effect on the
    // session.
    m_access = std::move(access);
    Q_EMIT profileChanged();
}

QString LeaderProfileController::actingFor() const
{
    // A user who is not a team member gets an empty name even when the actingFor function would
    // return one. An unset function counts as no.
    const bool member = m_access.teamMember && m_access.teamMember();
    return member && m_access.actingFor ? m_access.actingFor() : QString();
}

std::optional<SessionTeamMembership> LeaderProfileController::delegatedLeader() const
{
    // Without a session context the user counts as acting for themselves.
    if (!m_session || m_session->hasOwnWorkspace || !m_session->teamMemberships || m_session->teamMemberships->isEmpty())
        return std::nullopt;
    // The primary membership wins wherever it stands in the list. Without one the first is taken,
    // which exists because an empty list has already returned above.
    for (const SessionTeamMembership& membership : *m_session->teamMemberships) {
        if (membership.isPrimary) return membership;
    }
    return m_session->teamMemberships->first();
}

QString LeaderProfileController::name() const
{
    // Until the profile arrives, or when it has no name, the delegated leader's name from the
    // session stands in, and after that the plain word.
    if (m_profile && !m_profile->name.isEmpty()) return m_profile->name;
    if (const auto leader = delegatedLeader(); leader && !leader->leaderName.isEmpty()) return leader->leaderName;
    return QStringLiteral("Leader");
}

QString LeaderProfileController::initial() const
{
    // " anna" gives "A"; a name made only of blanks trims to nothing and gives no initial.
    const QString shown = name().trimmed();
    return shown.isEmpty() ? QString() : shown.left(1).toUpper();
}

QVariantList LeaderProfileController::sections() const
{
    const bool member = m_access.teamMember && m_access.teamMember();
    // Someone who is not a team member is allowed everything. A member needs the named right, and
    // gets none when no hasPermission function is set. A member without any of these rights still
    // gets the leader card, the matters divider, the competitors and the footer, plus the banner
    // when there is a name to show.
    auto allowed = [&](const char* key) {
        return !member || (m_access.hasPermission && m_access.hasPermission(QString::fromLatin1(key)));
    };
    QVariantList out;
    if (!actingFor().isEmpty()) out << ActingForBanner;
    out << LeaderCard;
    if (allowed("research_view")) out << ResearchCard;
    if (allowed("social_media_view")) out << TrackGrid;
    if (allowed("content_management")) out << ContentGrid;
    out << MattersDivider;
    if (allowed("mandates_view")) out << DecisionsCard;
    out << Competitors;
    if (allowed("prompts_view")) out << ArchivedDivider << RelevanceCard;
    out << Footer;
    return out;
}

QVariantList LeaderProfileController::trackTiles()
{
    return {tile("News", "news", QStringLiteral("news")), tile("Twitter", "x", QStringLiteral("twitter")),
            tile("YouTube", "youtube", QStringLiteral("youtube")), tile("Facebook", "facebook", QStringLiteral("facebook")),
            tile("Instagram", "instagram", QStringLiteral("instagram"))};
}

QVariantList LeaderProfileController::contentTiles()
{
    // Each target is a key from promptKeys, the form openInstructions expects.
    return {tile("Tweet", "x", QStringLiteral("tweetCreationPrompt")),
            tile("LinkedIn", "linkedin", QStringLiteral("linkedinPostCreationPrompt")),
            tile("Poster", "media", QStringLiteral("posterCreationPrompt")),
            tile("Video", "play", QStringLiteral("videoCreationPrompt")),
            tile("Meme", "special", QStringLiteral("memeCreationPrompt"))};
}

QVariantList LeaderProfileController::decisionPreviews() const
{
    return decisionPreviewRows(m_decisions, 2);
}

void LeaderProfileController::start()
{
    // The flag is never reset, so a repeated call does nothing; a later reload goes through
    // fetchData directly.
    if (m_started) return;
    m_started = true;
    // The lambda captures nothing and takes the pointer as a parameter. Parameters live in the
    // coroutine's frame, while captures would go with the lambda object when start returns, before
    // the session read may have finished.
    auto run = [](QPointer<LeaderProfileController> self) -> QCoro::Task<void> {
        std::optional<SessionContext> session;
        if (self->m_access.sessionContext) {
            try {
                auto read = self->m_access.sessionContext();
                session = co_await std::move(read);
            } catch (const std::exception& e) {
                qCDebug(lcUi).noquote() << QStringLiteral("[ProfilePage] Error reading the session context: ")
                                               + QString::fromUtf8(e.what());
            }
        }
        if (!self) co_return;
        // Stored before fetchData starts, since delegatedLeader looks at it there. When the read
        // failed or gave nothing, m_session stays unset and the user's own profile is loaded.
        if (session) self->m_session = session;
        detach(self->fetchData(), QStringLiteral("profile data"));
        detach(self->fetchDecisions(), QStringLiteral("profile decisions"));
    };
    detach(run(this), QStringLiteral("profile start"));
}

// Reads the record and then the prompts into locals and publishes both together at the end. A
// failed record read, or a load overtaken by a newer one, therefore leaves the shown profile and
// prompts as they were.
QCoro::Task<void> LeaderProfileController::fetchData()
{
    QPointer<LeaderProfileController> self(this);
    // A later load (after the research editor) wins over an earlier one still running.
    const quint64 generation = ++m_dataGeneration;
    m_loading = true;
    Q_EMIT profileChanged();
    const std::optional<SessionTeamMembership> leader = delegatedLeader();
    Profile profile;
    QMap<QString, QString> prompts;
    // The coroutine goes on with these locals after an await, when the controller and its members
    // may no longer exist.
    const std::shared_ptr<PreferenceStore> cache = m_cache;
    DioClient& http = m_http;
    // The cached reads are of the time the load began.
    const QDateTime now = m_services ? m_services->clock().now() : QDateTime::currentDateTime();
    try {
        Json record = Json::object();
        if (leader) {
            auto read = UserService::fetchLeaderContext(http, cache, now, leader->leaderId);
            const Json context = co_await std::move(read);
            // A part that is missing or not an object is treated as an empty object, so the merge
            // below needs no further type checks.
            const Json* userPart = context.is_object() ? json::findExact(context, "user") : nullptr;
            const Json* profilePart = context.is_object() ? json::findExact(context, "profile") : nullptr;
            const Json user = userPart && userPart->is_object() ? *userPart : Json::object();
            record = profilePart && profilePart->is_object() ? *profilePart : Json::object();
            // Keeps the profile part as it came, because the next loop writes the user's values
            // over record, nulls included.
            const Json base = record;
            for (auto it = user.begin(); it != user.end(); ++it) record[it.key()] = it.value();
            // For these three keys a null from the user must not hide the profile's value: with a
            // null name in user and "Ann" in profile, the overlay leaves null and this loop puts
            // "Ann" back. When the profile lacks the key too, it is removed.
            for (const char* key : {"name", "email", "avatar"}) {
                const Json* fromUser = json::findExact(user, key);
                const Json* fromProfile = json::findExact(base, key);
                if (fromUser && !fromUser->is_null()) record[key] = *fromUser;
                else if (fromProfile) record[key] = *fromProfile;
                else record.erase(key);
            }
        } else {
            auto read = UserService::fetchUserProfile(http, cache, now);
            const std::optional<Json> body = co_await std::move(read);
            if (body && body->is_object()) record = *body;
        }
        // The client is the page's root's: with the page gone, the root may be too, so the
        // prompts are not asked for.
        if (!self) co_return;
        profile = Profile{profileTextOf(record, "name"), profileTextOf(record, "avatar"),
                          profileTextOf(record, "introduction"), profileTextOf(record, "researchContext")};
        Json source = Json::object();
        // The prompts have their own try block, so an error here does not discard the profile
        // already read. source then stays empty and each prompt becomes an empty text.
        try {
            auto read = UserService::fetchPrompts(http, cache, now);
            Json fetched = co_await std::move(read);
            if (fetched.is_object()) source = std::move(fetched);
        } catch (const std::exception& e) {
            qCDebug(lcUi).noquote() << QStringLiteral("Error fetching prompts: ") + QString::fromUtf8(e.what());
        }
        // Goes through the known keys rather than the answer: other entries are left out, and each
        // known key gets an entry even when the server sent none.
        for (const auto& [key, title] : promptKeys()) {
            const Json* value = json::findExact(source, key.toStdString());
            prompts.insert(key, value && !value->is_null() ? json::toText(*value) : QString());
        }
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("Error fetching profile data: ") + QString::fromUtf8(e.what());
        // An overtaken load must leave m_loading alone, because the newer load is still running or
        // has already settled it.
        if (!self || generation != self->m_dataGeneration) co_return;
        self->m_loading = false;
        Q_EMIT self->profileChanged();
        co_return;
    }
    if (!self || generation != self->m_dataGeneration) co_return;
    self->m_profile = profile;
    self->m_prompts = prompts;
    self->m_loading = false;
    Q_EMIT self->profileChanged();
}

QCoro::Task<void> LeaderProfileController::fetchDecisions()
{
    QPointer<LeaderProfileController> self(this);
    QList<Decision> found;
    // The client's clock is its root's, and stays as long as the read may take.
    const std::shared_ptr<Clock> clock = m_http.sharedClock();
    try {
        DecisionRepository repository(m_http, *clock);
        PaginationParams params;
        params.page = 1;
        // One more than decisionPreviews shows.
        params.limit = 3;
        auto read = repository.getDecisions(params);
        const PaginatedResponse<Decision> page = co_await std::move(read);
        found = page.items;
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("Error fetching decisions: ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    // After an error found is still empty, so the page stops waiting and hasDecisions is false.
    self->m_decisions = found;
    self->m_decisionsLoading = false;
    Q_EMIT self->decisionsChanged();
}

void LeaderProfileController::openInstructions(const QString& key)
{
    if (m_instructions) return;
    // A key that promptKeys does not list serves as its own title.
    QString title = key;
    for (const auto& [known, knownTitle] : promptKeys()) {
        if (known == key) title = knownTitle;
    }
    m_instructions = new InstructionsEditor(title, m_prompts.value(key), this);
    connect(m_instructions, &InstructionsEditor::finished, this, [this, key](std::optional<QString> text) {
        // The editor is the sender of the signal being handled, so it cannot be deleted on the
        // spot. The pointer is cleared before editorsChanged, so the view already reads that no
        // editor is open.
        if (m_instructions) m_instructions->deleteLater();
        m_instructions = nullptr;
        Q_EMIT editorsChanged();
        // The save starts before a held-back navigation takes the page away; it runs to its end.
        if (text) detach(savePrompt(key, *text), QStringLiteral("profile prompt save"));
        // Runs whether or not a text came back, since the guard was set for each opened editor.
        m_guard.release();
    });
    guardEditor(m_instructions);
    Q_EMIT editorsChanged();
}

QCoro::Task<void> LeaderProfileController::savePrompt(QString key, QString text)
{
    QPointer<LeaderProfileController> self(this);
    // The new text shows at once and the old one is kept for a failure. Example: "A" replaces
    // "old", then "B" replaces "A" while the first request runs; if the request for "A" fails, the
    // shown text is "B" and stays.
    const QString previous = m_prompts.value(key);
    m_prompts.insert(key, text);
    Q_EMIT profileChanged();
    try {
        // The request runs to its end even when the page has gone, so the cache is still cleared.
        auto request = UserService::updatePrompt(m_http, m_cache, key, text);
        co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ProfilePage] Failed to update ") + key + QStringLiteral(": ")
                                       + QString::fromUtf8(e.what());
        if (!self) co_return;
        // Only put the old text back when nothing newer was written meanwhile.
        if (self->m_prompts.value(key) == text) self->m_prompts.insert(key, previous);
        Q_EMIT self->profileChanged();
        if (self->m_services)
            self->m_services->toasts().show(QStringLiteral("Failed to update"), QStringLiteral("Please try again."),
                                            ToastVariant::error);
    }
}

void LeaderProfileController::openResearchContext()
{
    if (m_research) return;
    // The editor gets the full text, not the shortened one that researchText shows.
    m_research = new ResearchContextEditor(m_services.get(), researchContext(), this);
    connect(m_research, &ResearchContextEditor::finished, this, [this] {
        if (m_research) m_research->deleteLater();
        m_research = nullptr;
        Q_EMIT editorsChanged();
        // The editor saved on its own: read the profile afresh (the leader's entry stays).
        UserService::forgetProfile(*m_cache);
        // A navigation the editor's question held back now takes the page away.
        if (m_guard.release()) return;
        // Reached only when no held-back navigation went ahead. The reload raises
        // m_dataGeneration, and the old profile stays visible until the new one is in.
        detach(fetchData(), QStringLiteral("profile reload"));
    });
    guardEditor(m_research);
    Q_EMIT editorsChanged();
}

void LeaderProfileController::openTracker(const QString& type)
{
    navigate(QStringLiteral("/profile/track/") + type, true);
}

void LeaderProfileController::guardEditor(ProfileTextSession* editor)
{
    m_guard.installOverEditor(m_router, this, m_location, editor);
}

void LeaderProfileController::openDecision(const QString& id) { navigate(QStringLiteral("/decisions/") + pathSegment(id), true); }
void LeaderProfileController::openAllDecisions() { navigate(QStringLiteral("/decisions"), true); }

void LeaderProfileController::dragEnded(qreal velocityX, qreal windowWidth)
{
    // In a window 400 wide, a speed of -800 goes home, while -500 exactly or any drag to the right
    // does nothing. From a width of 840 on, the gesture is ignored.
    if (windowWidth >= 840 || velocityX >= -500) return;
    goHome();
}

void LeaderProfileController::goHome()
{
    // Without a homeRoute function the fallback is "/unified-home". push is false here, unlike for
    // the tracker and decision pages.
    navigate(m_access.homeRoute ? m_access.homeRoute() : QStringLiteral("/unified-home"), false);
}

void LeaderProfileController::navigate(const QString& location, bool push)
{
    navigatePage(m_navigate, m_services.get(), location, push);
}
