#pragma once

#include "utils/json_fwd.h"

#include <memory>

// Copies the preview keys a card shows out of its module's data, in a fixed order and only
// when each has the JSON type the card expects (a null or a value of another type is left
// out). No data, or data without any such key, gives no metadata.
std::shared_ptr<const Json> buildWidgetMetadata(const Json* moduleData);
