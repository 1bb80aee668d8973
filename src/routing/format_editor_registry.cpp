#include "routing/format_editor_registry.h"

#include <QVariantMap>

namespace {

// The studio's extra when it is a manuscript open payload. Any other extra (none included)
// gives the empty payload: no panel artifact to reuse, no project rail.
QVariant manuscriptPayload(const QVariant& extra)
{
    return extraIsOfType(extra, "ManuscriptOpenPayload") ? extra : QVariant(QVariantMap());
}

} // namespace

const QList<FormatEditorRegistry::Entry>& FormatEditorRegistry::entries()
{
    static const QList<Entry> list{
        {QStringLiteral("/documents/manuscript/:fileId/editor"), QStringLiteral("StudioWorkspacePage"),
         [](const RouteState& s) {
             return PageSpec{QStringLiteral("StudioWorkspacePage"),
                             {{QStringLiteral("fileId"), s.param(QStringLiteral("fileId"))},
                              {QStringLiteral("payload"), manuscriptPayload(s.extra)}}};
         }},
    };
    return list;
}

QList<RouteDef> FormatEditorRegistry::buildRoutes()
{
    QList<RouteDef> routes;
    for (const Entry& entry : entries()) {
        RouteDef r;
        r.pattern = entry.pattern;
        r.builder = entry.builder;
        r.staticPage = entry.page;
        r.transition = PageTransitionKind::platform;
        r.navigator = RouteNavigator::root;
        routes << r;
    }
    return routes;
}
