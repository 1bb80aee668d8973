// Password reset endpoints. A code request for any address issues a six-digit code that lives
// in the backend for 15 minutes and is printed on this tool's console (the local stand-in for
// the e-mail); the verify call checks it. The demo account's sign-in password stays the one this
// tool was started with.

#include "backend_area.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

using Json = BackendArea::Json;

constexpr qint64 kResetCodeLifetimeMs = 15 * 60 * 1000;

// The codes this backend issued, by lower-cased e-mail.
struct PasswordResetCodes {
    struct Issued {
        QString code;
        qint64 expiresAtMs = 0;
    };
    explicit PasswordResetCodes(LocalBackend&) {}
    QHash<QString, Issued> byEmail;
};

QString resetText(const Json& body, const char* key)
{
    if (!body.is_object()) return {};
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

void buildPasswordResetArea(BackendArea& area)
{
    area.forService(QStringLiteral("auth"));
    area.post("/auth/reset-password/request", [](const BackendArea::Call& call) {
        const QString email = resetText(call.body(), "email").trimmed().toLower();
        if (!email.contains(QLatin1Char('@'))) return BackendArea::json(Json{{"message", "That email address looks incomplete."}}, 400);
        const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
        call.backend.store<PasswordResetCodes>().byEmail.insert(
            email, PasswordResetCodes::Issued{code, QDateTime::currentMSecsSinceEpoch() + kResetCodeLifetimeMs});
        QTextStream(stdout) << "[local_backend] password reset code for " << email << ": " << code << "\n";
        return BackendArea::json(Json{{"status", "success"}, {"message", "Reset code sent"}});
    });
    area.post("/auth/reset-password/verify", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString email = resetText(body, "email").trimmed().toLower();
        const QString token = resetText(body, "token");
        const QString password = resetText(body, "newPassword");
        if (password.size() < 8) return BackendArea::json(Json{{"message", "Password must be at least 8 characters"}}, 400);
        auto& codes = call.backend.store<PasswordResetCodes>().byEmail;
        const auto it = codes.constFind(email);
        if (it == codes.constEnd() || it->code != token || it->expiresAtMs < QDateTime::currentMSecsSinceEpoch())
            return BackendArea::json(Json{{"message", "That code is invalid or has expired."}}, 400);
        codes.remove(email);
        return BackendArea::json(Json{{"status", "success"}, {"message", "Password updated"}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(password_reset, 30, buildPasswordResetArea)
