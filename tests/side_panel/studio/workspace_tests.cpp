#include "studio_fixture.h"

#include "support/test_main.h"

#include "models/attachment.h"
#include "theme/ui/kit_enums.h"
#include "features/side_panel/studio/studio_toolbar.h"
#include "features/composer/voice_services.h"
#include "utils/async.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using View = StudioWorkspaceController::View;
using Body = StudioWorkspaceController::Body;

class StudioWorkspaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From the panel: a buffer that knows its stamp is adopted without a request; an unset
    // stamp costs one record fetch, and a found stamp switches the body to the chapter rail.
    void warmStart_data()
    {
        QTest::addColumn<int>("flag"); // MarkdownBuffer::Manuscript
        QTest::addColumn<bool>("stampOnRecord");
        QTest::addColumn<int>("fetches");
        QTest::addColumn<int>("body");
        QTest::newRow("known manuscript") << int(MarkdownBuffer::Manuscript::yes) << false << 0 << int(Body::ChapterRail);
        QTest::newRow("known plain") << int(MarkdownBuffer::Manuscript::no) << true << 0 << int(Body::Editor);
        QTest::newRow("unset, stamped") << int(MarkdownBuffer::Manuscript::unknown) << true << 1 << int(Body::ChapterRail);
        QTest::newRow("unset, not stamped") << int(MarkdownBuffer::Manuscript::unknown) << false << 1 << int(Body::Editor);
    }
    void warmStart()
    {
        QFETCH(int, flag);
        QFETCH(bool, stampOnRecord);
        QFETCH(int, fetches);
        QFETCH(int, body);
        StudioFixture f;
        MarkdownBuffer* buffer = f.openDocument(QStringLiteral("m1"), "# Saga\n\n## Dawn\n", stampOnRecord);
        if (flag != int(MarkdownBuffer::Manuscript::unknown)) buffer->markManuscript(flag == int(MarkdownBuffer::Manuscript::yes));
        const int before = f.recordFetches(QStringLiteral("m1"));
        auto studio = f.studio(QStringLiteral("m1"), f.payloadOfPanel());
        QCOMPARE(studio->view(), View::Workspace);
        QCOMPARE(studio->buffer(), buffer);
        QCOMPARE(studio->title(), QStringLiteral("m1.md"));
        QTRY_COMPARE(f.recordFetches(QStringLiteral("m1")) - before, fetches);
        QTRY_COMPARE(int(studio->body()), body);
        QVERIFY(settle());
        QCOMPARE(f.recordFetches(QStringLiteral("m1")) - before, fetches);
        // The page's flag only: the buffer is not told.
        QCOMPARE(int(buffer->manuscript()), flag);
    }

    // Opening another document while the panel holds unsaved edits asks first; "Cancel" leaves
    // at once and the panel keeps its edits; "Discard" opens the studio's document.
    void coldStartAsksAboutThePanelsEdits_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("opens");
        QTest::newRow("cancel") << int(UnsavedChangesChoice::Cancel) << false;
        QTest::newRow("tap outside") << -1 << false;
        QTest::newRow("discard") << int(UnsavedChangesChoice::Discard) << true;
    }
    void coldStartAsksAboutThePanelsEdits()
    {
        QFETCH(int, choice);
        QFETCH(bool, opens);
        StudioFixture f;
        MarkdownBuffer* other = f.openInline(QStringLiteral("Notes.md"), "# Notes\n");
        other->textController()->setText(QStringLiteral("# Notes\n\nUnsaved."));
        f.serveDocument(QStringLiteral("m1"), "# Saga\n");
        auto studio = f.studio(QStringLiteral("m1"));
        QVERIFY(studio->askingAboutPanelEdits());
        QCOMPARE(studio->panelEditsQuestion(),
                 QStringLiteral("You have unsaved changes to \"Notes.md\". Save them before opening this document in Studio?"));
        studio->answerPanelEdits(choice);
        if (!opens) {
            QVERIFY(!f.onStudio());
            QVERIFY(settle());
            QCOMPARE(f.recordFetches(QStringLiteral("m1")), 0);
            QCOMPARE(f.panelBuffer(), other);
            QCOMPARE(other->rawMarkdown(), QStringLiteral("# Notes\n\nUnsaved."));
            return;
        }
        QTRY_COMPARE(studio->view(), View::Workspace);
        QCOMPARE(f.panelBuffer()->rawMarkdown(), QStringLiteral("# Saga\n"));
        QVERIFY(studio->openedHere());
    }

    // A record that may not be saved opens and takes edits; Save fails plainly and a copy can
    // still be saved as a new document.
    void readOnlyRecordOpensAndCopies()
    {
        StudioFixture f;
        f.serveDocument(QStringLiteral("m1"), "# Saga\n", true, false);
        f.panel->setUploader([](Attachment copy) -> QCoro::Task<Attachment> {
            copy.uploadStatus = UploadStatus::success;
            co_return copy;
        });
        auto studio = f.studio(QStringLiteral("m1"));
        QTRY_COMPARE(studio->view(), View::Workspace);
        QCOMPARE(int(studio->body()), int(Body::ChapterRail));
        studio->buffer()->textController()->setText(QStringLiteral("# Saga\n\nMine."));
        QVERIFY(studio->scaffold()->saveEnabled());
        QVERIFY(!await(studio->scaffold()->performSave()));
        QTRY_COMPARE(toastLines(f.env->services().toasts()).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Could not save"));
        QCOMPARE(f.server().count(QStringLiteral("POST"), QStringLiteral("/documents/m1/write-lease")), 0);
        StudioToolbarModel toolbar(f.env->services());
        toolbar.setPanel(f.panel.get());
        toolbar.setBuffer(studio->buffer());
        await(toolbar.saveAsNew());
        QCOMPARE(toastLines(f.env->services().toasts()).last(), QStringLiteral("success|Saved as new document|m1 (copy).md was added to your library."));
        QVERIFY(studio->buffer()->isDirty());
    }

    // What a start shows when the library gives nothing to open: a document it does not have (or
    // has no file for yet) is still processing; a read that failed says so and offers "Try again",
    // which opens the document once the library answers. Nothing is written either way.
    void startFailures_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QString>("text");
        const QString processing = QString::fromLatin1(StudioWorkspaceController::kProcessing);
        const QString failed = QString::fromLatin1(StudioWorkspaceController::kLoadFailed);
        QTest::newRow("not found") << QByteArray(R"({"message":"missing"})") << 404 << processing;
        QTest::newRow("no document url")
            << QByteArray(R"({"status":"success","data":{"id":"m1","fileName":"m1.md","createdAt":"2026-01-01T00:00:00Z"}})") << 200
            << processing;
        QTest::newRow("server error") << QByteArray(R"({"message":"down"})") << 500 << failed;
        QTest::newRow("refused connection") << QByteArray() << 0 << failed;
    }
    void startFailures()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, status);
        QFETCH(QString, text);
        StudioFixture f;
        const quint16 port = f.server().port();
        if (status == 0) f.server().stopListening();
        else f.server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/m1"), Reply::json(status, record));
        auto studio = f.studio(QStringLiteral("m1"));
        QTRY_COMPARE_WITH_TIMEOUT(studio->view(), View::Error, 15000);
        QCOMPARE(studio->errorText(), text);
        QCOMPARE(f.panel->error(), text);
        QVERIFY(!f.panel->loading());
        if (status == 0) QVERIFY(f.server().listen(port));
        const bool failedRead = text == QString::fromLatin1(StudioWorkspaceController::kLoadFailed);
        QCOMPARE(studio->canRetry(), failedRead);

        f.serveDocument(QStringLiteral("m1"), "# Chapter one\n");
        const int reads = f.recordFetches(QStringLiteral("m1"));
        studio->retry();
        if (!failedRead) {
            QVERIFY(settle());
            QCOMPARE(studio->view(), View::Error); // nothing to try again
            QCOMPARE(f.recordFetches(QStringLiteral("m1")), reads);
        } else {
            QTRY_COMPARE(studio->view(), View::Workspace);
            QCOMPARE(f.recordFetches(QStringLiteral("m1")), reads + 1);
            QVERIFY(!studio->canRetry());
        }
        // Nothing is written. A lease may be given back: the failed start's own lease request can
        // be answered (the client retries a refused connection) once its session has ended, and
        // such a lease is released, never kept; a release without a lease granted before it is a fault.
        // A release of another server's lease is an earlier test's, retried late onto this server.
        int leasesAsked = 0;
        for (const loopback::Request& r : f.server().requests()) {
            if (r.method == QLatin1String("DELETE") && r.header(QStringLiteral("X-Lease-Token")) != f.leaseToken()) continue;
            if (r.method == QLatin1String("POST") && r.path.endsWith(QLatin1String("/write-lease"))) ++leasesAsked;
            const bool giveBack = r.method == QLatin1String("DELETE") && r.path == QLatin1String("/documents/m1/write-lease") && leasesAsked > 0;
            QVERIFY2(r.method != QLatin1String("PUT") && (r.method != QLatin1String("DELETE") || giveBack), qPrintable(r.method + ' ' + r.path));
        }
    }

    // Leaving closes the panel after the frame when the studio opened the document there, and
    // leaves an adopted one open with the same buffer (and its edits).
    void leaving_data()
    {
        QTest::addColumn<bool>("warm");
        QTest::newRow("cold start") << false;
        QTest::newRow("warm start") << true;
    }
    void leaving()
    {
        QFETCH(bool, warm);
        StudioFixture f;
        MarkdownBuffer* adopted = warm ? f.openDocument(QStringLiteral("m1"), "# Saga\n") : nullptr;
        if (!warm) f.serveDocument(QStringLiteral("m1"), "# Saga\n");
        auto studio = f.studio(QStringLiteral("m1"), warm ? f.payloadOfPanel() : ManuscriptOpenPayload{});
        QTRY_COMPARE(studio->view(), View::Workspace);
        MarkdownBuffer* edited = studio->buffer();
        edited->textController()->setText(QStringLiteral("# Saga\n\nMine."));
        studio.reset();
        QVERIFY(f.panel->hasArtifact());
        f.frames->pumpFrame();
        QCOMPARE(f.panel->hasArtifact(), warm);
        if (warm) {
            QCOMPARE(f.panelBuffer(), adopted);
            QCOMPARE(adopted->rawMarkdown(), QStringLiteral("# Saga\n\nMine."));
        }
    }

    // Another document opened in the panel meanwhile: markdown is followed with a new session,
    // anything else leaves the "isn't available anymore" page; leaving then closes nothing.
    void followingThePanel_data()
    {
        QTest::addColumn<bool>("markdown");
        QTest::newRow("markdown") << true;
        QTest::newRow("spreadsheet") << false;
    }
    void followingThePanel()
    {
        QFETCH(bool, markdown);
        StudioFixture f;
        f.serveDocument(QStringLiteral("m1"), "# Saga\n");
        auto studio = f.studio(QStringLiteral("m1"));
        QTRY_COMPARE(studio->view(), View::Workspace);
        // The dock asks about the document shown.
        QCOMPARE(studio->dock()->backendArtifactId(), QStringLiteral("m1"));
        QCOMPARE(studio->dock()->bufferObject(), studio->bufferObject());
        ManuscriptEditorSession* before = studio->session();
        if (markdown) f.openInline(QStringLiteral("Letters.md"), "# Letters\n");
        else f.panel->openFromBytes("a,b\n1,2\n", QStringLiteral("Sheet.csv"));
        f.frames->pumpFrame();
        if (markdown) {
            QCOMPARE(studio->view(), View::Workspace);
            QVERIFY(studio->session() != before);
            QCOMPARE(studio->buffer(), f.panelBuffer());
            QCOMPARE(studio->title(), QStringLiteral("Letters.md"));
            QCOMPARE(studio->dock()->bufferObject(), studio->bufferObject());
            QCOMPARE(studio->dock()->backendArtifactId(), studio->backendArtifactId());
        } else {
            QCOMPARE(studio->view(), View::Error);
            QCOMPARE(studio->errorText(), QString::fromLatin1(StudioWorkspaceController::kGone));
        }
        QVERIFY(!studio->openedHere());
        studio.reset();
        f.frames->pumpFrame();
        QVERIFY(f.panel->hasArtifact());
    }

    // The dock's bars are made with the root's microphone and toasts (the dock sends text only).
    void theDocksBarsDictateAndTellThroughTheRoot()
    {
        StudioFixture f;
        f.serveDocument(QStringLiteral("m1"), "# Saga\n");
        auto studio = f.studio(QStringLiteral("m1"));
        AppServices& root = f.env->services();
        root.toasts().attachLayer();
        const QList<InputBarController*> bars{studio->dock()->desktopBar(), studio->dock()->homeBar()};
        for (InputBarController* bar : bars) {
            QCOMPARE(bar->dictationServiceObject(), static_cast<QObject*>(&rootTranscription(root)));
            detach(bar->addLocalFiles({{QStringLiteral("big.pdf"), {}, QStringLiteral("/tmp/big.pdf"),
                                        QStringLiteral("application/pdf"), InputBarController::kMaxFileBytes + 1}}),
                   QStringLiteral("test"));
        }
        QStringList told;
        for (quint64 id : root.toasts().ids()) told << root.toasts().titleOf(id);
        QCOMPARE(told, (QStringList{QStringLiteral("File too large"), QStringLiteral("File too large")}));
    }

    // A save that lost the race, then "Reload": the stored version replaces the edits, unasked.
    void reloadAfterAStaleSave()
    {
        StudioFixture f;
        f.serveDocument(QStringLiteral("m1"), "# Saga\n");
        f.answerSaves(QStringLiteral("m1"), 409, R"({"message":"This changed elsewhere."})");
        auto studio = f.studio(QStringLiteral("m1"));
        QTRY_COMPARE(studio->view(), View::Workspace);
        studio->buffer()->textController()->setText(QStringLiteral("# Saga\n\nMine."));
        f.server().route(QStringLiteral("GET"), QStringLiteral("/docs/m1"), Reply::text(200, "# Saga\n\nTheirs.\n", "text/markdown"));
        QVERIFY(!await(studio->scaffold()->performSave()));
        QCOMPARE(studio->scaffold()->question(), StudioScaffoldModel::Question::StaleDocument);
        studio->scaffold()->answerStale(1);
        QTRY_VERIFY(!studio->scaffold()->saving());
        QTRY_COMPARE(studio->view(), View::Workspace);
        QVERIFY(!studio->askingAboutPanelEdits());
        QCOMPARE(f.panelBuffer()->rawMarkdown(), QStringLiteral("# Saga\n\nTheirs.\n"));
        QCOMPARE(studio->buffer(), f.panelBuffer());
        QVERIFY(!studio->scaffold()->dirty());
    }
};

MORVANE_TEST(StudioWorkspaceTest)
#include "workspace_tests.moc"
