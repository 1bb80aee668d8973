/*
 * Sends a wizard's JSON body through the client's shared engine and folds each outcome into one
 * ConnectorCallResult, so that the wizard model tests reply instead of catching exceptions.
 */
#include "features/connector_wizards/connector_key_client.h"

#include "net/http_types.h"
#include "utils/async.h"
#include "utils/json.h"

Q_LOGGING_CATEGORY(lcConnectorKeys, "morvane.connectors")

namespace connector_wizard {

QCoro::Task<ConnectorCallResult> post(DioClient& http, MicroserviceHost host, QString path, Json body)
{
    // The engine is held for the whole request, so a call still on its way when the client goes
    // ends normally.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    ConnectorCallResult result;
    try {
        auto fetching = engine->fetch(RequestOptions::postJson(DioClient::url(path, host), std::move(body)));
        const HttpResponse response = co_await std::move(fetching);
        result.reply = response.data;
    } catch (const HttpFailure& error) {
        result.failure.httpFailure = true;
        result.failure.status = error.statusCode();
        result.failure.code = errorCode(error.body());
        result.failure.text = QString::fromUtf8(error.what());
    } catch (...) {
        // A failure that is not an HttpFailure has only a text; status and code stay at their
        // defaults.
        result.failure.text = describeException(std::current_exception());
    }
    // Both catch branches leave reply unset, whereas a 2xx without a body still sets it. The log
    // names only path and status, since the body can carry the user's key.
    if (!result.reply) {
        qCDebug(lcConnectorKeys).noquote() << "[ConnectorWizard] request failed:" << path << "status"
                                          << (result.failure.status ? QString::number(*result.failure.status) : QStringLiteral("none"));
    }
    co_return result;
}

} // namespace connector_wizard
