#pragma once
// What the by-id fetches of the record services share: the path of one record with its id
// percent-encoded as one segment, and the GET through the shared HTTP client.
#include "net/http_types.h"
#include "services/record_read.h"

#include <QCoroTask>
#include <QString>

class DioClient;

namespace record_fetch {
// "/tasks/" + the id encoded as one path segment ("a/b?c" -> "a%2Fb%3Fc").
QString path(const char* prefix, const QString& id);
// The decoded body of a GET to the main API through http. Throws HttpFailure.
QCoro::Task<Json> get(DioClient& http, QString path, QList<QPair<QString, QString>> query = {});
// The record list of a list reply: "data" when it is a list; when "data" is a map, its "items",
// else its altKey ("goals", "strategies"). nullptr for any other shape (a body that is no map
// among them); a present "items" or altKey that is not a list throws json::TypeError.
const Json* listOfData(const Json& body, const char* altKey);
// A reply body that reports success: the envelope's "status" "success" or "ok", or "success" true.
bool reportsSuccess(const Json& body);
// The error text of a failure for the log: the HTTP failure's message, else what().
QString describe(const std::exception& error);

// The outcome of a read that raised: notFound for an HTTP 404, failed for anything else.
ReadOutcome outcomeOf(const std::exception& error);
} // namespace record_fetch
