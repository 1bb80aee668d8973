/*
 * Registers four pages, each as a name, a QML file and a factory that builds its controller. The
 * factories draw on the services in Core and on the two clients held here, so pages share those
 * clients. They capture this object and use it when called, as do the callbacks they hand to the
 * controllers, so the feature has to outlive the registry's use of them and the controllers too.
 * Navigation from the pages goes through the router that Core holds at that moment.
 */
#include "features/watch_feed/watch_feed_feature.h"

#include "features/watch_feed/detail/update_detail_controller.h"
#include "features/watch_feed/feed/updates_page_controller.h"
#include "features/watch_feed/reviews/review_detail_controller.h"
#include "features/watch_feed/reviews/reviews_page_controller.h"
#include "routing/permission_utils.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "theme/screen_environment.h"
#include "utils/url_opener.h"

WatchFeedFeature::WatchFeedFeature(Core& core)
    : m_core(core)
    , m_content(core.http(), core.clock(), core.sharedPreferences())
    , m_reviews(core.http())
{
    addUpdatesPages();
    addReviewsPages();
}

// The base ends in a slash, so the file is given without a leading one and may include a
// subfolder, as in "feed/UpdatesPage.qml".
QUrl WatchFeedFeature::page(const QString& file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/WatchFeed/") + file); }

void WatchFeedFeature::push(const QString& location, const QVariant& extra) const
{
    // The router is looked up on each call and not kept; while Core holds none, the push does
    // nothing.
    if (Router* router = m_core.held<Router>()) router->push(location, extra);
}

void WatchFeedFeature::addUpdatesPages()
{
    PageRegistry& pages = m_core.made<PageRegistry>();
    pages.add(QStringLiteral("UpdatesPage"), page(QStringLiteral("feed/UpdatesPage.qml")),
              [this](const RouteState&, const QVariantMap&) -> QObject* {
                  return new UpdatesPageController(
                      m_content, m_core.clock(), [this](const QString& location, const QVariant& extra) { push(location, extra); },
                      &m_core.activeScreen(), m_core.frames());
              });
    pages.add(QStringLiteral("UpdateDetailByIdPage"), page(QStringLiteral("detail/UpdateDetailByIdPage.qml")),
              [this](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  const QVariant extra = arguments.value(QStringLiteral("update"));
                  std::optional<SocialUpdate> passed;
                  // canConvert can also be true for another type with a registered conversion, so
                  // the type comparison accepts only a stored SocialUpdate. If the route brought
                  // no record, the variant is invalid, passed stays empty and the controller gets
                  // just the id.
                  if (extra.canConvert<SocialUpdate>() && extra.metaType() == QMetaType::fromType<SocialUpdate>()) passed = extra.value<SocialUpdate>();
                  // Handed to the controller as a function because the view needs an update, which
                  // may not be at hand yet when the page is made. Each call builds a new timeline
                  // and a new view.
                  auto views = [this](const SocialUpdate& update, QObject* parent) -> UpdateDetailView* {
                      // The values are matched by position, so their order must follow the fields
                      // of Viewed.
                      StoryTimelineController::Viewed viewed{update.id, update.siblings, update.siblingCount, update.developmentCount,
                                                              update.publishedAt};
                      auto* timeline = new StoryTimelineController(std::move(viewed), m_content, m_core.clock(),
                                                                   TimelineSortPreference::of(m_core.preferences()));
                      return new UpdateDetailView(
                          update, [this](const QString& location) { push(location); },
                          [this](const QUrl& url) { return m_core.urls().openExternal(url); }, timeline, parent);
                  };
                  return new UpdateDetailController(SocialUpdateRepository(m_content), arguments.value(QStringLiteral("id")).toString(),
                                                    std::move(passed), std::move(views), routedScreenEnvironment(m_core));
              });
}

void WatchFeedFeature::addReviewsPages()
{
    PageRegistry& pages = m_core.made<PageRegistry>();
    pages.add(QStringLiteral("ReviewsPage"), page(QStringLiteral("reviews/ReviewsPage.qml")),
              [this](const RouteState&, const QVariantMap&) -> QObject* {
                  // The cast gives null when the bridge's object is of another type. The reviews
                  // page accepts that and queries with an empty subject.
                  auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_core).scopeContext());
                  // Made without a parent and not kept here, so whoever calls the factory takes
                  // the controller over.
                  return new ReviewsPageController(
                      m_reviews, m_core.clock(), scope, [this](const QString& location) { push(location); }, &m_core.activeScreen(),
                      m_core.frames());
              });
    pages.add(QStringLiteral("ReviewDetailPage"), page(QStringLiteral("reviews/ReviewDetailPage.qml")),
              [this](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  ReviewDetailController::Seams seams;
                  // The permission is looked up on each call, so a change in the team context
                  // counts while the page is open.
                  seams.mayAct = [this] { return PermissionUtils::hasPermission(m_core.teamContext(), QStringLiteral("reviews_manage")); };
                  seams.pop = [this] {
                      Router* router = m_core.held<Router>();
                      // True only if there is a router, it can pop and the pop succeeds; the order
                      // keeps pop from being called when there is nothing to go back to.
                      return router && router->canPop() && router->pop();
                  };
                  seams.go = [this](const QString& location) {
                      if (Router* router = m_core.held<Router>()) router->go(location);
                  };
                  seams.openUrl = [this](const QUrl& url) { return m_core.urls().openExternal(url); };
                  // A missing argument turns into an empty string. These are the same two values
                  // that openRow writes into its location, provider first.
                  return new ReviewDetailController(m_reviews, m_core.pendingActions(), m_core.toasts(),
                                                    arguments.value(QStringLiteral("provider")).toString(),
                                                    arguments.value(QStringLiteral("reviewId")).toString(), std::move(seams),
                                                    routedScreenEnvironment(m_core));
              });
}
