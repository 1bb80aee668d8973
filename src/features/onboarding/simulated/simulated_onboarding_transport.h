#pragma once

// The in-process transport of the simulated onboarding backend, under its own engine.

#include "net/http_transport.h"

#include <memory>

class SimulatedOnboardingSession;

// The transport of the simulated backend: every request is answered by the route table from
// the session it holds, never by the network. A reply completes on the next turn of the event
// loop (never inside send): status, one "content-type: application/json" header and the body in
// one piece; a request no route answers, or one a handler fails, ends with TransportError::other
// and the failure's message, which the engine reports as a failure of unknown kind.
class SimulatedOnboardingTransport final : public HttpTransport {
public:
    explicit SimulatedOnboardingTransport(std::unique_ptr<SimulatedOnboardingSession> session);
    ~SimulatedOnboardingTransport() override;

    TransportReply* send(const TransportRequest& request) override;
    SimulatedOnboardingSession& session() { return *m_session; }

private:
    std::unique_ptr<SimulatedOnboardingSession> m_session;
};

