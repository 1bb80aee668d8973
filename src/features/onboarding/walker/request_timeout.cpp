/*
 * Tells timeouts from other failures by the HttpFailure kind; an exception of another type is
 * never a timeout.
 */
#include "features/onboarding/walker/request_timeout.h"

#include "net/http_types.h"

bool isRequestTimeout(const std::exception& failure)
{
    const auto* http = dynamic_cast<const HttpFailure*>(&failure);
    if (!http) return false;
    switch (http->kind()) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout: return true;
    default: return false;
    }
}
