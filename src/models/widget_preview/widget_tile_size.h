#pragma once

// The sizes of a dashboard tile, smallest first.

#include "utils/json_enum.h"

#include <QString>

class WidgetTileSize {
public:
    enum Value { small, medium, large };
    // The size whose name is exactly this text (case-sensitive); any other text gives small.
    static WidgetTileSize fromName(const QString& name);
    MORVANE_WIRE_ENUM(WidgetTileSize)
};
