// The task's file tiles over the detail page's controller: what each previews, where a tap
// opens it (the viewer at its place among the photos and videos, the side panel for a known
// format, the system for another web address, nowhere for a local one), the one voice-note
// player whose mark follows it, and removal with its refusal.

#include "task_server.h"

#include "support/feature_rig.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "features/office/task_voice_note_player.h"
#include "features/side_panel/side_panel_feature.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "widgets/app/app_root_bridge.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace task_pages_test;

namespace {

class FakeNotePlayer final : public DigestAudioPlayer {
public:
    bool setUrl(const QUrl& url) override
    {
        if (!isPlayable(url)) return false;
        loaded = url;
        return true;
    }
    void play() override { ++plays; }
    void pause() override { ++pauses; }
    void seek(std::chrono::milliseconds) override {}
    void finish() { Q_EMIT completed(); }
    QUrl loaded;
    int plays = 0;
    int pauses = 0;
};

const char* kFiles = R"({"id":"t1","title":"T","status":"PENDING","attachments":[)"
                     R"({"id":"a1","fileName":"one.jpg","url":"http://127.0.0.1/one.jpg","fileType":"IMAGE"},)"
                     R"({"id":"a2","fileName":"brief.pdf","url":"https://files.example.org/brief.pdf","fileType":"DOCUMENT"},)"
                     R"({"id":"a3","fileName":"two.jpg","url":"http://127.0.0.1/two.jpg","fileType":"IMAGE"},)"
                     R"({"id":"a4","fileName":"REPORT.XLSX","url":"https://files.example.org/r?id=9","fileType":"DOCUMENT"},)"
                     R"({"id":"a5","fileName":"note.m4a","url":"http://127.0.0.1/note.m4a","fileType":"AUDIO"},)"
                     R"({"id":"a6","fileName":"other.m4a","url":"http://127.0.0.1/other.m4a","fileType":"AUDIO"},)"
                     R"({"id":"a7","fileName":"local.pdf","url":"file:///etc/local.pdf","fileType":"DOCUMENT"},)"
                     R"({"id":"a8","fileName":"nourl.jpg","fileType":"IMAGE"}]})";

struct TilesRig {
    FeatureRig<OfficeFeature> rig;
    // The root's artifact panel that a task's documents open in.
    SidePanelFeature sidePanel{rig.core()};
    TaskServer server{rig.server()};
    TaskDetailController* page = nullptr;
    FakeNotePlayer* player = nullptr;
    QList<QUrl> external;

    TilesRig()
    {
        rig.core().toasts().attachLayer();
        rig.core().made<DigestAudioPlayers>().make = [this] {
            auto made = std::make_unique<FakeNotePlayer>();
            player = made.get();
            return made;
        };
        rig.env().openUrlsWith([this](const QUrl& url) {
            external << url;
            return true;
        });
    }
    ~TilesRig()
    {
        rig.env().openUrlsWith(nullptr);
        rig.core().toasts().detachLayer();
    }
    TaskDetailController* open()
    {
        server.put(kFiles);
        page = rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        if (!page || !QTest::qWaitFor([this] { return page->view() == TaskDetailController::DetailView::Ready; }, 10000)) return nullptr;
        return page;
    }
    QStringList tiles(const char* key) const
    {
        QStringList out;
        for (const QVariant& t : page->fileTiles()) out << t.toMap().value(QLatin1String(key)).toString();
        return out;
    }
};

} // namespace

class TaskFileTilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewsAndOpening()
    {
        TilesRig r;
        QVERIFY(r.open());
        QCOMPARE(r.tiles("preview"), QStringList({"image", "file", "image", "spreadsheet", "audio", "audio", "file", "image"}));

        QStringList panel;
        r.page->setPanelOpener([&panel](const QString& url, const QString& format, const QString& title) {
            panel << url + QLatin1Char('|') + format + QLatin1Char('|') + title;
            return true;
        });
        QSignalSpy viewer(r.page, &TaskDetailController::mediaRequested);
        // The second photo: the viewer over the two photos with an address, at index 1.
        r.page->openAttachment(QStringLiteral("a3"));
        QCOMPARE(viewer.size(), 1);
        const QVariantList assets = viewer.first().at(0).toList();
        QCOMPARE(assets.size(), 2);
        QCOMPARE(assets.at(1).toMap().value("url").toString(), QStringLiteral("http://127.0.0.1/two.jpg"));
        QCOMPARE(viewer.first().at(1).toInt(), 1);
        // No address: nothing.
        r.page->openAttachment(QStringLiteral("a8"));
        QCOMPARE(viewer.size(), 1);
        // A known format in the panel; an address without one through the system.
        r.page->openAttachment(QStringLiteral("a2"));
        QCOMPARE(panel, QStringList({"https://files.example.org/brief.pdf|pdf|brief.pdf"}));
        r.page->openAttachment(QStringLiteral("a4"));
        QCOMPARE(r.external, QList<QUrl>({QUrl(QStringLiteral("https://files.example.org/r?id=9"))}));
        QVERIFY(toastLines(r.rig.core().toasts()).isEmpty());
        // A local address goes nowhere.
        r.page->openAttachment(QStringLiteral("a7"));
        QCOMPARE(panel.size(), 1);
        QCOMPARE(r.external.size(), 1);
        QCOMPARE(toastLines(r.rig.core().toasts()), QStringList({"error|Could not open that file|"}));
    }

    // The route's page opens a document of a known format in the side panel, named by its file.
    void knownFormatOpensInTheSidePanel()
    {
        TilesRig r;
        QVERIFY(r.open());
        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(r.rig.core()).artifactPanel());
        QVERIFY(panel);
        r.page->openAttachment(QStringLiteral("a2"));
        QVERIFY(panel->isShown());
        QTRY_VERIFY(panel->openArtifact().has_value());
        QCOMPARE(panel->openArtifact()->title, QStringLiteral("brief.pdf"));
        QCOMPARE(panel->openArtifact()->format, std::optional<DocumentFormat>(DocumentFormat::pdf));
        QVERIFY(r.external.isEmpty());
        QVERIFY(toastLines(r.rig.core().toasts()).isEmpty());
        panel->close();
    }

    // The real player, libmpv without audio output, plays the local backend's voice note from the
    // loopback server to its end; the playing mark then clears.
    void libmpvPlaysTheVoiceNoteToItsEnd()
    {
        QFile fixture(QStringLiteral(TASK_FIXTURES_DIR "/task_voice_note.m4a"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        loopback::Server server;
        QVERIFY(server.listen());
        server.route(QStringLiteral("GET"), QStringLiteral("/note.m4a"), loopback::Reply::text(200, fixture.readAll(), "audio/mp4"));
        DigestAudioPlayers players;
        players.make = [] { return std::make_unique<MpvDigestAudioPlayer>(QStringList{QStringLiteral("ao=null")}); };
        TaskVoiceNotePlayer notes;
        QSignalSpy marks(&notes, &TaskVoiceNotePlayer::playingIdChanged);
        QVERIFY(notes.toggle(QStringLiteral("a5"), QUrl(server.origin() + QStringLiteral("/note.m4a")), players));
        QCOMPARE(notes.playingId(), QStringLiteral("a5"));
        QTRY_COMPARE_WITH_TIMEOUT(notes.playingId(), QString(), 15000);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/note.m4a")), 1);
    }

    void oneVoiceNoteAtATime()
    {
        TilesRig r;
        QVERIFY(r.open());
        const auto playing = [&r] { return r.tiles("playing"); };
        r.page->openAttachment(QStringLiteral("a5"));
        QVERIFY(r.player);
        QCOMPARE(r.player->loaded, QUrl(QStringLiteral("http://127.0.0.1/note.m4a")));
        QCOMPARE(r.player->plays, 1);
        QCOMPARE(playing().mid(4, 2), QStringList({"true", "false"}));
        // A second tap pauses it; another note stops the first and plays.
        r.page->openAttachment(QStringLiteral("a5"));
        QCOMPARE(playing().mid(4, 2), QStringList({"false", "false"}));
        r.page->openAttachment(QStringLiteral("a5"));
        r.page->openAttachment(QStringLiteral("a6"));
        QCOMPARE(r.player->loaded, QUrl(QStringLiteral("http://127.0.0.1/other.m4a")));
        QCOMPARE(playing().mid(4, 2), QStringList({"false", "true"}));
        // Played to its end: both tiles paused, and the next tap plays it again.
        QSignalSpy redrawn(r.page, &TaskDetailController::changed);
        r.player->finish();
        QCOMPARE(redrawn.size(), 1);
        QCOMPARE(playing().mid(4, 2), QStringList({"false", "false"}));
        const int plays = r.player->plays;
        r.page->openAttachment(QStringLiteral("a6"));
        QCOMPARE(r.player->plays, plays + 1);
        // The mark outlives the page: the task opened again shows the note playing.
        auto* again = r.rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        QTRY_COMPARE(again->view(), TaskDetailController::DetailView::Ready);
        r.page = again;
        QCOMPARE(playing().mid(4, 2), QStringList({"false", "true"}));
    }

    void removal_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("removed") << false;
        QTest::newRow("refused") << true;
    }
    void removal()
    {
        QFETCH(bool, refused);
        TilesRig r;
        QVERIFY(r.open());
        QCOMPARE(r.page->removeConfirmText(QStringLiteral("a2")), QStringLiteral("\"brief.pdf\" will be removed from this task."));
        if (refused) r.server.refuse.insert(QStringLiteral("/tasks/t1/attachments/a2"));
        const int gets = r.rig.server().count("GET", "/tasks/t1");
        r.page->removeAttachment(QStringLiteral("a2"));
        QTRY_COMPARE_WITH_TIMEOUT(r.rig.server().count("DELETE", "/tasks/t1/attachments/a2"), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!r.page->busy() && r.page->view() == TaskDetailController::DetailView::Ready, 10000);
        QCOMPARE(toastLines(r.rig.core().toasts()), refused ? QStringList({"error|Could not remove the file|"}) : QStringList());
        QCOMPARE(r.rig.server().count("GET", "/tasks/t1"), gets + (refused ? 0 : 1));
    }
};

MORVANE_TEST(TaskFileTilesTest)
#include "task_file_tiles_tests.moc"
