/*
 * Loads one account's profile and posts through coroutines and turns the replies into display
 * values. The constructor, the retries and refresh all end in loadProfile and loadPosts, which
 * store their result and emit changed; the getters work out their answer from that stored state on
 * each call. The post list holds its own inputs, so feedList has to run after the posts state
 * changes and before changed is emitted.
 */
#include "features/social/pages/account_detail_controller.h"

#include "utils/async.h"
#include "utils/format_utils.h"

#include <QPointer>

AccountDetailController::AccountDetailController(Route route, SMAccountService& service, ToastQueue& toasts, Clock& clock,
                                                 std::shared_ptr<FrameScheduler> frames, SocialPostListController::PanelVideoOpener openInPanel,
                                                 PanelMediaPlayerFactory videoPlayers, QObject* parent)
    : QObject(parent)
    , m_route(std::move(route))
    , m_service(service)
    , m_postList(service, toasts, clock, std::move(frames), std::move(openInPanel), std::move(videoPlayers))
{
    // An empty id counts as no focus at all. This must happen before feedList, which hands the id
    // to the list.
    if (m_route.focusPostId && m_route.focusPostId->isEmpty()) m_route.focusPostId.reset();
    // The list receives its loading state and retry callback before a request is started.
    feedList(false);
    if (!supported()) return;
    detach(loadProfile(), QStringLiteral("account profile"));
    detach(loadPosts(), QStringLiteral("account posts"));
}

QString AccountDetailController::platformLabel(const QString& platform)
{
    const QString key = platform.toUpper();
    if (key == QLatin1String("FACEBOOK")) return QStringLiteral("Facebook");
    if (key == QLatin1String("INSTAGRAM")) return QStringLiteral("Instagram");
    if (key == QLatin1String("TWITTER")) return QStringLiteral("Twitter / X");
    if (key == QLatin1String("YOUTUBE")) return QStringLiteral("YouTube");
    if (key == QLatin1String("LINKEDIN")) return QStringLiteral("LinkedIn");
    // An unknown platform keeps the spelling it came with, not the upper-cased key used for the
    // comparison.
    return platform;
}

QString AccountDetailController::platformIcon(const QString& platform)
{
    const QString key = platform.toUpper();
    if (key == QLatin1String("FACEBOOK")) return QStringLiteral("facebook");
    if (key == QLatin1String("INSTAGRAM")) return QStringLiteral("instagram");
    if (key == QLatin1String("TWITTER")) return QStringLiteral("x");
    if (key == QLatin1String("YOUTUBE")) return QStringLiteral("youtube");
    if (key == QLatin1String("LINKEDIN")) return QStringLiteral("linkedin");
    // The fallback gives iconSource a complete path for any platform text.
    return QStringLiteral("activity");
}

QString AccountDetailController::iconSource() const
{
    return QStringLiteral("qrc:/assets/icons/") + platformIcon(m_route.platform) + QStringLiteral(".svg");
}

// The order of the tests matters. A failed reload leaves the earlier profile stored, so the error
// has to be tested before the stored profile or the failure would be hidden behind Ready.
AccountDetailController::Profile AccountDetailController::profile() const
{
    if (m_loadingProfile) return Profile::Loading;
    if (m_profileError) return Profile::Error;
    if ((isFacebook() && m_facebookProfile) || (isInstagram() && m_instagramProfile)) return Profile::Ready;
    return Profile::None;
}

QString AccountDetailController::pictureUrl() const
{
    if (isFacebook() && m_facebookProfile) return m_facebookProfile->profilePicture.value_or(QString());
    if (isInstagram() && m_instagramProfile) return m_instagramProfile->profilePicture.value_or(QString());
    return {};
}

QString AccountDetailController::name() const
{
    if (isFacebook() && m_facebookProfile) {
        const auto& n = m_facebookProfile->name;
        // A Facebook name that is present but empty is treated like a missing one.
        return n && !n->isEmpty() ? *n : QStringLiteral("Facebook Page");
    }
    if (isInstagram() && m_instagramProfile) {
        if (m_instagramProfile->name) return *m_instagramProfile->name;
        if (m_instagramProfile->username) return *m_instagramProfile->username;
        return QStringLiteral("Instagram User");
    }
    return {};
}

QString AccountDetailController::letter() const { return post_rules::avatarLetter(name()); }

QString AccountDetailController::bio() const
{
    if (isFacebook() && m_facebookProfile) return m_facebookProfile->bio.value_or(QString());
    if (isInstagram() && m_instagramProfile) return m_instagramProfile->biography.value_or(QString());
    return {};
}

QVariantList AccountDetailController::stats() const
{
    const auto stat = [](const char* label, std::optional<qint64> value) {
        // A count the reply leaves out is formatted as 0, so the number of entries stays fixed for
        // each platform.
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)}, {QStringLiteral("value"), formatCount(value.value_or(0))}};
    };
    if (isFacebook() && m_facebookProfile) return {stat("Followers", m_facebookProfile->followerCount), stat("Fans", m_facebookProfile->fanCount)};
    if (isInstagram() && m_instagramProfile) {
        return {stat("Followers", m_instagramProfile->followerCount), stat("Following", m_instagramProfile->followingCount),
                stat("Posts", m_instagramProfile->mediaCount)};
    }
    return {};
}

// Passes a fresh copy of the posts state to the list. Pass true for postsChanged when a load has
// just delivered posts, and false when only the loading flag or the error has moved.
void AccountDetailController::feedList(bool postsChanged)
{
    SocialPostListController::Inputs inputs;
    inputs.platform = m_route.platform;
    inputs.platformUserId = m_route.platformUserId;
    inputs.posts = m_posts;
    inputs.isLoading = m_loadingPosts;
    inputs.error = m_postsError;
    inputs.onRetry = [this] { retryPosts(); };
    inputs.focusPostId = m_route.focusPostId;
    m_postList.setInputs(std::move(inputs), postsChanged);
}

QCoro::Task<void> AccountDetailController::loadProfile()
{
    // The controller can be deleted while the request is pending. Until this pointer has been
    // tested after the await, the reply is kept in locals and no member is touched.
    const QPointer<AccountDetailController> self(this);
    // Each call takes the next number. If a second load starts while number 1 is waiting, the
    // counter becomes 2, and the first reply finds 1 != 2 and is dropped, whichever arrives first.
    const quint64 mine = ++m_profileGeneration;
    const QString id = m_route.platformUserId;
    QString failure;
    bool ok = false;
    std::optional<FacebookProfile> fb;
    std::optional<InstagramProfile> ig;
    if (isFacebook()) {
        ClientReply<FacebookProfile> reply = co_await m_service.getFacebookProfile(id);
        ok = reply.ok();
        if (ok) fb = std::move(reply.value);
        else failure = reply.message.isEmpty() ? reply.error : reply.message;
    } else {
        ClientReply<InstagramProfile> reply = co_await m_service.getInstagramProfile(id);
        ok = reply.ok();
        if (ok) ig = std::move(reply.value);
        else failure = reply.message.isEmpty() ? reply.error : reply.message;
    }
    if (!ok) qCWarning(lcSocial).noquote() << QStringLiteral("[AccountDetail] Profile load error: ") + failure;
    // The pointer must be tested first: reading m_profileGeneration on a deleted controller would
    // touch freed memory.
    if (!self || mine != m_profileGeneration) co_return;
    if (ok) {
        // Both are assigned, although one was fetched, so that the other ends up empty.
        m_facebookProfile = std::move(fb);
        m_instagramProfile = std::move(ig);
        m_profileError.reset();
    } else {
        // A failure text of up to 100 characters is appended for the user; from 101 on only the
        // general sentence is shown, and the full text is in the log.
        m_profileError = failure.size() <= 100 ? QStringLiteral("Could not load profile: ") + failure : QStringLiteral("Could not load profile");
    }
    m_loadingProfile = false;
    Q_EMIT changed();
}

QCoro::Task<void> AccountDetailController::loadPosts()
{
    const QPointer<AccountDetailController> self(this);
    const quint64 mine = ++m_postsGeneration;
    const QString id = m_route.platformUserId;
    // Stays unset on failure, while a successful reply without posts sets it to an empty list. The
    // code below tells the two cases apart by this alone.
    std::optional<QList<PostInput>> posts;
    QString failure;
    if (isFacebook()) {
        const ClientReply<QList<FacebookPost>> reply = co_await m_service.getFacebookPosts(id);
        if (reply.ok()) {
            posts.emplace();
            for (const FacebookPost& p : *reply.value) posts->append(p);
        } else {
            failure = reply.error;
        }
    } else {
        const ClientReply<QList<InstagramPost>> reply = co_await m_service.getInstagramPosts(id);
        if (reply.ok()) {
            posts.emplace();
            for (const InstagramPost& p : *reply.value) posts->append(p);
        } else {
            failure = reply.error;
        }
    }
    if (!posts) qCWarning(lcSocial).noquote() << QStringLiteral("[AccountDetail] Posts load error: ") + failure;
    // The same check as in loadProfile, against the posts' own counter, so a newer profile load
    // does not discard a posts reply.
    if (!self || mine != m_postsGeneration) co_return;
    m_loadingPosts = false;
    if (posts) {
        m_posts = std::move(*posts);
        m_postsError.reset();
    } else {
        // m_posts is left as it was, so after a failed reload the list receives the earlier posts
        // together with the error.
        m_postsError = QStringLiteral("Could not load posts");
    }
    feedList(posts.has_value());
    Q_EMIT changed();
}

void AccountDetailController::retryProfile()
{
    if (!supported()) return;
    // The flag is set and announced before the request starts, so the header shows Loading in
    // place of the old error. The posts are not reloaded.
    m_loadingProfile = true;
    m_profileError.reset();
    Q_EMIT changed();
    detach(loadProfile(), QStringLiteral("account profile"));
}

void AccountDetailController::retryPosts()
{
    if (!supported()) return;
    m_loadingPosts = true;
    m_postsError.reset();
    // The list must get the cleared error and the loading flag before the new request can answer.
    feedList(false);
    Q_EMIT changed();
    detach(loadPosts(), QStringLiteral("account posts"));
}

void AccountDetailController::refresh()
{
    if (!supported()) {
        // Nothing is requested here, but whoever waits for the end of the pull still needs the
        // signal.
        Q_EMIT refreshed();
        return;
    }
    detach(runRefresh(), QStringLiteral("account refresh"));
}

QCoro::Task<void> AccountDetailController::runRefresh()
{
    const QPointer<AccountDetailController> self(this);
    const quint64 mine = ++m_refreshGeneration;
    m_loadingProfile = true;
    m_loadingPosts = true;
    m_profileError.reset();
    m_postsError.reset();
    m_refreshing = true;
    feedList(false);
    Q_EMIT changed();
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first await. Awaiting each call directly would run them one after the other.
    QCoro::Task<void> profile = loadProfile();
    QCoro::Task<void> posts = loadPosts();
    co_await profile;
    co_await posts;
    // A refresh overtaken by a newer one ends silently, leaving the newer one to clear
    // m_refreshing and emit refreshed.
    if (!self || mine != m_refreshGeneration) co_return;
    m_refreshing = false;
    Q_EMIT changed();
    Q_EMIT refreshed();
}
