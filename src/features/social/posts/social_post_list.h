#pragma once

// The list of a social account's recent posts and, for a connected account, the comments of the
// one expanded post with their moderation. The host hands in the posts with its loading flag,
// error and retry (setInputs); the list never fetches posts itself.
//
// Comments belong to the expanded post alone: every load carries the post's id and a generation,
// and an answer for a post no longer expanded, or overtaken by a newer load, is dropped. A hide,
// delete or reply acts on the comment the user touched, with the account of that moment; its
// result changes the comments only while that comment's post is still the expanded one.

#include "features/social/posts/post_insights.h"
#include "features/social/posts/post_rules.h"
#include "features/social/posts/social_video_player.h"
#include "features/social/services/sm_account_service.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class FrameScheduler;
class ToastQueue;

// One comment or reply, whichever platform it came from.
struct SocialComment {
    QString id;
    std::optional<QString> author;
    QString text;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0;
    bool hidden = false;
    // Made on the spot after a reply: its id is none of the platform's, so it offers no action
    // until the comments are read again.
    bool local = false;
    QList<SocialComment> replies;

    static SocialComment from(const FacebookComment& comment);
    static SocialComment from(const InstagramComment& comment);
};

namespace social_comments {
// Stable; undated comments last in both orders.
void sort(QList<SocialComment>& comments, bool newestFirst);
// Removes every comment (at any depth) with the id; true when one went.
bool remove(QList<SocialComment>& comments, const QString& id);
} // namespace social_comments

class SocialPostModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its list")
public:
    enum Role {
        PostIdRole = Qt::UserRole + 1,
        TextRole,
        HasTextRole,
        ImagesRole,
        ImageCountRole,
        VideoUrlRole,
        MediaRole, // 0 none, 1 video, 2 grid
        TimeTextRole,
        LikesTextRole,
        CommentsTextRole,
        SharesTextRole,
        ShowSharesRole,
        ShowTapHintRole,
        ExpandedRole,
        TappableRole,
        HasInsightsRole,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_posts.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<NormalizedPost> posts, QDateTime now, bool tappable, bool hasAccount);
    void setExpanded(const QString& id);
    const QList<NormalizedPost>& posts() const { return m_posts; }
    int rowOf(const QString& id) const;

private:
    QList<NormalizedPost> m_posts;
    QDateTime m_now;
    QString m_expanded;
    bool m_tappable = false;
    bool m_hasAccount = false;
};

class SocialCommentModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its list")
public:
    enum Role {
        CommentIdRole = Qt::UserRole + 1,
        AuthorRole,
        HasAuthorRole,
        LetterRole,
        TextRole,
        TimeTextRole,
        LikeCountRole,
        HiddenRole,
        DepthRole,
        CanReplyRole,
        HasActionsRole,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The sorted top level, each followed by its replies (to any depth) as indented rows.
    void reset(const QList<SocialComment>& sorted, QDateTime now);

    struct Row {
        const SocialComment* comment;
        int depth;
    };

private:
    QList<SocialComment> m_comments; // a copy, so the rows' pointers stay valid
    QList<Row> m_rows;
    QDateTime m_now;
};

class SocialPostListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(SocialPostModel* posts READ posts CONSTANT)
    Q_PROPERTY(SocialCommentModel* comments READ comments CONSTANT)
    Q_PROPERTY(QString expandedPostId READ expandedPostId NOTIFY commentsChanged)
    Q_PROPERTY(bool loadingComments READ loadingComments NOTIFY commentsChanged)
    Q_PROPERTY(int commentCount READ commentCount NOTIFY commentsChanged)
    Q_PROPERTY(QString commentCountText READ commentCountText NOTIFY commentsChanged)
    Q_PROPERTY(bool newestFirst READ newestFirst NOTIFY commentsChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY commentsChanged)
public:
    // Where a video plays in a wide window (the side panel); none: always the dialog.
    using PanelVideoOpener = std::function<void(const QString&)>;
    struct Inputs {
        QString platform;
        std::optional<QString> platformUserId;
        QList<PostInput> posts;
        bool isLoading = false;
        std::optional<QString> error;
        std::function<void()> onRetry;
        std::optional<QString> focusPostId;
    };

    SocialPostListController(SMAccountService& service, ToastQueue& toasts, Clock& clock, std::shared_ptr<FrameScheduler> frames,
                   PanelVideoOpener openInPanel = {}, PanelMediaPlayerFactory videoPlayers = {}, QObject* parent = nullptr);
    ~SocialPostListController() override;

    // The host's rebuild: a new posts list (postsChanged) collapses the expanded post; a new
    // focus id with it forgets the one last applied. Then the focus is tried again.
    void setInputs(Inputs inputs, bool postsChanged);

    PageView::State view() const;
    QString error() const { return m_inputs.error.value_or(QString()); }
    bool hasAccount() const { return m_inputs.platformUserId.has_value(); }
    SocialPostModel* posts() { return &m_postModel; }
    SocialCommentModel* comments() { return &m_commentModel; }
    QString expandedPostId() const { return m_expanded.value_or(QString()); }
    bool loadingComments() const { return m_loadingComments; }
    int commentCount() const { return int(m_comments.size()); }
    QString commentCountText() const;
    bool newestFirst() const { return m_newestFirst; }
    QString sortLabel() const { return m_newestFirst ? QStringLiteral("Newest first") : QStringLiteral("Oldest first"); }
    const QList<SocialComment>& sortedComments() const { return m_comments; }
    bool facebook() const { return m_inputs.platform.toUpper() == QLatin1String("FACEBOOK"); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void togglePost(const QString& postId);
    Q_INVOKABLE void flipOrder();
    Q_INVOKABLE void setHidden(const QString& commentId, bool hidden);
    // Asks for the confirmation (deleteAsked); only confirmDelete sends.
    Q_INVOKABLE void askDelete(const QString& commentId);
    Q_INVOKABLE void confirmDelete(const QString& commentId);
    // Trimmed; nothing for blank text (false). replyFinished tells the tile how a send ended.
    Q_INVOKABLE bool sendReply(const QString& commentId, const QString& text);
    // A tap on a video block: nothing without an address, the side panel in a wide window, else
    // the dialog (videoDialogAsked).
    Q_INVOKABLE void playVideo(const QString& videoUrl, double windowWidth);
    Q_INVOKABLE void showInsights(const QString& postId);
    Q_INVOKABLE void closeVideo();
    // The carousel's page kept inside its pictures, and its counter ("4 / 7"; none for one).
    Q_INVOKABLE int carouselIndex(int index, int count) const;
    Q_INVOKABLE QString carouselCounter(int index, int count) const;
    Q_INVOKABLE double scrollTarget(double itemY, double itemHeight, double viewHeight, double contentHeight) const;

Q_SIGNALS:
    void changed();
    void commentsChanged();
    void deleteAsked(const QString& commentId);
    void replyFinished(const QString& commentId, bool sent);
    // The video dialog, with its player (owned by the list until the dialog closes it).
    void videoDialogAsked(SocialVideoPlayer* player);
    // The insights of one post for the sheet (owned by the list, replaced by the next one).
    void insightsAsked(PostInsightsSheetModel* insights);
    // The focused post's card should come into view (row of the posts model).
    void scrollToPostAsked(int row);

private:
    void rebuildPosts();
    void maybeApplyFocus();
    void expand(const QString& postId);
    void loadComments(QString postId);
    QCoro::Task<void> runLoadComments(QString postId, quint64 generation);
    QCoro::Task<void> runHide(QString account, QString commentId, bool hidden, bool fb);
    QCoro::Task<void> runDelete(QString account, QString postId, QString commentId, bool fb);
    QCoro::Task<void> runReply(QString account, QString postId, QString commentId, QString text, bool fb);
    void resort();
    void snack(const QString& message, bool error);

    SMAccountService& m_service;
    ToastQueue& m_toasts;
    Clock& m_clock;
    std::shared_ptr<FrameScheduler> m_frames;
    PanelVideoOpener m_openInPanel;
    PanelMediaPlayerFactory m_videoPlayers;
    QPointer<SocialVideoPlayer> m_video;
    Inputs m_inputs;
    SocialPostModel m_postModel;
    SocialCommentModel m_commentModel;
    std::optional<QString> m_expanded;
    bool m_loadingComments = false;
    QList<SocialComment> m_comments;
    bool m_newestFirst = true;
    std::optional<QString> m_lastAppliedFocusId;
    quint64 m_commentsGeneration = 0;
    QPointer<PostInsightsSheetModel> m_insights;
};
