#pragma once

// The one request every connector wizard sends: a JSON body posted to the main API or the auth
// service. It never throws; the call ends in the 2xx reply's body, or in how it failed (the code
// of a failed reply's JSON body, the client's failure text, the status). The client's own error
// handling (its log line and its toast) runs as for any request: no wizard silences it.

#include "features/connector_wizards/connector_wizard_spec.h"

#include <QCoroTask>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConnectorKeys)

struct ConnectorCallResult {
    std::optional<Json> reply; // the decoded body of a 2xx reply (null when it had none)
    WizardFailure failure;     // how the call failed, when there is no reply
};

namespace connector_wizard {
QCoro::Task<ConnectorCallResult> post(DioClient& http, MicroserviceHost host, QString path, Json body);
}
