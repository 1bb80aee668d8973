#pragma once

// A router of the given patterns, each building a plain page, standing at `start`: enough for a
// page's controller to push locations that a test then reads.

#include "routing/router.h"

#include <QStringList>

#include <memory>

inline std::unique_ptr<Router> routerOfPatterns(const QStringList& patterns, const QString& start)
{
    RouterConfig config;
    for (const QString& pattern : patterns) {
        RouteDef r;
        r.pattern = pattern;
        r.builder = [](const RouteState&) { return PageSpec{QStringLiteral("Page"), {}}; };
        config.routes << r;
    }
    auto router = std::make_unique<Router>(config);
    router->go(start);
    return router;
}
