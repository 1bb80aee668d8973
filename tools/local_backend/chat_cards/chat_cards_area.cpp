// The routes the chat's cards call on their own, beside the answer that resumes the chat's run:
// a strategy draft's commit on the main API (every draft is accepted, and the goal of its setup
// session is ratified) and a story card's in-place connection on the sign-in service, whose start
// gives a page of this service that sends the sign-in window straight back to the app's callback
// as connected (that page is the connections area's "/oauth/local-connect").

#include "backend_area.h"
#include "onboarding/strategize_walk.h"

#include <QUrlQuery>

namespace {

using Json = nlohmann::ordered_json;

loopback::Reply chatCardsUnauthorized()
{
    return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
}

void buildChatCardsArea(BackendArea& area)
{
    area.forService(QStringLiteral("api"));
    area.post(QStringLiteral("/setup/sessions/{conversationId}/commit"), [](const BackendArea::Call& call) {
        if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))) return chatCardsUnauthorized();
        local_strategize::ratifyConversation(call.param(QStringLiteral("conversationId")));
        return loopback::Reply::json(201, R"({"status":"success","data":{"committed":true}})");
    });

    area.forService(QStringLiteral("auth"));
    area.post(QStringLiteral("/oauth/initiate-connection"), [](const BackendArea::Call& call) {
        const Json body = call.body();
        const std::string provider = body.is_object() ? body.value("provider", std::string("account")) : "account";
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("provider"), QString::fromStdString(provider));
        if (body.is_object() && body.contains("product") && body["product"].is_string())
            query.addQueryItem(QStringLiteral("product"), QString::fromStdString(body["product"].get<std::string>()));
        const std::string redirect = "/oauth/local-connect?" + query.toString(QUrl::FullyEncoded).toStdString();
        return loopback::Reply::json(200, Json{{"connectionToken", "local-connection-token"}, {"redirectUrl", redirect}}.dump().c_str());
    });
}

} // namespace

LOCAL_BACKEND_AREA(chat_cards, 172, buildChatCardsArea)
