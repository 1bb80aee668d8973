#pragma once

#include "theme/view_services.h"
#include "models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <exception>
#include <optional>

// Behind the login page: the e-mail and password form, the two outside-account roads (X and
// Microsoft), the account-switch prompt after a cancelled X sign-in, the "Account Not Found"
// dialog, the privacy link and the switch to the forgot-password view. Every road ends in
// the common post-sign-in hand-over.
class ForgotPasswordController;

class LoginController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    Q_PROPERTY(bool canSignInWithEmail READ canSignInWithEmail NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool forgotPasswordShown READ forgotPasswordShown NOTIFY forgotPasswordShownChanged)
    // The forgot-password view's form: a fresh one each time the view is shown; null while hidden.
    Q_PROPERTY(ForgotPasswordController* forgotPassword READ forgotPassword NOTIFY forgotPasswordShownChanged)
    // The sign-in went through but the account could not be loaded: "Try again" or "Sign out".
    Q_PROPERTY(bool sessionRetryAvailable READ sessionRetryAvailable NOTIFY sessionRetryAvailableChanged)
    Q_PROPERTY(bool accountSwitchPromptVisible READ accountSwitchPromptVisible NOTIFY accountSwitchPromptVisibleChanged)
    Q_PROPERTY(bool accountNotFoundVisible READ accountNotFoundVisible NOTIFY accountNotFoundVisibleChanged)
    Q_PROPERTY(QString accountNotFoundMessage READ accountNotFoundMessage CONSTANT)
public:
    explicit LoginController(AppServices& services, QObject* parent = nullptr);
    ~LoginController() override;

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    bool canSignInWithEmail() const;
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    bool forgotPasswordShown() const { return m_forgotPasswordShown; }
    ForgotPasswordController* forgotPassword() const { return m_forgotPassword; }
    bool sessionRetryAvailable() const { return m_sessionRetryAvailable; }
    bool accountSwitchPromptVisible() const { return m_accountSwitchPromptVisible; }
    bool accountNotFoundVisible() const { return m_accountNotFoundVisible; }
    static QString accountNotFoundMessage();

    Q_INVOKABLE void signInWithEmail();
    // Enter in the e-mail or password field: signs in, as the button does while it is enabled.
    Q_INVOKABLE void enterPressed();
    Q_INVOKABLE void signInWithX();
    Q_INVOKABLE void signInWithMicrosoft();
    // The answer of the account-switch prompt: true for "Switch account"; false for "Not now"
    // and for a dialog closed without an answer.
    Q_INVOKABLE void answerAccountSwitch(bool switchAccount);
    Q_INVOKABLE void dismissAccountNotFound();
    Q_INVOKABLE void retrySession();
    Q_INVOKABLE void giveUpSession();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void showForgotPassword();
    Q_INVOKABLE void backToLogin();

    // The inline text for a failed e-mail sign-in; none for a brand mismatch, which the HTTP
    // client answers with its own dialog.
    static std::optional<QString> emailFailureText(const std::exception& failure);
    static QString privacyPolicyUrl();

Q_SIGNALS:
    void formChanged();
    void busyChanged();
    void errorTextChanged();
    void forgotPasswordShownChanged();
    void sessionRetryAvailableChanged();
    void accountSwitchPromptVisibleChanged();
    void accountNotFoundVisibleChanged();

private:
    enum class Provider { x, microsoft };

    QCoro::Task<void> emailRoad(QString email, QString password);
    QCoro::Task<void> providerRoad(Provider provider);
    QCoro::Task<void> handOver(std::optional<User> user);
    QCoro::Task<void> switchXAccount();
    QCoro::Task<void> signOutAfterFailure();
    void promptXAccountSwitch();
    bool beginRoad();
    void setBusy(bool busy);
    void setErrorText(const QString& text);
    void setSessionRetryAvailable(bool available);

    QString m_email;
    QString m_password;
    bool m_busy = false;
    QString m_errorText;
    bool m_forgotPasswordShown = false;
    QPointer<ForgotPasswordController> m_forgotPassword;
    QPointer<ForgotPasswordController> m_hiddenForgotPassword;
    bool m_sessionRetryAvailable = false;
    bool m_accountSwitchPromptOpen = false; // from the prompt until the second sign-in ended
    bool m_accountSwitchPromptVisible = false;
    bool m_accountNotFoundVisible = false;
    ViewServices m_services;
};
