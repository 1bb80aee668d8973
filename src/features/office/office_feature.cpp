/*
 * Registers the office's pages, each as a name, a QML address and a factory that builds the page's
 * controller. The constructor makes no controller itself; that happens when a factory is called
 * with the route's state. The factories hold the core by reference and look up the router on each
 * call, so the core must outlive their use. Only the tasks page also needs the feature itself, for
 * its haptics.
 */
#include "features/office/office_feature.h"

#include "features/office/calendar_page_controller.h"
#include "features/office/task_detail_controller.h"
#include "features/office/team_member_detail_controller.h"
#include "features/office/team_member_edit_controller.h"
#include "features/office/team_page_controller.h"
#include "features/office/tasks_page_controller.h"
#include "app/root_clock.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "widgets/app/app_root_bridge.h"

#include <QPointer>

#include <QUrl>

OfficeFeature::OfficeFeature(Core& core)
    : m_haptics(std::make_unique<NoHaptics>())
{
    // Captures this to reach m_haptics, so the feature must be alive whenever this factory runs.
    // The deleted copy operations, which also rule out implicit moves, keep that pointer right.
    core.made<PageRegistry>().add(
        QStringLiteral("TasksPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/TasksPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            // The callback may run long after the page was made. QPointer turns null if the router
            // is destroyed, and the callback then gives an invalid QVariant.
            const QPointer<Router> router(core.held<Router>());
            return new TasksPageController(core, *m_haptics, {}, {}, [router](QString location) -> QCoro::Task<QVariant> {
                if (!router) co_return QVariant();
                const QVariant result = co_await router->pushForResult(std::move(location));
                // Captures live in the lambda object, not in the coroutine frame, so after the
                // await only the local result is read.
                co_return result;
            });
        });
    core.made<PageRegistry>().add(
        QStringLiteral("TaskDetailPageV2"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/TaskDetailPageV2.qml")),
        [&core](const RouteState& state, const QVariantMap&) -> QObject* {
            auto* controller = new TaskDetailController(state.pathParameters.value(QStringLiteral("id")), core, core.held<Router>());
            // A task's document of a known format opens in the side panel, titled by its file name.
            controller->setPanelOpener([&core](const QString& url, const QString& format, const QString& title) {
                // Looked up on each opening, not once at page creation, so the panel present at
                // that moment is used. The cast gives null when there is none or it is of another
                // type.
                auto* panel = qobject_cast<AbstractArtifactPanel*>(AppRootBridge::of(core).artifactPanel());
                const std::optional<DocumentFormat> known = document_format::ofKindWord(format);
                // False tells the controller that the panel did not take the document, and nothing
                // has been touched by then.
                if (!panel || !known) return false;
                panel->beginLoading(title);
                panel->openUrlDetached(url, {.format = known, .title = title}, QStringLiteral("[TaskDetail]"));
                return true;
            });
            // Runs last, so the panel opener is in place before the controller begins its work.
            controller->start();
            return controller;
        });
    // Completes a file name to its resource address: "TeamPage.qml" becomes
    // qrc:/qt/qml/Morvane/Office/TeamPage.qml.
    const auto page = [](const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/") + QLatin1String(file)); };
    core.made<PageRegistry>().add(QStringLiteral("TeamPage"), page("TeamPage.qml"),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      return new TeamPageController(core.http(), core.held<Router>(), nowOnRootClock(core));
                                  });
    // This page and the edit page below both read "userId" from the route, so whoever opens them
    // must supply it under that name.
    core.made<PageRegistry>().add(QStringLiteral("TeamMemberDetailPage"), page("TeamMemberDetailPage.qml"),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      TeamMemberDetailController::Deps deps{core, core.held<Router>()};
                                      return new TeamMemberDetailController(state.param(QStringLiteral("userId")), std::move(deps));
                                  });
    core.made<PageRegistry>().add(QStringLiteral("TeamMemberEditPage"), page("TeamMemberEditPage.qml"),
                                  [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                                      return new TeamMemberEditController(core.http(), state.param(QStringLiteral("userId")), core.held<Router>(), core.toasts());
                                  });
    core.made<PageRegistry>().add(QStringLiteral("CalendarPage"), page("CalendarPage.qml"),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      return new CalendarPageController(core, core.held<Router>());
                                  });
}

// Frees the haptics that the TasksPage factory dereferences, so that factory must not run after
// this.
OfficeFeature::~OfficeFeature() = default;
