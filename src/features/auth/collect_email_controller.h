#pragma once

#include "theme/view_services.h"
#include "services/auth_service.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <optional>

// Behind the page that completes a temporary account from an outside sign-in: it asks for
// an e-mail address, has the service send a code to it, checks the code and hands the now
// signed-in user on.
class CollectEmailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The route's arguments; "state" is the pending OAuth state (the route's "state" query value).
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY oauthStateChanged)
    Q_PROPERTY(QString oauthState READ oauthState WRITE setOauthState NOTIFY oauthStateChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The validator's message under the e-mail field, set when a send is attempted.
    Q_PROPERTY(QString emailError READ emailError NOTIFY emailErrorChanged)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY codeSentChanged)
    Q_PROPERTY(QString title READ title NOTIFY codeSentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(bool sessionRetryAvailable READ sessionRetryAvailable NOTIFY sessionRetryAvailableChanged)
public:
    explicit CollectEmailController(AppServices& services, QObject* parent = nullptr);

    QVariantMap routeArguments() const { return {{QStringLiteral("state"), m_oauthState}}; }
    void setRouteArguments(const QVariantMap& arguments);
    QString oauthState() const { return m_oauthState; }
    void setOauthState(const QString& state);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString code() const { return m_code; }
    void setCode(const QString& code);
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    QString emailError() const { return m_emailError; }
    bool codeSent() const { return m_codeSent; }
    QString title() const;
    QString subtitle() const;
    bool sessionRetryAvailable() const { return m_sessionRetryAvailable; }
    // The key the last successful send returned; none before.
    std::optional<QString> verificationKey() const { return m_verificationKey; }

    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void verifyCode();
    // Enter in a field of the current step: sends or verifies, as that step's button does while
    // it takes taps.
    Q_INVOKABLE void enterPressed();
    // Back to the e-mail step: the code field emptied, the error cleared, the e-mail kept.
    Q_INVOKABLE void changeEmail();
    Q_INVOKABLE void backToLogin();
    Q_INVOKABLE void retrySession();
    Q_INVOKABLE void giveUpSession();

    // The validator's message for a typed address; none when it is valid.
    static std::optional<QString> validateEmail(const QString& email);
    static QString sendFailureText(const AuthOutcome& outcome);

Q_SIGNALS:
    void oauthStateChanged();
    void emailChanged();
    void codeChanged();
    void busyChanged();
    void errorTextChanged();
    void emailErrorChanged();
    void codeSentChanged();
    void subtitleChanged();
    void sessionRetryAvailableChanged();

private:
    QCoro::Task<void> sendRoad(QString email, QString state);
    QCoro::Task<void> verifyRoad(QString code, QString state, QString verificationKey);
    QCoro::Task<void> handOver();
    QCoro::Task<void> signOutToLogin();
    void setBusy(bool busy);
    void setErrorText(const QString& text);
    void setEmailError(const QString& text);
    void setCodeSent(bool sent);
    void setSessionRetryAvailable(bool available);

    QString m_oauthState;
    QString m_email;
    QString m_code;
    bool m_busy = false;
    QString m_errorText;
    QString m_emailError;
    bool m_codeSent = false;
    std::optional<QString> m_verificationKey;
    bool m_sessionRetryAvailable = false;
    ViewServices m_services;
};
