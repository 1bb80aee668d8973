#pragma once

#include <QCoroTask>

#include <stdexcept>

// The server did not confirm the consent (a reply that is not a success envelope with a data
// object).
class AiConsentRefused : public std::runtime_error {
public:
    AiConsentRefused()
        : std::runtime_error("ai-consent not confirmed")
    {
    }
};

// The user's consent to the use of AI, as the shared client records it.
class AiConsentRepository {
public:
    // PUT "/user/ai-consent" {"granted": true}. Succeeds only for a success envelope whose
    // "data" is an object; throws AiConsentRefused otherwise and the engine's failure on any
    // transport or status failure.
    static QCoro::Task<void> grant();
};
