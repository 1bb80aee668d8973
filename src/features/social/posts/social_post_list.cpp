/*
 * Keeps two list models in step with the host's posts and with the comments of whichever post is
 * expanded, and sends hide, delete and reply requests for those comments. setInputs normalizes the
 * posts into the post model; a tap or a focus id expands one, which starts a load whose answer is
 * sorted into m_comments and copied to the comment model. Requests run as detached coroutines that
 * check a QPointer to the controller after co_await before touching its members. m_expanded and
 * m_commentsGeneration decide whether a loaded answer still counts, so a collapse, a new posts
 * list or a new load must advance the generation.
 */
#include "features/social/posts/social_post_list.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"
#include "utils/frame_scheduler.h"
#include "utils/responsive_utils.h"
#include "widgets/media/media_asset.h"

#include <algorithm>

// --- comments ---------------------------------------------------------------------------------

SocialComment SocialComment::from(const FacebookComment& comment)
{
    SocialComment c;
    c.id = comment.id;
    c.author = comment.fromName;
    c.text = comment.message.value_or(QString());
    c.timestamp = comment.createdTime;
    c.likeCount = comment.likeCount;
    c.hidden = comment.isHidden;
    // Replies convert through the same function, so nesting of any depth survives. local keeps its
    // default of false, which is what later gives these comments their actions.
    for (const FacebookComment& reply : comment.replies) c.replies << from(reply);
    return c;
}

SocialComment SocialComment::from(const InstagramComment& comment)
{
    SocialComment c;
    c.id = comment.id;
    c.author = comment.username;
    // Absent text becomes an empty string. replies is left empty, so Instagram comments come out
    // as top-level rows only.
    c.text = comment.text.value_or(QString());
    c.timestamp = comment.timestamp;
    c.likeCount = comment.likeCount;
    c.hidden = comment.hidden;
    return c;
}

namespace social_comments {

void sort(QList<SocialComment>& comments, bool newestFirst)
{
    // Sorts just the list passed in; replies keep the order they came in.
    std::stable_sort(comments.begin(), comments.end(), [newestFirst](const SocialComment& a, const SocialComment& b) {
        // True only when a has a date and b has none. Two undated comments answer false both ways
        // and so count as equal, which the strict weak ordering of the algorithm requires.
        if (!a.timestamp || !b.timestamp) return a.timestamp.has_value() && !b.timestamp.has_value();
        return newestFirst ? *a.timestamp > *b.timestamp : *a.timestamp < *b.timestamp;
    });
}

bool remove(QList<SocialComment>& comments, const QString& id)
{
    const qsizetype before = comments.size();
    // A removed comment takes its replies with it.
    comments.removeIf([&id](const SocialComment& c) { return c.id == id; });
    bool removed = comments.size() != before;
    // The recursive call stands left of || so that it runs for each remaining comment; the other
    // way round, the first hit would short-circuit the rest and leave deeper matches in place.
    for (SocialComment& c : comments) removed = remove(c.replies, id) || removed;
    return removed;
}

} // namespace social_comments

// --- posts model ------------------------------------------------------------------------------

QHash<int, QByteArray> SocialPostModel::roleNames() const
{
    return {{PostIdRole, "postId"},         {TextRole, "text"},           {HasTextRole, "hasText"},
            {ImagesRole, "images"},         {ImageCountRole, "imageCount"}, {VideoUrlRole, "videoUrl"},
            {MediaRole, "media"},           {TimeTextRole, "timeText"},   {LikesTextRole, "likesText"},
            {CommentsTextRole, "commentsText"}, {SharesTextRole, "sharesText"}, {ShowSharesRole, "showShares"},
            {ShowTapHintRole, "showTapHint"}, {ExpandedRole, "expanded"}, {TappableRole, "tappable"},
            {HasInsightsRole, "hasInsights"}};
}

QVariant SocialPostModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_posts.size()) return {};
    const NormalizedPost& p = m_posts.at(index.row());
    // An empty m_expanded means no post is open; without the first test a post with an empty id
    // would count as expanded.
    const bool expanded = !m_expanded.isEmpty() && p.id == m_expanded;
    switch (role) {
    case PostIdRole: return p.id;
    case TextRole: return p.text.value_or(QString());
    case HasTextRole: return p.text && !p.text->isEmpty();
    case ImagesRole: return post_rules::cardImages(p);
    case ImageCountRole: return int(post_rules::cardImages(p).size());
    case VideoUrlRole: return p.videoUrl.value_or(QString());
    case MediaRole: return int(post_rules::mediaOf(p));
    // The text is worked out against m_now, taken at the last reset, so it stands still until the
    // next one.
    case TimeTextRole: return p.timestamp ? post_rules::formatTime(*p.timestamp, m_now) : QString();
    case LikesTextRole: return formatCount(p.likeCount);
    case CommentsTextRole: return formatCount(p.commentCount);
    case SharesTextRole: return formatCount(p.shareCount);
    case ShowSharesRole: return p.shareCount > 0;
    // Depends on the expansion as well as the count: 5 comments show the hint while collapsed and
    // lose it once open. setExpanded therefore has to announce this role too.
    case ShowTapHintRole: return !expanded && p.commentCount > 0;
    case ExpandedRole: return expanded;
    case TappableRole: return m_tappable;
    // The same condition as the guard in showInsights; change both together, or the card offers a
    // sheet that does not open.
    case HasInsightsRole: return m_hasAccount || p.metrics.has_value();
    default: return {};
    }
}

// m_expanded is left as it was; rebuildPosts brings it in line through setExpanded right after.
void SocialPostModel::reset(QList<NormalizedPost> posts, QDateTime now, bool tappable, bool hasAccount)
{
    beginResetModel();
    m_posts = std::move(posts);
    m_now = std::move(now);
    m_tappable = tappable;
    m_hasAccount = hasAccount;
    endResetModel();
}

int SocialPostModel::rowOf(const QString& id) const
{
    for (int i = 0; i < m_posts.size(); ++i) {
        if (m_posts.at(i).id == id) return i;
    }
    return -1;
}

void SocialPostModel::setExpanded(const QString& id)
{
    if (id == m_expanded) return;
    // The old row must be found before m_expanded is overwritten. Either row may be -1: if no post
    // had the old id, opening row 2 gives {-1, 2} and a single dataChanged.
    const int before = rowOf(m_expanded);
    m_expanded = id;
    const int after = rowOf(id);
    for (int row : {before, after}) {
        if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {ExpandedRole, ShowTapHintRole});
    }
}

// --- comments model ---------------------------------------------------------------------------

QHash<int, QByteArray> SocialCommentModel::roleNames() const
{
    return {{CommentIdRole, "commentId"}, {AuthorRole, "author"},   {HasAuthorRole, "hasAuthor"}, {LetterRole, "letter"},
            {TextRole, "text"},           {TimeTextRole, "timeText"}, {LikeCountRole, "likeCount"}, {HiddenRole, "hidden"},
            {DepthRole, "depth"},         {CanReplyRole, "canReply"}, {HasActionsRole, "hasActions"}};
}

QVariant SocialCommentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    const SocialComment& c = *row.comment;
    switch (role) {
    case CommentIdRole: return c.id;
    case AuthorRole: return c.author.value_or(QString());
    case HasAuthorRole: return c.author.has_value();
    case LetterRole: return post_rules::avatarLetter(c.author);
    case TextRole: return c.text;
    case TimeTextRole: return c.timestamp ? post_rules::formatTime(*c.timestamp, m_now) : QString();
    case LikeCountRole: return c.likeCount;
    case HiddenRole: return c.hidden;
    case DepthRole: return row.depth;
    // Replying is offered at depth 0 only, while a platform reply at depth 1 still has its other
    // actions through HasActionsRole.
    case CanReplyRole: return row.depth == 0 && !c.local;
    case HasActionsRole: return !c.local;
    default: return {};
    }
}

void SocialCommentModel::reset(const QList<SocialComment>& sorted, QDateTime now)
{
    beginResetModel();
    m_comments = sorted;
    m_now = std::move(now);
    // The old rows point into elements the assignment above may have freed, so they go before new
    // ones are built.
    m_rows.clear();
    // Walks depth first, parent before its replies: A with replies B and C, then D, gives rows A
    // 0, B 1, C 1, D 0.
    const std::function<void(const SocialComment&, int)> add = [&](const SocialComment& c, int depth) {
        m_rows.append(Row{&c, depth});
        for (const SocialComment& reply : c.replies) add(reply, depth + 1);
    };
    // Looping over the member, not the argument, makes the pointers refer to elements m_comments
    // holds. Changing m_comments later without rebuilding m_rows would leave them dangling.
    for (const SocialComment& c : m_comments) add(c, 0);
    endResetModel();
}

// --- the list ---------------------------------------------------------------------------------

SocialPostListController::SocialPostListController(SMAccountService& service, ToastQueue& toasts, Clock& clock, std::shared_ptr<FrameScheduler> frames,
                               PanelVideoOpener openInPanel, PanelMediaPlayerFactory videoPlayers, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_toasts(toasts)
    , m_clock(clock)
    , m_frames(std::move(frames))
    , m_openInPanel(std::move(openInPanel))
    , m_videoPlayers(std::move(videoPlayers))
{
}

SocialPostListController::~SocialPostListController() = default;

PageView::State SocialPostListController::view() const
{
    // Loading hides an error, and an error hides posts that are still in the model.
    if (m_inputs.isLoading) return PageView::State::Loading;
    if (m_inputs.error) return PageView::State::Error;
    return m_postModel.rowCount() == 0 ? PageView::State::Empty : PageView::State::Ready;
}

QString SocialPostListController::commentCountText() const
{
    // Counts top-level comments, not replies: one comment with three replies still reads "1
    // comment".
    const int n = commentCount();
    return n == 1 ? QStringLiteral("1 comment") : QString::number(n) + QStringLiteral(" comments");
}

void SocialPostListController::setInputs(Inputs inputs, bool postsChanged)
{
    // Compared before m_inputs is overwritten, or the old focus id would be lost.
    const bool focusChanged = inputs.focusPostId != m_inputs.focusPostId;
    m_inputs = std::move(inputs);
    if (postsChanged) {
        m_expanded.reset();
        m_comments.clear();
        m_loadingComments = false;
        // Makes a load still under way for the old list stale, so its answer cannot fill the
        // comments just cleared.
        ++m_commentsGeneration;
        // With an unchanged focus id the last applied one is kept, so a refreshed list does not
        // open that post a second time.
        if (focusChanged) m_lastAppliedFocusId.reset();
        m_postModel.setExpanded(QString());
        m_commentModel.reset({}, m_clock.now());
    }
    // Runs even when the posts are the same, since the account may have changed and the time texts
    // need a new now. It has to come before maybeApplyFocus, which searches the rebuilt model.
    rebuildPosts();
    Q_EMIT changed();
    Q_EMIT commentsChanged();
    maybeApplyFocus();
}

void SocialPostListController::rebuildPosts()
{
    QList<NormalizedPost> posts;
    posts.reserve(m_inputs.posts.size());
    for (int i = 0; i < m_inputs.posts.size(); ++i) posts << post_rules::normalize(m_inputs.posts.at(i), i);
    // The account decides both flags: without one, cards are not tappable and insights need the
    // post's own metrics.
    m_postModel.reset(std::move(posts), m_clock.now(), hasAccount(), hasAccount());
    m_postModel.setExpanded(m_expanded.value_or(QString()));
}

void SocialPostListController::maybeApplyFocus()
{
    const std::optional<QString>& focus = m_inputs.focusPostId;
    if (!focus || focus->isEmpty() || focus == m_lastAppliedFocusId) return;
    // Leaves without recording the id, so a later setInputs can try again once the account and
    // posts are there. A target not found below is treated alike.
    if (!hasAccount() || m_inputs.isLoading) return;
    const QList<NormalizedPost>& posts = m_postModel.posts();
    const auto target = std::find_if(posts.begin(), posts.end(), [&](const NormalizedPost& p) {
        return !p.id.isEmpty() && post_rules::postIdMatches(p.id, *focus);
    });
    if (target == posts.end()) return;
    // Recorded before the callbacks run, so another setInputs in between does not schedule the
    // same focus twice.
    m_lastAppliedFocusId = focus;
    // A copy, since target points into the model's list, which may be replaced before the frame
    // comes. It is the post's own id, because the expansion compares ids exactly.
    const QString targetId = target->id;
    const QPointer<SocialPostListController> self(this);
    // Takes two frames: the first expands the card, the second asks for the scroll after that
    // change has had a frame to take effect. The row is looked up only then, since the posts may
    // have moved or gone.
    m_frames->addPostFrameCallback([self, targetId] {
        if (!self) return;
        self->expand(targetId);
        self->m_frames->addPostFrameCallback([self, targetId] {
            if (!self) return;
            const int row = self->m_postModel.rowOf(targetId);
            if (row >= 0) Q_EMIT self->scrollToPostAsked(row);
        });
    });
}

void SocialPostListController::retry()
{
    // An empty std::function throws when called, so a host that sets no retry gets no effect here.
    if (m_inputs.onRetry) m_inputs.onRetry();
}

void SocialPostListController::togglePost(const QString& postId)
{
    if (!hasAccount()) return;
    // A tap on the open post closes it; a tap on another goes straight to expand, which replaces
    // the open one.
    if (m_expanded == postId) {
        m_expanded.reset();
        m_comments.clear();
        m_loadingComments = false;
        ++m_commentsGeneration;
        m_postModel.setExpanded(QString());
        m_commentModel.reset({}, m_clock.now());
        Q_EMIT commentsChanged();
        return;
    }
    expand(postId);
}

void SocialPostListController::expand(const QString& postId)
{
    // Has to be set before the load starts, since the answer is checked against it.
    m_expanded = postId;
    m_postModel.setExpanded(postId);
    loadComments(postId);
}

void SocialPostListController::loadComments(QString postId)
{
    if (!hasAccount()) return;
    m_loadingComments = true;
    m_comments.clear();
    m_commentModel.reset({}, m_clock.now());
    Q_EMIT commentsChanged();
    // The load carries the incremented number: with the counter at 4 it gets 5, and a load still
    // running with 4 is dropped when it answers.
    detach(runLoadComments(std::move(postId), ++m_commentsGeneration), QStringLiteral("post comments"));
}

QCoro::Task<void> SocialPostListController::runLoadComments(QString postId, quint64 generation)
{
    const QPointer<SocialPostListController> self(this);
    // Requires an account, which loadComments has checked. Copied because setInputs may replace
    // m_inputs while the request is suspended.
    const QString account = *m_inputs.platformUserId;
    QList<SocialComment> loaded;
    bool ok = false;
    if (facebook()) {
        const ClientReply<QList<FacebookComment>> reply = co_await m_service.getFacebookComments(account, postId);
        if ((ok = reply.ok())) {
            for (const FacebookComment& c : *reply.value) loaded << SocialComment::from(c);
        }
    } else {
        const ClientReply<QList<InstagramComment>> reply = co_await m_service.getInstagramComments(account, postId);
        if ((ok = reply.ok())) {
            for (const InstagramComment& c : *reply.value) loaded << SocialComment::from(c);
        }
    }
    // Only the newest load of the post still expanded may show its comments.
    if (!self || generation != m_commentsGeneration || m_expanded != postId) co_return;
    m_loadingComments = false;
    // A failed load ends as an empty list, with no toast.
    m_comments = ok ? std::move(loaded) : QList<SocialComment>();
    resort();
}

void SocialPostListController::resort()
{
    // m_comments is sorted itself, so it and the model's copy stay in the same order.
    social_comments::sort(m_comments, m_newestFirst);
    m_commentModel.reset(m_comments, m_clock.now());
    Q_EMIT commentsChanged();
}

void SocialPostListController::flipOrder()
{
    // During a load this sorts an empty list; the answer still arrives in the new order because
    // runLoadComments ends in resort.
    m_newestFirst = !m_newestFirst;
    resort();
}

void SocialPostListController::snack(const QString& message, bool error)
{
    m_toasts.show(message, {}, error ? ToastVariant::error : ToastVariant::success, {}, error ? 3000 : 2000);
}

void SocialPostListController::setHidden(const QString& commentId, bool hidden)
{
    if (!hasAccount()) return;
    detach(runHide(*m_inputs.platformUserId, commentId, hidden, facebook()), QStringLiteral("hide comment"));
}

QCoro::Task<void> SocialPostListController::runHide(QString account, QString commentId, bool hidden, bool fb)
{
    const QPointer<SocialPostListController> self(this);
    // A co_await in each arm of ?: lets GCC 12 free the answer before it is read.
    ClientReply<bool> reply;
    if (fb) reply = co_await m_service.hideFacebookComment(account, commentId, hidden);
    else reply = co_await m_service.hideInstagramComment(account, commentId, hidden);
    if (!self) co_return;
    if (!reply.ok()) {
        snack(QStringLiteral("Failed to ") + (hidden ? QStringLiteral("hide") : QStringLiteral("unhide")) + QStringLiteral(" comment"), true);
        co_return;
    }
    // Reads the list again rather than patching the hidden flag, so a local reply also gives way
    // to what the platform returns.
    if (m_expanded) loadComments(*m_expanded);
    snack(hidden ? QStringLiteral("Comment hidden") : QStringLiteral("Comment visible"), false);
}

void SocialPostListController::askDelete(const QString& commentId)
{
    if (hasAccount()) Q_EMIT deleteAsked(commentId);
}

void SocialPostListController::confirmDelete(const QString& commentId)
{
    if (!hasAccount() || !m_expanded) return;
    // The post id is fixed here so that runDelete can tell whether that post is still open when
    // the answer comes.
    detach(runDelete(*m_inputs.platformUserId, *m_expanded, commentId, facebook()), QStringLiteral("delete comment"));
}

QCoro::Task<void> SocialPostListController::runDelete(QString account, QString postId, QString commentId, bool fb)
{
    const QPointer<SocialPostListController> self(this);
    // A co_await in each arm of ?: lets GCC 12 free the answer before it is read.
    ClientReply<bool> reply;
    if (fb) reply = co_await m_service.deleteFacebookComment(account, commentId);
    else reply = co_await m_service.deleteInstagramComment(account, commentId);
    if (!self) co_return;
    if (!reply.ok()) {
        snack(QStringLiteral("Failed to delete comment"), true);
        co_return;
    }
    // The comment went from its own post; another post's comments are not touched.
    if (m_expanded == postId && social_comments::remove(m_comments, commentId)) {
        // Removal keeps the order, so no sort is needed. When a reload has already dropped the
        // comment, remove returns false and the model is left alone.
        m_commentModel.reset(m_comments, m_clock.now());
        Q_EMIT commentsChanged();
    }
    snack(QStringLiteral("Comment deleted"), false);
}

bool SocialPostListController::sendReply(const QString& commentId, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !hasAccount() || !m_expanded) return false;
    // The true returned below means only that sending has begun; success or failure follows
    // through replyFinished.
    detach(runReply(*m_inputs.platformUserId, *m_expanded, commentId, trimmed, facebook()), QStringLiteral("reply to comment"));
    return true;
}

QCoro::Task<void> SocialPostListController::runReply(QString account, QString postId, QString commentId, QString text, bool fb)
{
    const QPointer<SocialPostListController> self(this);
    // A co_await in each arm of ?: lets GCC 12 free the answer before it is read.
    ClientReply<bool> reply;
    if (fb) reply = co_await m_service.replyToFacebookComment(account, commentId, text);
    else reply = co_await m_service.replyToInstagramComment(account, commentId, text);
    if (!self) co_return;
    if (!reply.ok()) {
        snack(QStringLiteral("Failed to send reply: ") + (reply.message.isEmpty() ? reply.error : reply.message), true);
        Q_EMIT replyFinished(commentId, false);
        co_return;
    }
    if (m_expanded == postId) {
        SocialComment mine;
        mine.id = QStringLiteral("reply_") + QString::number(m_clock.nowMs());
        mine.author = QStringLiteral("You");
        mine.text = text;
        mine.timestamp = m_clock.now().toLocalTime();
        mine.local = true;
        // Joins the top level, not the replies of commentId, so the comment count grows by one.
        // The next load clears it along with the rest.
        m_comments << mine;
        resort();
    }
    snack(QStringLiteral("Reply sent"), false);
    Q_EMIT replyFinished(commentId, true);
}

void SocialPostListController::playVideo(const QString& videoUrl, double windowWidth)
{
    if (videoUrl.isEmpty()) return;
    // A wide window alone is not enough: without an opener the dialog is used at any width.
    if (m_openInPanel && ResponsiveUtils::isExpandedWidth(windowWidth)) {
        m_openInPanel(videoUrl);
        return;
    }
    closeVideo();
    // Without a factory the player gets null and starts out Failed, so the dialog is still asked
    // for and can show that.
    m_video = new SocialVideoPlayer(m_videoPlayers ? m_videoPlayers() : nullptr, videoUrl, this);
    Q_EMIT videoDialogAsked(m_video);
}

void SocialPostListController::closeVideo()
{
    // deleteLater lets a call coming from the player's own signal finish first; clearing the
    // pointer makes a second close do nothing.
    if (m_video) m_video->deleteLater();
    m_video.clear();
}

void SocialPostListController::showInsights(const QString& postId)
{
    const int row = m_postModel.rowOf(postId);
    if (row < 0) return;
    // A reference into the model's list, so its values are copied into post before the sheet model
    // is made.
    const NormalizedPost& p = m_postModel.posts().at(row);
    if (!hasAccount() && !p.metrics) return;
    PostInsightsSheetModel::Post post{m_inputs.platform, m_inputs.platformUserId, p.id, p.text.value_or(QString()), p.contentType, p.metrics,
                            p.likeCount, p.commentCount, p.shareCount};
    if (m_insights) m_insights->deleteLater();
    m_insights = new PostInsightsSheetModel(m_service, std::move(post), this);
    Q_EMIT insightsAsked(m_insights);
}

double SocialPostListController::scrollTarget(double itemY, double itemHeight, double viewHeight, double contentHeight) const
{
    return post_rules::scrollTarget(itemY, itemHeight, viewHeight, contentHeight);
}

int SocialPostListController::carouselIndex(int index, int count) const { return media_viewer::clampedIndex(index, count); }

QString SocialPostListController::carouselCounter(int index, int count) const
{
    // The index is clamped the same way as in carouselIndex, so the counter agrees with the page
    // shown.
    return count < 2 ? QString() : media_viewer::positionTitle(media_viewer::clampedIndex(index, count), count);
}
