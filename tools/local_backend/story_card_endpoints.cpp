/*
 * Plays both ends of an account connection: a POST answers with a relative redirect address on
 * this service, and the GET on that address marks the account connected and answers 302 to a
 * custom-scheme callback. The provider and product travel from the first step to the second in the
 * query string, so the two calls share no state here. Any other service, path or method yields
 * nullopt.
 */
#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QUrlQuery>

namespace {

using Json = nlohmann::ordered_json;

// The in-place connection of the local stand-in: the start call gives a page of this service,
// which sends the sign-in window straight back to the app's callback as connected.
std::optional<loopback::Reply> storyConnections(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("auth")) return std::nullopt;
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/oauth/initiate-connection")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // The parse is told not to throw, so a malformed body becomes a discarded value, fails
        // is_object() and takes "account" like a body without a provider.
        const std::string provider = body.is_object() ? body.value("provider", std::string("account")) : "account";
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("provider"), QString::fromStdString(provider));
        if (body.is_object() && body.contains("product") && body["product"].is_string())
            query.addQueryItem(QStringLiteral("product"), QString::fromStdString(body["product"].get<std::string>()));
        const std::string redirect = "/oauth/local-connect?" + query.toString(QUrl::FullyEncoded).toStdString();
        return loopback::Reply::json(200, Json{{"connectionToken", "local-connection-token"}, {"redirectUrl", redirect}}.dump().c_str());
    }
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/oauth/local-connect")) {
        QString brand = request.queryValue(QStringLiteral("brand"));
        if (brand.isEmpty()) brand = QStringLiteral("morvane");
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("status"), QStringLiteral("success"));
        query.addQueryItem(QStringLiteral("provider"), request.queryValue(QStringLiteral("provider")));
        local_onboarding::markConnected(request.queryValue(QStringLiteral("provider")),
                                        request.queryValue(QStringLiteral("product")));
        loopback::Reply redirect = loopback::Reply::empty(302);
        // The brand becomes part of the URL scheme: "demo" gives "demo-auth". The product goes to
        // markConnected but is not repeated in this query.
        redirect.withHeader("Location", (brand + QStringLiteral("-auth://oauth/callback?") + query.toString(QUrl::FullyEncoded)).toUtf8());
        return redirect;
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(story_connections, storyConnections)
