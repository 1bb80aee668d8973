#pragma once

#include "routing/router.h"

#include <QList>
#include <QString>

#include <functional>

// The full-page editors of document formats. Each becomes a top-level route on the root
// navigator, above the desktop shell, so the editor covers the whole window and leaving it
// returns to the page that opened it.
class FormatEditorRegistry {
public:
    struct Entry {
        QString pattern;  // a router path with parameters (":fileId")
        QString page;     // the editor page the builder makes
        RouteBuilder builder;
    };

    // In their fixed order: the manuscript studio.
    static const QList<Entry>& entries();
    // One root-navigator route per entry, in entry order, with the platform transition.
    static QList<RouteDef> buildRoutes();
};
