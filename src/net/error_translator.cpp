/*
 * Maps an exception to a title, a message and one suggested action. Both forms of translateError
 * lead an HttpFailure to translateHttp and everything else to notHttp. translateHttp decides in a
 * fixed order, first by the kind of failure, then by the error code in the body, then by the HTTP
 * status, so an earlier match hides a later one. friendlyErrorMessage takes the same path and
 * keeps only the message.
 */
#include "net/error_translator.h"

#include "net/http_types.h"
#include "utils/log_categories.h"

namespace {

// Gives nullopt for a body that is no object, a missing key, a value of another type or a blank
// string, so callers can treat all of these as absent. The text comes back trimmed.
std::optional<QString> readString(const Json& body, const char* key)
{
    if (!body.is_object()) return std::nullopt;
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const QString value = QString::fromStdString(it->get<std::string>()).trimmed();
    if (value.isEmpty()) return std::nullopt;
    return value;
}

FriendlyError translateHttp(const HttpFailure& failure, const QString& defaultTitle)
{
    switch (failure.kind()) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout:
        return {defaultTitle, QStringLiteral("That took too long to come back. Check your connection and try again."),
                FriendlyErrorCta::retry, std::nullopt};
    case FailureKind::badCertificate:
        return {defaultTitle, QStringLiteral("I couldn't make a safe connection just now. Try again in a moment."),
                FriendlyErrorCta::retry, std::nullopt};
    case FailureKind::cancel:
        return {defaultTitle, QStringLiteral("That got cancelled before it finished. Try again when you are ready."),
                FriendlyErrorCta::retry, std::nullopt};
    case FailureKind::connectionError:
        return {defaultTitle,
                QStringLiteral("I couldn't get through just now. Check your connection and try again in a moment."),
                FriendlyErrorCta::retry, std::nullopt};
    // These two kinds are told apart further down by the body and the status.
    case FailureKind::badResponse:
    case FailureKind::unknown: break;
    }

    const Json body = failure.body();
    const auto code = readString(body, "code");
    const auto provider = readString(body, "provider");
    // A blank message counts as absent: with a message of two spaces and an error of "Name taken",
    // the result is "Name taken".
    const auto serverMessage = readString(body, "message") ? readString(body, "message") : readString(body, "error");
    const std::optional<int> status = failure.statusCode();

    // The code is tested before the status, so a 401 with OAUTH_EXPIRED asks to reconnect the
    // outside account and not to sign in to the app again. The match is exact, case included.
    if (code && (*code == QLatin1String("OAUTH_EXPIRED") || *code == QLatin1String("OAUTH_NOT_FOUND")
                 || *code == QLatin1String("TOKEN_EXPIRED") || *code == QLatin1String("TOKEN_REVOKED"))) {
        const QString name = provider ? error_translator_detail::titleCase(*provider) : QStringLiteral("that account");
        return {QStringLiteral("I lost my connection to ") + name,
                QStringLiteral("Reconnect ") + name + QStringLiteral(" and I'll pick up right where I left off."),
                FriendlyErrorCta::reconnect, provider};
    }
    if (code && *code == QLatin1String("RATE_LIMITED")) {
        return {defaultTitle, serverMessage.value_or(QStringLiteral("We've hit a busy patch. Give it a moment and try again.")),
                FriendlyErrorCta::retry, std::nullopt};
    }
    // A failure without a status becomes 0, which matches no test below and ends in the general
    // text.
    const int s = status.value_or(0);
    if (s == 401) {
        return {QStringLiteral("Please sign in again"),
                serverMessage.value_or(QStringLiteral("Your session has timed out. Sign in again to pick up where you left off.")),
                FriendlyErrorCta::signIn, std::nullopt};
    }
    if (s == 403) {
        return {QStringLiteral("You don't have access to this"),
                serverMessage.value_or(QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.")),
                FriendlyErrorCta::none, std::nullopt};
    }
    if (s == 404) {
        return {defaultTitle, serverMessage.value_or(QStringLiteral("I couldn't find that. It may have been moved or removed.")),
                FriendlyErrorCta::none, std::nullopt};
    }
    if (s == 409) {
        return {defaultTitle, serverMessage.value_or(QStringLiteral("That already exists.")), FriendlyErrorCta::none, std::nullopt};
    }
    if (s == 429) {
        return {defaultTitle, serverMessage.value_or(QStringLiteral("We've hit a busy patch. Give it a moment and try again.")),
                FriendlyErrorCta::retry, std::nullopt};
    }
    // The server's own message is left out here: a 503 with the message "db timeout" still shows
    // the fixed text.
    if (s >= 500) {
        return {defaultTitle, QStringLiteral("Something went wrong on my end. Give it a moment and try again."),
                FriendlyErrorCta::retry, std::nullopt};
    }
    return {defaultTitle, serverMessage.value_or(QStringLiteral("Something went wrong. Please try again.")),
            FriendlyErrorCta::retry, std::nullopt};
}

QString defaultTitleFor(const QString& whatFailed)
{
    return whatFailed.isEmpty() ? QStringLiteral("Something went wrong") : QStringLiteral("I had trouble loading ") + whatFailed;
}

FriendlyError notHttp(const QString& defaultTitle)
{
    return {defaultTitle, QStringLiteral("Something went wrong on my end. Give it another try in a moment."),
            FriendlyErrorCta::retry, std::nullopt};
}

} // namespace

namespace error_translator_detail {
// Turns a provider key into a display name: "my_mail-box" gives "My Mail Box". Only the first
// letter of a word changes, so "two_WAY" gives "Two WAY". Text made only of separators, such as
// "--", comes back as it was, so a non-empty input never gives an empty name.
QString titleCase(const QString& text)
{
    QString replaced = text;
    replaced.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    replaced = replaced.trimmed();
    if (replaced.isEmpty()) return text;
    QStringList words;
    for (const QString& word : replaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.append(word.left(1).toUpper() + word.mid(1));
    }
    return words.join(QLatin1Char(' '));
}
} // namespace error_translator_detail

FriendlyError translateError(const std::exception& error, const QString& whatFailed)
{
    const QString title = defaultTitleFor(whatFailed);
    if (const auto* http = dynamic_cast<const HttpFailure*>(&error)) return translateHttp(*http, title);
    return notHttp(title);
}

FriendlyError translateError(const std::exception_ptr& error, const QString& whatFailed)
{
    try {
        // Rethrowing is how the exception behind the pointer is reached, with its real type kept
        // for the cast in the other overload. A null pointer must not be rethrown; it skips the
        // handlers and gets the notHttp text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return translateError(e, whatFailed);
    } catch (...) {
        qCDebug(lcNet).noquote() << "[ErrorTranslator] " + whatFailed + " failed with an unknown error";
    }
    return notHttp(defaultTitleFor(whatFailed));
}

QString friendlyErrorMessage(const std::exception& error, const QString& whatFailed)
{
    return translateError(error, whatFailed).message;
}

QString friendlyErrorMessage(const std::exception_ptr& error, const QString& whatFailed)
{
    return translateError(error, whatFailed).message;
}
