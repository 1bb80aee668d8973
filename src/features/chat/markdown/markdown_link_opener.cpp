#include "features/chat/markdown/markdown_link_opener.h"

#include "app/app_services.h"
#include "routing/router.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/url_opener.h"
#include "features/chat/markdown/markdown_links.h"
#include "features/chat/markdown/reply_link_policy.h"

#include <QQmlEngine>
#include <QUrl>

MarkdownLinkOpener::MarkdownLinkOpener(AppServices* services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

MarkdownLinkOpener* MarkdownLinkOpener::create(QQmlEngine* engine, QJSEngine*)
{
    return new MarkdownLinkOpener(AppServices::of(engine));
}

Router* MarkdownLinkOpener::routerOf(const AppServices* services) { return services ? services->held<Router>() : nullptr; }

bool MarkdownLinkOpener::routerKnows(Router* router, const QString& path)
{
    if (!router) return false;
    const Router::Resolution r = router->resolve(path);
    return !r.error && !r.pages.isEmpty();
}

QString MarkdownLinkOpener::open(const QString& url, double windowWidth, QObject* artifactPanel) const
{
    MarkdownLinkContext ctx;
    ctx.windowWidth = int(windowWidth);
    Router* router = routerOf(m_services);
    ctx.isRecordRoute = [router](const QString& path) { return routerKnows(router, path); };
    const MarkdownLinkAction a = markdownLinkAction(url, ctx);
    switch (a.kind) {
    case MarkdownLinkAction::appRoute:
        if (router) router->push(a.target);
        return QStringLiteral("appRoute");
    case MarkdownLinkAction::artifactPanel:
        if (auto* panel = qobject_cast<AbstractArtifactPanel*>(artifactPanel)) {
            AbstractArtifactPanel::UrlOpen options;
            if (!a.title.isEmpty()) options.title = a.title;
            panel->openUrlDetached(a.target, std::move(options), QStringLiteral("[MarkdownLink]"));
            return QStringLiteral("artifactPanel");
        }
        if (m_services) m_services->urls().openExternal(QUrl(a.target));
        return QStringLiteral("browser");
    case MarkdownLinkAction::browser:
        if (m_services) m_services->urls().openExternal(QUrl(a.target));
        return QStringLiteral("browser");
    case MarkdownLinkAction::ignore: break;
    }
    logDroppedReplyLink("MarkdownLink", url);
    return QStringLiteral("ignore");
}
