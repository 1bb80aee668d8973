// Password reset endpoints. A code request for any address issues a six-digit code that lives
// in memory for 15 minutes and is printed on this tool's console (the local stand-in for the
// e-mail); the verify call checks it. The demo account's sign-in password stays the one this
// tool was started with.

#include "local_backend.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

struct IssuedCode {
    QString code;
    qint64 expiresAtMs = 0;
};

QHash<QString, IssuedCode>& codes() // lower-cased e-mail -> code
{
    static QHash<QString, IssuedCode> value;
    return value;
}

constexpr qint64 kCodeLifetimeMs = 15 * 60 * 1000;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

Json bodyOf(const loopback::Request& request)
{
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() ? body : Json::object();
}

QString text(const Json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("auth") || request.method != QLatin1String("POST")) return std::nullopt;
    if (request.path == QLatin1String("/auth/reset-password/request")) {
        const QString email = text(bodyOf(request), "email").trimmed().toLower();
        if (!email.contains(QLatin1Char('@'))) return reply(400, Json{{"message", "That email address looks incomplete."}});
        const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
        codes().insert(email, IssuedCode{code, QDateTime::currentMSecsSinceEpoch() + kCodeLifetimeMs});
        QTextStream(stdout) << "[local_backend] password reset code for " << email << ": " << code << "\n";
        return reply(200, Json{{"status", "success"}, {"message", "Reset code sent"}});
    }
    if (request.path == QLatin1String("/auth/reset-password/verify")) {
        const Json body = bodyOf(request);
        const QString email = text(body, "email").trimmed().toLower();
        const QString token = text(body, "token");
        const QString password = text(body, "newPassword");
        if (password.size() < 8) return reply(400, Json{{"message", "Password must be at least 8 characters"}});
        const auto it = codes().constFind(email);
        if (it == codes().constEnd() || it->code != token || it->expiresAtMs < QDateTime::currentMSecsSinceEpoch()) {
            return reply(400, Json{{"message", "That code is invalid or has expired."}});
        }
        codes().remove(email);
        return reply(200, Json{{"status", "success"}, {"message", "Password updated"}});
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(password, handle)
