/*
 * Gathers what is known of the device's push token and has the server check it, with each answer
 * given as a JSON object. Both server calls share check, which reads the diagnostics, posts a body
 * made from them, and turns the reply into a success flag with either the server's response or an
 * error text. Request failures, refusals inside a 2xx reply and exceptions while sending all
 * become that error text.
 */
#include "features/developer/fcm_diagnostics.h"

#include "net/resource_call.h"
#include "services/push_token_source.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace {

// A missing key reads as null, so a request field built from it is still sent, with a null value.
Json entryOr(const Json& map, const char* key)
{
    const auto it = map.find(key);
    return it == map.end() ? Json() : *it;
}

// Why a 2xx reply still reports a failed check; empty when it reports none.
QString refusalOf(const Json& body)
{
    if (!body.is_object()) return {};
    const auto success = body.find("success");
    // Only a boolean false counts as a refusal; a missing flag or one of another type says
    // nothing.
    const bool refusedFlag = success != body.end() && success->is_boolean() && !success->get<bool>();
    const auto status = body.find("status");
    bool refusedStatus = false;
    // A missing status is no refusal, but one that is present must be exactly success or ok. A
    // numeric status such as 200 leaves the word empty and so counts as refused, even beside a
    // true success flag.
    if (status != body.end()) {
        const std::string word = status->is_string() ? status->get<std::string>() : std::string();
        refusedStatus = word != "success" && word != "ok";
    }
    if (!refusedFlag && !refusedStatus) return {};
    const auto message = body.find("message");
    if (message != body.end() && message->is_string() && !message->get<std::string>().empty())
        return QStringLiteral("The server reported a failure: ") + QString::fromStdString(message->get<std::string>());
    return QStringLiteral("The server reported a failure: ") + QString::fromStdString(body.dump());
}

} // namespace

FCMDiagnostics::FCMDiagnostics(DioClient& http, std::function<std::shared_ptr<PushTokenSource>()> tokens, Clock& clock)
    : m_http(http)
    , m_tokens(std::move(tokens))
    , m_clock(clock)
{
}

QCoro::Task<Json> FCMDiagnostics::getTokenDiagnostics()
{
    auto reading = readDiagnostics(m_tokens, m_clock);
    Json out = co_await std::move(reading);
    co_return out;
}

QCoro::Task<Json> FCMDiagnostics::readDiagnostics(TokenSource tokens, Clock& clock)
{
    const QString timestamp = clock.now().toLocalTime().toString(Qt::ISODateWithMs);
    Json out = Json::object();
    out["timestamp"] = timestamp.toStdString();
    // An empty function gives no source instead of throwing. The local shared pointer keeps the
    // source alive while its token is awaited.
    const std::shared_ptr<PushTokenSource> source = tokens ? tokens() : nullptr;
    if (!source || !source->isAvailable()) {
        out["platform"] = "desktop";
        out["firebase"] = "not_supported";
        co_return out;
    }
    out["platform"] = source->platform().toStdString();
    std::optional<QString> token;
    try {
        auto asking = source->token();
        token = co_await std::move(asking);
    } catch (...) {
        // A platform that cannot hand out its token reads as having none.
        token.reset();
    }
    if (token) {
        out["fcmToken"] = token->toStdString();
    } else {
        // Written as an explicit null, which tells a platform without a token from the desktop
        // answer above, where the key is absent.
        out["fcmToken"] = nullptr;
    }
    co_return out;
}

QCoro::Task<Json> FCMDiagnostics::sendTestNotification()
{
    auto checking = check(m_http, m_tokens, m_clock, QString::fromLatin1(kSendTestPath), true);
    Json result = co_await std::move(checking);
    co_return result;
}

QCoro::Task<Json> FCMDiagnostics::verifyServerCredentials()
{
    auto checking = check(m_http, m_tokens, m_clock, QString::fromLatin1(kVerifyPath), false);
    Json result = co_await std::move(checking);
    co_return result;
}

// Works from its parameters alone: the token function and the path are copied into the coroutine,
// while http and clock must outlive it.
QCoro::Task<Json> FCMDiagnostics::check(DioClient& http, TokenSource tokens, Clock& clock, QString path, bool sendTest)
{
    auto reading = readDiagnostics(tokens, clock);
    Json diagnostics = co_await std::move(reading);
    Json body;
    if (sendTest) {
        body = Json::object();
        body["deviceToken"] = entryOr(diagnostics, "fcmToken");
        // The server's test sends through its Android channel whatever the platform.
        body["platform"] = "ANDROID";
        body["environment"] = entryOr(diagnostics, "apnsEnvironment");
    } else {
        // Copied, not moved, because a successful result returns these same diagnostics.
        body = diagnostics;
    }
    QString failure;
    Json response;
    try {
        auto sending = resource::send(http, RequestOptions::postJson(path, std::move(body)));
        const ClientReply<Json> reply = co_await std::move(sending);
        if (reply.ok()) {
            response = reply.value ? *reply.value : Json();
            failure = refusalOf(response);
        } else {
            failure = reply.message.isEmpty() ? reply.error : reply.error + QStringLiteral(" (") + reply.message + QStringLiteral(")");
            // An empty failure means success further down, so a failed reply without any text
            // needs this wording.
            if (failure.isEmpty()) failure = QStringLiteral("The request failed");
        }
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    Json out = Json::object();
    if (failure.isEmpty()) {
        out["success"] = true;
        out["serverResponse"] = std::move(response);
        out["diagnostics"] = std::move(diagnostics);
        co_return out;
    }
    // The diagnostics are read anew for a failed result. This stands outside the handler because
    // C++ does not allow co_await inside a catch block.
    auto again = readDiagnostics(std::move(tokens), clock);
    Json fresh = co_await std::move(again);
    out["success"] = false;
    out["error"] = failure.toStdString();
    out["diagnostics"] = std::move(fresh);
    co_return out;
}
