#include "app_main.h"

#include "routing/app_router.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "services/auth_service.h"
#include "services/notification_service.h"
#include "app/startup_sequence.h"
#include "utils/async.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "view_models/team_context_view_model.h"
#include "theme/controls_palette.h"
#include "widgets/app/dialog_layer.h"
#include "widgets/auth/web_engine_auth_session.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QGuiApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {
// Every error the QML engine reports (warnings included) is logged with its place; QML errors
// carry no stack of their own.
void reportFrameworkErrors(const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors) {
        const QString context = error.url().toString() + QLatin1Char(':') + QString::number(error.line());
        for (const QString& line : frameworkErrorDebugLines(error.description(), QStringLiteral("qml"), context, {}))
            qDebug().noquote() << line;
        FileLogger::log(frameworkErrorLogEntry(error.description(), QStringLiteral("qml"), context, {}));
    }
}

void showAndFocus(QQuickWindow* window)
{
    window->show();
    window->requestActivate();
}
} // namespace

int morvaneMain(int argc, char** argv)
{
    qDebug().noquote() << QStringLiteral("[MAIN] 🚀 App starting...");
    // The embedded browser needs its schemes and its set-up before the application object.
    registerWebAuthScheme(BrandConfig::callbackUrlScheme());
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Morvane"));
    app.setApplicationName(BrandConfig::appName());
    app.setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    ControlsPalette::install();

    EnvConfig::init();
    CredentialStore::setInstance(std::make_shared<KeychainCredentialStore>(BrandConfig::brandCode()));
    WebAuthSession::setInstance(std::make_shared<WebEngineAuthSession>());
    AuthService::attachToClient();

    // The team context comes first: the router's role homes and guards read it.
    TeamContextViewModel teamContext;
    TeamContextAccess::setCurrent(&teamContext);
    // The router starts at "/login"; its redirect moves a signed-in user to the role home.
    const std::unique_ptr<Router> router = AppRouter::createRouter();
    AppRouterNavigator navigator;
    AppRootValues::setRouter(&navigator);
    NotificationService::instance().setRouter(router->navigator());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlEngine::warnings, &app, &reportFrameworkErrors);

    AppLifecycle lifecycle;
    lifecycle.observeApplication();

    StartupHooks hooks = StartupHooks::application();
    hooks.runApp = [&engine] {
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Main.qml")));
        if (engine.rootObjects().isEmpty()) {
            qDebug().noquote() << QStringLiteral("[MAIN] ⚠️ The main window could not be loaded");
            QCoreApplication::exit(1);
            return;
        }
        // Show and focus the window once it is ready, and again a little later in case the
        // window manager swallowed the first request.
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
            // From now on "after the frame" means after a frame of this window.
            FrameScheduler::setShared(std::make_shared<QuickFrameScheduler>(window));
            // Toasts, dialogs and navigation started outside any page need the frame and the
            // window's dialog layer.
            AppRootValues::setApplicationContext(window);
            DialogLayer::instance().install();
            showAndFocus(window);
            QTimer::singleShot(5000, window, [window] {
                if (!window->isVisible()) showAndFocus(window);
            });
        }
    };
    // Started once the event loop runs; each step is guarded and logged on its own.
    QTimer::singleShot(0, &app, [hooks] { detach(runStartup(hooks), QStringLiteral("startup")); });
    return app.exec();
}
