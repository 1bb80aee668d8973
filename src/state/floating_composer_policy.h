#pragma once

// Whether the shell's floating composer shows on a route.

#include <QString>

#include <span>

enum class FloatingComposerPolicy { always, never, inheritFromArea };

struct FloatingComposerRoutePolicy {
    const char* prefix;
    FloatingComposerPolicy policy;
    const char* note; // why the route has that policy
};

// The rows in their declared order.
std::span<const FloatingComposerRoutePolicy> floatingComposerRoutePolicies();

// "/" and "" give always; otherwise the row with the longest prefix that equals the path or is
// followed in it by "/"; no row, or a row that inherits from its area, gives never.
FloatingComposerPolicy policyForRoute(const QString& path);
