#pragma once

// The acknowledgement of the onboarding brand kit step: the step is done with a saved kit, or the
// user skipped it. Holds the engine it was made with (the walker's: the simulated onboarding
// engine while one is installed, else the shared client's) and nothing else.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class HttpEngine;

// What an acknowledgement returns, read from the reply's "data" map. A value of another kind
// under one of its keys fails the read (json::TypeError).
struct BrandKitAckResult {
    std::optional<QString> submittedAt;
    std::optional<bool> skipped;
    std::optional<QString> brandKitId;

    static BrandKitAckResult fromJson(const Json& data);
};

// The server refused the acknowledgement as invalid (HTTP 400). what() is the text form
// "BrandKitAckValidationException: " + the message; a page shows message() alone.
class BrandKitAckValidationException : public std::runtime_error {
public:
    explicit BrandKitAckValidationException(const QString& message);
    QString message() const { return m_message; }

    static constexpr const char* kDefaultMessage = "That did not go through.";

private:
    QString m_message;
};

class OnboardingBrandKitAckApi {
public:
    explicit OnboardingBrandKitAckApi(std::shared_ptr<HttpEngine> engine);

    static constexpr const char* kUnexpectedReply = "Unexpected response from brand-kit ack.";

    // POST "/onboarding/brand-kit/ack" with "skipped" and then "brandKitId", each only when
    // given. A reply map whose "data" is a map gives its result; any other reply throws a
    // StateError with kUnexpectedReply. A 400 throws BrandKitAckValidationException with the
    // body's "message" text, else kDefaultMessage; other failures pass through unchanged.
    QCoro::Task<BrandKitAckResult> ack(std::optional<QString> brandKitId = std::nullopt,
                                       std::optional<bool> skipped = std::nullopt) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
