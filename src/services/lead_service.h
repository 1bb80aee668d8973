#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

class AuthService;
class DioClient;

// Leaves a lead with the service's staff: the contact form's e-mail address with the optional
// name, phone and message. Holds no state of its own; every call goes through the HTTP client
// given, so its headers, token handling and error reporting apply.
class LeadService {
public:
    // auth: the sign-in service whose signed-in user's stored name stands in for a blank name
    // (once it is gone, nobody's); http: what the lead is sent through.
    LeadService(DioClient& http, const AuthService& auth);

    // Posts a "CONTACT" lead. Failures are logged and passed on unchanged.
    QCoro::Task<void> submitContact(QString email, QString message, QString name, QString phone);

    // The lead's payload: "email" always, then "name", "phone" and "message" when they are
    // not blank after trimming. A blank name falls back to the signed-in user's stored name.
    static Json contactPayload(const QString& email, const QString& message, const QString& name,
                               const QString& phone, const QString& storedName);

    static constexpr const char* kSubmitPath = "/lead/submit";

private:
    QCoro::Task<void> post(QString kind, Json payload);

    DioClient& m_http;
    QPointer<const AuthService> m_auth;
};
