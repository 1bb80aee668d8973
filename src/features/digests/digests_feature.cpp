/*
 * Registers the factories that build a controller for each digest page when a route opens it. A
 * factory gathers what the controller needs from the core at that moment, and hands it a callback
 * that leads navigation back through this object to the router. The factories and callbacks hold a
 * pointer to this object, so it must outlive both the registrations and the controllers made from
 * them.
 */
#include "features/digests/digests_feature.h"

#include "app/toast_queue.h"
#include "features/digests/digest_detail_controller.h"
#include "features/digests/digests_list_controller.h"
#include "features/digests/digest_repository.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "features/side_panel/av/panel_media_player.h"
#include "theme/screen_environment.h"

DigestsFeature::DigestsFeature(Core& core)
    : m_core(core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("DigestDetailPage"), page(QStringLiteral("DigestDetailPage.qml")),
              [this](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  std::optional<QString> id;
                  // A route without an "id" argument leaves the optional empty, which keeps it
                  // distinct from an id that is present but blank.
                  if (arguments.contains(QStringLiteral("id"))) id = arguments.value(QStringLiteral("id")).toString();
                  return new DigestDetailController(DigestRepository(m_core.http(), m_core.clock()), std::move(id), m_core.clock(),
                                                    m_core.toasts(), m_core.made<PanelMediaPlayers>(),
                                                    [this](const QString& location) { push(location); }, m_core.frames(),
                                                    routedScreenEnvironment(m_core));
              });
    pages.add(QStringLiteral("DigestsListPage"), page(QStringLiteral("DigestsListPage.qml")),
              [this](const RouteState&, const QVariantMap&) -> QObject* {
                  // No parent is passed, so whoever calls the factory has to take ownership of the
                  // controller.
                  return new DigestsListController(DigestRepository(m_core.http(), m_core.clock()), m_core.clock(),
                                                   [this](const QString& location) { push(location); });
              });
}

QUrl DigestsFeature::page(const QString& file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Digests/") + file); }

// The router is looked up at each push, not kept from construction. While the core holds none, the
// navigation is dropped.
void DigestsFeature::push(const QString& location) const
{
    if (Router* router = m_core.held<Router>()) router->push(location);
}
