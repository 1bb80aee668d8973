#pragma once

// The sentence a toast shows for a failed campaign change: chosen by the ad platform and by words
// of the failure's message, or none when there is nothing specific to say (the caller then shows
// its own fallback). Only the message decides, never the status code. Pure.

#include <QString>

#include <exception>
#include <optional>

// error: what the change caught (an HttpFailure, another exception, or none). platform: the wire
// text of the change ("meta", "google", "linkedin", ...), compared exactly.
std::optional<QString> translateAdsMutationError(const std::exception_ptr& error, const QString& platform);
