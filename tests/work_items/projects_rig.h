#pragma once

// What the projects tests share: the work items over a root of their own (the fake clock, the
// loopback server, a router over the app's routes), the debug lines of the projects client, and
// the pages opened by their routes.

#include "support/feature_rig.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/work_items/project_detail_controller.h"
#include "features/work_items/projects_page_controller.h"
#include "features/work_items/work_items_feature.h"
#include "utils/path_segment.h"

#include <QStringList>

#include <stdexcept>

inline QStringList& projectLogLines()
{
    static QStringList lines;
    return lines;
}

inline QtMessageHandler& projectPreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void collectProjectLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[ProjectsService] "))) projectLogLines().append(message);
    else if (projectPreviousHandler()) projectPreviousHandler()(type, context, message);
}

struct ProjectsRig {
    FeatureRig<WorkItemsFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    // The pages' controllers, held past their pages.
    std::vector<std::shared_ptr<QObject>> held;

    ProjectsRig()
    {
        projectLogLines().clear();
        projectPreviousHandler() = qInstallMessageHandler(collectProjectLines);
    }
    ~ProjectsRig() { qInstallMessageHandler(projectPreviousHandler()); }
    void serveList(const QByteArray& body) { env.server().route(QStringLiteral("GET"), QStringLiteral("/projects"), loopback::Reply::json(200, body)); }
    // The controller the location's route made for its page, not started.
    template <class C>
    C& open(const QString& location)
    {
        C* page = feature.open<C>(location);
        if (!page) throw std::runtime_error("the route made no page controller");
        held.push_back(router->currentPage()->controller);
        return *page;
    }
    ProjectsPageController& projectsPage() { return open<ProjectsPageController>(QStringLiteral("/projects")); }
    ProjectDetailController& projectPage(const QString& id) { return open<ProjectDetailController>(QStringLiteral("/projects/") + pathSegment(id)); }
};
