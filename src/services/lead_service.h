#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

// Leaves a lead with the service's staff: the contact form's e-mail address with the optional
// name, phone and message. Holds no state; every call goes through the shared HTTP client, so
// its headers, token handling and error reporting apply.
class LeadService {
public:
    // Posts a "CONTACT" lead. Failures are logged and passed on unchanged.
    QCoro::Task<void> submitContact(QString email, QString message, QString name, QString phone);

    // The lead's payload: "email" always, then "name", "phone" and "message" when they are
    // not blank after trimming. A blank name falls back to the signed-in user's stored name.
    static Json contactPayload(const QString& email, const QString& message, const QString& name,
                               const QString& phone, const QString& storedName);

    static constexpr const char* kSubmitPath = "/lead/submit";

private:
    QCoro::Task<void> post(QString kind, Json payload);
};
