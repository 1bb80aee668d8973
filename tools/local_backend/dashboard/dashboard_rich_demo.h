#pragma once

#include <nlohmann/json.hpp>

// What the demo workspace's list-style cards add to show every piece of a rich tile: rows of
// every leading kind and trailing kind, expansions of each block kind, one and three suggested
// actions, an analysis with four bullets, a multi-line chart with platform labels, a stream with
// and without a poster, and a digest playbar with its audio ready and still generating. Merged
// over the module's data by key.
void addRichDemoKeys(const char* module, nlohmann::ordered_json& data);
