#pragma once

#include "services/auth_outcome.h"

#include <QCoroTask>
#include <QString>

class CredentialStore;

// The account calls of the authentication service that start no session: the password reset
// by e-mailed code, the password change of a signed-in user, and the account deletion. The
// session itself (restore, sign-in, sign-out, tokens) is AuthService's.
class AccountService {
public:
    static QCoro::Task<AuthOutcome> requestPasswordReset(QString email);
    static QCoro::Task<AuthOutcome> resetPassword(QString email, QString newPassword, QString token);
    // Sends the access token of the given store.
    static QCoro::Task<bool> changePassword(CredentialStore& credentials, QString currentPassword, QString newPassword);
    static QCoro::Task<void> requestAccountDeletion();              // throws
    static QCoro::Task<void> confirmAccountDeletion(QString token); // throws
    static QCoro::Task<void> revokeAppleToken();                    // never throws
};
