#include "app_main.h"

#include "config/app_router.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

int morvaneMain(int argc, char** argv)
{
    // The embedded browser needs its schemes and its set-up before the application object.
    registerWebAuthScheme(BrandConfig::callbackUrlScheme());
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Morvane"));
    app.setApplicationName(BrandConfig::appName());
    app.setApplicationVersion(QStringLiteral(MORVANE_VERSION));

    EnvConfig::init();
    CredentialStore::setInstance(std::make_shared<KeychainCredentialStore>(BrandConfig::brandCode()));
    WebAuthSession::setInstance(std::make_shared<WebEngineAuthSession>());
    DioClient::instance().init();
    AuthService::attachToClient();

    // The router starts at "/login"; its redirect moves a signed-in user to the role home.
    const std::unique_ptr<Router> router = AppRouter::createRouter();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;

    // Show and focus the window once it is ready, and again a little later in case the
    // window manager swallowed the first request.
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
        window->show();
        window->requestActivate();
        QTimer::singleShot(5000, window, [window] {
            if (!window->isVisible()) {
                window->show();
                window->requestActivate();
            }
        });
    }
    return app.exec();
}
