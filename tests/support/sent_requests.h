#pragma once

// What the given HTTP client sent from the making of this on, so that a test showing that a
// request was NOT sent can first let every request that was sent reach the test's server: a
// request leaves on the network thread, and the server reads it some time after the code
// under test decided to send it. The client's requests are counted as they leave it, before
// the network is involved.

#include "support/loopback_server.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class DioClient;

class SentRequests {
public:
    SentRequests(loopback::Server& server, DioClient& http);
    ~SentRequests();
    SentRequests(const SentRequests&) = delete;
    SentRequests& operator=(const SentRequests&) = delete;

    // How many requests the client sent since this was made.
    int count() const;
    // settle(), then waits until the server has read every request the client sent (each
    // method and path as often as it was sent), then settles again. False, with a warning
    // naming what is missing, when the loop never comes to rest or a request does not arrive
    // within timeoutMs.
    [[nodiscard]] bool settle(int timeoutMs = 10000);
    // As settle(), but waits until the client has read the reply of every request it sent
    // (a reply the server holds never comes: use settle() then). A failure that an earlier
    // interceptor turns into a reply (a repeated request) counts as the repeated one's.
    [[nodiscard]] bool settleAnswered(int timeoutMs = 10000);

    struct Ledger;

private:
    loopback::Server& m_server;
    std::shared_ptr<Ledger> m_ledger;
};
