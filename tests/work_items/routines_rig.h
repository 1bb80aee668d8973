#pragma once

// What the check-in tests share: the work items over a root of their own (the fake clock, the
// loopback server, a router over the app's routes), the debug lines of the routines and skills
// clients, and the pages opened by their routes.

#include "support/feature_rig.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/work_items/checkin_library_controller.h"
#include "features/work_items/routines_page_controller.h"
#include "features/work_items/work_items_feature.h"

#include <QStringList>

#include <stdexcept>

inline QStringList& routineLogLines()
{
    static QStringList lines;
    return lines;
}

inline QtMessageHandler& routinePreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void collectRoutineLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[RoutinesClient] ")) || message.startsWith(QLatin1String("[SkillsClient] ")))
        routineLogLines().append(message);
    else if (routinePreviousHandler()) routinePreviousHandler()(type, context, message);
}

struct RoutinesRig {
    FeatureRig<WorkItemsFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    // The pages' controllers, held past their pages.
    std::vector<std::shared_ptr<QObject>> held;

    RoutinesRig()
    {
        feature.core().toasts().attachLayer();
        routineLogLines().clear();
        routinePreviousHandler() = qInstallMessageHandler(collectRoutineLines);
    }
    ~RoutinesRig() { qInstallMessageHandler(routinePreviousHandler()); }
    RoutinesClient& routines() { return feature.feature().routines(); }
    SkillsClient& skills() { return feature.feature().skills(); }
    void serve(const char* method, const char* path, int status, const QByteArray& body)
    {
        env.server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    // The controller the location's route made for its page, not started.
    template <class C>
    C& open(const QString& location)
    {
        C* page = feature.open<C>(location);
        if (!page) throw std::runtime_error("the route made no page controller");
        held.push_back(router->currentPage()->controller);
        return *page;
    }
    RoutinesPageController& routinesPage() { return open<RoutinesPageController>(QStringLiteral("/routines")); }
    CheckinLibraryController& libraryPage() { return open<CheckinLibraryController>(QStringLiteral("/routines/library")); }
};
