/*
 * Turns a tapped link into one effect and returns that effect's name. The link and the window
 * width go to markdownLinkAction, which is handed routerKnows to ask about paths; the kind it
 * answers with picks the router, the panel or the external browser. Dropped links are logged.
 */
#include "widgets/chat/markdown/markdown_link_opener.h"

#include "routing/app_router.h"
#include "routing/router.h"
#include "state/artifact_panel_controller.h"
#include "utils/url_opener.h"
#include "widgets/chat/markdown/markdown_links.h"
#include "widgets/chat/markdown/reply_link_policy.h"

#include <QUrl>

bool MarkdownLinkOpener::routerKnows(const QString& path)
{
    Router* router = AppRouter::current();
    if (!router) return false;
    const Router::Resolution r = router->resolve(path);
    return !r.error && !r.pages.isEmpty();
}

QString MarkdownLinkOpener::open(const QString& url, double windowWidth, QObject* artifactPanel) const
{
    MarkdownLinkContext ctx;
    ctx.windowWidth = int(windowWidth);
    ctx.isRecordRoute = &MarkdownLinkOpener::routerKnows;
    const MarkdownLinkAction a = markdownLinkAction(url, ctx);
    switch (a.kind) {
    case MarkdownLinkAction::appRoute:
        if (Router* router = AppRouter::current()) router->push(a.target);
        return QStringLiteral("appRoute");
    case MarkdownLinkAction::artifactPanel:
        // A null object or one of another class fails the cast; the link then opens in the
        // external browser and the result is "browser".
        if (auto* panel = qobject_cast<ArtifactPanelController*>(artifactPanel)) {
            panel->open(a.title);
            return QStringLiteral("artifactPanel");
        }
        UrlOpener::openExternal(QUrl(a.target));
        return QStringLiteral("browser");
    case MarkdownLinkAction::browser:
        UrlOpener::openExternal(QUrl(a.target));
        return QStringLiteral("browser");
    case MarkdownLinkAction::ignore: break;
    }
    // Only the ignore case gets here, since the other cases return inside the switch.
    logDroppedReplyLink("MarkdownLink", url);
    return QStringLiteral("ignore");
}
