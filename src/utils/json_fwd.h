#pragma once

// The project's JSON type, declared only. Headers that merely name Json (parameters, return
// types, pointers) include this; the units that build or read JSON include utils/json.h, so
// the full nlohmann header is compiled only where it is used.
//
// Server key order matters (modules arrive in the server's order, writers fix theirs), so
// records use nlohmann's ordered_json, never QJsonObject, which sorts its keys.

#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
