#include "services/request_failure.h"

#include "net/error_translator.h"
#include "net/http_types.h"
#include "net/user_facing_error.h"

std::optional<RequestFailure> requestFailureOf(const std::exception& error)
{
    const auto* http = dynamic_cast<const HttpFailure*>(&error);
    if (!http) return std::nullopt;
    RequestFailure failure;
    switch (http->kind()) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout: failure.link = RequestFailure::Link::timedOut; break;
    case FailureKind::connectionError: failure.link = RequestFailure::Link::unreachable; break;
    default: break;
    }
    failure.status = http->statusCode();
    failure.body = http->body();
    failure.message = http->message();
    failure.what = QString::fromUtf8(http->what());
    failure.forLog = httpFailureForLog(std::make_exception_ptr(*http));
    return failure;
}

std::optional<QString> userFacingTextOf(const std::exception& error)
{
    const auto* userFacing = dynamic_cast<const UserFacingError*>(&error);
    if (!userFacing) return std::nullopt;
    return userFacing->userText();
}

QString friendlyFailureText(const std::exception_ptr& error, const QString& whatFailed)
{
    return friendlyErrorMessage(error, whatFailed);
}
