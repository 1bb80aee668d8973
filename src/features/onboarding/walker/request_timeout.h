#pragma once

#include <exception>

// Whether a request failed because it timed out while connecting, sending or receiving (a
// reply that never came in time, not a refusal by the server).
bool isRequestTimeout(const std::exception& failure);
