#pragma once

#include <QString>

#include <optional>

// SVG asset of a platform or connector key, compared in lower case; the fallback for an empty
// or unknown key.
std::optional<QString> providerIconAsset(const QString& provider, const std::optional<QString>& fallback = {});
