/*
 * Each rig starts from clean process-wide singletons, collects the log while it lives and undoes
 * both when it is destroyed. A message with one of the two service prefixes goes into a static
 * list and no further, while other messages pass to the handler that was installed before. The
 * list and the saved handler are shared by the process, so rigs must not overlap: a second one
 * would save the collector as its own predecessor, and forwarding would recurse.
 */
#pragma once

// What the check-in tests share: a fresh HTTP client and toast queue over a TestEnv, the debug
// lines of the routines and skills clients, and a router that knows the library page.

#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "support/test_router.h"

#include <QStringList>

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
    if (message.startsWith(QLatin1String("[RoutinesService] ")) || message.startsWith(QLatin1String("[SkillRepository] ")))
        routineLogLines().append(message);
    else if (routinePreviousHandler()) routinePreviousHandler()(type, context, message);
}

struct RoutinesRig {
    // Declared before the router, so it is built first and destroyed after it.
    TestEnv env;
    std::unique_ptr<Router> router;

    RoutinesRig()
    {
        DioClient::resetForTests();
        DioClient::instance().init();
        ToastQueue::instance().resetForTests();
        ToastQueue::instance().attachLayer();
        routineLogLines().clear();
        routinePreviousHandler() = qInstallMessageHandler(collectRoutineLines);
        router = routerOfPatterns({"/routines", "/routines/library"}, QStringLiteral("/routines"));
        env.services().hold(router.get());
    }
    ~RoutinesRig()
    {
        // Put back before the resets, so whatever they log already goes to the earlier handler.
        qInstallMessageHandler(routinePreviousHandler());
        ToastQueue::instance().resetForTests();
        DioClient::resetForTests();
    }
    void serve(const char* method, const char* path, int status, const QByteArray& body)
    {
        env.server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
};
