/*
 * Turns replies and failed reads into short log texts built from kinds, sizes and status codes,
 * and picks the part of a reply body that holds the plan.
 */
#include "features/onboarding/plans/plan_reply_shape.h"

#include "net/http_types.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace plan_reply {

QString describeShape(const HttpResponse& response)
{
    const Json& body = response.data;
    // The last branch takes whatever the earlier tests left over.
    const char* kind = body.is_null()     ? "nothing"
                       : body.is_array()  ? "list"
                       : body.is_object() ? "map"
                       : body.is_string() ? "text"
                       : body.is_boolean() ? "boolean"
                                           : "number";
    return QStringLiteral("%1, %2 bytes").arg(QLatin1String(kind)).arg(response.bytes.size());
}

const Json& dataOrBody(const Json& body)
{
    // The fallback returns the argument itself by reference, so the caller must keep the body
    // alive while using the result.
    const Json* data = json::exact::objectIf(body, "data");
    return data ? *data : body;
}

} // namespace plan_reply

namespace plan_reply {

QString describeFailure(const std::exception& error)
{
    // Other exceptions get a fixed text; their what() is not logged.
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error)) {
        const std::optional<int> status = failure->statusCode();
        return failureKindName(failure->kind()) + QStringLiteral(", status ")
               + (status ? QString::number(*status) : QStringLiteral("none"));
    }
    return QStringLiteral("not a reply failure");
}

} // namespace plan_reply
