#pragma once

// The text of a contacts call's failure for the page and its log line: the exception's own text,
// or "Something went wrong." for one of no standard type.

#include "utils/async.h"

#include <QString>

#include <exception>

inline QString contactFailureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        return describeException(error);
    } catch (...) {
    }
    return QStringLiteral("Something went wrong.");
}
