#pragma once

#include "services/auth_outcome.h"

#include <QString>

// The rules and messages shared by the two password pages.
namespace password_reset {

inline constexpr int kMinPasswordLength = 8;
inline constexpr int kMinCodeLength = 4;

inline const QString kSuccessText = QStringLiteral(
    "Your password has been successfully reset! You can now log in with your new password.");
inline const QString kUnreachableText = QStringLiteral("Couldn't reach us. Check your connection and try again.");
inline const QString kUnexpectedText = QStringLiteral("Something went wrong on our side. Please try again in a moment.");

// The first problem of a new password and its confirmation, or an empty text when there is
// none. Both are compared exactly as typed.
QString newPasswordProblem(const QString& password, const QString& confirmation);

// Why sending the one-time code failed.
QString codeRequestFailure(const AuthOutcome& outcome);

// Why the reset itself failed: no reply, else the server's message, else the page's fallback.
QString resetFailure(const AuthOutcome& outcome, const QString& fallback);

} // namespace password_reset
