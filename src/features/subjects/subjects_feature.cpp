/*
 * Fills the core's PageRegistry with the pages of this area, each as a name, a QML file and a
 * factory that builds the page's controller. The factories take services from the core and, where
 * needed, arguments or the location path from the route. They capture core by reference, so core
 * must outlive the registered entries. Some factories start their controller's loading before
 * returning it, while others leave that to a later call.
 */
#include "features/subjects/subjects_feature.h"

#include "features/subjects/competitor_detail_controller.h"
#include "features/subjects/competitors_page_controller.h"
#include "features/subjects/leader_profile_controller.h"
#include "features/subjects/operates_subjects_controller.h"
#include "features/subjects/profile_editor_routes.h"
#include "features/subjects/profile_page_controller.h"
#include "features/subjects/tracker_pages.h"
#include "features/subjects/subjects_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/team_context_access.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"
#include "theme/screen_environment.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

SubjectsFeature::SubjectsFeature(Core& core)
{
    core.made<PageRegistry>().add(QStringLiteral("SubjectsPage"), page(QStringLiteral("SubjectsPage.qml")),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      SubjectsPageController::Seams seams;
                                      // Passed as a function rather than a value, so the
                                      // controller can ask again after the team changes and get
                                      // the answer for the team current at that moment.
                                      seams.mayManage = [&core] {
                                          // The user's own workspace restricts nothing.
                                          const TeamContextAccess* team = core.teamContext();
                                          // Without a team service or a current team the answer is
                                          // true. With a current team it is the team's permission:
                                          // a member lacking it gets false.
                                          return !team || !team->hasCurrentTeam() || team->hasPermission(QStringLiteral("subjects_management"));
                                      };
                                      // A cross-cast to the QObject side of the object, needed for
                                      // connecting to its signal. It gives null when there is no
                                      // team context or the object is not a QObject, and the
                                      // controller then makes no connection.
                                      seams.teamContext = dynamic_cast<QObject*>(core.teamContext());
                                      seams.bus = &core.entityRefresh();
                                      seams.composer = &core.composerSession();
                                      seams.screen = &core.activeScreen();
                                      seams.frames = core.frames();
                                      // Only built here: the list request and the bus connection
                                      // wait for the controller's start(), so nothing is fetched
                                      // until that is called.
                                      return new SubjectsPageController(SubjectRepository(core.http()), std::move(seams));
                                  });
    core.made<PageRegistry>().add(QStringLiteral("CompetitorsPage"), page(QStringLiteral("CompetitorsPage.qml")),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      auto* controller = new CompetitorsPageController(core.http(), core.toasts(), core.held<Router>());
                                      // Called before the controller is returned, so the page
                                      // receives one whose load has already been requested.
                                      controller->load();
                                      return controller;
                                  });
    core.made<PageRegistry>().add(QStringLiteral("CompetitorDetailPage"), page(QStringLiteral("CompetitorDetailPage.qml")),
                                  [&core](const RouteState&, const QVariantMap& args) -> QObject* {
                                      // A missing argument gives an invalid QVariant, whose
                                      // toString() is an empty string, so the controller gets an
                                      // empty id rather than a failure here.
                                      return new CompetitorDetailController(core.http(), args.value(QStringLiteral("competitorUserId")).toString(),
                                                                            routedScreenEnvironment(core), core.urls(), core.clock());
                                  });
    core.made<PageRegistry>().add(QStringLiteral("OperatesSubjectsPage"), page(QStringLiteral("OperatesSubjectsPage.qml")),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      // qobject_cast gives null when the bridge's scope context is
                                      // of another type, so scope reflects the type check and not
                                      // just the bridge's pointer.
                                      auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(core).scopeContext());
                                      auto* controller = new OperatesSubjectsController(scope, core.http(), core.clock(), core.toasts());
                                      controller->start();
                                      return controller;
                                  });
    core.made<PageRegistry>().add(QStringLiteral("TrackerListPage"), page(QStringLiteral("TrackerListPage.qml")),
                                  [&core](const RouteState&, const QVariantMap& args) -> QObject* {
                                      // The list also receives the registry itself, the same one
                                      // being filled here. Its address is taken when the factory
                                      // runs, by which time the registrations below have been made
                                      // as well.
                                      return new TrackerListController(args.value(QStringLiteral("type")).toString(), core.http(), core.held<Router>(), core.toasts(),
                                                                       &core.made<PageRegistry>());
                                  });
    core.made<PageRegistry>().add(QStringLiteral("TrackerFormPage"), page(QStringLiteral("TrackerFormPage.qml")),
                                  [&core](const RouteState&, const QVariantMap& args) -> QObject* {
                                      // Reads the same "type" argument as the list page, so both
                                      // routes must supply it under that exact key.
                                      return new TrackerFormPageModel(args.value(QStringLiteral("type")).toString(), core.http(), core.held<Router>(), core.toasts());
                                  });
    core.made<PageRegistry>().add(QStringLiteral("ProfilePage"), page(QStringLiteral("ProfilePage.qml")),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      // The location goes in as a path without query or fragment
                                      // and with percent escapes kept: "/a%20b?x=1" becomes
                                      // "/a%20b". Decoding it here would give a different string
                                      // for any path that holds escapes.
                                      auto* controller = new ProfilePageController(&core, core.held<Router>(),
                                                                                   state.location.path(QUrl::FullyEncoded));
                                      controller->start();
                                      return controller;
                                  });
    // The editors guard the location they were opened at.
    core.made<PageRegistry>().add(QStringLiteral("InstructionsRoute"), page(QStringLiteral("InstructionsRoute.qml")),
                                  [&core](const RouteState& state, const QVariantMap& args) -> QObject* {
                                      // Which text is edited comes from the "key" argument, while
                                      // the path says where the editor was opened. The two are
                                      // independent, so both have to be passed.
                                      return new InstructionsRouteController(args.value(QStringLiteral("key")).toString(), core.http(), core.sharedPreferences(),
                                                                             core.clock(), core.held<Router>(), core.toasts(),
                                                                             state.location.path(QUrl::FullyEncoded));
                                  });
    core.made<PageRegistry>().add(QStringLiteral("ResearchContextRoute"), page(QStringLiteral("ResearchContextRoute.qml")),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      // Shares its controller class and QML file with the
                                      // registration below. The boolean is the only difference
                                      // between the two factories, true here and false there, so a
                                      // change to the constructor or the QML file affects both
                                      // routes.
                                      return new ResearchContextRouteController(&core, core.held<Router>(), true,
                                                                                state.location.path(QUrl::FullyEncoded));
                                  });
    core.made<PageRegistry>().add(QStringLiteral("ResearchContextPage"), page(QStringLiteral("ResearchContextRoute.qml")),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      // The registered name differs from the QML file name on
                                      // purpose of sharing: this entry loads
                                      // ResearchContextRoute.qml too.
                                      return new ResearchContextRouteController(&core, core.held<Router>(), false,
                                                                                state.location.path(QUrl::FullyEncoded));
                                  });
    // "Set your priorities" under the home; it starts its loads once the page is up.
    core.made<PageRegistry>().add(QStringLiteral("LeaderProfilePage"), page(QStringLiteral("LeaderProfilePage.qml")),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      return new LeaderProfileController(core, core.held<Router>(), state.location.path(QUrl::FullyEncoded));
                                  });
}

// Plain concatenation after a fixed prefix ending in a slash, so file must be given without a
// leading one. Resource paths are case-sensitive: the name has to match the QML file's spelling
// exactly.
QUrl SubjectsFeature::page(const QString& file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Subjects/") + file); }
