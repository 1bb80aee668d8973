#pragma once

#include "services/auth_outcome.h"
#include "theme/view_services.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>

// What the two password pages share: the new password and its confirmation, the one busy
// flag and the error text of the banner, and how a request runs (busy while it runs, the
// error cleared when it starts, nothing changed once the page is gone).
class PasswordFormController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY fieldsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString successText READ successText CONSTANT)
public:
    // The forgot-password form needs only the HTTP client its calls go through.
    explicit PasswordFormController(DioClient& http, QObject* parent = nullptr)
        : QObject(parent)
        , m_http(http)
    {
    }
    explicit PasswordFormController(AppServices& services, QObject* parent = nullptr)
        : QObject(parent)
        , m_services(services)
        , m_http(services.http())
    {
    }

    QString newPassword() const { return m_newPassword; }
    QString confirmPassword() const { return m_confirmPassword; }
    void setNewPassword(const QString& value);
    void setConfirmPassword(const QString& value);
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    QString successText() const;

Q_SIGNALS:
    void fieldsChanged();
    void busyChanged();
    void errorTextChanged();

protected:
    void setBusy(bool busy);
    void setErrorText(const QString& text);
    // Sets busy and clears the error, awaits the call, then hands its outcome to `done` while
    // this object still exists; an exception sets the unexpected-failure text. Busy ends in
    // every case.
    void runRequest(std::function<QCoro::Task<AuthOutcome>()> call, std::function<void(const AuthOutcome&)> done,
                    const QString& logTag);

    ViewServices m_services;
    DioClient& m_http;

private:
    QString m_newPassword;
    QString m_confirmPassword;
    bool m_busy = false;
    QString m_errorText;
};
