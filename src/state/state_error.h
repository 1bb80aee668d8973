#pragma once

#include <stdexcept>
#include <string>

// An operation that the object's current state does not allow.
class StateError : public std::logic_error {
public:
    explicit StateError(const std::string& message)
        : std::logic_error(message)
    {
    }
};
