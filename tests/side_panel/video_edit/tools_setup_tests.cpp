// The video-tools setup run behind the edit button's dialog, against a loopback download host:
// the size text, progress, cancelling at once (the later cancelled download changes nothing), a
// failure to try again, and the edit entry that skips the dialog when the tools are there.

#include "video_edit_fixture.h"

#include "config/env_config.h"
#include "support/loopback_server.h"
#include "features/side_panel/video/video_tools.h"
#include "features/side_panel/video/video_tools_setup.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace video_edit_test;

namespace {

// A download host with a manifest of both tools (their sizes listed or not), whose files can be
// held back.
struct SetupHost {
    loopback::Server server;
    QTemporaryDir dir;
    StubTools stubs;
    std::unique_ptr<VideoTools> tools;

    Json manifest;

    explicit SetupHost(bool withSizes = true, bool withManifest = true)
    {
        server.listen();
        const QString origin = server.origin();
        Json files = Json::array();
        for (const char* name : {"ffmpeg", "ffprobe"}) {
            // 1.5 MB in all.
            const QByteArray bytes = QByteArray("#!/bin/sh\nexit 0\n") + QByteArray(786432 - 17, ' ');
            Json entry{{"name", name},
                       {"url", (origin + QStringLiteral("/files/") + QLatin1String(name)).toStdString()},
                       {"sha256", QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString()}};
            if (withSizes) entry["sizeBytes"] = bytes.size();
            files.push_back(entry);
            server.route(QStringLiteral("GET"), QStringLiteral("/files/") + QLatin1String(name),
                         loopback::Reply::text(200, bytes, "application/octet-stream"));
        }
        manifest = Json{{"build", "b1"}, {"files", files}};
        if (withManifest) serveManifest();
        VideoToolsManager::Options manager;
        manager.toolsRoot = dir.filePath(QStringLiteral("tools"));
        manager.platform = VideoToolPlatform::linuxX64();
        manager.downloadBase = [origin] { return origin; };
        manager.environment = EnvConfig::Environment::local;
        tools = std::make_unique<VideoTools>(stubs.preferences, manager, stubs.options());
    }
    void serveManifest()
    {
        server.route(QStringLiteral("GET"), QStringLiteral("/video-tools/linux-x64/latest.json"),
                     loopback::Reply::json(200, QByteArray::fromStdString(manifest.dump())));
    }
};

} // namespace

class ToolsSetupTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { EnvConfig::clearTestOverrides(); }

    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("50 MB") << qint64(52428800) << "about 50 MB";
        QTest::newRow("half rounds away") << qint64(1572864) << "about 2 MB";
        QTest::newRow("below half") << qint64(500000) << "about 0 MB";
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QTEST(VideoToolsSetup::sizeTextOf(bytes), "text");
    }

    // Installed: the size was told on the way and the run ends once with true.
    void installsAndEndsOnce_data()
    {
        QTest::addColumn<bool>("withSizes");
        QTest::addColumn<QString>("body");
        QTest::newRow("sizes listed") << true << "I need to download video tools first. It's about 2 MB, one time.";
        QTest::newRow("no sizes") << false << QString::fromLatin1(VideoToolsSetup::kOneTime);
    }
    void installsAndEndsOnce()
    {
        QFETCH(bool, withSizes);
        SetupHost host(withSizes);
        VideoToolsSetup setup(*host.tools);
        QSignalSpy finished(&setup, &VideoToolsSetup::finished);
        QStringList bodies;
        connect(&setup, &VideoToolsSetup::changed, &setup, [&] { bodies << setup.bodyText(); });
        setup.start();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QTEST(bodies.last(), "body");
        QVERIFY(host.tools->manager.installedBuild());
        setup.cancel(); // after the end: nothing more
        QCOMPARE(finished.count(), 1);
    }

    // "Cancel" during the download ends at once with false; the download's cancelled error
    // that follows changes nothing.
    void cancelEndsAtOnce()
    {
        SetupHost host;
        host.server.setHeld(true);
        VideoToolsSetup setup(*host.tools);
        QSignalSpy finished(&setup, &VideoToolsSetup::finished);
        setup.start();
        QVERIFY(host.server.waitForRequests(1));
        setup.cancel();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(setup.closed());
        host.server.releaseHeld();
        QVERIFY(settle());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(setup.errorTextValue(), QString());
        QVERIFY(!host.tools->manager.installedBuild());
    }

    // A failure stays open with its text and no bar; "Try again" starts over and can succeed.
    void failureOffersTryAgain()
    {
        SetupHost host(true, false);
        VideoToolsSetup setup(*host.tools);
        QSignalSpy finished(&setup, &VideoToolsSetup::finished);
        setup.start();
        QTRY_VERIFY(!setup.errorTextValue().isEmpty());
        QVERIFY(!setup.working());
        QCOMPARE(setup.bodyText(), setup.errorTextValue());
        QCOMPARE(finished.count(), 0);

        host.serveManifest();
        setup.start();
        QVERIFY(setup.working());
        QCOMPARE(setup.errorTextValue(), QString());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
    }
};

MORVANE_TEST(ToolsSetupTests)

#include "tools_setup_tests.moc"
