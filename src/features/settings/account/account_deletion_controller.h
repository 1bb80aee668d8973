#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

// Deleting the account in two steps: the server e-mails a code, then the typed code confirms.
// The code is tested first: only a confirmed deletion withdraws the Sign in with Apple grant and
// signs out (the router then shows the sign-in page), so a mistyped or expired code leaves the
// account whole. Only fixed sentences are shown, never the server's text.
class AccountDeletionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Step step READ step NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(QString sentText READ sentText CONSTANT)
public:
    enum class Step { Warning, Code };
    Q_ENUM(Step)

    // The account calls, in place of the sign-in service's for tests.
    struct Calls {
        std::function<QCoro::Task<void>()> requestDeletion;
        std::function<QCoro::Task<void>(QString)> confirmDeletion;
        std::function<QCoro::Task<void>()> revokeApple;
        std::function<QCoro::Task<void>(QString)> signOut;
    };
    static constexpr const char* kRequestFailed = "Failed to send verification code. Please try again.";
    static constexpr const char* kEmptyCode = "Please enter the verification code";
    static constexpr const char* kConfirmFailed = "Deletion failed. Please check the code and try again.";
    static constexpr int kCodeLength = 6;

    // email: the signed-in user's address, none without a user.
    AccountDeletionController(Calls calls, std::optional<QString> email, QObject* parent = nullptr);

    Step step() const { return m_step; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    QString code() const { return m_code; }
    void setCode(const QString& code);
    QString sentText() const;

    Q_INVOKABLE void requestDeletion();
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void changed();

private:
    Calls m_calls;
    std::optional<QString> m_email;
    Step m_step = Step::Warning;
    bool m_loading = false;
    QString m_error;
    QString m_code;
};
