#include "services/connections/oauth_connection_service.h"

#include "app/app_services.h"
#include "app/web_auth_session.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "core/onboarding/simulated_onboarding_slot.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrlQuery>

namespace {

// The reply's text under key: absent or null gives nothing; any other kind is a type error.
std::optional<QString> oauthReplyText(const Json& reply, std::string_view key)
{
    return json::exact::optText(reply, key);
}

// The root's client; a root handed without one is a caller's fault, failed like a request that
// could not be sent.
DioClient& oauthClient(const OAuthRoot& root)
{
    if (!root.http) throw std::logic_error("no HTTP client was handed to the OAuth connections");
    return *root.http;
}

// One of the two list reads, chosen when it is made: while a simulated onboarding runs, its
// in-process backend answers (none of the account's credentials go with it); else the root's
// client does.
QCoro::Task<HttpResponse> fetchOAuthList(OAuthRoot root, QString path)
{
    RequestOptions options = RequestOptions::get(DioClient::url(path, MicroserviceHost::auth));
    std::shared_ptr<HttpEngine> simulated = root.simulated ? root.simulated->active : nullptr;
    if (simulated) {
        auto sent = simulated->fetch(std::move(options));
        co_return co_await std::move(sent);
    }
    auto sent = oauthClient(root).send(std::move(options));
    co_return co_await std::move(sent);
}

// One disconnect: any answer is true, a failure is logged with the operation's name and false.
QCoro::Task<bool> oauthDisconnect(OAuthRoot root, QString operation, QString path)
{
    try {
        auto sent = oauthClient(root).send(RequestOptions::post(DioClient::url(path, MicroserviceHost::auth)));
        co_await std::move(sent);
        co_return true;
    } catch (const std::exception& error) {
        const auto* failure = dynamic_cast<const HttpFailure*>(&error);
        qCDebug(lcAuth).noquote() << QStringLiteral("[OAuthConnectionService] ") + operation + QStringLiteral(" error: ")
                                         + (failure ? failure->message() : QString::fromUtf8(error.what()));
    }
    co_return false;
}

QString oauthAssetsPath(const QString& providerKey, const char* leaf)
{
    return QStringLiteral("/oauth/connections/") + pathSegment(providerKey) + QLatin1Char('/') + QLatin1String(leaf);
}

} // namespace

OAuthRoot OAuthRoot::of(AppServices& root)
{
    return OAuthRoot{&root.http(), &root.made<SimulatedOnboardingDio>(), root.webAuth()};
}

OAuthAvailableAsset OAuthAvailableAsset::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    OAuthAvailableAsset a;
    a.id = ex::optAsText(obj, "id").value_or(QString());
    const std::optional<QString> name = ex::optText(obj, "name");
    a.name = name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Untitled page");
    a.attached = ex::boolIf(obj, "attached").value_or(false);
    return a;
}

OAuthAvailableAssetsResult OAuthAvailableAssetsResult::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    OAuthAvailableAssetsResult r;
    if (!obj.is_object()) return r;
    if (const Json* assets = ex::listIf(obj, "assets")) {
        for (const Json& item : *assets)
            if (item.is_object()) r.assets.append(OAuthAvailableAsset::fromJson(item));
    }
    r.provider = ex::optText(obj, "provider");
    r.source = ex::optText(obj, "source");
    return r;
}

OAuthAttachAssetsResult OAuthAttachAssetsResult::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    OAuthAttachAssetsResult r;
    if (!obj.is_object()) return r;
    r.provider = ex::optText(obj, "provider");
    r.attached = ex::optTruncatedInt(obj, "attached").value_or(0);
    r.total = ex::optTruncatedInt(obj, "total");
    r.attachedWithoutToken = ex::optTruncatedInt(obj, "attachedWithoutToken").value_or(0);
    r.message = ex::optText(obj, "message");
    return r;
}

QCoro::Task<OAuthAvailableAssetsResult> OAuthConnectionService::fetchAvailableAssets(OAuthRoot root, QString providerKey)
{
    RequestOptions request =
        RequestOptions::get(DioClient::url(oauthAssetsPath(providerKey, "available-assets"), MicroserviceHost::auth));
    request.flags.suppressErrorToast = true;
    auto sent = oauthClient(root).send(std::move(request));
    const HttpResponse response = co_await std::move(sent);
    co_return OAuthAvailableAssetsResult::fromJson(response.data);
}

QCoro::Task<OAuthAttachAssetsResult> OAuthConnectionService::attachAssets(OAuthRoot root, QString providerKey, QStringList assetIds)
{
    Json ids = Json::array();
    for (const QString& id : assetIds) ids.push_back(id.toStdString());
    Json body = Json::object();
    body["assetIds"] = std::move(ids);
    RequestOptions request = RequestOptions::postJson(
        DioClient::url(oauthAssetsPath(providerKey, "attach-assets"), MicroserviceHost::auth), std::move(body));
    request.flags.suppressErrorToast = true;
    auto sent = oauthClient(root).send(std::move(request));
    const HttpResponse response = co_await std::move(sent);
    co_return OAuthAttachAssetsResult::fromJson(response.data);
}

QCoro::Task<bool> OAuthConnectionService::disconnectProvider(OAuthRoot root, QString providerKey)
{
    return oauthDisconnect(root, QStringLiteral("disconnectProvider"), QStringLiteral("/oauth/disconnect/") + pathSegment(providerKey));
}

QCoro::Task<bool> OAuthConnectionService::disconnectProduct(OAuthRoot root, QString productKey)
{
    return oauthDisconnect(root, QStringLiteral("disconnectProduct"),
                           QStringLiteral("/oauth/disconnect-product/") + pathSegment(productKey));
}

QCoro::Task<bool> OAuthConnectionService::disconnectConnection(OAuthRoot root, QString connectionId)
{
    return oauthDisconnect(root, QStringLiteral("disconnectConnection"),
                           QStringLiteral("/oauth/disconnect-connection/") + pathSegment(connectionId));
}

OAuthConnection OAuthConnection::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    if (!obj.is_object()) ex::fail("connection", "a map", obj);
    OAuthConnection c;
    c.provider = ex::text(obj, "provider");
    c.connected = ex::boolIf(obj, "connected").value_or(false);
    c.scope = ex::optText(obj, "scope");
    c.expiresAt = ex::isoTimeIfValid(obj, "expiresAt");
    c.lastUpdated = ex::isoTimeIfValid(obj, "lastUpdated");
    c.assetCount = ex::optInteger(obj, "assetCount");
    c.pendingSelection = ex::boolIf(obj, "pendingSelection").value_or(false);
    return c;
}

ProductConnectionAccount ProductConnectionAccount::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    ProductConnectionAccount a;
    a.id = ex::text(obj, "id");
    a.providerAccountId = ex::text(obj, "providerAccountId");
    a.accountLabel = ex::optText(obj, "accountLabel");
    return a;
}

ProductConnection ProductConnection::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    if (!obj.is_object()) ex::fail("product connection", "a map", obj);
    ProductConnection p;
    p.product = ex::text(obj, "product");
    p.provider = ex::text(obj, "provider");
    p.label = ex::text(obj, "label");
    p.connected = ex::boolIf(obj, "connected").value_or(false);
    p.accountCount = ex::optInteger(obj, "accountCount").value_or(0);
    p.status = ex::optText(obj, "status").value_or(p.connected ? QStringLiteral("connected") : QStringLiteral("disconnected"));
    if (const Json* accounts = ex::listIf(obj, "connections")) {
        for (const Json& item : *accounts)
            if (item.is_object()) p.connections.append(ProductConnectionAccount::fromJson(item));
    }
    return p;
}

QList<ProductConnection> OAuthConnectionService::productConnectionsOf(const Json& reply)
{
    const Json* list = nullptr;
    if (reply.is_array()) list = &reply;
    else if (reply.is_object()) list = json::exact::at(reply, "data");
    QList<ProductConnection> out;
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) out.append(ProductConnection::fromJson(item));
    return out;
}

QCoro::Task<QList<ProductConnection>> OAuthConnectionService::fetchProductConnections(OAuthRoot root)
{
    try {
        auto read = fetchOAuthList(root, QStringLiteral("/oauth/product-connections"));
        const HttpResponse response = co_await std::move(read);
        co_return productConnectionsOf(response.data);
    } catch (const std::exception& error) {
        const auto* failure = dynamic_cast<const HttpFailure*>(&error);
        qCDebug(lcAuth).noquote() << QStringLiteral("[OAuthConnectionService] fetchProductConnections error: ")
                                         + (failure ? failure->message() : QString::fromUtf8(error.what()));
    }
    co_return QList<ProductConnection>{};
}

QList<OAuthConnection> OAuthConnectionService::connectionsOf(const Json& reply)
{
    const Json* list = nullptr;
    if (reply.is_array()) {
        list = &reply;
    } else if (reply.is_object()) {
        list = json::exact::at(reply, "data");
        if (!list) list = json::exact::at(reply, "connections");
    }
    QList<OAuthConnection> out;
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) out.append(OAuthConnection::fromJson(item));
    return out;
}

QCoro::Task<QList<OAuthConnection>> OAuthConnectionService::fetchConnections(OAuthRoot root)
{
    try {
        auto read = fetchOAuthList(root, QStringLiteral("/oauth/connections"));
        const HttpResponse response = co_await std::move(read);
        co_return connectionsOf(response.data);
    } catch (const std::exception& error) {
        const auto* failure = dynamic_cast<const HttpFailure*>(&error);
        qCDebug(lcAuth).noquote() << QStringLiteral("[OAuthConnectionService] fetchConnections error: ")
                                         + (failure ? failure->message() : QString::fromUtf8(error.what()));
    }
    co_return QList<OAuthConnection>{};
}

QString OAuthConnectionService::startUrl(const QString& authBaseUrl, const QString& redirectUrl,
                                         const QString& brandCode)
{
    const QChar joiner = redirectUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return authBaseUrl + redirectUrl + joiner + QStringLiteral("origin=APP&brand=") + brandCode;
}

OAuthConnectionService::ConnectResult OAuthConnectionService::resultOf(const QUrl& callback,
                                                                       const QString& providerKey)
{
    ConnectResult out;
    const QUrlQuery query(callback);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) out.insert(key, value);
    if (!out.contains(QStringLiteral("status"))) out.insert(QStringLiteral("status"), QStringLiteral("error"));
    if (!out.contains(QStringLiteral("message"))) out.insert(QStringLiteral("message"), QStringLiteral("Unknown result"));
    if (!out.contains(QStringLiteral("provider"))) out.insert(QStringLiteral("provider"), providerKey);
    return out;
}

QCoro::Task<OAuthConnectionService::ConnectResult> OAuthConnectionService::connect(OAuthRoot root, QString providerKey,
                                                                                   std::optional<QString> product)
{
    Json body = Json::object();
    body["provider"] = providerKey.toStdString();
    body["origin"] = "APP";
    body["brand"] = BrandConfig::brandCode().toStdString();
    body["supportsPageSelection"] = true;
    if (product) body["product"] = product->toStdString();
    RequestOptions request =
        RequestOptions::postJson(DioClient::url(QStringLiteral("/oauth/initiate-connection"), MicroserviceHost::auth),
                                 std::move(body));
    auto sent = oauthClient(root).send(std::move(request));
    const HttpResponse response = co_await std::move(sent);
    const Json& reply = response.data;
    if (reply.is_null()) throw OAuthConnectStartError();
    if (!reply.is_object()) json::exact::fail("connectionToken", "a map", reply);
    const std::optional<QString> token = oauthReplyText(reply, "connectionToken");
    const std::optional<QString> redirect = oauthReplyText(reply, "redirectUrl");
    if (!token || !redirect) throw OAuthConnectStartError();

    WebAuthSession* session = root.webAuth;
    if (!session) throw WebAuthError(WebAuthError::Kind::failed, "no web-authentication window available");
    WebAuthSession::Options options;
    options.url = QUrl(startUrl(EnvConfig::authBaseUrl(), *redirect, BrandConfig::brandCode()));
    options.callbackScheme = BrandConfig::callbackUrlScheme();
    options.timeout = std::chrono::milliseconds(300000);
    options.ephemeral = true;
    const QUrl callback = co_await session->authenticate(options);
    co_return resultOf(callback, providerKey);
}

QString OAuthConnectionService::providerKey(const QString& providerName)
{
    const QString name = providerName.toLower();
    if (name == QLatin1String("twitter") || name == QLatin1String("twitter / x")) return QStringLiteral("twitter");
    if (name == QLatin1String("google") || name == QLatin1String("youtube")) return QStringLiteral("google");
    if (name == QLatin1String("linkedincommunity") || name == QLatin1String("linkedin community"))
        return QStringLiteral("linkedinCommunity");
    return name;
}
