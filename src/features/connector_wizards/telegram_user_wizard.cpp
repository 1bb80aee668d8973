#include "features/connector_wizards/telegram_user_wizard.h"

#include "utils/async.h"
#include "utils/json.h"

#include <QPointer>

namespace {

const QString kSendCodeFallback = QStringLiteral("I couldn't reach Telegram to send a code. Try again in a minute.");
const QString kSignInFallback = QStringLiteral("Something went wrong signing in. Try again in a minute.");
const QString kPasswordFallback = QStringLiteral("Something went wrong verifying your password. Try again.");

QString statusOfTelegramReply(const Json& reply)
{
    if (!reply.is_object()) return {};
    const auto it = reply.find("status");
    return it != reply.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

TelegramUserWizard::TelegramUserWizard(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

QString TelegramUserWizard::busyText() const
{
    switch (m_step) {
    case CodeStep: return QStringLiteral("Checking your code…");
    case PasswordStep: return QStringLiteral("Verifying…");
    default: return {};
    }
}

QString TelegramUserWizard::mainLabel() const
{
    switch (m_step) {
    case PhoneStep: return m_busy ? QStringLiteral("Sending…") : QStringLiteral("Send code");
    case CodeStep: return m_busy ? QStringLiteral("Checking…") : QStringLiteral("Verify");
    case PasswordStep: return m_busy ? QStringLiteral("Verifying…") : QStringLiteral("Finish");
    default: return QStringLiteral("Back to settings");
    }
}

bool TelegramUserWizard::mainEnabled() const
{
    if (m_busy) return false;
    switch (m_step) {
    case PhoneStep: return !m_phone.trimmed().isEmpty();
    case CodeStep: return !m_code.trimmed().isEmpty() && m_loginToken;
    case PasswordStep: return !m_password.isEmpty() && m_loginToken;
    default: return true;
    }
}

void TelegramUserWizard::setPhone(const QString& value)
{
    if (m_phone == value) return;
    m_phone = value;
    Q_EMIT changed();
}

void TelegramUserWizard::setCode(const QString& value)
{
    if (m_code == value) return;
    m_code = value;
    Q_EMIT changed();
}

void TelegramUserWizard::setPassword(const QString& value)
{
    if (m_password == value) return;
    m_password = value;
    Q_EMIT changed();
}

void TelegramUserWizard::go(int step)
{
    if (step < PhoneStep || step > DoneStep || step == m_step) return;
    m_step = step;
    Q_EMIT changed();
}

void TelegramUserWizard::primary()
{
    if (!mainEnabled()) return;
    switch (m_step) {
    case PhoneStep: start(Call::sendCode); break;
    case CodeStep: start(Call::signIn); break;
    case PasswordStep: start(Call::verifyPassword); break;
    default: finish(); break;
    }
}

void TelegramUserWizard::back()
{
    if (backEnabled()) go(m_step - 1);
}

void TelegramUserWizard::finish()
{
    if (m_step == DoneStep && m_deps.close) m_deps.close(QVariant(true));
}

void TelegramUserWizard::start(Call call)
{
    QString path;
    Json body = Json::object();
    switch (call) {
    case Call::sendCode:
        path = QStringLiteral("/oauth/telegram-user/send-code");
        body["phone"] = m_phone.trimmed().toStdString();
        break;
    case Call::signIn:
        path = QStringLiteral("/oauth/telegram-user/sign-in");
        body["loginToken"] = m_loginToken->toStdString();
        body["code"] = m_code.trimmed().toStdString();
        break;
    case Call::verifyPassword:
        path = QStringLiteral("/oauth/telegram-user/verify-password");
        body["loginToken"] = m_loginToken->toStdString();
        body["password"] = m_password.toStdString();
        break;
    }
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    detach(run(call, path, std::move(body)), QStringLiteral("[TelegramUserWizard] ") + path);
}

QCoro::Task<void> TelegramUserWizard::run(Call call, QString path, Json body)
{
    QPointer<TelegramUserWizard> self(this);
    auto calling = connector_wizard::post(m_deps.http, MicroserviceHost::auth, path, std::move(body));
    const ConnectorCallResult result = co_await std::move(calling);
    if (!self) co_return;
    const QString fallback = call == Call::sendCode ? kSendCodeFallback : call == Call::signIn ? kSignInFallback : kPasswordFallback;
    if (!result.reply) {
        fail(result.failure, fallback);
        co_return;
    }
    const QString status = statusOfTelegramReply(*result.reply);
    if (call == Call::sendCode) {
        const auto token = result.reply->is_object() ? result.reply->find("loginToken") : result.reply->end();
        if (status != QLatin1String("success") || token == result.reply->end() || !token->is_string()) {
            fail({}, fallback);
            co_return;
        }
        m_loginToken = QString::fromStdString(token->get<std::string>());
        m_busy = false;
        m_step = CodeStep;
    } else if (call == Call::signIn && status == QLatin1String("password_needed")) {
        m_busy = false;
        m_step = PasswordStep;
    } else if (status == QLatin1String("success")) {
        m_busy = false;
        m_step = DoneStep;
        // Signed in: the page keeps no code, password or login of this sign-in.
        m_code.clear();
        m_password.clear();
        m_loginToken.reset();
    } else {
        fail({}, fallback);
        co_return;
    }
    Q_EMIT changed();
}

void TelegramUserWizard::fail(const WizardFailure& failure, const QString& fallback)
{
    m_busy = false;
    m_error = friendly(failure, fallback);
    Q_EMIT changed();
}

QString TelegramUserWizard::friendly(const WizardFailure& failure, const QString& fallback)
{
    static const QList<connector_wizard::CodeRule> rules{
        {{QStringLiteral("telegram_user_phone_invalid"), QStringLiteral("missing_phone")}, false,
         QStringLiteral("That doesn't look like a valid phone number. Include the country code, e.g. +91…")},
        {{QStringLiteral("telegram_user_code_invalid"), QStringLiteral("missing_code")}, false,
         QStringLiteral("That code didn't match, or it expired. Double-check it, or go back and resend.")},
        {{QStringLiteral("telegram_user_password_invalid"), QStringLiteral("missing_password")}, false,
         QStringLiteral("That password was rejected. Check your Telegram two-step verification password and try again.")},
        {{QStringLiteral("telegram_user_flood_wait")}, false,
         QStringLiteral("Telegram is rate-limiting new logins for this number. Wait a little while, then try again.")},
        {{QStringLiteral("telegram_user_phone_banned")}, false, QStringLiteral("Telegram has restricted this number, so I can't sign in with it.")},
        {{QStringLiteral("telegram_user_app_unconfigured")}, false,
         QStringLiteral("I'm not set up to connect Telegram accounts yet — please contact support.")},
        {{QStringLiteral("invalid_login_token")}, false, QStringLiteral("This login timed out. Go back and start again from your phone number.")}};
    return connector_wizard::sentenceFor(rules, failure.code, fallback);
}
