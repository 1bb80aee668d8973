// The panel's video edit mode: the open video swapped for an editable one over a private local
// copy under the same record, the checks after every wait, the failures shown in the panel, and
// the way back.

#include "video_edit_fixture.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "features/side_panel/video/video_tools.h"
#include "side_panel/document_store.h"
#include "services/document_service.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/side_panel/panel/video_edit/video_edit_entry.h"
#include "utils/async.h"

#include <QSignalSpy>
#include <QTest>

using namespace video_edit_test;
using av_test::failureOf;

namespace {

constexpr const char* kVideoUrl = "https://files.example/clip.mp4";

// The panel over the stub tools, its downloads written by the test: `gate` holds them until it
// completes; `failure` makes them fail.
struct Panel {
    StubTools stubs;
    SystemClock clock;
    bool installed;
    std::unique_ptr<VideoTools> tools;
    Completion gate;
    bool held = false;
    std::optional<QString> failure;
    int downloads = 0;
    // No window: the frame's work runs on the next turn of the event loop.
    std::shared_ptr<FrameScheduler> frames = std::make_shared<TimerFrameScheduler>();
    std::unique_ptr<ArtifactPanelController> panel;

    explicit Panel(bool withTools = true) : installed(withTools)
    {
        VideoToolsManager::Options manager;
        manager.toolsRoot = withTools ? stubs.toolsRoot : stubs.dir.filePath(QStringLiteral("empty"));
        manager.platform = VideoToolPlatform::linuxX64();
        manager.downloadBase = [] { return QStringLiteral("file:///nowhere"); };
        tools = std::make_unique<VideoTools>(stubs.preferences, manager, stubs.options());
        ArtifactPanelOptions options;
        options.collapseMiddleColumn = [](bool) {};
        options.videoTools = tools.get();
        options.videoWorkDir = stubs.work;
        options.downloadVideo = [this](QString url, QString path) -> QCoro::Task<void> {
            ++downloads;
            Q_UNUSED(url);
            if (held && !gate.isDone()) co_await qCoro(&gate, &Completion::completed);
            if (failure) throw std::runtime_error(failure->toStdString());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw std::runtime_error("cannot write");
            file.write("video bytes");
        };
        panel = std::make_unique<ArtifactPanelController>(stubs.preferences, clock, [this] { return frames; }, options);
        panel->openVideo(QString::fromLatin1(kVideoUrl));
    }
    ~Panel() { panel->dispose(); }
    Artifact* artifact() const { return panel->content().artifact(); }
    EditableVideoArtifact* editable() const { return qobject_cast<EditableVideoArtifact*>(artifact()); }
};

} // namespace

class VideoEditModeTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The video comes back editable under the same record, its copy private to this user; the
    // way back puts the plain video in its place and the copy goes.
    void entersAndLeaves()
    {
        Panel p;
        const OpenArtifact before = *p.panel->openArtifact();
        QSignalSpy changed(p.panel.get(), &ArtifactPanelController::changed);
        QCOMPARE(failureOf(p.panel->enterVideoEditMode()), QString());
        QVERIFY(!p.panel->videoEditBusy());
        QVERIFY(changed.count() >= 2);
        EditableVideoArtifact* video = p.editable();
        QVERIFY(video);
        const OpenArtifact& after = *p.panel->openArtifact();
        QCOMPARE(after.id, before.id);
        QCOMPARE(after.title, before.title);
        QCOMPARE(after.url(), before.url());
        QCOMPARE(video->sourceUrl(), QString::fromLatin1(kVideoUrl));
        QCOMPARE(video->info().width, qint64(1280));
        QCOMPARE(p.panel->error(), QString());
        const QFileInfo copy(video->localPath());
        QCOMPARE(copy.absolutePath(), p.stubs.work);
        QVERIFY(copy.fileName().startsWith(QStringLiteral("ostrel_edit_")));
        QVERIFY(copy.fileName().endsWith(QStringLiteral(".mp4")));
        QCOMPARE(copy.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QCOMPARE(p.stubs.workFiles(), QStringList{copy.fileName()});

        // Discarding undoes the edits and leaves the video clean.
        video->rotate(true);
        QVERIFY(p.panel->openIsDirty());
        p.panel->discardChanges();
        QVERIFY(p.editable() == video);
        QVERIFY(!p.panel->openIsDirty());
        QVERIFY(video->isIdentity());

        p.panel->exitVideoEditMode();
        auto* plain = qobject_cast<VideoArtifact*>(p.artifact());
        QVERIFY(plain);
        QCOMPARE(plain->url(), QString::fromLatin1(kVideoUrl));
        QCOMPARE(p.panel->openArtifact()->id, before.id);
        QVERIFY(p.stubs.workFiles().isEmpty());
    }

    // Another artifact opened while the video downloads stays; nothing of the download is kept.
    void panelMovedOnDuringTheDownload()
    {
        Panel p;
        p.held = true;
        const auto entering = follow(p.panel->enterVideoEditMode());
        QTRY_COMPARE(p.downloads, 1);
        QVERIFY(p.panel->videoEditBusy());
        p.panel->enterVideoEditMode(); // ignored while busy
        QCOMPARE(p.downloads, 1);
        p.panel->openFromBytes("a,b\n1,2\n", QStringLiteral("sheet.csv"));
        auto* sheet = qobject_cast<CsvBuffer*>(p.artifact());
        QVERIFY(sheet);
        p.gate.complete();
        QTRY_VERIFY(entering->done);
        QCOMPARE(entering->failure, QString());
        QCOMPARE(p.artifact(), sheet);
        QCOMPARE(p.panel->error(), QString());
        QVERIFY(p.stubs.workFiles().isEmpty());
        QVERIFY(!p.panel->videoEditBusy());
    }

    void failuresShowInThePanel_data()
    {
        QTest::addColumn<bool>("withTools");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<QString>("error");
        const QByteArray good = R"({"streams":[{"codec_type":"video","width":8,"height":8}],"format":{"duration":"1"}})";
        QTest::newRow("no ffmpeg") << false << QString() << good << "This computer isn't set up to edit videos yet.";
        QTest::newRow("not a video") << true << QString() << QByteArray(R"({"streams":[{"codec_type":"audio"}]})")
                                     << QString::fromLatin1(FfmpegService::kNoVideo);
        QTest::newRow("unreadable") << true << QString() << QByteArray("nonsense") << QString::fromLatin1(FfmpegService::kUnreadable);
        QTest::newRow("download fails") << true << "Fetch failed (HTTP 500) for files.example" << good
                                        << "Something went wrong on my end. Give it another try in a moment.";
    }
    void failuresShowInThePanel()
    {
        QFETCH(bool, withTools);
        QFETCH(QString, download);
        QFETCH(QByteArray, probe);
        Panel p(withTools);
        p.stubs.setProbe(probe);
        if (!download.isEmpty()) p.failure = download;
        QCOMPARE(failureOf(p.panel->enterVideoEditMode()), QString());
        QTEST(p.panel->error(), "error");
        QVERIFY(qobject_cast<VideoArtifact*>(p.artifact()));
        QVERIFY(!p.panel->videoEditBusy());
        QVERIFY(p.stubs.workFiles().isEmpty());
    }

    // The "Edit" pill: with the tools found it goes straight into edit mode; without them it
    // asks for the setup, and a setup that ended with false changes nothing.
    void editEntry()
    {
        Panel p;
        VideoEditEntry entry;
        entry.setPanel(p.panel.get());
        QSignalSpy setupNeeded(&entry, &VideoEditEntry::setupNeeded);
        entry.activate();
        QTRY_VERIFY(p.editable());
        QCOMPARE(setupNeeded.count(), 0);
        QVERIFY(!entry.opening());

        Panel bare(false);
        VideoEditEntry asking;
        asking.setPanel(bare.panel.get());
        QSignalSpy needed(&asking, &VideoEditEntry::setupNeeded);
        asking.activate();
        QTRY_COMPARE(needed.count(), 1);
        asking.activate(); // the dialog is up: ignored
        QVERIFY(settle());
        QCOMPARE(needed.count(), 1);
        asking.setupFinished(false);
        QVERIFY(settle());
        QVERIFY(qobject_cast<VideoArtifact*>(bare.artifact()));
        QCOMPARE(bare.downloads, 0);
        QCOMPARE(bare.panel->error(), QString());
    }

    // Closing the panel while the video is under edit leaves none of the user's media behind.
    void closingLeavesNothing()
    {
        Panel p;
        QCOMPARE(failureOf(p.panel->enterVideoEditMode()), QString());
        QVERIFY(p.editable());
        QCOMPARE(p.stubs.workFiles().size(), 1);
        p.panel->close();
        QVERIFY(p.stubs.workFiles().isEmpty());
    }

    // Against the local backend: its video downloaded to the private copy, turned, built and
    // saved as a new document, which joins the library with the built bytes.
    void savedAsANewLibraryDocument()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        StubTools stubs;
        VideoToolsManager::Options manager;
        manager.toolsRoot = stubs.toolsRoot;
        manager.platform = VideoToolPlatform::linuxX64();
        manager.downloadBase = [] { return QStringLiteral("file:///nowhere"); };
        VideoTools tools(stubs.preferences, manager, stubs.options());
        ArtifactPanelOptions options;
        options.collapseMiddleColumn = [](bool) {};
        options.videoTools = &tools;
        options.videoWorkDir = stubs.work;
        options.http = &env.services().http();
        ArtifactPanelController panel(stubs.preferences, env.clock(), env.services().frameSource(), options);
        panel.openVideo(backend.origin(QStringLiteral("api")) + QStringLiteral("/local-media/av/clip.mp4"));
        QCOMPARE(failureOf(panel.enterVideoEditMode()), QString());
        auto* video = qobject_cast<EditableVideoArtifact*>(panel.content().artifact());
        QVERIFY2(video, qPrintable(panel.error()));
        QVERIFY(QFileInfo(video->localPath()).size() > 1000);

        video->rotate(true);
        const QString saved = await(panel.saveAsNewDocument());
        QCOMPARE(saved, QStringLiteral("clip (copy).mp4"));
        QCOMPARE(stubs.renders(), 1);
        QVERIFY(stubs.workFiles().contains(QFileInfo(video->localPath()).fileName()));

        DocumentService library(env.services().http());
        std::optional<Document> copy;
        for (const Document& d : await(library.getAvailableDocuments({}, PaginationParams{1, 100})))
            if (d.fileName == saved) copy = d;
        QVERIFY(copy);
        const QByteArray bytes = local_documents::versions(backend.backend(), copy->id.toStdString()).back();
        QVERIFY(bytes.startsWith("built "));
        QVERIFY(bytes.contains("transpose=1"));
        panel.dispose();
        QVERIFY(stubs.workFiles().isEmpty());
    }
};

MORVANE_TEST(VideoEditModeTests)

#include "video_edit_mode_tests.moc"
