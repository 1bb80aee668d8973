#include "features/auth/forgot_password_controller.h"

#include "features/auth/password_reset_texts.h"
#include "services/account_service.h"

void ForgotPasswordController::setEmail(const QString& value)
{
    if (value == m_email) return;
    m_email = value;
    Q_EMIT fieldsChanged();
}

void ForgotPasswordController::setCode(const QString& value)
{
    if (value == m_code) return;
    m_code = value;
    Q_EMIT fieldsChanged();
}

bool ForgotPasswordController::canSendCode() const
{
    const QString email = m_email.trimmed();
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && !busy();
}

bool ForgotPasswordController::canReset() const
{
    return newPassword().size() >= password_reset::kMinPasswordLength && confirmPassword() == newPassword()
        && m_code.trimmed().size() >= password_reset::kMinCodeLength && !busy();
}

void ForgotPasswordController::sendCode()
{
    if (busy()) return;
    const QString email = m_email.trimmed();
    if (email.isEmpty()) {
        setErrorText(QStringLiteral("Please enter your email address"));
        return;
    }
    runRequest([&http = m_http, email] { return AccountService::requestPasswordReset(http, email); },
               [this](const AuthOutcome& outcome) {
                   if (outcome.success) {
                       m_codeSent = true;
                       Q_EMIT stageChanged();
                       setErrorText({});
                   } else {
                       setErrorText(password_reset::codeRequestFailure(outcome));
                   }
               },
               QStringLiteral("[ForgotPassword] code request"));
}

void ForgotPasswordController::enterPressed()
{
    if (m_resetDone) return;
    if (!m_codeSent && canSendCode()) sendCode();
    else if (m_codeSent && canReset()) resetPassword();
}

void ForgotPasswordController::resetPassword()
{
    if (busy()) return;
    const QString code = m_code.trimmed();
    QString problem = code.isEmpty() ? QStringLiteral("Please enter the OTP") : QString();
    if (problem.isEmpty()) problem = password_reset::newPasswordProblem(newPassword(), confirmPassword());
    if (!problem.isEmpty()) {
        setErrorText(problem);
        return;
    }
    const QString email = m_email.trimmed();
    const QString password = newPassword();
    runRequest([&http = m_http, email, password, code] { return AccountService::resetPassword(http, email, password, code); },
               [this](const AuthOutcome& outcome) {
                   if (outcome.success) {
                       m_resetDone = true;
                       Q_EMIT stageChanged();
                       setErrorText({});
                   } else {
                       setErrorText(password_reset::resetFailure(
                           outcome, QStringLiteral("That code did not work. Please request a new one.")));
                   }
               },
               QStringLiteral("[ForgotPassword] reset"));
}
