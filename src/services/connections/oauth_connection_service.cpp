#include "services/connections/oauth_connection_service.h"

#include "app/web_auth_session.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <QUrlQuery>

namespace {

// The reply's text under key: absent or null gives nothing; any other kind is a type error.
std::optional<QString> oauthReplyText(const Json& reply, std::string_view key)
{
    return json::exact::optText(reply, key);
}

} // namespace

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

QCoro::Task<QList<OAuthConnection>> OAuthConnectionService::fetchConnections()
{
    try {
        const HttpResponse response =
            co_await DioClient::fetch(RequestOptions::get(DioClient::url(QStringLiteral("/oauth/connections"), MicroserviceHost::auth)));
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

QCoro::Task<OAuthConnectionService::ConnectResult> OAuthConnectionService::connect(QString providerKey,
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
    const HttpResponse response = co_await DioClient::fetch(std::move(request));
    const Json& reply = response.data;
    if (reply.is_null()) throw OAuthConnectStartError();
    if (!reply.is_object()) json::exact::fail("connectionToken", "a map", reply);
    const std::optional<QString> token = oauthReplyText(reply, "connectionToken");
    const std::optional<QString> redirect = oauthReplyText(reply, "redirectUrl");
    if (!token || !redirect) throw OAuthConnectStartError();

    WebAuthSession* session = WebAuthSession::instance();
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
