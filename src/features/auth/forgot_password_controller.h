#pragma once

#include "features/auth/password_form_controller.h"

// Behind the forgot-password view of the login page. It moves one way: the request view asks
// for the e-mail address and has a one-time code sent to it; the code view takes the code and
// the new password; the done view only shows the success banner.
class ForgotPasswordController : public PasswordFormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the login page's controller")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY stageChanged)
    Q_PROPERTY(bool resetDone READ resetDone NOTIFY stageChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY fieldsChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY fieldsChanged)
public:
    explicit ForgotPasswordController(DioClient& http, QObject* parent = nullptr) : PasswordFormController(http, parent) {}

    QString email() const { return m_email; }
    QString code() const { return m_code; }
    void setEmail(const QString& value);
    void setCode(const QString& value);
    bool codeSent() const { return m_codeSent; }
    bool resetDone() const { return m_resetDone; }

    // "Send OTP": a trimmed e-mail with "@" while nothing runs.
    bool canSendCode() const;
    // "Reset Password": a new password of 8 or more characters confirmed exactly, a trimmed
    // code of 4 or more characters, while nothing runs.
    bool canReset() const;

    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void resetPassword();
    // Enter in a field of the shown view: sends the code or resets, as that view's button does
    // while it is enabled.
    Q_INVOKABLE void enterPressed();

Q_SIGNALS:
    void stageChanged();

private:
    QString m_email;
    QString m_code;
    bool m_codeSent = false;
    bool m_resetDone = false;
};
