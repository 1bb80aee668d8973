/*
 * Asks the server about the user's connected accounts and turns its replies into records. Each
 * request method builds its options, then hands them to call() with an operation name for the log
 * and a reader for the body; call() sends, reads and logs a failure. The smaller helpers find the
 * list or object inside the body, and the records' own fromJson reads the fields. The user id
 * source is asked while a request is being built, so a change of user shows from the next request
 * on.
 */
#include "features/social/services/sm_account_service.h"

#include "models/session_context.h"
#include "models/user.h"
#include "net/dio_client.h"
#include "net/http_types.h"
#include "net/resource_call.h"
#include "services/auth_service.h"
#include "utils/path_segment.h"

// Defines the category that the header declares. Logging rules select it by this text, so rules
// written for it stop matching if the text changes.
Q_LOGGING_CATEGORY(lcSocial, "morvane.social")

namespace {

// Puts a path on the social-media service's host. getAccounts passes its bare path instead and so
// does not go through here. The path is read as Latin-1, so it should stay plain ASCII.
QString smUrl(const char* path) { return DioClient::url(QString::fromLatin1(path), MicroserviceHost::sm); }

// Reads a list all or nothing: an exception from one T::fromJson leaves the loop, so a single bad
// record fails the whole reply instead of being skipped. The optional is there to fit the reader
// signature of call(); this function itself never returns none.
template <class T>
std::optional<QList<T>> smReadList(const QList<Json>& items)
{
    QList<T> out;
    out.reserve(items.size());
    for (const Json& item : items) out << T::fromJson(item);
    return out;
}

// Copies the elements out, so the result does not depend on the body staying alive. A null pointer
// and a value that is no array both give an empty list; elements of any kind are kept, so [1, {}]
// gives two.
QList<Json> smAsList(const Json* value)
{
    QList<Json> out;
    if (value && value->is_array()) {
        for (const Json& item : *value) out << item;
    }
    return out;
}

// Returns a pointer into obj, good only while obj lives unchanged. A key that holds null still
// gives a pointer, to a null value; nullptr means that the key is absent or obj is no object.
// Callers that treat null as absent have to test for it themselves.
const Json* smChild(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The reader of the moderation calls. It gives true for whatever body arrives, so their outcome
// rests on the sending alone.
std::optional<bool> smTaken(const Json&) { return true; }

} // namespace

// The source keeps a reference to auth, which therefore has to outlive this service.
SMAccountService::SMAccountService(DioClient& http, AuthService& auth)
    : m_http(http)
    , m_userId([&auth] {
        // An empty id in the session context counts as none: with a context id of "" and a
        // signed-in user "u7" the answer is "u7".
        if (const auto& context = auth.sessionContext(); context && !context->userId.isEmpty()) return context->userId;
        if (const auto& user = auth.currentUser()) return user->id;
        return QString();
    })
{
}

// Takes any source of the user id. An empty function is allowed, since userId() tests it before
// calling and then answers an empty text.
SMAccountService::SMAccountService(DioClient& http, UserIdSource userId)
    : m_http(http)
    , m_userId(std::move(userId))
{
}

// The parameters are taken by value because this is a coroutine: they must live in its frame while
// the reply is awaited, after the caller's temporaries are gone. The template can be defined here,
// outside the header, because it is private and its uses are in this file.
template <class T>
QCoro::Task<ClientReply<T>> SMAccountService::call(QString operation, RequestOptions options,
                                                   std::function<std::optional<T>(const Json&)> reader, QString logPrefix)
{
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(options));
    ClientReply<T> reply = resource::read<T>(sent, reader);
    if (!reply.ok()) {
        // A given logPrefix replaces the whole standard prefix, so it has to bring its own closing
        // ": ". Without one, getAccounts logs "[SMAccountService] getAccounts error: " and then
        // the error text.
        const QString prefix = logPrefix.isEmpty() ? QStringLiteral("[SMAccountService] %1 error: ").arg(operation) : logPrefix;
        qCWarning(lcSocial).noquote() << prefix + reply.error;
    }
    co_return reply;
}

// Takes the list from {"data": {"data": [...]}} or from {"data": [...]}. Without "data" the list
// is empty.
QList<Json> SMAccountService::listUnderNestedData(const Json& body)
{
    const Json* data = smChild(body, "data");
    if (!data) return {};
    // The inner key decides as soon as it exists, whatever it holds: {"data": {"data": null}}
    // gives an empty list. When "data" is itself an array, smChild finds no child and the array is
    // used.
    if (const Json* inner = smChild(*data, "data")) return smAsList(inner);
    return smAsList(data);
}

// Looks for the posts in three places: "data" as a list, "posts" inside a "data" object, and
// "posts" at the top.
QList<Json> SMAccountService::publicPosts(const Json& body)
{
    const Json* data = smChild(body, "data");
    const Json* list = nullptr;
    // Once "data" is an object, the top level is not consulted: {"data": {}, "posts": [{}]} gives
    // nothing, while {"data": null, "posts": [{}]} gives one post.
    if (data && data->is_array()) list = data;
    else if (data && data->is_object()) list = smChild(*data, "posts");
    else list = smChild(body, "posts");
    QList<Json> out;
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (item.is_object()) out << item;
    }
    return out;
}

// A missing "data", or one that is a list, text or null, becomes {}, so callers can look up keys
// without testing the kind first.
Json SMAccountService::insightObject(const Json& body)
{
    const Json* data = smChild(body, "data");
    return data && data->is_object() ? *data : Json::object();
}

// The user id is part of the path here, hence pathSegment, while the other calls that send it use
// the query or the body.
QCoro::Task<ClientReply<QList<SMAccount>>> SMAccountService::getAccounts(QString category)
{
    RequestOptions options = RequestOptions::get(QStringLiteral("/sm-accounts/") + pathSegment(userId()));
    options.withQuery(QStringLiteral("category"), category);
    co_return co_await call<QList<SMAccount>>(QStringLiteral("getAccounts"), std::move(options), [](const Json& body) {
        // "accounts" is looked up inside "data": a "data" of another kind is a reply that does
        // not fit, not an empty one.
        const Json* data = smChild(body, "data");
        // A null "data" passes this test and ends as an empty list, because smChild finds nothing
        // in a value that is no object. {"data": []} throws, and the reply counts as failed.
        if (data && !data->is_null() && !data->is_object()) throw json::TypeError("\"data\" is not an object");
        return smReadList<SMAccount>(smAsList(data ? smChild(*data, "accounts") : nullptr));
    });
}

// Makes one request for at most 25 posts and sends no cursor, so older posts are not fetched. The
// limit is a number here, but text in the query of getFacebookPosts.
QCoro::Task<ClientReply<QList<InstagramPost>>> SMAccountService::getInstagramPosts(QString accountId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["accountId"] = json::toStd(accountId);
    body["limit"] = 25;
    co_return co_await call<QList<InstagramPost>>(QStringLiteral("getInstagramPosts"),
                                                  RequestOptions::postJson(smUrl("/instagram/media"), std::move(body)),
                                                  [](const Json& b) { return smReadList<InstagramPost>(listUnderNestedData(b)); });
}

QCoro::Task<ClientReply<QList<FacebookPost>>> SMAccountService::getFacebookPosts(QString pageId)
{
    RequestOptions options = RequestOptions::get(smUrl("/facebook/get-user-posts"));
    options.withQuery(QStringLiteral("userId"), userId()).withQuery(QStringLiteral("pageId"), pageId).withQuery(QStringLiteral("limit"), QStringLiteral("25"));
    co_return co_await call<QList<FacebookPost>>(QStringLiteral("getFacebookPosts"), std::move(options), [](const Json& b) {
        const Json* data = smChild(b, "data");
        // Falls back to "posts" only when "data" is absent or null. A "data" of another kind that
        // is no list gives an empty result, even with "posts" beside it.
        if (!data || data->is_null()) data = smChild(b, "posts");
        return smReadList<FacebookPost>(smAsList(data));
    });
}

QCoro::Task<ClientReply<InstagramProfile>> SMAccountService::getInstagramProfile(QString accountId)
{
    Json body = Json::object();
    // The endpoint takes a list of handles; the account id goes in as its single entry and again
    // under "accountId".
    body["handles"] = Json::array({json::toStd(accountId)});
    body["userId"] = json::toStd(userId());
    body["accountId"] = json::toStd(accountId);
    co_return co_await call<InstagramProfile>(QStringLiteral("getInstagramProfile"),
                                              RequestOptions::postJson(smUrl("/instagram/profiles"), std::move(body)),
                                              [](const Json& b) -> std::optional<InstagramProfile> {
                                                  const Json* data = smChild(b, "data");
                                                  Json value = data ? *data : Json::array();
                                                  // The profile may come as a list, of which the first
                                                  // entry counts. front() refers into value itself, so
                                                  // it is copied before the assignment replaces the
                                                  // list.
                                                  if (value.is_array() && !value.empty()) value = Json(value.front());
                                                  // An empty list is still an array at this point and
                                                  // is read as {}, which gives a profile without
                                                  // values.
                                                  return InstagramProfile::fromJson(value.is_object() ? value : Json::object());
                                              });
}

QCoro::Task<ClientReply<FacebookProfile>> SMAccountService::getFacebookProfile(QString pageId)
{
    // Asked once and kept, so that the request and the log prefix name the same user.
    const QString user = userId();
    RequestOptions options = RequestOptions::get(smUrl("/facebook/get-user-profile"));
    options.withQuery(QStringLiteral("userId"), user).withQuery(QStringLiteral("pageId"), pageId);
    co_return co_await call<FacebookProfile>(
        QStringLiteral("getFacebookProfile"), std::move(options),
        [](const Json& b) -> std::optional<FacebookProfile> {
            const Json* data = smChild(b, "data");
            // Without a "data" key the body itself is taken as the profile. A "data" that is
            // present but null does not fall back to the body; it gives an empty profile.
            const Json& value = data ? *data : b;
            return FacebookProfile::fromJson(value.is_object() ? value : Json::object());
        },
        QStringLiteral("[SMAccountService] getFacebookProfile error (userId=%1, pageId=%2): ").arg(user, pageId));
}

QCoro::Task<ClientReply<QList<InstagramComment>>> SMAccountService::getInstagramComments(QString accountId, QString mediaId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    // The account id travels as "igUserId" in the comment calls, but as "accountId" in the calls
    // for posts and profile.
    body["igUserId"] = json::toStd(accountId);
    body["mediaId"] = json::toStd(mediaId);
    co_return co_await call<QList<InstagramComment>>(QStringLiteral("getInstagramComments"),
                                                     RequestOptions::postJson(smUrl("/instagram/get-comments"), std::move(body)),
                                                     [](const Json& b) { return smReadList<InstagramComment>(listUnderNestedData(b)); });
}

// Reads the same nested list as the Instagram variant, but sends its parameters in the query of a
// GET.
QCoro::Task<ClientReply<QList<FacebookComment>>> SMAccountService::getFacebookComments(QString pageId, QString postId)
{
    RequestOptions options = RequestOptions::get(smUrl("/facebook/get-comments"));
    options.withQuery(QStringLiteral("userId"), userId()).withQuery(QStringLiteral("pageId"), pageId).withQuery(QStringLiteral("postId"), postId);
    co_return co_await call<QList<FacebookComment>>(QStringLiteral("getFacebookComments"), std::move(options),
                                                    [](const Json& b) { return smReadList<FacebookComment>(listUnderNestedData(b)); });
}

// Works in both directions: hidden = true hides the comment, false shows it again.
QCoro::Task<ClientReply<bool>> SMAccountService::hideInstagramComment(QString accountId, QString commentId, bool hidden)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["igUserId"] = json::toStd(accountId);
    body["commentId"] = json::toStd(commentId);
    body["hidden"] = hidden;
    co_return co_await call<bool>(QStringLiteral("hideInstagramComment"), RequestOptions::postJson(smUrl("/instagram/hide-comment"), std::move(body)), smTaken);
}

QCoro::Task<ClientReply<bool>> SMAccountService::hideFacebookComment(QString pageId, QString commentId, bool hidden)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    // The Facebook moderation calls name the owner "pageId" where the Instagram ones say
    // "igUserId"; the rest of the body is the same.
    body["pageId"] = json::toStd(pageId);
    body["commentId"] = json::toStd(commentId);
    body["hidden"] = hidden;
    co_return co_await call<bool>(QStringLiteral("hideFacebookComment"), RequestOptions::postJson(smUrl("/facebook/hide-comment"), std::move(body)), smTaken);
}

// Nothing is cached here, so a comment list fetched earlier still holds the deleted comment until
// the caller drops it or loads again.
QCoro::Task<ClientReply<bool>> SMAccountService::deleteInstagramComment(QString accountId, QString commentId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["igUserId"] = json::toStd(accountId);
    body["commentId"] = json::toStd(commentId);
    co_return co_await call<bool>(QStringLiteral("deleteInstagramComment"), RequestOptions::postJson(smUrl("/instagram/delete-comment"), std::move(body)), smTaken);
}

// Differs from the Instagram variant in the path and the owner's key.
QCoro::Task<ClientReply<bool>> SMAccountService::deleteFacebookComment(QString pageId, QString commentId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["pageId"] = json::toStd(pageId);
    body["commentId"] = json::toStd(commentId);
    co_return co_await call<bool>(QStringLiteral("deleteFacebookComment"), RequestOptions::postJson(smUrl("/facebook/delete-comment"), std::move(body)), smTaken);
}

// commentId names the comment being answered. The message is sent as given, neither trimmed nor
// tested for being empty.
QCoro::Task<ClientReply<bool>> SMAccountService::replyToInstagramComment(QString accountId, QString commentId, QString message)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["igUserId"] = json::toStd(accountId);
    body["commentId"] = json::toStd(commentId);
    body["message"] = json::toStd(message);
    co_return co_await call<bool>(QStringLiteral("replyToInstagramComment"), RequestOptions::postJson(smUrl("/instagram/reply-to-comment"), std::move(body)), smTaken);
}

QCoro::Task<ClientReply<bool>> SMAccountService::replyToFacebookComment(QString pageId, QString commentId, QString message)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["pageId"] = json::toStd(pageId);
    body["commentId"] = json::toStd(commentId);
    body["message"] = json::toStd(message);
    co_return co_await call<bool>(QStringLiteral("replyToFacebookComment"), RequestOptions::postJson(smUrl("/facebook/reply-to-comment"), std::move(body)), smTaken);
}

// Sends no user id, only the handle. The posts stay raw JSON, so a field of an unexpected kind
// does not fail the reply as it can in the typed lists.
QCoro::Task<ClientReply<QList<Json>>> SMAccountService::getPublicInstagramPosts(QString handle)
{
    Json body = Json::object();
    body["handle"] = json::toStd(handle);
    co_return co_await call<QList<Json>>(QStringLiteral("getPublicInstagramPosts"), RequestOptions::postJson(smUrl("/instagram/public-posts"), std::move(body)),
                                         [](const Json& b) -> std::optional<QList<Json>> { return publicPosts(b); });
}

// Uses the same endpoint as getFacebookPosts; sending "url" in place of the user and page ids is
// what sets the two requests apart.
QCoro::Task<ClientReply<QList<Json>>> SMAccountService::getPublicFacebookPosts(QString pageUrl)
{
    RequestOptions options = RequestOptions::get(smUrl("/facebook/get-user-posts"));
    options.withQuery(QStringLiteral("url"), pageUrl);
    co_return co_await call<QList<Json>>(QStringLiteral("getPublicFacebookPosts"), std::move(options),
                                         [](const Json& b) -> std::optional<QList<Json>> { return publicPosts(b); });
}

QCoro::Task<ClientReply<Json>> SMAccountService::getLinkedInPostInsights(QString accountId, QString postId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    // The post id goes out unchanged as "postUrn", and the account id as "providerId", so the
    // caller must already hold the forms the server takes.
    body["postUrn"] = json::toStd(postId);
    body["providerId"] = json::toStd(accountId);
    co_return co_await call<Json>(QStringLiteral("getLinkedInPostInsights"), RequestOptions::postJson(smUrl("/linkedin/post-analytics"), std::move(body)),
                                  [](const Json& b) -> std::optional<Json> { return insightObject(b); });
}

// Returns the "data" object whole; picking out the metrics is left to the caller.
QCoro::Task<ClientReply<Json>> SMAccountService::getInstagramPostInsights(QString accountId, QString mediaId)
{
    Json body = Json::object();
    body["userId"] = json::toStd(userId());
    body["igUserId"] = json::toStd(accountId);
    body["mediaId"] = json::toStd(mediaId);
    co_return co_await call<Json>(QStringLiteral("getInstagramPostInsights"), RequestOptions::postJson(smUrl("/instagram/get-post-insights"), std::move(body)),
                                  [](const Json& b) -> std::optional<Json> { return insightObject(b); });
}

QCoro::Task<ClientReply<Json>> SMAccountService::getFacebookPostInsights(QString pageId, QString postId, std::optional<QString> contentType)
{
    RequestOptions options = RequestOptions::get(smUrl("/facebook/get-post-insights"));
    options.withQuery(QStringLiteral("userId"), userId()).withQuery(QStringLiteral("pageId"), pageId).withQuery(QStringLiteral("postId"), postId);
    // None leaves the parameter out of the query, while a present but empty text is still sent.
    if (contentType) options.withQuery(QStringLiteral("contentType"), *contentType);
    co_return co_await call<Json>(QStringLiteral("getFacebookPostInsights"), std::move(options),
                                  [](const Json& b) -> std::optional<Json> { return insightObject(b); });
}
