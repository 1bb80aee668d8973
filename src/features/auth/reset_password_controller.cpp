/*
 * Takes a reset link's values through change-checked setters and turns the typed password into one
 * server request. setRouteArguments uses the same three setters as single property writes, so
 * their checks apply to both. A reset goes from resetPassword through the base class's runRequest
 * to a handler that records either success or an error text.
 */
#include "features/auth/reset_password_controller.h"

#include "routing/app_router.h"
#include "routing/router.h"
#include "features/auth/password_reset_texts.h"
#include "services/account_service.h"

void ResetPasswordController::setEmail(const QString& value)
{
    if (value == m_email) return;
    m_email = value;
    Q_EMIT linkChanged();
}

void ResetPasswordController::setToken(const QString& value)
{
    if (value == m_token) return;
    m_token = value;
    Q_EMIT linkChanged();
}

void ResetPasswordController::setBackRoute(const QString& value)
{
    // Only an app location: anything else would leave the page on a route the router cannot show.
    const QString route = value.startsWith(QLatin1Char('/')) ? value : QStringLiteral("/login");
    // Compared after the fallback: "home" and an empty value both become "/login", so neither
    // emits when "/login" is already stored.
    if (route == m_backRoute) return;
    m_backRoute = route;
    Q_EMIT linkChanged();
}

void ResetPasswordController::setRouteArguments(const QVariantMap& arguments)
{
    setEmail(arguments.value(QStringLiteral("email")).toString());
    setToken(arguments.value(QStringLiteral("token")).toString());
    setBackRoute(arguments.value(QStringLiteral("backRoute")).toString());
}

QVariantMap ResetPasswordController::routeArguments() const
{
    return {{QStringLiteral("email"), m_email}, {QStringLiteral("token"), m_token},
            {QStringLiteral("backRoute"), m_backRoute}};
}

void ResetPasswordController::enterPressed()
{
    // m_resetDone keeps Enter from sending the same token again after a success; canSubmit only
    // covers a running request.
    if (canSubmit() && !m_resetDone) resetPassword();
}

void ResetPasswordController::resetPassword()
{
    if (busy()) return;
    const QString problem = password_reset::newPasswordProblem(newPassword(), confirmPassword());
    if (!problem.isEmpty()) {
        setErrorText(problem);
        return;
    }
    // Copied so the request owns its values: edits or a new route while it runs do not change what
    // is sent.
    const QString email = m_email;
    const QString password = newPassword();
    const QString token = m_token;
    runRequest([&http = m_http, email, password, token] { return AccountService::resetPassword(http, email, password, token); },
               [this](const AuthOutcome& outcome) {
                   if (outcome.success) {
                       // Stored before the signal, so that a slot reading resetDone already gets
                       // true.
                       m_resetDone = true;
                       Q_EMIT resetDoneChanged();
                       setErrorText({});
                   } else {
                       setErrorText(password_reset::resetFailure(
                           outcome, QStringLiteral("That reset link did not work. Please request a new one.")));
                   }
               },
               QStringLiteral("[ResetPassword] reset"));
}

void ResetPasswordController::goBack()
{
    if (auto* router = m_services->held<Router>()) router->go(m_backRoute);
}
