#pragma once

// The client of the user's connected social accounts: the accounts on the main API, and on the
// social-media service the posts, profiles and comments of Facebook Pages and Instagram accounts,
// the moderation of comments, public posts and post insights. It holds no state but the shared
// HTTP client and where the user id comes from, read at every call.
//
// Every call ends in a ClientReply: a failure (no reply, an HTTP error, or a body that does not
// fit the readers, such as a number in a text field) is logged once,
// "[SMAccountService] <operation> error: <failure>", and answered with that failure's text
// unchanged; nothing is retried or shown here. A readable but oddly shaped body is no failure:
// it gives an empty list, an empty profile or an empty insight object.

#include "features/social/records/sm_account.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <optional>

class AuthService;
class DioClient;
struct RequestOptions;

Q_DECLARE_LOGGING_CATEGORY(lcSocial)

class SMAccountService {
public:
    // The user id of the session context, else of the signed-in user, else empty.
    using UserIdSource = std::function<QString()>;

    SMAccountService(DioClient& http, AuthService& auth);
    SMAccountService(DioClient& http, UserIdSource userId);

    QString userId() const { return m_userId ? m_userId() : QString(); }

    QCoro::Task<ClientReply<QList<SMAccount>>> getAccounts(QString category);
    QCoro::Task<ClientReply<QList<InstagramPost>>> getInstagramPosts(QString accountId);
    QCoro::Task<ClientReply<QList<FacebookPost>>> getFacebookPosts(QString pageId);
    QCoro::Task<ClientReply<InstagramProfile>> getInstagramProfile(QString accountId);
    QCoro::Task<ClientReply<FacebookProfile>> getFacebookProfile(QString pageId);
    QCoro::Task<ClientReply<QList<InstagramComment>>> getInstagramComments(QString accountId, QString mediaId);
    QCoro::Task<ClientReply<QList<FacebookComment>>> getFacebookComments(QString pageId, QString postId);
    // The moderation calls answer true when the server took them; the body is not read.
    QCoro::Task<ClientReply<bool>> hideInstagramComment(QString accountId, QString commentId, bool hidden);
    QCoro::Task<ClientReply<bool>> hideFacebookComment(QString pageId, QString commentId, bool hidden);
    QCoro::Task<ClientReply<bool>> deleteInstagramComment(QString accountId, QString commentId);
    QCoro::Task<ClientReply<bool>> deleteFacebookComment(QString pageId, QString commentId);
    QCoro::Task<ClientReply<bool>> replyToInstagramComment(QString accountId, QString commentId, QString message);
    QCoro::Task<ClientReply<bool>> replyToFacebookComment(QString pageId, QString commentId, QString message);
    // The raw post objects of a public account, in order; elements that are no objects dropped.
    QCoro::Task<ClientReply<QList<Json>>> getPublicInstagramPosts(QString handle);
    QCoro::Task<ClientReply<QList<Json>>> getPublicFacebookPosts(QString pageUrl);
    // The insight object of one post, passed on as the server sent it ({} when none).
    QCoro::Task<ClientReply<Json>> getLinkedInPostInsights(QString accountId, QString postId);
    QCoro::Task<ClientReply<Json>> getInstagramPostInsights(QString accountId, QString mediaId);
    QCoro::Task<ClientReply<Json>> getFacebookPostInsights(QString pageId, QString postId, std::optional<QString> contentType);

    // The readers of the reply bodies, apart for the tests.
    static QList<Json> listUnderNestedData(const Json& body);
    static QList<Json> publicPosts(const Json& body);
    static Json insightObject(const Json& body);

private:
    template <class T>
    QCoro::Task<ClientReply<T>> call(QString operation, RequestOptions options, std::function<std::optional<T>(const Json&)> reader,
                                     QString logPrefix = {});

    DioClient& m_http;
    UserIdSource m_userId;
};
