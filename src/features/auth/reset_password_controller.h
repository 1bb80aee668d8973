#pragma once

#include "features/auth/password_form_controller.h"

// Behind the page of a reset link: the e-mail and the reset token come from the link, the
// page takes the new password; after a successful reset it only shows the success banner.
// The page never signs in: "Back to Login" (and any back navigation) goes to the back route.
class ResetPasswordController : public PasswordFormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY linkChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY linkChanged)
    Q_PROPERTY(QString backRoute READ backRoute WRITE setBackRoute NOTIFY linkChanged)
    // The route's arguments: "email", "token" and "backRoute" (missing ones are empty; without a
    // back route the page goes back to "/login").
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY linkChanged)
    Q_PROPERTY(bool resetDone READ resetDone NOTIFY resetDoneChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY busyChanged)
public:
    explicit ResetPasswordController(AppServices& services, QObject* parent = nullptr)
        : PasswordFormController(services, parent)
    {
    }

    QString email() const { return m_email; }
    QString token() const { return m_token; }
    QString backRoute() const { return m_backRoute; }
    void setEmail(const QString& value);
    void setToken(const QString& value);
    void setBackRoute(const QString& value);
    bool resetDone() const { return m_resetDone; }
    bool canSubmit() const { return !busy(); }

    QVariantMap routeArguments() const;
    void setRouteArguments(const QVariantMap& arguments);
    Q_INVOKABLE void resetPassword();
    // Enter in a password field: resets, as the button does while it takes taps.
    Q_INVOKABLE void enterPressed();
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void linkChanged();
    void resetDoneChanged();

private:
    QString m_email;
    QString m_token;
    QString m_backRoute = QStringLiteral("/login");
    bool m_resetDone = false;
};
