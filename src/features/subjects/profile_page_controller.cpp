/*
 * Runs the "Personalize" page: reads the profile, the prompts and the first decisions one after
 * another, and applies them together once the last answer is in. Its coroutines hold a QPointer to
 * the page and check it after waiting, since the page can go while a request runs. Leaving is
 * decided by one guard at a time, the page's own or the open editor's, and closing an editor hands
 * the place back. An instruction edit shows at once and is undone if its save fails, while closing
 * the research editor makes a page that stays read everything again.
 */
#include "features/subjects/profile_page_controller.h"

#include "features/subjects/decision_previews.h"
#include "app/toast_queue.h"
#include "repositories/decision_repository.h"
#include "routing/router.h"
#include "services/user_service.h"
#include "storage/data_cache.h"
#include "net/dio_client.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <QDebug>

namespace {

QVariantMap personalizeRow(const char* key, const char* title, const char* icon, const char* subtitle)
{
    // fromLatin1 maps each byte to one character, so the row texts must stay plain Latin-1; a
    // UTF-8 curly quote would show as several wrong characters.
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("title"), QString::fromLatin1(title)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("subtitle"), QString::fromLatin1(subtitle)}};
}

} // namespace

namespace personalize_rules {

QString cutText(const QString& text, int maxChars)
{
    // Lengths are in QString's UTF-16 units, and the dots come on top of the limit: with maxChars
    // 200, a text of 200 is returned whole and one of 201 becomes 203 long.
    if (text.size() <= maxChars) return text;
    return text.left(maxChars) + QStringLiteral("...");
}

QString researchPreview(const QString& text, bool expanded) { return cutText(text, expanded ? 800 : 200); }

QString relevancePreview(const QString& text) { return cutText(text, 300); }

int decisionsShown(bool expanded) { return expanded ? 3 : 2; }

QString decisionsFooter(int loaded, bool expanded)
{
    // With 3 loaded, the phone layout shows 2 and offers "View all decisions"; the expanded layout
    // shows all 3, so it offers "Manage decisions".
    return loaded > decisionsShown(expanded) ? QStringLiteral("View all decisions") : QStringLiteral("Manage decisions");
}

const QList<std::pair<QString, QString>>& promptKeys()
{
    // These keys are used to read the fetched prompts and to title the editor. The creation rows
    // carry the same keys, so a key changed in one place must change in the other, or its row
    // opens an empty text titled with the bare key.
    static const QList<std::pair<QString, QString>> keys{
        {QStringLiteral("relevancePrompt"), QStringLiteral("Relevance Prompt")},
        {QStringLiteral("tweetCreationPrompt"), QStringLiteral("Tweet Creation")},
        {QStringLiteral("linkedinPostCreationPrompt"), QStringLiteral("LinkedIn Post")},
        {QStringLiteral("posterCreationPrompt"), QStringLiteral("Poster Creation")},
        {QStringLiteral("videoCreationPrompt"), QStringLiteral("Video Creation")},
        {QStringLiteral("memeCreationPrompt"), QStringLiteral("Meme Creation")},
    };
    return keys;
}

} // namespace personalize_rules

ProfilePageController::ProfilePageController(AppServices* services, Router* router, QString location, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_cache(services->sharedPreferences())
    , m_http(services->http())
    , m_router(router)
    , m_location(location.isEmpty() ? QStringLiteral("/profile") : std::move(location))
    , m_competitors(services->http(), services->toasts())
{
    // Every known key exists from the start with an empty text, so the map has the same keys
    // before the first load as after it.
    for (const auto& [key, title] : personalize_rules::promptKeys()) m_prompts.insert(key, QString());
    guardPage();
    // The router keeps one guard at a time: a page shown over this one may have put its own, so
    // coming back here puts the page's guard back.
    if (m_router) {
        connect(m_router, &Router::routeChanged, this, [this] {
            if (m_router && m_router->currentPath() == m_location) guardPage();
        });
    }
}

void ProfilePageController::guardPage()
{
    // An open editor's guard speaks for the page until the editor closes.
    if (!m_router || m_editorGuard.installed()) return;
    // The router keeps the callback, so it holds a QPointer rather than a bare this; with the page
    // or its router gone, it lets the navigation through.
    QPointer<ProfilePageController> self(this);
    m_router->setLeaveGuard(this, m_location, [self] {
        if (!self || !self->m_router) return true;
        // The back handling pops when there is a page beneath: the step back may go ahead.
        if (self->m_router->canPop()) return true;
        // Nothing lies beneath here, so back() cannot pop and raises the exit question instead;
        // the false keeps the router where it is until that is answered.
        self->back();
        return false;
    });
}

void ProfilePageController::guardEditor(ProfileTextSession* editor)
{
    m_editorGuard.installOverEditor(m_router, this, m_location, editor);
}

bool ProfilePageController::editorClosed()
{
    // True means the held-back navigation has been carried out, so a guard put back here would
    // speak for a page already left.
    if (m_editorGuard.release()) return true;
    guardPage();
    return false;
}

QString ProfilePageController::text(const char* key) const
{
    // Before the first successful load, and for a field that is missing or not a string, the
    // answer is an empty text. For researchContext that empty text makes the opened editor fetch
    // its own.
    if (!m_profile || !m_profile->is_object()) return {};
    const Json* value = json::findExact(*m_profile, key);
    return value && value->is_string() ? json::toText(*value) : QString();
}

QVariantList ProfilePageController::trackerRows()
{
    return {personalizeRow("news", "News", "newspaper", "Track news sources"),
            personalizeRow("twitter", "Twitter / X", "twitter", "Follow accounts"),
            personalizeRow("youtube", "YouTube", "youtube", "Track channels"),
            personalizeRow("facebook", "Facebook", "facebook", "Monitor pages"),
            personalizeRow("instagram", "Instagram", "instagram", "Follow accounts")};
}

QVariantList ProfilePageController::creationRows()
{
    return {personalizeRow("tweetCreationPrompt", "Tweet Creation", "twitter", "Guide how tweets are crafted"),
            personalizeRow("linkedinPostCreationPrompt", "LinkedIn Post", "linkedin", "Shape your professional posts"),
            personalizeRow("posterCreationPrompt", "Poster Creation", "image", "Set poster design guidelines"),
            personalizeRow("videoCreationPrompt", "Video Creation", "play", "Direct video content style"),
            personalizeRow("memeCreationPrompt", "Meme Creation", "sparkles", "Tune meme tone and humor")};
}

QVariantList ProfilePageController::decisionPreviews(bool expanded) const
{
    return decisionPreviewRows(m_decisions, personalize_rules::decisionsShown(expanded));
}

void ProfilePageController::start()
{
    if (m_started) return;
    m_started = true;
    m_competitors.load();
    load();
}

void ProfilePageController::load()
{
    m_loading = true;
    Q_EMIT changed();
    // The number is raised before the coroutine starts and passed by value, so each run keeps its
    // own to compare with the newest when it ends.
    runLoad(++m_generation);
}

void ProfilePageController::forgetCached()
{
    // A failed clear is only logged, so refresh() still goes on to its load and a closing editor
    // still finishes.
    try {
        DataCache::clear(*m_cache, QStringLiteral("profile"));
        DataCache::clear(*m_cache, QStringLiteral("user_prompts"));
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Cache clear failed: ") + QString::fromUtf8(e.what());
    }
}

void ProfilePageController::refresh()
{
    // Must come before load(), which reads through these entries and could otherwise answer with
    // the old texts.
    forgetCached();
    m_competitors.load();
    load();
}

QCoro::Task<void> ProfilePageController::runLoad(quint64 generation)
{
    QPointer<ProfilePageController> self(this);
    std::optional<Json> profile;
    QMap<QString, QString> prompts;
    QList<Decision> decisions;
    bool failed = false;
    const std::shared_ptr<PreferenceStore> cache = m_cache;
    DioClient& http = m_http;
    // Both cached reads are of the time the load began.
    const QDateTime now = m_services ? m_services->clock().now() : QDateTime::currentDateTime();
    try {
        auto readProfile = UserService::fetchUserProfile(http, cache, now);
        std::optional<Json> body = co_await std::move(readProfile);
        // The client is the page's root's: with the page gone, the root may be too (an answer
        // that arrives as the window closes), so nothing more is sent through it.
        if (!self) co_return;
        // Without a usable profile the whole load fails and the page keeps what it showed before.
        // The prompts and decisions below have their own handlers: if one of them fails, it ends
        // up empty and the rest is still applied.
        if (!body || !body->is_object()) throw std::runtime_error("the profile is not a map");
        profile = std::move(body);
        Json raw = Json::object();
        try {
            auto readPrompts = UserService::fetchPrompts(http, cache, now);
            Json fetched = co_await std::move(readPrompts);
            if (fetched.is_object()) raw = std::move(fetched);
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Error fetching prompts: ") + QString::fromUtf8(e.what());
        }
        if (!self) co_return;
        // Goes by the known keys, not by what was fetched: a missing or null value becomes an
        // empty text, and unknown keys are ignored.
        for (const auto& [key, title] : personalize_rules::promptKeys()) {
            const Json* value = json::findExact(raw, key.toStdString());
            prompts.insert(key, value && !value->is_null() ? json::toText(*value) : QString());
        }
        try {
            // The client's clock is its root's, and stays as long as the read may take.
            const std::shared_ptr<Clock> clock = http.sharedClock();
            DecisionRepository repository(http, *clock);
            PaginationParams params;
            params.page = 1;
            // Five are enough for the previews of either layout, and more than are shown, so the
            // footer can tell that there are others. decisionCount() therefore counts the loaded
            // ones, not all that exist.
            params.limit = 5;
            auto readDecisions = repository.getDecisions(params);
            const PaginatedResponse<Decision> page = co_await std::move(readDecisions);
            decisions = page.items;
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Error fetching decisions: ") + QString::fromUtf8(e.what());
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Profile page error: ") + QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self) co_return;
    // A load started later decides what shows.
    if (generation != self->m_generation) {
        qDebug().noquote() << "[ProfilePage] an earlier load answered after a later one; dropped";
        co_return;
    }
    if (!failed) {
        self->m_profile = std::move(profile);
        self->m_prompts = std::move(prompts);
        self->m_decisions = std::move(decisions);
    }
    self->m_loading = false;
    Q_EMIT self->changed();
    if (!failed) Q_EMIT self->decisionsChanged();
}

void ProfilePageController::openInstructions(const QString& key)
{
    // One instruction editor at a time: a second request is ignored until the open one has
    // finished.
    if (m_instructions) return;
    QString title = key;
    for (const auto& [known, knownTitle] : personalize_rules::promptKeys()) {
        if (known == key) title = knownTitle;
    }
    m_instructions = new InstructionsEditor(title, m_prompts.value(key), this);
    connect(m_instructions, &InstructionsEditor::finished, this, [this, key](std::optional<QString> text) {
        // The editor is still emitting finished() at this point, so it must not be deleted
        // directly. The pointer is cleared before editorsChanged so that the view reads null and
        // lets go of it.
        if (m_instructions) m_instructions->deleteLater();
        m_instructions = nullptr;
        Q_EMIT editorsChanged();
        // The save starts before a held-back navigation takes the page away; it runs to its end.
        if (text) savePrompt(key, *text);
        editorClosed();
    });
    guardEditor(m_instructions);
    Q_EMIT editorsChanged();
}

QCoro::Task<void> ProfilePageController::savePrompt(QString key, QString text)
{
    QPointer<ProfilePageController> self(this);
    // The new text shows before the server has answered; the old one is kept for putting back. Key
    // and text are taken by value because the request outlasts the caller's strings.
    const QString previous = m_prompts.value(key);
    m_prompts.insert(key, text);
    Q_EMIT changed();
    bool ok = false;
    try {
        auto request = UserService::updatePrompt(m_http, m_cache, key, text);
        co_await std::move(request);
        ok = true;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[ProfilePage] Failed to update ") + key + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    if (ok || !self) co_return;
    // Only put the old text back when nothing newer was written meanwhile.
    if (self->m_prompts.value(key) == text) self->m_prompts.insert(key, previous);
    Q_EMIT self->changed();
    if (self->m_services) self->m_services->toasts().show(QStringLiteral("Failed to update"), QStringLiteral("Please try again."), ToastVariant::error);
}

void ProfilePageController::openResearchContext()
{
    if (m_research || !m_services) return;
    m_research = new ResearchContextEditor(m_services.data(), researchContext(), this);
    connect(m_research, &ResearchContextEditor::finished, this, [this] {
        if (m_research) m_research->deleteLater();
        m_research = nullptr;
        Q_EMIT editorsChanged();
        // A navigation the editor's question held back now takes the page away.
        // The saved text is read afresh either way: the next visit must not show the old one.
        if (editorClosed()) {
            forgetCached();
            return;
        }
        refresh();
    });
    guardEditor(m_research);
    Q_EMIT editorsChanged();
}

void ProfilePageController::openTracker(const QString& type)
{
    if (m_router) m_router->push(QStringLiteral("/profile/track/") + pathSegment(type));
}

void ProfilePageController::addTracker(const QString& type) { runAddTracker(type); }

QCoro::Task<void> ProfilePageController::runAddTracker(QString type)
{
    QPointer<ProfilePageController> self(this);
    if (!m_router) co_return;
    // Waits until the pushed form closes. A form left without a result gives an invalid QVariant,
    // which reads as false, so nothing is reloaded.
    const QVariant result = co_await m_router->pushForResult(QStringLiteral("/profile/track/") + pathSegment(type) + QStringLiteral("/add"));
    // Added: read again, without clearing the caches.
    if (self && result.toBool()) self->load();
}

void ProfilePageController::openDecisions()
{
    if (m_router) m_router->push(QStringLiteral("/decisions"));
}

void ProfilePageController::openDecision(const QString& id)
{
    if (m_router) m_router->push(QStringLiteral("/decisions/") + pathSegment(id));
}

void ProfilePageController::setExpanded(bool expanded)
{
    if (m_expanded == expanded) return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
    // Previews and footer are worked out from m_expanded on reading, so a layout switch needs only
    // this signal and no new load.
    Q_EMIT decisionsChanged();
}

bool ProfilePageController::back()
{
    if (m_router && m_router->canPop()) return m_router->pop();
    // A repeated back press while the question is open changes nothing and sends no second signal.
    if (!m_askingExit) {
        m_askingExit = true;
        Q_EMIT askingExitChanged();
    }
    return false;
}

void ProfilePageController::answerExit(const QVariant& answer)
{
    if (!m_askingExit) return;
    m_askingExit = false;
    // The type is checked as well as the value because toBool() converts: a string "true" would
    // otherwise count as the confirm button. The question is already closed by then, so a second
    // answer is ignored.
    Q_EMIT askingExitChanged();
    // Only the confirm button answers true; a tap outside gives nothing.
    if (answer.metaType() == QMetaType::fromType<bool>() && answer.toBool()) Q_EMIT exitConfirmed();
}
