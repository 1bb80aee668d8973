/*
 * Runs one tracked page: a fixed record that gives title, header and assistant snapshot, and a
 * list of posts that is loaded and reloaded. start and refresh both launch loadPosts, which
 * fetches by platform, stores the outcome in the members and passes it on. The post list does not
 * read those members itself: feedList copies platform, posts, loading and error into it, so it has
 * to run after they change and before changed is emitted. The generation number decides which of
 * several running loads may write.
 */
#include "features/social/profile/tracked_page_detail_controller.h"

#include "features/social/profile/social_profile.h"
#include "features/social/services/sm_account_service.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// Points into the record and tells a key that holds null from a key that is absent, which
// firstTracked and serialize depend on.
const Json* trackedKey(const Json& record, const char* key)
{
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// The first of the keys the record has (an empty text counts), as text; empty when none.
QString firstTracked(const Json& record, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        // The first key found ends the search even when its value is null or empty; later keys are
        // not tried.
        if (const Json* value = trackedKey(record, key)) return value->is_null() ? QString() : json::toText(*value);
    }
    return {};
}

} // namespace

TrackedPageDetailController::TrackedPageDetailController(Needs needs, QString platform, Json record, QObject* parent)
    : QObject(parent)
    , m_service(needs.service)
    , m_platform(std::move(platform))
    , m_record(new Json(record.is_object() ? std::move(record) : Json::object()))
    , m_postList(needs.service, needs.toasts, needs.clock, needs.frames)
{
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("tracked_pages.detail");
    host.contextTitle = QStringLiteral("This tracked page");
    // Reads the members when called, not now, so the context must not outlive the record.
    host.serializeLoaded = [this]() -> std::optional<Json> { return serialize(m_platform, *m_record); };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(needs.screen), std::move(host));
    // Gives the list its loading state at once, before start is called.
    feedList(true);
}

TrackedPageDetailController::~TrackedPageDetailController()
{
    // The context's callback reads the record, so the context goes first and the record after it.
    m_screen.reset();
    delete m_record;
}

QString TrackedPageDetailController::title() const
{
    // With "name" present but empty, "username" is not tried and the platform's wording below is
    // used.
    const QString named = firstTracked(*m_record, {"name", "username"});
    if (!named.isEmpty()) return named;
    return m_platform == QLatin1String("facebook") ? QStringLiteral("Facebook Page") : QStringLiteral("Instagram Account");
}

int TrackedPageDetailController::headerPlatform() const
{
    return int(m_platform == QLatin1String("facebook") ? SocialPlatform::facebook : SocialPlatform::instagram);
}

QVariantMap TrackedPageDetailController::header() const
{
    return social_profile::present(*m_record, static_cast<SocialPlatform>(headerPlatform()));
}

QVariantMap TrackedPageDetailController::record() const
{
    // Goes through JSON text, since that is the form both Json and Qt's variants can read.
    return QJsonDocument::fromJson(QByteArray::fromStdString(m_record->dump())).toVariant().toMap();
}

Json TrackedPageDetailController::serialize(const QString& platform, const Json& record)
{
    Json out = Json::object();
    json::put(out, "id", firstTracked(record, {"id", "username", "url"}));
    json::put(out, "platform", platform);
    for (const char* key : {"name", "username", "handle", "url", "followerCount"}) {
        // Copied as it stands, so a number stays a number and a null stays null, unlike "id",
        // which is turned into text.
        if (const Json* value = trackedKey(record, key)) out[key] = *value;
    }
    return out;
}

void TrackedPageDetailController::start()
{
    // A second call would start the context again and fetch the posts twice.
    if (m_started) return;
    m_started = true;
    m_screen->start();
    detach(loadPosts(), QStringLiteral("[TrackedPageDetail] load"));
}

void TrackedPageDetailController::refresh()
{
    m_loading = true;
    m_error.reset();
    // The posts are unchanged at this point, so the list keeps the earlier ones while loading.
    feedList(false);
    Q_EMIT changed();
    detach(loadPosts(), QStringLiteral("[TrackedPageDetail] refresh"));
}

QCoro::Task<void> TrackedPageDetailController::loadPosts()
{
    QPointer self(this);
    // The first load takes 1 and a refresh during it takes 2; when the first answer arrives, 1 no
    // longer equals 2 and it is dropped.
    const int generation = ++m_generation;
    const bool facebook = m_platform == QLatin1String("facebook");
    const bool instagram = m_platform == QLatin1String("instagram");
    std::optional<QList<Json>> posts;
    QString failure;
    if (facebook || instagram) {
        const QString target = facebook ? firstTracked(*m_record, {"url", "pageUrl"}) : firstTracked(*m_record, {"username", "handle"});
        if (target.isEmpty()) {
            failure = facebook ? QStringLiteral("No page URL available") : QStringLiteral("No handle available");
        } else {
            SMAccountService& service = m_service;
            // The page may be destroyed while the reply is awaited, so the outcome stays in locals
            // until the check below.
            ClientReply<QList<Json>> reply;
            if (facebook) {
                auto fetching = service.getPublicFacebookPosts(target);
                reply = co_await fetching;
            } else {
                auto fetching = service.getPublicInstagramPosts(target);
                reply = co_await fetching;
            }
            // A good reply without a value counts as an empty list, not as a failure.
            if (reply.ok()) posts = reply.value.value_or(QList<Json>{});
            else failure = reply.error;
        }
    } else {
        posts = QList<Json>{};
    }
    // self is tested first, because reading m_generation on a destroyed page would be invalid. A
    // dropped load leaves m_loading alone, as the newer load clears it.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    if (posts) {
        m_posts = std::move(*posts);
        m_error.reset();
    } else {
        // The detail goes to the log only; the view gets one fixed text.
        qCWarning(lcSocial).noquote() << QStringLiteral("[TrackedPageDetail] Posts load error: ") + failure;
        m_error = QStringLiteral("Could not load posts");
    }
    feedList(posts.has_value());
    Q_EMIT changed();
}

void TrackedPageDetailController::feedList(bool postsChanged)
{
    SocialPostListController::Inputs inputs;
    inputs.platform = m_platform;
    for (const Json& post : m_posts) inputs.posts.append(PostInput(post));
    inputs.isLoading = m_loading;
    inputs.error = m_error;
    inputs.onRetry = [this] { refresh(); };
    m_postList.setInputs(std::move(inputs), postsChanged);
}
