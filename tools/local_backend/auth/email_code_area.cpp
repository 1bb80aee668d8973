// The e-mail code that completes an account made by an outside sign-in, and a stand-in for
// the outside sign-in pages themselves. There is no mail here: the code of each send is
// printed on this tool's console, where the developer reads it.

#include "backend_area.h"
#include "demo_account.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

namespace {

using Json = BackendArea::Json;

// The codes this backend sent, by verification key.
struct EmailCodesSent {
    struct Pending {
        QString code;
        QString email;
        QString stateKey;
    };
    explicit EmailCodesSent(LocalBackend&) {}
    QHash<QString, Pending> byKey;
};

QString randomVerificationKey()
{
    QString out = QStringLiteral("local-verify-");
    for (int i = 0; i < 3; ++i) out += QString::number(QRandomGenerator::system()->generate64(), 36);
    return out;
}

loopback::Reply sendEmailCode(const BackendArea::Call& call)
{
    const Json body = local_auth::jsonBody(call.request);
    const QString email = local_auth::textField(body, "email").trimmed();
    if (!email.contains(QLatin1Char('@')))
        return BackendArea::json(Json{{"error", "invalid_email"}, {"message", "That email address looks incomplete."}}, 400);
    EmailCodesSent::Pending pending;
    pending.code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    pending.email = email;
    pending.stateKey = local_auth::textField(body, "stateKey");
    const QString key = randomVerificationKey();
    call.backend.store<EmailCodesSent>().byKey.insert(key, pending);
    QTextStream(stdout) << "[local_backend] verification code for " << email << ": " << pending.code << Qt::endl;
    return BackendArea::json(Json{{"verificationKey", key.toStdString()}, {"message", "Verification code sent"}});
}

loopback::Reply verifyEmailCode(const BackendArea::Call& call)
{
    const Json body = local_auth::jsonBody(call.request);
    auto& sent = call.backend.store<EmailCodesSent>().byKey;
    const auto it = sent.constFind(local_auth::textField(body, "verificationKey"));
    if (it == sent.constEnd() || it->stateKey != local_auth::textField(body, "stateKey")
        || it->code != local_auth::textField(body, "otp").trimmed()) {
        return BackendArea::json(Json{{"error", "invalid_code"}, {"message", "Invalid verification code"}}, 400);
    }
    Json out = local_auth::issueTokens();
    Json user = local_auth::demoUser();
    user["email"] = it->email.toStdString();
    out["user"] = user;
    sent.erase(it);
    return BackendArea::json(out);
}

// The outside sign-in page: X answers with a temporary account that still needs an e-mail,
// Microsoft with the demo account's tokens. The callback carries the state it was given.
loopback::Reply outsideSignInPage(const BackendArea::Call& call, bool temporary)
{
    const loopback::Request& request = call.request;
    const QString success = request.queryValue(QStringLiteral("successPath"));
    if (!success.contains(QStringLiteral("://"))) return BackendArea::json(Json{{"error", "invalid_request"}}, 400);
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

void buildEmailCodeArea(BackendArea& area)
{
    area.forService(QStringLiteral("auth"));
    area.post("/oauth/verify-email", sendEmailCode);
    area.post("/oauth/verify-otp", verifyEmailCode);
    area.get("/oauth/twitter", [](const BackendArea::Call& call) { return outsideSignInPage(call, true); });
    area.get("/oauth/microsoft-signin", [](const BackendArea::Call& call) { return outsideSignInPage(call, false); });
}

} // namespace

LOCAL_BACKEND_AREA(email_code, 30, buildEmailCodeArea)
