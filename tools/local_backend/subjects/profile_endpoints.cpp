// The signed-in user's profile as the profile pages read and edit it: the user record with an
// introduction and a research context, the six content prompts, and what the assistant knows
// of the leader for a team member. Edits are kept for the life of the backend.

#include "demo_account.h"
#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <nlohmann/json.hpp>

namespace profile_backend {

using Json = nlohmann::ordered_json;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// The one stored copy: the PUT branch edits it through this reference, and later GET and context
// replies show the change.
Json& profile()
{
    static Json value{{"introduction", "Runs two salons in Corvessa and wants them known for colour work."},
                      {"researchContext", "Demo User owns Corvessa Central and Corvessa Riverside, two hair salons. "
                                          "Regulars come for colour; the Riverside shop opened last spring and is still "
                                          "building its name. Reviews and local press matter more than national news. Two rival salons "
                                          "opened on the same street this year."},
                      {"avatar", nullptr}};
    return value;
}

// Starts with written, empty and null prompts, so a reader meets all three cases. Saving can add
// further keys.
Json& prompts()
{
    static Json value{{"relevancePrompt", "Anything about the two salons, hair colour trends, and Corvessa's high street."},
                      {"tweetCreationPrompt", "Warm, short, one emoji at most."},
                      {"linkedinPostCreationPrompt", ""},
                      {"posterCreationPrompt", nullptr}};
    return value;
}

// "Bearer " is seven characters with its space, hence mid(7) for the token. The prefix is compared
// case-sensitively.
bool authorized(const loopback::Request& request)
{
    const QString header = request.header(QStringLiteral("Authorization"));
    return header.startsWith(QLatin1String("Bearer ")) && local_auth::accessTokenValid(header.mid(7));
}

// Gives nullopt for text that does not parse and also for valid JSON of another kind, such as an
// array, so callers need a single check.
std::optional<Json> objectBody(const loopback::Request& request)
{
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

// The order of the checks matters: service, path and the time zone hand-over come before the
// token, so a request meant for another handler gets nullopt and not a 401 from here.
std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const bool get = request.method == QLatin1String("GET");
    const bool put = request.method == QLatin1String("PUT");
    const bool ours = request.path == QLatin1String("/user/profile") || request.path == QLatin1String("/user/prompts")
                      || request.path == QLatin1String("/user/context-for-llm");
    if (!ours) return std::nullopt;
    // A time zone change belongs to the watch plan's area, which shows the plan in that zone.
    if (put && request.path == QLatin1String("/user/profile") && request.body.contains("\"timezone\"")) return std::nullopt;
    if (!authorized(request)) return reply(401, Json{{"error", "unauthorized"}, {"message", "Invalid or expired token"}});

    if (request.path == QLatin1String("/user/profile")) {
        // The onboarding walk's new user has a name and no introduction yet; the walk records
        // what its pages save.
        if (local_onboarding::walkEnabled()) {
            // The walk's reply wraps the name in "data", while the ordinary reply below is flat,
            // and it leaves profile() unread.
            if (get) return reply(200, Json{{"data", Json{{"name", "Demo User"}}}});
            if (put) return std::nullopt;
        }
        if (get) {
            const Json user = local_auth::demoUser();
            // A copy, so that name, email and user are added to the reply without entering the
            // stored profile.
            Json body = profile();
            body["name"] = user["name"];
            body["email"] = user["email"];
            body["user"] = user;
            return reply(200, body);
        }
        if (put) {
            const std::optional<Json> body = objectBody(request);
            if (!body) return reply(400, Json{{"message", "Expected a JSON object"}});
            for (const char* key : {"researchContext", "introduction"}) {
                // Other keys and values that are not strings are skipped without an error. A body
                // with introduction 5 and researchContext "x" changes just the context and still
                // gets 200.
                if (body->contains(key) && (*body)[key].is_string()) profile()[key] = (*body)[key];
            }
            return reply(200, Json{{"status", "success"}, {"data", profile()}});
        }
    }
    if (request.path == QLatin1String("/user/prompts")) {
        if (get) return reply(200, prompts());
        if (put) {
            const std::optional<Json> body = objectBody(request);
            if (!body) return reply(400, Json{{"message", "Expected a JSON object"}});
            for (auto it = body->begin(); it != body->end(); ++it) {
                // Takes any key whose value is a string, known or not. A prompt can therefore be
                // cleared with "", but a null sent for it leaves the old text in place.
                if (it.value().is_string()) prompts()[it.key()] = it.value();
            }
            return reply(200, Json{{"status", "success"}, {"data", prompts()}});
        }
    }
    if (get && request.path == QLatin1String("/user/context-for-llm")) {
        const Json user = local_auth::demoUser();
        return reply(200, Json{{"status", "success"},
                               {"data", Json{{"user", Json{{"name", user["name"]}, {"email", user["email"]}}}, {"profile", profile()}}}});
    }
    // Reached when the path is known and the token valid but no branch took the method, such as a
    // DELETE on the profile or a PUT on the context.
    return reply(405, Json{{"message", "Method not allowed"}});
}

} // namespace profile_backend

LOCAL_BACKEND_ENDPOINTS(profile, profile_backend::handle)
