// Sign-in endpoints with two demo accounts: the demo user, who has a workspace of their own and
// works in two teams, and a member without a workspace of their own who works in the same two
// teams (and so lands on the team selector). Their e-mails and passwords are settings of this
// tool ("--demo-email" / "--demo-password" and "--member-email" / "--member-password", or
// MORVANE_DEMO_EMAIL / MORVANE_DEMO_PASSWORD and MORVANE_MEMBER_EMAIL / MORVANE_MEMBER_PASSWORD),
// never part of the client. Tokens are random, live in memory, last an hour and belong to the
// account they were issued to.

#include "demo_account.h"
#include "local_backend.h"
#include "cameras/camera_demo.h"
#include "onboarding/onboarding_walk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Checks logins against two accounts held in memory, issues pairs of tokens and describes the
// signed-in user with their teams and connections. The accounts get their final values when the
// application object is created, before requests are handled. A login picks a user id, issueTokens
// files it under a new access token and a new refresh token, and authorizedUser turns the access
// token back into that id for "/auth/me". Refreshing uses up one refresh token and yields a new
// pair, while logging out removes the tokens sent with it. The functions in local_auth work on the
// same token maps.
struct DemoAccount {
    QString email = QStringLiteral("demo@morvane.local");
    QString password = QStringLiteral("demo-password");
};

// These ids are what the token maps store, and comparing with the member's id is how user() and
// "/auth/me" choose between the two accounts.
const char* const kDemoUserId = "demo-user-1";
const char* const kMemberUserId = "member-user-1";

// Returns a reference, so loadSettings changes the same object that login and user() read later.
DemoAccount& account()
{
    static DemoAccount value;
    return value;
}

DemoAccount& memberAccount()
{
    // Gives both fields at once, replacing the defaults of the struct, which are those of the demo
    // user.
    static DemoAccount value{QStringLiteral("member@morvane.local"), QStringLiteral("member-password")};
    return value;
}

// What an access token stands for. The default expiry of 0 is in the past, so a grant that was
// never filled in counts as expired.
struct AccessGrant {
    qint64 expiresAt = 0; // ms since epoch
    QString userId;
};

// Expired entries are not swept out; readers compare the time themselves, and logout is what
// removes a token.
QHash<QString, AccessGrant>& accessTokens()
{
    static QHash<QString, AccessGrant> tokens;
    return tokens;
}

// Holds no expiry, unlike the access tokens: an entry stays until a refresh takes it or a logout
// removes it.
QHash<QString, QString>& refreshTokens() // token -> user id
{
    static QHash<QString, QString> tokens;
    return tokens;
}

// In seconds, as the "expires_in" field reports it. issueTokens multiplies by 1000 for its clock,
// which gives 3600000 ms.
constexpr qint64 kExpiresIn = 3600;

// Accepts both "--name value" and "--name=value" and returns the first match. A name standing last
// with no value after it gives an empty string, which loadSettings treats as not set.
QString optionValue(const QStringList& args, const QString& name)
{
    for (int i = 0; i < args.size(); ++i) {
        // The next argument is taken as the value whatever it looks like, even if it is another
        // option.
        if (args[i] == name && i + 1 < args.size()) return args[i + 1];
        // The added 1 skips the equals sign: "--demo-email" has 12 characters, so the value starts
        // at index 13. Comparing with the sign included keeps a longer option with the same
        // beginning from matching.
        if (args[i].startsWith(name + QLatin1Char('='))) return args[i].mid(name.size() + 1);
    }
    return {};
}

// Each setting is applied in rising order of priority: the built-in default, then the environment
// variable, then the command line. Empty values are ignored at both steps, so neither source can
// blank out an e-mail or a password.
void loadSettings()
{
    DemoAccount& a = account();
    const QStringList args = QCoreApplication::arguments();
    const QString envEmail = qEnvironmentVariable("MORVANE_DEMO_EMAIL");
    const QString envPassword = qEnvironmentVariable("MORVANE_DEMO_PASSWORD");
    if (!envEmail.isEmpty()) a.email = envEmail;
    if (!envPassword.isEmpty()) a.password = envPassword;
    if (const QString v = optionValue(args, QStringLiteral("--demo-email")); !v.isEmpty()) a.email = v;
    if (const QString v = optionValue(args, QStringLiteral("--demo-password")); !v.isEmpty()) a.password = v;
    DemoAccount& m = memberAccount();
    const QString envMemberEmail = qEnvironmentVariable("MORVANE_MEMBER_EMAIL");
    const QString envMemberPassword = qEnvironmentVariable("MORVANE_MEMBER_PASSWORD");
    if (!envMemberEmail.isEmpty()) m.email = envMemberEmail;
    if (!envMemberPassword.isEmpty()) m.password = envMemberPassword;
    if (const QString v = optionValue(args, QStringLiteral("--member-email")); !v.isEmpty()) m.email = v;
    if (const QString v = optionValue(args, QStringLiteral("--member-password")); !v.isEmpty()) m.password = v;
    QTextStream(stdout) << "[local_backend] demo account: " << a.email << " / " << a.password
                        << " (set with --demo-email/--demo-password or MORVANE_DEMO_EMAIL/MORVANE_DEMO_PASSWORD)\n"
                        << "[local_backend] team member account: " << m.email << " / " << m.password
                        << " (set with --member-email/--member-password or MORVANE_MEMBER_EMAIL/MORVANE_MEMBER_PASSWORD)\n";
}
// Qt calls the function while the QCoreApplication is being constructed, when the command line is
// already available through arguments().
Q_COREAPP_STARTUP_FUNCTION(loadSettings)

QString randomToken(const char* prefix)
{
    QString out = QString::fromLatin1(prefix);
    // Appends four random 64-bit numbers, 256 bits in all, in base 36. Each takes up to 13 digits
    // and is not padded, so the length of a token varies and nothing may rely on it.
    for (int i = 0; i < 4; ++i) out += QString::number(QRandomGenerator::system()->generate64(), 36);
    return out;
}

loopback::Reply json(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// Describes an account for the client. An id other than the member's gives the demo user, so
// callers pass an id that came from a login or a token. The e-mail is read at each call and so
// follows the settings.
Json user(const QString& userId = QString::fromLatin1(kDemoUserId))
{
    if (userId == QLatin1String(kMemberUserId))
        return Json{{"id", kMemberUserId}, {"email", memberAccount().email.toStdString()}, {"name", "Sam Member"},
                    {"role", "USER"}, {"status", "ACTIVE"}, {"emailVerified", true}, {"onboardingStatus", "COMPLETED"}};
    return Json{{"id", kDemoUserId}, {"email", account().email.toStdString()}, {"name", "Demo User"},
                {"role", "ADMIN"}, {"status", "ACTIVE"}, {"emailVerified", true}, {"onboardingStatus", "COMPLETED"}};
}

// Creates a new pair and files both tokens under the user. Pairs issued earlier are left alone, so
// one account can be signed in several times at once.
Json issueTokens(const QString& userId = QString::fromLatin1(kDemoUserId))
{
    const QString access = randomToken("local-access-");
    const QString refresh = randomToken("local-refresh-");
    // Stores an absolute time, so a later check needs only one comparison with the clock.
    accessTokens().insert(access, AccessGrant{QDateTime::currentMSecsSinceEpoch() + kExpiresIn * 1000, userId});
    refreshTokens().insert(refresh, userId);
    return Json{{"access_token", access.toStdString()}, {"refresh_token", refresh.toStdString()}, {"expires_in", kExpiresIn}};
}

// Turns malformed JSON, or JSON that is not an object, into an empty object. Callers can then look
// up keys without a check, and a bad body ends as wrong credentials or an invalid token, not as an
// exception.
Json bodyOf(const loopback::Request& request)
{
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() ? body : Json::object();
}

// A missing key and a value that is not a string both give an empty string; a number, for
// instance, is not converted.
QString text(const Json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The user a request's bearer token was issued to; empty when it has none that is valid.
QString authorizedUser(const loopback::Request& request)
{
    const QString header = request.header(QStringLiteral("Authorization"));
    if (!header.startsWith(QLatin1String("Bearer "))) return {};
    // The 7 is the length of "Bearer "; the map is keyed by the bare token.
    const auto it = accessTokens().constFind(header.mid(7));
    // The end of the range is exclusive: a token is refused from the very millisecond stored in
    // expiresAt.
    if (it == accessTokens().constEnd() || it->expiresAt <= QDateTime::currentMSecsSinceEpoch()) return {};
    return it->userId;
}

// Shared by the routes that need a bearer token. Login and refresh answer 401 with bodies of their
// own, so the client can tell the cases apart by the "error" field.
const Json kUnauthorized{{"error", "unauthorized"}, {"message", "Invalid or expired token"}};

// The demo user works in two teams beside their own workspace: Nora Diaz's, with every
// permission (the primary one), and Omar Reyes's as a viewer who may see tasks and the team.
Json demoTeamMemberships()
{
    // Starts as an object so that it is one even before the loop adds keys. A permission is
    // granted by being present with true; the second team's list names just the two it grants.
    Json everything = Json::object();
    for (const char* key : {"ai_chat", "content_management", "content_approval", "team_management", "team_view",
                            "task_management", "task_view", "calendar_management", "calendar_view", "analytics_access",
                            "analytics_export", "analytics_view", "social_media_management", "social_media_view",
                            "notes_management", "notes_view", "files_management", "files_view", "goals_management",
                            "goals_view", "engagement_view", "engagement_management", "brand_kit_view"})
        everything[key] = true;
    // The order matters, because memberTeamMemberships changes the first entry by its index. In
    // the layout fields, wrapping null in Json gives both branches of the conditional the same
    // type.
    return Json::array({Json{{"operatorId", "leader-nora"},
                             {"leaderId", "leader-nora"},
                             {"leaderName", "Nora Diaz"},
                             {"leaderEmail", "nora@diaz.org"},
                             {"role", "ADMIN"},
                             {"isPrimary", true},
                             {"permissions", everything},
                             {"joinedAt", "2026-01-05T09:00:00.000Z"},
                             {"leaderIsDemoAccount", true},
                             {"leaderPersonaLayoutId", local_cameras::poultryWorkspace() ? Json("dashboard.restaurant") : Json(nullptr)}},
                        Json{{"operatorId", "leader-omar"},
                             {"leaderId", "leader-omar"},
                             {"leaderName", "Omar Reyes"},
                             {"leaderEmail", "press@reyes-studio.com"},
                             {"role", "VIEWER"},
                             {"isPrimary", false},
                             {"permissions", Json{{"task_view", true}, {"team_view", true}}},
                             {"joinedAt", "2026-02-11T09:00:00.000Z"},
                             {"leaderIsDemoAccount", true},
                             {"leaderPersonaLayoutId", local_cameras::poultryWorkspace() ? Json("dashboard.retail") : Json(nullptr)}}});
}

// The member works in the same two teams, with what a member of a team may do in Nora Diaz's
// (the primary one) and as a viewer in Omar Reyes's; with no remembered team and no workspace of
// their own, they pick one on the team selector.
Json memberTeamMemberships()
{
    // Starts from the demo user's list, so the ids, names and dates of the teams stay the same for
    // both accounts.
    Json teams = demoTeamMemberships();
    teams[0]["role"] = "MEMBER";
    // Replaces the whole permission object instead of merging into it, which drops the permissions
    // not listed here. The second team keeps its viewer role and permissions as they are.
    teams[0]["permissions"] = Json{{"ai_chat", true}, {"task_view", true}, {"task_management", true}, {"team_view", true},
                                   {"calendar_view", true}, {"notes_view", true}};
    return teams;
}

// Tries the routes one after another and returns an empty optional when none fits. The two
// "/oauth" routes also require the "auth" service, while the "/auth" routes go by method and path
// alone, whichever service was addressed.
std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    // The accounts the demo user has connected: the publish sheet marks LinkedIn and X as
    // connected (the later X entry wins over the earlier one that is not).
    if (service == QLatin1String("auth") && request.method == QLatin1String("GET") && request.path == QLatin1String("/oauth/connections")) {
        // Only the form of the header is looked at here; the token is not searched for in the map
        // as it is for "/auth/me".
        if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))) return json(401, kUnauthorized);
        // The onboarding walk's new user has only what the local connect flow connected.
        if (local_onboarding::walkEnabled()) {
            // Made an array explicitly, so that with nothing connected yet the reply holds an
            // empty list and not null.
            Json connected = Json::array();
            for (const QString& provider : local_onboarding::connectedProviders())
                connected.push_back(Json{{"provider", provider.toStdString()}, {"connected", true}});
            return json(200, Json{{"status", "success"}, {"data", connected}});
        }
        return json(200, Json{{"status", "success"},
                              // LinkedIn connected, X (Twitter) and Facebook not: the publish sheet shows both kinds of row.
                              {"data", Json::array({Json{{"provider", "linkedin"}, {"connected", true}, {"assetCount", 1}},
                                                    Json{{"provider", "twitter"}, {"connected", true}},
                                                    Json{{"provider", "Twitter"}, {"connected", false}},
                                                    Json{{"provider", "facebook"}, {"connected", false}}})}});
    }
    // The products behind those accounts: during the onboarding walk, what the local connect
    // flow connected; the demo workspace has none of its own.
    if (service == QLatin1String("auth") && request.method == QLatin1String("GET")
        && request.path == QLatin1String("/oauth/product-connections")) {
        if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))) return json(401, kUnauthorized);
        Json products = Json::array();
        // The provider follows from the product's name: one that starts with "meta_" is listed
        // under facebook, any other under google.
        for (const QString& product : local_onboarding::connectedProducts())
            products.push_back(Json{{"product", product.toStdString()},
                                    {"provider", product.startsWith(QLatin1String("meta_")) ? "facebook" : "google"},
                                    {"connected", true},
                                    {"accountCount", 1}});
        return json(200, Json{{"status", "success"}, {"data", products}});
    }
    const bool post = request.method == QLatin1String("POST");
    if (post && request.path == QLatin1String("/auth/login")) {
        const Json body = bodyOf(request);
        const QString email = text(body, "email");
        const QString password = text(body, "password");
        QString userId;
        // The e-mail is compared without regard to case, the password exactly. The demo account is
        // tried first, so if the settings give both accounts the same credentials, the demo user
        // is the one signed in.
        if (email.compare(account().email, Qt::CaseInsensitive) == 0 && password == account().password)
            userId = QString::fromLatin1(kDemoUserId);
        else if (email.compare(memberAccount().email, Qt::CaseInsensitive) == 0 && password == memberAccount().password)
            userId = QString::fromLatin1(kMemberUserId);
        // An unknown e-mail and a wrong password get the same answer, since both leave the user id
        // empty.
        if (userId.isEmpty()) return json(401, Json{{"error", "invalid_credentials"}, {"message", "Invalid email or password"}});
        Json reply = issueTokens(userId);
        // The login reply is the token pair with the user added to it; a refresh returns the pair
        // alone.
        reply["user"] = user(userId);
        return json(200, reply);
    }
    if (post && request.path == QLatin1String("/auth/refresh")) {
        const QString refresh = text(bodyOf(request), "refresh_token");
        // take() removes the entry as it reads it, so a refresh token works once: the client has
        // to keep the new one from the reply, and sending the old one again gives 401. An unknown
        // token yields an empty user id. The access token issued before is not touched and runs
        // until its own expiry.
        const QString userId = refreshTokens().take(refresh);
        if (userId.isEmpty()) return json(401, Json{{"error", "invalid_refresh_token"}, {"message", "Refresh token is invalid"}});
        return json(200, issueTokens(userId));
    }
    if (post && request.path == QLatin1String("/auth/logout")) {
        // Each token is removed if it was sent and is known, and the reply is a success either
        // way, so logging out twice or with an expired token is no error. Other sessions of the
        // same user keep their tokens.
        refreshTokens().remove(text(bodyOf(request), "refresh_token"));
        const QString header = request.header(QStringLiteral("Authorization"));
        if (header.startsWith(QLatin1String("Bearer "))) accessTokens().remove(header.mid(7));
        return json(200, Json{{"status", "success"}});
    }
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/auth/me")) {
        // Unlike the "/oauth" routes, this one needs to know who is asking, so the token must be
        // known and not expired.
        const QString userId = authorizedUser(request);
        if (userId.isEmpty()) return json(401, kUnauthorized);
        // The member has no workspace of their own, so ownWorkspace is null here; for the demo
        // user it is an object that says whether onboarding is complete.
        if (userId == QLatin1String(kMemberUserId))
            return json(200, Json{{"status", "success"},
                                  {"data", Json{{"userId", kMemberUserId},
                                                {"hasOwnWorkspace", false},
                                                {"ownWorkspace", nullptr},
                                                {"supporterOf", Json::array()},
                                                {"teamMemberships", memberTeamMemberships()},
                                                {"isDemoAccount", true},
                                                {"personaLayoutId", nullptr},
                                                {"aiConsent", Json{{"granted", true}, {"requiresConsent", false}, {"version", 1}}}}}});
        // Reached by the demo user. While onboarding is pending, the workspace exists but reports
        // a step still to do; otherwise the step is null. The state is asked for at each request,
        // so a client sees the change when it next calls this route.
        return json(200, Json{{"status", "success"},
                              {"data", Json{{"userId", kDemoUserId},
                                            {"hasOwnWorkspace", true},
                                            {"ownWorkspace", local_onboarding::onboardingPending()
                                                                     ? Json{{"onboardingComplete", false}, {"onboardingStep", "walker"}}
                                                                     : Json{{"onboardingComplete", true}, {"onboardingStep", nullptr}}},
                                            {"supporterOf", Json::array()},
                                            {"teamMemberships", demoTeamMemberships()},
                                            {"isDemoAccount", true},
                                            {"personaLayoutId", local_cameras::poultryWorkspace() ? Json("dashboard.poultry") : Json(nullptr)},
                                            {"aiConsent", Json{{"granted", true}, {"requiresConsent", false}, {"version", 1}}}}}});
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(auth, handle)

namespace local_auth {
// The leading colons are needed: without them the name would find this function itself and recurse
// without end. The default argument makes the tokens belong to the demo user.
Json issueTokens() { return ::issueTokens(); }
Json demoUser() { return user(); }
// Takes the bare token, without the "Bearer " in front, and applies the same expiry rule as
// authorizedUser. It tells whether the token is valid, not whose it is.
bool accessTokenValid(const QString& token)
{
    const auto it = accessTokens().constFind(token);
    return it != accessTokens().constEnd() && it->expiresAt > QDateTime::currentMSecsSinceEpoch();
}
} // namespace local_auth
