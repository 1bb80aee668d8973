/*
 * Offers one account's title, load state and profile fields to QML as read-only properties. What
 * follows from the route is constant, while what follows from the replies shares the single
 * changed signal, so code that alters that state has to emit it. The post list is a member with
 * its own copy of the posts state, and its retry comes back here through retryPosts.
 */
#pragma once

// One connected account: for a Facebook Page or an Instagram account its profile header and its
// recent posts (the post list), loaded together; any other platform only a placeholder, and no
// request. Each load carries a generation, so only the newest answer of each kind is kept, and a
// pull-to-refresh completes when both loads have.

#include "features/social/posts/social_post_list.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AccountDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
public:
    // Loading wins over Error, and Error over Ready. Ready needs a stored profile of the route's
    // own platform.
    enum class Profile { Loading, Error, Ready, None };
    Q_ENUM(Profile)
private:
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString iconSource READ iconSource CONSTANT)
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle CONSTANT)
    Q_PROPERTY(Profile profile READ profile NOTIFY changed)
    Q_PROPERTY(QString profileError READ profileError NOTIFY changed)
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString letter READ letter NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(SocialPostListController* postList READ postList CONSTANT)
public:
    struct Route {
        QString platform;
        QString platformUserId;
        // An empty string is reset to no value by the constructor.
        std::optional<QString> focusPostId;
    };
    AccountDetailController(Route route, SMAccountService& service, ToastQueue& toasts, Clock& clock,
                            std::shared_ptr<FrameScheduler> frames, SocialPostListController::PanelVideoOpener openInPanel = {},
                            PanelMediaPlayerFactory videoPlayers = {}, QObject* parent = nullptr);

    static QString platformLabel(const QString& platform);
    static QString platformIcon(const QString& platform);

    QString title() const { return platformLabel(m_route.platform); }
    QString iconSource() const;
    bool supported() const { return isFacebook() || isInstagram(); }
    QString placeholderTitle() const { return title() + QStringLiteral(" details"); }
    Profile profile() const;
    QString profileError() const { return m_profileError.value_or(QString()); }
    QString pictureUrl() const;
    QString name() const;
    QString letter() const;
    QString bio() const;
    QVariantList stats() const;
    bool refreshing() const { return m_refreshing; }
    SocialPostListController* postList() { return &m_postList; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retryProfile();
    // Not invokable from QML: the post list calls it through the onRetry callback it is given.
    void retryPosts();

Q_SIGNALS:
    void changed();
    // Comes after the changed that clears refreshing, once both loads of the newest refresh have
    // ended, whether they succeeded or failed.
    void refreshed();

private:
    // The case of the route's platform text does not matter here.
    bool isFacebook() const { return m_route.platform.toUpper() == QLatin1String("FACEBOOK"); }
    bool isInstagram() const { return m_route.platform.toUpper() == QLatin1String("INSTAGRAM"); }
    QCoro::Task<void> loadProfile();
    QCoro::Task<void> loadPosts();
    QCoro::Task<void> runRefresh();
    void feedList(bool postsChanged);

    Route m_route;
    // Held by reference, so the service must outlive the controller.
    SMAccountService& m_service;
    SocialPostListController m_postList;
    // Both flags start true, so a read before the first reply gives the loading state.
    bool m_loadingProfile = true;
    bool m_loadingPosts = true;
    std::optional<QString> m_profileError;
    std::optional<QString> m_postsError;
    // At most one of the two is set, since a successful load replaces both.
    std::optional<FacebookProfile> m_facebookProfile;
    std::optional<InstagramProfile> m_instagramProfile;
    QList<PostInput> m_posts;
    // Separate counters let a retry of one kind leave a pending reply of the other kind valid.
    quint64 m_profileGeneration = 0;
    quint64 m_postsGeneration = 0;
    bool m_refreshing = false;
    quint64 m_refreshGeneration = 0;
};
