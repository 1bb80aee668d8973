/*
 * Gives the QML router views their view of a root's Router: it relays stack and location changes
 * as signals, passes navigation calls on, finds the URL of a page by name and turns a transition
 * kind into plain numbers. of() attaches a bridge to its root once, and bind() then follows
 * whichever router that root holds, again after a replacement. Until there is a router, navigation
 * calls do nothing and pop() and closeTop() return false. The table of page URLs is shared by all
 * bridges in the process.
 */
#include "widgets/router/router_bridge.h"

#include "app/app_services.h"
#include "app/navigation_history.h"
#include "routing/page_registry.h"
#include "utils/responsive_utils.h"
#include "widgets/app/app_services_foreign.h"

#include <QResource>

namespace {
// The page files under a folder of the resources and its subfolders, by name: "<page>.qml" ->
// its URL. Read through QResource's own tree, one lookup per folder and per entry that is not
// a QML file: start-up asks for the first page while the QML loader thread reads the same
// resources, and every lookup takes the resources' lock.
// QResource keeps its tree's reading protected: a folder's entries and whether one is a folder.
struct ResourceEntry : QResource {
    using QResource::QResource;
    using QResource::children;
    using QResource::isDir;
};

// Walks the folder tree depth first. The key is the bare file name without its folder, so page
// names must be unique across subfolders: a second file of the same name replaces the first one's
// URL.
void collectPages(const QString& folder, QHash<QString, QString>& found)
{
    for (const QString& child : ResourceEntry(folder).children()) {
        const QString path = folder + QLatin1Char('/') + child;
        // Dropping the four characters of ".qml" leaves the page name, and "qrc" before a path
        // that starts with ":/" makes the URL: ":/a/Home.qml" is stored as "Home" with
        // "qrc:/a/Home.qml".
        if (child.endsWith(QLatin1String(".qml"))) found.insert(child.chopped(4), QStringLiteral("qrc") + path);
        else if (ResourceEntry(path).isDir()) collectPages(path, found);
    }
}

// Page components are found by name: a file "<page>.qml" anywhere under the module's pages/.
QHash<QString, QString>& registeredPages()
{
    // Filled by the scan on the first call and kept for the process; registerPage() writes into
    // the same table, so its entries override scanned ones.
    static QHash<QString, QString> pages = [] {
        QHash<QString, QString> found;
        collectPages(QStringLiteral(":/qt/qml/Morvane/pages"), found);
        return found;
    }();
    return pages;
}

// Two control points and the end point (1, 1), the six numbers QML's easing.bezierCurve takes for
// one segment; the start at (0, 0) is implied.
QVariantList bezier(PageTransitionSpec::Curve curve)
{
    switch (curve) {
    case PageTransitionSpec::Curve::easeInOut: return {0.42, 0.0, 0.58, 1.0, 1.0, 1.0};
    case PageTransitionSpec::Curve::fastOutSlowIn: return {0.4, 0.0, 0.2, 1.0, 1.0, 1.0};
    case PageTransitionSpec::Curve::linear: break;
    }
    // With the control points on the two ends the curve is a straight line.
    return {0.0, 0.0, 1.0, 1.0, 1.0, 1.0};
}

PageTransitionKind kindFromName(const QString& name)
{
    // Reverses pageTransitionName() by trying each kind, so a kind left out of this list would be
    // animated as plain, like an unknown name.
    for (auto kind : {PageTransitionKind::none, PageTransitionKind::plain, PageTransitionKind::platform,
                      PageTransitionKind::fade, PageTransitionKind::scale, PageTransitionKind::slideLeft,
                      PageTransitionKind::slideRight}) {
        if (pageTransitionName(kind) == name) return kind;
    }
    return PageTransitionKind::plain;
}
} // namespace

RouterBridge& RouterBridge::of(AppServices& services)
{
    RouterBridge& bridge = services.made<RootMade<RouterBridge>>().object;
    // m_services is null only until the first attach; attaching again would connect heldChanged
    // twice.
    if (!bridge.m_services) bridge.attach(services);
    return bridge;
}

RouterBridge* RouterBridge::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<RouterBridge>(engine); }

RouterBridge::RouterBridge() = default;

void RouterBridge::attach(AppServices& services)
{
    m_services = &services;
    // A restart's new router replaces the old one in the root.
    connect(&services, &AppServices::heldChanged, this, [this] {
        // heldChanged may concern something else the root holds, so it binds again only when the
        // router is a different one.
        if (m_services->held<Router>() != m_router) bind();
    });
    bind();
}

void RouterBridge::bind()
{
    // The old router may still be alive; without this its signals would go on driving the views.
    for (const auto& c : m_connections) disconnect(c);
    m_connections.clear();
    m_router = m_services->held<Router>();
    if (m_router) {
        m_connections << connect(m_router, &Router::rootStackChanged, this, &RouterBridge::rootChanged);
        m_connections << connect(m_router, &Router::shellStackChanged, this, &RouterBridge::shellChanged);
        m_connections << connect(m_router, &Router::routeChanged, this, &RouterBridge::locationChanged);
    }
    // Sent even without a router, so the views drop the old pages and take the new stacks whole.
    Q_EMIT rootChanged(QStringLiteral("set"));
    Q_EMIT shellChanged(QStringLiteral("set"));
    Q_EMIT locationChanged();
}

QString RouterBridge::currentLocation() const { return m_router ? m_router->currentLocation() : QString(); }

void RouterBridge::setAnimated(bool animated)
{
    if (m_animated == animated) return;
    m_animated = animated;
    Q_EMIT animatedChanged();
}

void RouterBridge::go(const QString& location)
{
    if (m_router) m_router->go(location);
}

void RouterBridge::push(const QString& location)
{
    if (m_router) m_router->push(location);
}

bool RouterBridge::pop() { return m_router && m_router->pop(); }

bool RouterBridge::closeTop(const QVariant& result) { return m_router && m_router->closeTop(result); }

void RouterBridge::goBack()
{
    if (m_services) m_services->history().goBack();
}

void RouterBridge::setWindowWidth(double width)
{
    if (m_services) m_services->made<WindowWidth>().value = width;
}

void RouterBridge::registerPage(const QString& page, const QString& url) { registeredPages().insert(page, url); }

// Asks the root rather than returning m_router, so it is right even before bind() has run for a
// replaced router.
Router* RouterBridge::router() const { return m_services ? m_services->held<Router>() : nullptr; }

QString RouterBridge::pageUrl(const QString& page) const
{
    // The root's own registry wins over the shared table, and the placeholder comes last.
    if (m_services) {
        const QUrl component = m_services->made<PageRegistry>().component(page);
        if (!component.isEmpty()) return component.toString();
    }
    return registeredPages().value(page, QStringLiteral("qrc:/qt/qml/Morvane/widgets/router/RoutePlaceholderPage.qml"));
}

QVariantMap RouterBridge::transition(const QString& kind) const
{
    const PageTransitionSpec s = PageTransitions::spec(kindFromName(kind));
    // Switching animation off only zeroes the durations; start values and curves are still sent,
    // so QML finds every key.
    const bool on = m_animated && kind != QLatin1String("none");
    return {{"forwardMs", on ? s.forwardMs : 0},
            {"reverseMs", on ? s.reverseMs : 0},
            {"opacityFrom", s.fades ? 0.0 : 1.0},
            {"opacityCurve", bezier(s.opacityCurve)},
            {"opacityShare", s.opacityIntervalEnd},
            {"scaleFrom", s.scales ? s.scaleFrom : 1.0},
            {"scaleCurve", bezier(s.scaleCurve)},
            {"offsetXFrom", s.offsetXFrom},
            {"offsetCurve", bezier(s.offsetCurve)}};
}
