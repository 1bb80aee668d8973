#include "features/auth/password_reset_texts.h"

namespace password_reset {

QString newPasswordProblem(const QString& password, const QString& confirmation)
{
    if (password.isEmpty()) return QStringLiteral("Please enter a new password");
    if (password.size() < kMinPasswordLength) return QStringLiteral("Password must be at least 8 characters");
    if (confirmation != password) return QStringLiteral("Passwords do not match");
    return {};
}

QString codeRequestFailure(const AuthOutcome& outcome)
{
    if (outcome.isNetworkError) return kUnreachableText;
    const std::optional<int> status = outcome.statusCode;
    if (status == 404) return QStringLiteral("We don't have an account for that email.");
    if (status == 403) return outcome.message.value_or(QStringLiteral("This account is under review. Please contact support."));
    if (status == 400) return outcome.message.value_or(QStringLiteral("That email address looks incomplete."));
    if (status == 429) return QStringLiteral("Too many attempts. Please wait a few minutes and try again.");
    if (!status || *status < 500) return QStringLiteral("Something went wrong. Please try again.");
    return QStringLiteral(
        "We couldn't send your code. That's a problem on our side, not yours. Please try again in a moment.");
}

QString resetFailure(const AuthOutcome& outcome, const QString& fallback)
{
    if (outcome.isNetworkError) return kUnreachableText;
    if (outcome.message && !outcome.message->trimmed().isEmpty()) return *outcome.message;
    return fallback;
}

} // namespace password_reset
