#pragma once

// Connections: connecting outside accounts. Hands the root the page picker offered after an
// account with pages connects, and the reconnector behind the client's "Reconnect" offer.

#include "app/core.h"

class ConnectionsFeature {
public:
    explicit ConnectionsFeature(Core& core);
    ~ConnectionsFeature();
    ConnectionsFeature(const ConnectionsFeature&) = delete;
    ConnectionsFeature& operator=(const ConnectionsFeature&) = delete;

private:
    Core& m_core;
};
