#pragma once

// The personal Telegram account wizard: phone, login code, two-step password, done. Each step
// but the last runs one call of the backend's Telegram sign-in from the main button; the login
// token of the send-code reply lives only here and goes with every later call. The password is
// sent exactly as typed.

#include "features/connector_wizards/connector_key_client.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TelegramUserWizard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString password READ password NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY changed)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY changed)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
public:
    enum Step { PhoneStep, CodeStep, PasswordStep, DoneStep };
    struct Deps {
        DioClient& http;
        std::function<void(const QVariant&)> close;
    };
    explicit TelegramUserWizard(Deps deps, QObject* parent = nullptr);

    int stepCount() const { return 4; }
    int step() const { return m_step; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    QString phone() const { return m_phone; }
    QString code() const { return m_code; }
    QString password() const { return m_password; }
    // The saving row's words on the code and password steps; the phone step has none.
    QString busyText() const;
    bool barVisible() const { return m_step != DoneStep; }
    bool backVisible() const { return m_step == CodeStep || m_step == PasswordStep; }
    bool backEnabled() const { return backVisible() && !m_busy; }
    QString mainLabel() const;
    bool mainEnabled() const;
    bool hasLoginToken() const { return m_loginToken.has_value(); }

    Q_INVOKABLE void setPhone(const QString& value);
    Q_INVOKABLE void setCode(const QString& value);
    Q_INVOKABLE void setPassword(const QString& value);
    Q_INVOKABLE void go(int step);
    Q_INVOKABLE void primary();
    Q_INVOKABLE void back();
    // "Back to settings": closes the page with true.
    Q_INVOKABLE void finish();

    // The one table of the three calls: the sentence of a failure, else the call's fallback.
    static QString friendly(const WizardFailure& failure, const QString& fallback);

Q_SIGNALS:
    void changed();

private:
    enum class Call { sendCode, signIn, verifyPassword };
    void start(Call call);
    QCoro::Task<void> run(Call call, QString path, Json body);
    void fail(const WizardFailure& failure, const QString& fallback);

    Deps m_deps;
    int m_step = PhoneStep;
    bool m_busy = false;
    QString m_error;
    QString m_phone;
    QString m_code;
    QString m_password;
    std::optional<QString> m_loginToken;
};
