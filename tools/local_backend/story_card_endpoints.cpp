#include "local_backend.h"
#include "onboarding/onboarding_walk.h"
#include "story_card_interrupts.h"

#include <QUrlQuery>

namespace {

using Json = nlohmann::ordered_json;

bool storyMentions(const std::string& command, const char* word) { return command.find(word) != std::string::npos; }

Json storyBroadcastPayload(bool single)
{
    if (single) {
        return Json{{"sagaId", "local-saga-1"}, {"title", "Spring launch announcement"}, {"totalPosts", 1},
                    {"flaggedCount", 0}, {"reviewState", "AWAITING_REVIEW"},
                    {"channelSummary", Json::array({Json{{"platform", "twitter"}, {"count", 1}, {"mode", "auto"}}})},
                    {"singleItemPreview",
                     Json{{"platform", "twitter"}, {"targetLabel", "@acme"},
                          {"text", "Our spring range is here: lighter, brighter and made to last. Have a look."},
                          {"media", Json::array({Json{{"type", "image"}, {"url", "https://picsum.photos/seed/spring/200"}},
                                                 Json{{"type", "pdf"}, {"url", "https://example.com/catalogue.pdf"}}})}}}};
    }
    return Json{{"sagaId", "local-saga-2"}, {"title", "Spring launch, every channel"}, {"totalPosts", 6},
                {"flaggedCount", 1}, {"reviewState", "AWAITING_REVIEW"},
                {"channelSummary", Json::array({Json{{"platform", "twitter"}, {"count", 3}, {"mode", "auto"}},
                                                Json{{"platform", "email"}, {"count", 2}, {"mode", "auto"}},
                                                Json{{"platform", "voice"}, {"count", 1}, {"mode", "auto"}}})}};
}

// The in-place connection of the local stand-in: the start call gives a page of this service,
// which sends the sign-in window straight back to the app's callback as connected.
std::optional<loopback::Reply> storyConnections(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("auth")) return std::nullopt;
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/oauth/initiate-connection")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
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
        redirect.withHeader("Location", (brand + QStringLiteral("-auth://oauth/callback?") + query.toString(QUrl::FullyEncoded)).toUtf8());
        return redirect;
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(story_connections, storyConnections)

std::optional<StoryCardInterrupt> storyCardInterrupt(const std::string& command)
{
    if (storyMentions(command, "broadcast") && storyMentions(command, "big")) {
        return StoryCardInterrupt{"broadcast-batch-approval-v1", "I drafted an invitation for all 25 people on the list.",
                                  "Spring preview invitations",
                                  Json{{"sagaId", "local-saga-big"}, {"title", "Spring preview invitations"}, {"totalPosts", 25},
                                       {"flaggedCount", 0}, {"reviewState", "AWAITING_REVIEW"},
                                       {"channelSummary", Json::array({Json{{"platform", "email"}, {"count", 25}, {"mode", "auto"}}})}}};
    }
    if (storyMentions(command, "broadcast")) {
        const bool single = !storyMentions(command, "batch") && !storyMentions(command, "every");
        return StoryCardInterrupt{"broadcast-batch-approval-v1",
                                  single ? "Here is the post, ready to go." : "I drafted the posts for every channel.",
                                  "Spring launch announcement", storyBroadcastPayload(single)};
    }
    if (storyMentions(command, "manuscript")) {
        return StoryCardInterrupt{
            "manuscript-edit-proposal-v1", "Shall I make these chapter changes?", "Chapter changes",
            Json{{"proposalId", "local-manuscript-1"}, {"artifactId", "local-doc-1"}, {"documentTitle", "The Lighthouse Cat"},
                 {"summary", "Tighten the opening and move the storm earlier."},
                 {"changes", Json::array({Json{{"operation", "replace"}, {"summary", "Rewrite the opening of chapter 1"},
                                               {"slug", "ch-1"}, {"body", "## The keeper\n\nThe wind came *first*, then the rain."}},
                                          Json{{"operation", "reorder"}, {"summary", "Move the storm before the lamp"},
                                               {"slug", "ch-3"}, {"toIndex", 1}},
                                          Json{{"operation", "retitle"}, {"summary", "Retitle chapter 4 to Dawn"},
                                               {"slug", "ch-4"}, {"newTitle", "Dawn"}}})}}};
    }
    if (storyMentions(command, "slides")) {
        return StoryCardInterrupt{
            "presentation-edit-proposal-v1", "Shall I change this slide?", "Replace the pricing slide",
            Json{{"artifactId", "local-deck-1"}, {"proposalIndexId", "local-deck-edit-1"}, {"operation", "replace"},
                 {"slideIndex", 2}, {"before", Json{{"heading", "Pricing"}}},
                 {"after", Json{{"heading", "Simple pricing"}, {"subheading", "Three tiers"}, {"bulletCount", 3}}},
                 {"summary", "A clearer pricing slide"}}};
    }
    if (storyMentions(command, "deck")) {
        return StoryCardInterrupt{
            "presentation-proposal-v1", "Here's the deck I'd build.", "Spring launch deck",
            Json{{"proposalIndexId", "local-deck-1"},
                 {"spec", Json{{"title", "Spring launch"}, {"theme", "light"}, {"aspectRatio", "16:9"},
                               {"slides", Json::array({Json{{"heading", "Why now"}, {"bullets", Json::array({"Demand is up 40%"})},
                                                            {"notes", "Open with the customer quote"}},
                                                       Json{{"heading", "The range"}, {"subheading", "Lighter and brighter"}},
                                                       Json{{"heading", "Pricing"}, {"bullets", Json::array({"Three tiers", "Annual discount"})}},
                                                       Json{{"heading", "Next steps"}}})}}}}};
    }
    if (storyMentions(command, "story")) {
        return StoryCardInterrupt{
            "story-project-proposal-v1", "Shall I start this project?", "The Lighthouse Cat",
            Json{{"proposalId", "local-story-1"}, {"workKind", "comic"}, {"title", "The Lighthouse Cat"},
                 {"premise", "A lighthouse keeper's cat keeps the lamp lit through one long storm."},
                 {"characters", "Moss, the cat; Ada, the keeper"}, {"setting", "A windy coast, 1920s"},
                 {"visualStyle", "Ink and watercolour"},
                 {"chapterPlan", Json::array({"The storm rolls in", "The lamp goes out", "Dawn"})},
                 {"cadence", "One page every week"}}};
    }
    if (storyMentions(command, "connect") && storyMentions(command, "camera")) {
        // An account this client cannot connect in place: "Connect now" opens the accounts page.
        return StoryCardInterrupt{
            "connection-prerequisite-v1", "I need the camera connected first.", "Connect the loading bay camera",
            Json{{"provider", "rtsp_camera"}, {"reason", "I count the deliveries at the loading bay."}}};
    }
    if (storyMentions(command, "connect") && storyMentions(command, "channel")) {
        return StoryCardInterrupt{
            "source-adapter-prerequisite-v1", "I need your channel connected first.", "Connect YouTube",
            Json{{"adapterKind", "connection"}, {"channelLabel", "YouTube"},
                 {"sourceIntent", "Track weekly views of the launch video"}}};
    }
    if (storyMentions(command, "connect")) {
        return StoryCardInterrupt{
            "connection-prerequisite-v1", "I need an account connected first.", "Connect LinkedIn",
            Json{{"provider", "linkedin"}, {"reason", "I post the weekly digest to your company page."}}};
    }
    if (storyMentions(command, "pick a source")) {
        return StoryCardInterrupt{
            "source-adapter-prerequisite-v1", "Which source should I use?", "Pick a source",
            Json{{"adapterKind", "operator_csv"}, {"sourceIntent", "Track weekly egg sales"},
                 {"candidates", Json::array({Json{{"id", "csv-1"}, {"label", "Sales 2025.csv"}, {"confidence", 0.6}},
                                             Json{{"id", "csv-2"}, {"label", "Orders export.csv"}, {"confidence", 0.9}}})}}};
    }
    if (storyMentions(command, "create subject")) {
        return StoryCardInterrupt{
            "subject-create-prerequisite-v1", "Shall I add this subject first?", "Add Acme Corp",
            Json{{"proposedName", "Acme Corp"}, {"category", "organization"}, {"reason", "Your competitor in the plan."},
                 {"hintFields", Json{{"website", "acme.example"}, {"staff", 120}}}}};
    }
    return std::nullopt;
}
