#pragma once

#include "models/session_context.h"

#include <QCoroTask>
#include <QString>

#include <stdexcept>

// Why the consent was not recorded, in words for the user.
class AiConsentException : public std::runtime_error {
public:
    explicit AiConsentException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class DioClient;

// The user's consent to the use of AI, always recorded for the signed-in user (the shared client
// never puts the delegation headers on this path).
class AiConsentRepository {
public:
    static constexpr const char* kShapeMessage = "Server returned an unexpected response shape.";
    static constexpr const char* kGrantMessage = "I couldn't save that. Try again in a moment.";

    // PUT "/user/ai-consent" {"granted": true}; the new consent state. A reply whose "status" is
    // not exactly "ok" or "success" or whose "data" is no object throws AiConsentException with
    // the shape message; any other failure with the grant message. Each failure is logged as
    // "[AiConsentRepository] grant failed: ".
    static QCoro::Task<AiConsentStatus> grant(DioClient& http);
};
