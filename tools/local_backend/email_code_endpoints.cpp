// The e-mail code that completes an account made by an outside sign-in, and a stand-in for
// the outside sign-in pages themselves. There is no mail here: the code of each send is
// printed on this tool's console, where the developer reads it.

#include "demo_account.h"
#include "local_backend.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// What one send must remember until its code is typed in. The stateKey ties the code to the
// sign-in that asked for it: verifyCode wants the same value back.
struct PendingCode {
    QString code;
    QString email;
    QString stateKey;
};

// One table for the whole process, made on first use, so sendCode and verifyCode meet in it. An
// entry leaves it only when verifyCode accepts the code; after a wrong code the same key can be
// tried again.
QHash<QString, PendingCode>& pendingCodes() // verification key -> what it was sent for
{
    static QHash<QString, PendingCode> codes;
    return codes;
}

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

using local_auth::jsonBody;
using local_auth::textField;

// Joins three random 64-bit numbers in base 36. They are not padded, so the length of a key
// varies.
QString randomKey()
{
    QString out = QStringLiteral("local-verify-");
    for (int i = 0; i < 3; ++i) out += QString::number(QRandomGenerator::system()->generate64(), 36);
    return out;
}

loopback::Reply sendCode(const loopback::Request& request)
{
    const Json body = jsonBody(request);
    const QString email = textField(body, "email").trimmed();
    if (!email.contains(QLatin1Char('@'))) return reply(400, Json{{"error", "invalid_email"}, {"message", "That email address looks incomplete."}});
    PendingCode pending;
    // bounded() gives 0 to 999999, and the padding keeps six digits: 42 becomes "000042".
    // verifyCode compares text, not numbers, so the leading zeros count.
    pending.code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    pending.email = email;
    pending.stateKey = textField(body, "stateKey");
    const QString key = randomKey();
    pendingCodes().insert(key, pending);
    // The reply carries the key but not the code, so this line is the only place to read it.
    QTextStream(stdout) << "[local_backend] verification code for " << email << ": " << pending.code << Qt::endl;
    return reply(200, Json{{"verificationKey", key.toStdString()}, {"message", "Verification code sent"}});
}

loopback::Reply verifyCode(const loopback::Request& request)
{
    const Json body = jsonBody(request);
    const auto it = pendingCodes().constFind(textField(body, "verificationKey"));
    // The end test must come first, because the other two read through the iterator. An unknown
    // key, a foreign stateKey and a wrong code all get the same answer.
    if (it == pendingCodes().constEnd() || it->stateKey != textField(body, "stateKey") || it->code != textField(body, "otp").trimmed()) {
        return reply(400, Json{{"error", "invalid_code"}, {"message", "Invalid verification code"}});
    }
    Json out = local_auth::issueTokens();
    Json user = local_auth::demoUser();
    // Changes a local copy: the answer shows the demo user under the address the code was sent to.
    user["email"] = it->email.toStdString();
    out["user"] = user;
    // Makes the code work once. It has to follow the last use of the iterator, which the erase
    // invalidates.
    pendingCodes().erase(it);
    return reply(200, out);
}

// The outside sign-in page: X answers with a temporary account that still needs an e-mail,
// Microsoft with the demo account's tokens. The callback carries the state it was given.
loopback::Reply outsideSignIn(const loopback::Request& request, bool temporary)
{
    const QString success = request.queryValue(QStringLiteral("successPath"));
    if (!success.contains(QStringLiteral("://"))) return reply(400, Json{{"error", "invalid_request"}});
    QUrlQuery query;
    if (temporary) {
        query.addQueryItem(QStringLiteral("isTemporary"), QStringLiteral("true"));
    } else {
        const Json tokens = local_auth::issueTokens();
        query.addQueryItem(QStringLiteral("access_token"), QString::fromStdString(tokens["access_token"].get<std::string>()));
        query.addQueryItem(QStringLiteral("refresh_token"), QString::fromStdString(tokens["refresh_token"].get<std::string>()));
    }
    query.addQueryItem(QStringLiteral("state"), request.queryValue(QStringLiteral("state")));
    loopback::Reply redirect = loopback::Reply::empty(302);
    redirect.withHeader("Location", (success + QStringLiteral("callback?") + query.toString(QUrl::FullyEncoded)).toUtf8());
    return redirect;
}

// nullopt means the request is not taken here. That covers another service, an unknown path and a
// known path with the wrong method alike.
std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("auth")) return std::nullopt;
    const bool post = request.method == QLatin1String("POST");
    if (post && request.path == QLatin1String("/oauth/verify-email")) return sendCode(request);
    if (post && request.path == QLatin1String("/oauth/verify-otp")) return verifyCode(request);
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/oauth/twitter")) return outsideSignIn(request, true);
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/oauth/microsoft-signin")) return outsideSignIn(request, false);
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(email_code, handle)
