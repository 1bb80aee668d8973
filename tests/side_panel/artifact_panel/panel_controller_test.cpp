/*
 * Drives an ArtifactPanelController through its public methods and checks both the state it
 * reports and the requests that reached the environment's server. Qt Test runs init() and
 * cleanup() around each test function and each data row, so every row starts with a new
 * environment and a signed-in client, and builds its own panel from them. Work the controller puts
 * off to the next frame goes through a fake scheduler and waits until the test pumps it. Expected
 * results sit in the data tables, where one value often decides several checks.
 */
#include "support/fake_frame_scheduler.h"
#include "support/open_panel_artifact.h"
#include "support/sent_requests.h"
#include "support/signed_in_client.h"
#include "support/test_bound_artifact.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/image_artifact.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

// What the controller adds to the panel's contents: the conversation on screen, the bindings
// of each conversation with the requests they send, the derived image version and the one line
// the panel area shows.
class PanelControllerTest : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeFrameScheduler> m_frames;
    // Holds the same scheduler as m_frames, handed in through the seams, so pumping m_frames runs
    // what the controller scheduled.
    std::unique_ptr<TestEnv> m_env;
    // The values passed to collapseMiddleColumn, in call order; the last one is the column's
    // current state.
    QList<bool> m_collapsed;
    // The options carry a raw pointer to the environment's HTTP client and a callback that
    // captures this. The panel must therefore be destroyed before m_env is reset; a local in the
    // test function is, since cleanup() runs after the function has returned.
    std::unique_ptr<ArtifactPanelController> makePanel()
    {
        return std::make_unique<ArtifactPanelController>(m_env->preferences(), m_env->clock(), m_env->services().frameSource(), ArtifactPanelOptions{
            .collapseMiddleColumn = [this](bool collapsed) { m_collapsed.append(collapsed); }, .http = &m_env->services().http()});
    }

private Q_SLOTS:
    void init()
    {
        // Made before the environment, because the seams are moved into it and can't be changed
        // through this variable afterwards.
        m_frames = std::make_shared<FakeFrameScheduler>();
        AppServices::Seams seams;
        seams.frames = m_frames;
        m_env = std::make_unique<TestEnv>(std::move(seams));
        startSignedInClient(*m_env);
        // Qt Test uses one object for all rows, so values recorded by an earlier row would still
        // be here.
        m_collapsed.clear();
    }
    void cleanup() { m_env.reset(); }

    // Leaving a conversation closes the panel after the frame, unless something opened first.
    void leavingAConversation_data()
    {
        QTest::addColumn<bool>("openWithinTheFrame");
        QTest::addColumn<QString>("shown"); // the title open after the frame, "" none
        QTest::newRow("left: closed after the frame") << false << "";
        QTest::newRow("left, then a document from another page: kept") << true << "Other.md";
    }
    // In the first row Plan.md is open, the conversation is left and the frame closes the panel,
    // so the title is "". In the second Other.md opens before the frame, and the pending close
    // must not take it away.
    void leavingAConversation()
    {
        QFETCH(bool, openWithinTheFrame);
        QFETCH(QString, shown);
        const auto panel = makePanel();
        panel->setActiveConversationId(QStringLiteral("c1"));
        openPanelArtifact(*panel, QStringLiteral("Plan.md"));
        panel->setActiveConversation(std::nullopt);
        // Leaving must not close at once: until the frame is pumped the old document is still
        // open, which gives another page time to open its own.
        QVERIFY(panel->hasArtifact());
        if (openWithinTheFrame) openPanelArtifact(*panel, QStringLiteral("Other.md"));
        m_frames->pumpFrame();
        QCOMPARE(panel->artifactTitle(), shown);
        // The empty title also gives the expected column state: nothing shown means the last call
        // was false, a shown document means true. last() needs at least one recorded call.
        QCOMPARE(m_collapsed.last(), !shown.isEmpty());
    }

    // The conversation id has a space, which a request line can't carry as it is. The controller
    // has to encode it in the path, while the route and the counts here use the plain form.
    void bindings()
    {
        const auto panel = makePanel();
        SentRequests sent(m_env->server(), m_env->services().http());
        // The server refuses the binding, so the checks below also show that a failed request
        // doesn't take the entry off the local list.
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/conversations/c 1/artifacts"), Reply::json(500, "{}"));
        QSignalSpy changes(panel.get(), &ArtifactPanelController::changed);

        // Binding twice sends one request and tells once; a refused binding stays listed.
        panel->bindToConversation(QStringLiteral("c 1"), testBoundArtifact(QStringLiteral("a1"), QStringLiteral("markdown")));
        panel->bindToConversation(QStringLiteral("c 1"), testBoundArtifact(QStringLiteral("a1"), QStringLiteral("markdown")));
        QTRY_COMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/conversations/c 1/artifacts")), 1);
        // The wait above ends as soon as one request is counted, and a second could still be on
        // its way. The total is compared only after settling.
        QVERIFY(sent.settle());
        QCOMPARE(m_env->server().requests().size(), 1);
        QVERIFY(m_env->server().requests().first().body.contains("\"artifactId\":\"a1\""));
        // One signal covers both calls and the refusal: neither the repeated binding nor the 500
        // reply tells again.
        QCOMPARE(changes.count(), 1);

        // An empty list keeps what is known; a list the server sent replaces it, without requests.
        panel->hydrateBindings(QStringLiteral("c 1"), {});
        // The one entry left is a1, the binding the server refused.
        QCOMPARE(panel->boundFor(QStringLiteral("c 1")).size(), 1);
        panel->hydrateBindings(QStringLiteral("c 1"), {testBoundArtifact(QStringLiteral("a2"), QStringLiteral("csv")), testBoundArtifact(QStringLiteral("a3"), QStringLiteral("pdf"))});
        // a1 is gone and a2 and a3 are listed; merging would have given three.
        QCOMPARE(panel->boundFor(QStringLiteral("c 1")).size(), 2);
        panel->recordBindings(QStringLiteral("c 1"), {testBoundArtifact(QStringLiteral("a3"), QStringLiteral("pdf")), testBoundArtifact(QStringLiteral("a4"), QStringLiteral("pdf"))});
        // Recording merges by artifact id: a3 is known and a4 is new, so two become three.
        // Replacing would give two, plain appending four.
        QCOMPARE(panel->boundFor(QStringLiteral("c 1")).size(), 3);
        QVERIFY(sent.settle());
        QCOMPARE(m_env->server().requests().size(), 1);

        // The open artifact counts as bound only to the conversation on screen that lists it.
        openPanelArtifact(*panel, QStringLiteral("A3"), QStringLiteral("a3"));
        // a3 is already listed under "c 1", but no conversation is on screen yet.
        QVERIFY(!panel->currentIsBoundToActiveConversation());
        panel->setActiveConversationId(QStringLiteral("c 1"));
        QVERIFY(panel->currentIsBoundToActiveConversation());
        panel->unbindFromConversation(QStringLiteral("c 1"), QStringLiteral("a3"));
        // Checked without waiting, so the entry must leave the local list before the server has
        // answered the DELETE below.
        QVERIFY(!panel->currentIsBoundToActiveConversation());
        QTRY_COMPARE(m_env->server().count(QStringLiteral("DELETE"), QStringLiteral("/conversations/c 1/artifacts/a3")), 1);
    }

    // The edited image's new version takes its place under the same record; another image stays.
    void derivedImageVersion_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the open image was edited") << "img-1" << true;
        QTest::newRow("another image was edited") << "img-9" << false;
    }
    // Only the open artifact depends on the parent id. The open image is img-1, so an edit of
    // img-1 swaps it for img-2, while an edit of img-9 leaves it alone; the binding and the
    // refresh count change in both rows.
    void derivedImageVersion()
    {
        QFETCH(QString, parent);
        QFETCH(bool, replaced);
        const auto panel = makePanel();
        await(panel->openFromUrl(QStringLiteral("https://files.example/cat.png"),
                                 {.backendArtifactId = QStringLiteral("img-1"), .openedFromConversationId = QStringLiteral("c1"),
                                  .summary = QStringLiteral("A cat")}));
        // Taken before the version is applied, to show afterwards that the record was updated in
        // place and not opened anew.
        const QString recordId = panel->openArtifact()->id;
        const quint64 generation = panel->generation();
        const int refreshes = panel->artifactsRefreshCount();
        BoundArtifact version = testBoundArtifact(QStringLiteral("img-2"), QStringLiteral("image"), QStringLiteral("https://files.example/cat-2.png"));
        version.fileName = QStringLiteral("cat (edited).png");
        panel->applyImageDerivedVersion(version, QStringLiteral("c1"), parent);

        QCOMPARE(panel->boundFor(QStringLiteral("c1")).size(), 1);
        QCOMPARE(panel->artifactsRefreshCount(), refreshes + 1);
        // The generation stays the same even when the image is replaced.
        QCOMPARE(panel->generation(), generation);
        const OpenArtifact& open = *panel->openArtifact();
        QCOMPARE(open.id, recordId);
        QCOMPARE(open.backendArtifactId, std::optional<QString>(replaced ? QStringLiteral("img-2") : QStringLiteral("img-1")));
        QCOMPARE(open.url(), replaced ? QStringLiteral("https://files.example/cat-2.png") : QStringLiteral("https://files.example/cat.png"));
        // The new title is the version's file name; the old one came from the last part of the
        // URL, as no name was given on opening.
        QCOMPARE(open.title, replaced ? QStringLiteral("cat (edited).png") : QStringLiteral("cat.png"));
        QCOMPARE(open.summary, std::optional<QString>(QStringLiteral("A cat")));
        QCOMPARE(open.openedFromConversationId, std::optional<QString>(QStringLiteral("c1")));
        QVERIFY(qobject_cast<ImageArtifact*>(open.artifact.data()));
        // Unlike bindToConversation, applying a version lists it locally without sending a
        // request.
        QVERIFY(m_env->server().requests().isEmpty());
    }

    // A bound link refused as expired is looked up once in its conversation and opened again;
    // a fresh link refused too, or another failure, ends there.
    void expiredLinkRefreshedOnce_data()
    {
        QTest::addColumn<int>("first");    // the status of the bound link
        QTest::addColumn<int>("second");   // the status of the fresh link
        QTest::addColumn<int>("listings");
        QTest::addColumn<QString>("shown"); // the open title, or the panel's error
        QTest::newRow("expired, then fresh") << 410 << 200 << 1 << "plan.md";
        QTest::newRow("forbidden, then fresh") << 403 << 200 << 1 << "plan.md";
        QTest::newRow("expired twice: one refresh") << 410 << 410 << 1 << "Fetch failed (HTTP 410) for localhost";
        QTest::newRow("not found: no refresh") << 404 << 200 << 0 << "Fetch failed (HTTP 404) for localhost";
    }
    // The path is: fetch the bound link, on 410 or 403 list the conversation's artifacts, then
    // fetch the link found there. With 410 twice the second refusal ends it, so there is still one
    // listing.
    void expiredLinkRefreshedOnce()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, listings);
        QFETCH(QString, shown);
        loopback::Server& server = m_env->server();
        // The port is known only at run time, so the links are built here and not in the data
        // table.
        const QString storage = QStringLiteral("http://localhost:%1/storage/").arg(server.port());
        server.route(QStringLiteral("GET"), QStringLiteral("/storage/old/plan.md"), Reply::json(first, "{\"message\":\"expired\"}"));
        server.route(QStringLiteral("GET"), QStringLiteral("/storage/new/plan.md"),
                     second == 200 ? Reply::text(200, "# Plan", "text/markdown") : Reply::json(second, "{}"));
        // The listing has the same id a1 with a new address, which is how the fresh link reaches
        // the controller.
        const QByteArray listed = "{\"status\":\"success\",\"data\":{\"artifacts\":[{\"artifactId\":\"a1\",\"kind\":\"markdown\","
                                  "\"fileName\":\"plan.md\",\"role\":\"REFERENCED\",\"downloadUrl\":\""
                                  + storage.toUtf8() + "new/plan.md\"}]}}";
        server.route(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts"), Reply::json(200, listed));
        const auto panel = makePanel();
        BoundArtifact artifact = testBoundArtifact(QStringLiteral("a1"), QStringLiteral("markdown"), storage + QStringLiteral("old/plan.md?sig=1"));
        artifact.fileName = QStringLiteral("plan.md");
        artifact.role = BoundArtifactRole::referenced;
        bool failed = false;
        // The failure is caught so that the checks below run for both outcomes.
        try {
            await(panel->openFromBoundArtifact(artifact, QStringLiteral("c1")));
        } catch (const ArtifactFailure&) {
            failed = true;
        }
        // Opening fails if the fresh link is refused or was never asked for. For 404 the second
        // status is 200 but unused, and listings == 0 makes the expected result true.
        QCOMPARE(failed, second != 200 || listings == 0);
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts")), listings);
        // Each listing leads to one fetch of the fresh link, so both counts share one expected
        // value.
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/storage/new/plan.md")), listings);
        QVERIFY(!panel->loading());
        QCOMPARE(panel->hasArtifact() ? panel->artifactTitle() : panel->error(), shown);
        if (panel->hasArtifact()) QCOMPARE(panel->openArtifact()->url(), storage + QStringLiteral("new/plan.md"));
    }

    // One panel walks through the states in order, each step starting from what the one before
    // left behind.
    void statusLine()
    {
        const auto panel = makePanel();
        QCOMPARE(panel->contentState(), ArtifactPanelController::ContentState::Empty);
        QCOMPARE(panel->statusText(), QString());
        panel->beginLoading(QStringLiteral("Plan.md"));
        QCOMPARE(panel->contentState(), ArtifactPanelController::ContentState::Loading);
        QCOMPARE(panel->statusText(), QStringLiteral("Loading Plan.md…"));
        panel->cancelLoading(QStringLiteral("I couldn't open it."));
        QCOMPARE(panel->contentState(), ArtifactPanelController::ContentState::Failed);
        QCOMPARE(panel->statusText(), QStringLiteral("I couldn't open it."));
        // Opening clears the earlier failure. The title is the last part of the path, without
        // folders or query: "/a/b/clip.mp4?sig=1" gives "clip.mp4".
        panel->openVideo(QStringLiteral("https://files.example/a/b/clip.mp4?sig=1"));
        QCOMPARE(panel->contentState(), ArtifactPanelController::ContentState::Open);
        QCOMPARE(panel->statusText(), QStringLiteral("clip.mp4"));
        // Loading shows over what is open.
        panel->beginLoading(QStringLiteral("Next.md"));
        QCOMPARE(panel->contentState(), ArtifactPanelController::ContentState::Loading);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included after it, as
// the next line does.
MORVANE_TEST(PanelControllerTest)
#include "panel_controller_test.moc"
