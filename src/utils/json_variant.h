#pragma once

#include "utils/json_fwd.h"

#include <QVariant>

namespace json {
// A value a web channel or QML delivered (maps, lists, texts, numbers, booleans) as JSON: a
// whole number given as a double (as JavaScript hands every number over) becomes an integer;
// anything else that converts to a text becomes that text, the rest null.
Json fromVariant(const QVariant& value);
} // namespace json
