#pragma once

// What the projects tests share: a fresh HTTP client and toast queue over a TestEnv, the debug
// lines of the projects client, and a router that knows the pages a project page opens.

#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "support/test_router.h"

#include <QStringList>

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
    TestEnv env;
    std::unique_ptr<Router> router;

    ProjectsRig()
    {
        DioClient::resetForTests();
        DioClient::instance().init();
        ToastQueue::instance().resetForTests();
        ToastQueue::instance().attachLayer();
        projectLogLines().clear();
        projectPreviousHandler() = qInstallMessageHandler(collectProjectLines);
        router = routerOfPatterns({"/home", "/projects", "/projects/:id", "/documents/manuscript/:fileId/editor"}, QStringLiteral("/projects"));
        env.services().hold(router.get());
    }
    ~ProjectsRig()
    {
        qInstallMessageHandler(projectPreviousHandler());
        ToastQueue::instance().resetForTests();
        DioClient::resetForTests();
    }
    void serveList(const QByteArray& body) { env.server().route(QStringLiteral("GET"), QStringLiteral("/projects"), loopback::Reply::json(200, body)); }
};
