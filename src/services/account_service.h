#pragma once

#include "services/auth_outcome.h"

#include <QCoroTask>
#include <QString>

class CredentialStore;
class DioClient;

// The account calls of the authentication service that start no session: the password reset
// by e-mailed code, the password change of a signed-in user, and the account deletion. The
// session itself (restore, sign-in, sign-out, tokens) is AuthService's. Each call goes through the
// HTTP client given.
class AccountService {
public:
    static QCoro::Task<AuthOutcome> requestPasswordReset(DioClient& http, QString email);
    static QCoro::Task<AuthOutcome> resetPassword(DioClient& http, QString email, QString newPassword, QString token);
    // Sends the access token of the given store.
    static QCoro::Task<bool> changePassword(DioClient& http, CredentialStore& credentials, QString currentPassword, QString newPassword);
    static QCoro::Task<void> requestAccountDeletion(DioClient& http);              // throws
    static QCoro::Task<void> confirmAccountDeletion(DioClient& http, QString token); // throws
    static QCoro::Task<void> revokeAppleToken(DioClient& http);                    // never throws
};
