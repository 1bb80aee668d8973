#pragma once

// One request of a resource client, ended in a ClientReply instead of an exception: the shape
// every feature's `...Client` is built on. The client holds the shared HTTP client by reference
// and calls send(); it then reads the body into its record with read(), which turns a body that
// does not read into a failure with the reader's reason.
//
//   QCoro::Task<ClientReply<Update>> UpdatesClient::update(QString id)
//   {
//       const ClientReply<Json> reply = co_await resource::send(
//           m_http, RequestOptions::get("/content/item/" + pathSegment(id)));
//       co_return resource::read<Update>(reply, [](const Json& body) { return Update::fromData(body); });
//   }

#include "net/client_reply.h"
#include "net/http_types.h"
#include "utils/json.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class DioClient;

namespace resource {

// Sends through the client's engine. ok: the decoded body (null for a 204 or an empty body). A
// failure carries the status (none when no reply came), the failure's text and the server's
// "message"; an exception of any kind ends in failed, never escapes.
QCoro::Task<ClientReply<Json>> send(DioClient& http, RequestOptions options);

// The reply read into T by a reader that gives none for a body it cannot read (or throws): a
// failure "unreadable reply" then. A failed reply passes through with its outcome.
template <class T>
ClientReply<T> read(const ClientReply<Json>& reply, const std::function<std::optional<T>(const Json&)>& reader)
{
    if (!reply.ok()) return reply.template as<T>();
    std::optional<T> value;
    try {
        value = reader(reply.value ? *reply.value : Json());
    } catch (const std::exception& e) {
        return ClientReply<T>::failure(QStringLiteral("unreadable reply: ") + QString::fromUtf8(e.what()), reply.status);
    } catch (...) {
        value.reset();
    }
    if (!value) {
        ClientReply<T> failed = ClientReply<T>::failure(QStringLiteral("unreadable reply"), reply.status);
        failed.outcome = ClientReply<T>::Outcome::failed; // a 2xx that does not read is no 404
        return failed;
    }
    return ClientReply<T>::success(std::move(*value), reply.status);
}

// The "data" of an envelope that reports success ("status" "success" or "ok"), else the body when
// it has no "status" at all; none for an envelope that reports anything else.
std::optional<Json> envelopeData(const Json& body);

} // namespace resource
