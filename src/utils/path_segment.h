#pragma once

#include <QString>

// A value placed in a request path or an app route as exactly one segment: everything but the
// unreserved characters (letters, digits, "-", ".", "_", "~") is percent-encoded, so an id that
// holds "/", "?" or "#" cannot reach another endpoint or route ("a/b?c" -> "a%2Fb%3Fc").
QString pathSegment(const QString& value);
