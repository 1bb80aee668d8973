#pragma once

// Turns any failure of a service call into a short first-person explanation with the one
// action that can help.

#include <QString>

#include <exception>
#include <optional>

enum class FriendlyErrorCta { retry, reconnect, signIn, none };

struct FriendlyError {
    QString title;
    QString message;
    FriendlyErrorCta cta = FriendlyErrorCta::retry;
    std::optional<QString> provider; // the outside service whose connection was lost
};

// `whatFailed` names what was being loaded ("your pipeline"); empty when not given.
FriendlyError translateError(const std::exception_ptr& error, const QString& whatFailed = {});
FriendlyError translateError(const std::exception& error, const QString& whatFailed = {});
QString friendlyErrorMessage(const std::exception_ptr& error, const QString& whatFailed = {});
QString friendlyErrorMessage(const std::exception& error, const QString& whatFailed = {});

namespace error_translator_detail {
QString titleCase(const QString& text);
}
