#pragma once

// Starting the onboarding over on the server, for the pages outside onboarding that offer it (the
// command centre's "Onboarding" row): they may not link the onboarding feature, so the request
// lives here, below the features. The step-list onboarding's client sends its reset through
// this as well, so the request is written once.

#include "utils/json.h"

#include <QCoroTask>

#include <memory>

class HttpEngine;

class OnboardingResetClient {
public:
    // Over the engine of the client a caller was handed (the engine stays alive for a request in
    // flight).
    explicit OnboardingResetClient(std::shared_ptr<HttpEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // POST "/onboarding/reset" through the client; the reply's body. A failure (transport or a
    // non-success status) is thrown on as the client raised it.
    QCoro::Task<Json> reset() const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
