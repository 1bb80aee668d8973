#pragma once

// What a page benchmark opens its page in: a composition root whose preferences and file log live
// in the benchmark's temporary home and whose base URLs point at its loopback server, an engine
// attached to that root, and a shown 1280 x 1000 window counting the frames it swaps. Made once
// the server listens; the window goes first, then the engine, then the root.

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/preference_store.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

struct BenchPageStage {
    BenchPageStage(const QString& home, const loopback::Server& server)
        : root(seamsFor(home, server))
    {
        root.http().init();
        root.attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(1280, 1000);
        window.show();
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { ++frames; });
    }
    BenchPageStage(const BenchPageStage&) = delete;
    BenchPageStage& operator=(const BenchPageStage&) = delete;

    AppServices root;
    QQmlEngine engine;
    QQuickWindow window;
    int frames = 0;

private:
    static AppServices::Seams seamsFor(const QString& home, const loopback::Server& server)
    {
        EnvConfig::overrideBaseUrlsForTests(server.origin());
        AppServices::Seams seams;
        seams.preferences = std::make_shared<PreferenceStore>(home + QStringLiteral("/prefs.ini"));
        seams.logFolder = home;
        return seams;
    }
};
